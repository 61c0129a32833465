#pragma once

#include "server/store/PgConnection.h"
#include "server/store/SqlDialect.h"
#include "server/store/StorageTransaction.h"

namespace lumora::server {

// StorageTransaction over one libpq connection that already has a transaction open, with
// the statements of SqlStatements kept prepared on the connection. Writes that return
// nothing are deferred: they travel with the next statement (or the COMMIT), which saves a
// round trip each; a failure of theirs is thrown there, inside the same unit of work.
// Created on the stack by PostgresStorage for one unit of work, used on that thread only.
// Every value reaches SQL through a parameter.
class PgTransaction final : public StorageTransaction {
public:
    explicit PgTransaction(PgConnection& connection);

    std::optional<std::int64_t> deviceUser(const std::string& deviceId) override;
    void mapDevice(const std::string& deviceId, std::int64_t userId, const std::string& platform,
                   std::int64_t now) override;
    bool insertDevice(const std::string& deviceId, std::int64_t userId, const std::string& platform,
                      std::int64_t now) override;
    std::int64_t createPlayer(const PlayerRow& player) override;
    std::optional<PlayerRow> player(std::int64_t userId) override;
    std::optional<PlayerRow> lockPlayer(std::int64_t userId) override;
    std::optional<LockedPlayerRow> lockDevicePlayer(const std::string& deviceId, int roomId) override;
    std::optional<std::int64_t> playerByFacebookId(const std::string& facebookId) override;
    void updatePlayer(const PlayerRow& player) override;

    std::vector<RoomRow> rooms(std::int64_t userId) override;
    std::optional<RoomRow> room(std::int64_t userId, int roomId) override;
    void saveRoom(const RoomRow& room) override;
    void addRoomEvent(std::int64_t userId, int roomId, const std::string& action, int flags,
                      std::int64_t now) override;
    std::vector<RoomEventRow> roomEvents(std::int64_t userId, int limit) override;

    bool insertRecord(const RecordRow& record) override;
    std::vector<RecordRow> records(std::int64_t userId, int limit) override;

    std::optional<std::int64_t> insertGift(const GiftRow& gift) override;
    std::vector<std::string> giftReceivers(std::int64_t senderId, std::int64_t day) override;
    std::vector<GiftRow> pendingGifts(const std::string& receiverFacebookId) override;
    std::optional<GiftRow> gift(std::int64_t giftId) override;
    void setGiftStatus(std::int64_t giftId, int status, std::int64_t now) override;

    std::vector<ItemRow> items(std::int64_t userId) override;
    void setItemAmount(std::int64_t userId, int itemId, std::int64_t amount) override;

    bool insertPurchase(const PurchaseRow& purchase) override;
    std::vector<PurchaseRow> purchases(std::int64_t userId) override;

    void addEvent(const EventRow& event) override;
    std::vector<EventRow> events(const std::string& kindPrefix, int limit) override;
    void addAdSession(const AdSessionRow& session) override;
    std::optional<AdSessionRow> adSession(const std::string& keyHash) override;

private:
    std::optional<PlayerRow> readPlayer(std::int64_t userId, bool lock);

    PgConnection& db_;
    const SqlDialect dialect_{true};
};

} // namespace lumora::server
