#pragma once

#include "server/store/AdSessionRow.h"
#include "server/store/EventRow.h"
#include "server/store/GiftRow.h"
#include "server/store/ItemRow.h"
#include "server/store/LockedPlayerRow.h"
#include "server/store/PlayerRow.h"
#include "server/store/PurchaseRow.h"
#include "server/store/RecordRow.h"
#include "server/store/RoomEventRow.h"
#include "server/store/RoomRow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumora::server {

// The operations one database transaction offers to the request handlers. An instance
// exists only inside Storage::transact, on the thread that called it; everything done
// through it commits together or not at all. lockPlayer takes the player's row lock
// (a no-op where the storage serialises whole transactions), so read-modify-write of a
// player is safe across server processes sharing one database.
class StorageTransaction {
public:
    virtual ~StorageTransaction() = default;

    // players and devices
    virtual std::optional<std::int64_t> deviceUser(const std::string& deviceId) = 0;
    virtual void mapDevice(const std::string& deviceId, std::int64_t userId, const std::string& platform,
                           std::int64_t now) = 0;
    // maps a device that has no player yet; false (changing nothing) when it has one
    virtual bool insertDevice(const std::string& deviceId, std::int64_t userId, const std::string& platform,
                              std::int64_t now) = 0;
    virtual std::int64_t createPlayer(const PlayerRow& player) = 0;
    virtual std::optional<PlayerRow> player(std::int64_t userId) = 0;
    virtual std::optional<PlayerRow> lockPlayer(std::int64_t userId) = 0;
    // the player a device names, locked as by lockPlayer, with its stored room roomId (0:
    // none), in one statement; nothing for an unknown device
    virtual std::optional<LockedPlayerRow> lockDevicePlayer(const std::string& deviceId, int roomId) = 0;
    virtual std::optional<std::int64_t> playerByFacebookId(const std::string& facebookId) = 0;
    virtual void updatePlayer(const PlayerRow& player) = 0;

    // rooms
    virtual std::vector<RoomRow> rooms(std::int64_t userId) = 0;
    virtual std::optional<RoomRow> room(std::int64_t userId, int roomId) = 0;
    virtual void saveRoom(const RoomRow& room) = 0;
    virtual void addRoomEvent(std::int64_t userId, int roomId, const std::string& action, int flags,
                              std::int64_t now) = 0;
    virtual std::vector<RoomEventRow> roomEvents(std::int64_t userId, int limit) = 0;

    // offline records: insertRecord stores a record with its outcome and returns false
    // (storing nothing) when (user, transaction id) is already known
    virtual bool insertRecord(const RecordRow& record) = 0;
    virtual std::vector<RecordRow> records(std::int64_t userId, int limit) = 0;

    // gifts: insertGift returns nothing when the sender already gave this receiver a gift
    // that day
    virtual std::optional<std::int64_t> insertGift(const GiftRow& gift) = 0;
    // the receivers the sender gave a gift that day
    virtual std::vector<std::string> giftReceivers(std::int64_t senderId, std::int64_t day) = 0;
    virtual std::vector<GiftRow> pendingGifts(const std::string& receiverFacebookId) = 0;
    virtual std::optional<GiftRow> gift(std::int64_t giftId) = 0;
    virtual void setGiftStatus(std::int64_t giftId, int status, std::int64_t now) = 0;

    // items
    virtual std::vector<ItemRow> items(std::int64_t userId) = 0;
    virtual void setItemAmount(std::int64_t userId, int itemId, std::int64_t amount) = 0;

    // purchases: insertPurchase returns false for an order id already credited
    virtual bool insertPurchase(const PurchaseRow& purchase) = 0;
    virtual std::vector<PurchaseRow> purchases(std::int64_t userId) = 0;

    // marketing events and ad sessions
    virtual void addEvent(const EventRow& event) = 0;
    virtual std::vector<EventRow> events(const std::string& kindPrefix, int limit) = 0;
    virtual void addAdSession(const AdSessionRow& session) = 0;
    virtual std::optional<AdSessionRow> adSession(const std::string& keyHash) = 0;
};

} // namespace lumora::server
