/*
 * Handles a player's account: sign-up and login by device, linking a social account, the push
 * token, and a time answer for the remaining codes. The device mapping decides which player a
 * request acts on, and linking a social account may move that mapping to another player. Each
 * operation checks its fields first and then does its reads and writes in one transaction, filling
 * the answer inside it. Player rows are locked before they are changed and written back whole.
 */
#include "server/handlers/UserHandler.h"

#include "server/ServerContext.h"
#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"
#include "server/social/SocialTokenVerifier.h"
#include "server/handlers/PlayerIdentity.h"
#include "server/handlers/PlayerView.h"
#include "server/rules/RoomProgress.h"

#include <Poco/DigestEngine.h>
#include <Poco/SHA2Engine.h>

#include <algorithm>

namespace lumora::server {

using F = JsonFields;

namespace {

// Gives SHA-256 as hex text, 64 characters for a token of whatever length. The player row gets
// this digest in tokenHash, not the token.
std::string tokenDigest(const std::string& token) {
    Poco::SHA2Engine sha(Poco::SHA2Engine::SHA_256);
    sha.update(token);
    return Poco::DigestEngine::digestToHex(sha.digest());
}

} // namespace

Json::Value UserHandler::handle(const std::string& code, const Json::Value& data) {
    if (code == "USER__SIGNUP")
        return signup(data);
    if (code == "USER__LOGIN")
        return login(data);
    if (code == "USER__FACEBOOK_CONNECT")
        return facebookConnect(data);
    if (code == "USER__UPDATE_PUSH_TOKEN")
        return pushToken(data);
    // USER__CHECK_ALIVE, USER__KEEP_ALIVE
    Json::Value out(Json::objectValue);
    out["time"] = static_cast<Json::Int64>(context_.clock().now());
    return ok(out);
}

Json::Value UserHandler::signup(const Json::Value& data) {
    std::string device = PlayerIdentity::deviceId(data);
    std::string platform = F::optionalString(data, "platform", "", 32);
    Json::Value result;
    context_.storage().transact([&](StorageTransaction& tx) {
        Json::Value d(Json::objectValue);
        // Signing up again is harmless: the device gets its existing player id under a different
        // result code, and the platform sent this time is ignored.
        if (auto existing = tx.deviceUser(device)) {
            d["userId"] = static_cast<Json::Int64>(*existing);
            result = answer("USER__SIGNUP_TO_EXIST_ACCOUNT", d);
            return;
        }
        // If two sign-ups of one device race, the loser's createPlayer throws StorageConflict, and
        // its second run finds the winner's player in the branch above.
        d["userId"] = static_cast<Json::Int64>(PlayerView::createPlayer(tx, context_, device, platform));
        result = ok(d);
    });
    return result;
}

Json::Value UserHandler::login(const Json::Value& data) {
    std::string device = PlayerIdentity::deviceId(data);
    std::string appVersion = F::optionalString(data, "appVersion", "", 64);
    std::string osVersion = F::optionalString(data, "osVersion", "", 64);
    std::string deviceType = F::optionalString(data, "deviceType", "", 128);
    // checked for type only: a login is by device; accounts change only through a connect
    F::optionalString(data, "facebookId", "", 64);
    F::optionalString(data, "facebookAccessToken", "", 4096);
    const auto& catalogue = context_.catalogue();
    Json::Value result;
    context_.storage().transact([&](StorageTransaction& tx) {
        auto userId = tx.deviceUser(device);
        // a login from a device the server does not know signs it up, so a client whose
        // sign-up answer was lost still gets a usable answer
        if (!userId)
            userId = PlayerView::createPlayer(tx, context_, device, "");
        // The whole row is written back below, so it is read under the lock; with an unlocked
        // copy, a login could overwrite coins credited in the meantime.
        auto player = tx.lockPlayer(*userId);
        if (!player)
            throw RequestError("USER__NOT_FOUND");
        // Fields missing from the request were read as empty strings and replace what an earlier
        // login stored.
        player->appVersion = appVersion;
        player->osVersion = osVersion;
        player->deviceType = deviceType;
        player->updated = context_.clock().now();
        tx.updatePlayer(*player);

        Json::Value d(Json::objectValue);
        d["userId"] = static_cast<Json::Int64>(player->id);
        d["deviceId"] = device;
        d["forceUpdate"] = catalogue.forceUpdate();
        Json::Value gameRes(Json::objectValue);
        // The same package name is used for both the link and the size, so the two describe the
        // same game data version. An unknown size becomes 0.
        std::string package = PackageCatalog::gameDataName(catalogue.gameDataVersion());
        gameRes["version"] = catalogue.gameDataVersion();
        gameRes["minVersion"] = catalogue.gameDataMinVersion();
        gameRes["downloadLink"] = context_.packages().link(package);
        gameRes["downloadLinkBytes"] = static_cast<Json::Int64>(context_.packages().size(package).value_or(0));
        d["gameRes"] = gameRes;
        d["profile"] = PlayerView::profile(tx, context_, *player);
        result = ok(d);
    });
    return result;
}

// Takes over the client's totals and rooms for a player who has just received a social account.
// Rooms are saved here at once, while coin and experience change only in the passed row, so the
// caller must still call updatePlayer. It runs inside the caller's transaction with the player
// already locked.
void UserHandler::adoptClientState(StorageTransaction& tx, PlayerRow& player, const Json::Value& data) {
    // Negative totals become 0, so a sent coin of -300 is stored as 0.
    player.coin = std::max<std::int64_t>(0, F::integralHundredths(data, "coin"));
    player.experience = std::max<std::int64_t>(0, F::integralHundredths(data, "experience"));
    // Without a list the stored rooms stay as they are; with one, only the rooms it names are
    // changed.
    const Json::Value* rooms = F::optionalArray(data, "roomList");
    if (rooms == nullptr)
        return;
    const auto& stars = context_.catalogue().roomStarLevels();
    for (const auto& e : *rooms) {
        int roomId = F::int32(e, "roomId");
        if (context_.catalogue().room(roomId) == nullptr)
            continue; // a room this server does not run
        // Starting from the stored room keeps the fields the client does not send, such as
        // keyAmount and purchasedUnlock.
        RoomRow row = PlayerView::roomOrDefault(tx, context_, player.id, roomId);
        // With 5 star levels, a sent 9 becomes 5 and -1 becomes 0. The level must be settled
        // first, because the experience limit on the next line depends on it.
        row.level = std::clamp(F::optionalInt32(e, "level", 0), 0, static_cast<int>(stars.size()));
        row.experience = std::clamp<std::int64_t>(F::optionalInt64(e, "experience", 0), 0,
                                                  RoomProgress::cap(stars, row.level));
        // A missing "unlock" counts as false, and the empty status then stores the room as locked.
        bool unlocked = F::optionalBool(e, "unlock", false);
        row.status = unlocked ? RoomProgress::announcedStatus(stars, {row.experience, row.level, RoomProgress::kActive})
                              : std::string();
        tx.saveRoom(row);
    }
}

Json::Value UserHandler::facebookConnect(const Json::Value& data) {
    std::string device = PlayerIdentity::deviceId(data);
    std::string facebookId = F::nonEmptyString(data, "facebookId", 64);
    std::string token = F::nonEmptyString(data, "facebookAccessToken", 4096);
    std::string userName = F::optionalString(data, "userName", "", 256);
    // With the network's token key, a sign-in must carry a token issued to that social id,
    // so nobody takes over another player's account by naming its id.
    if (!SocialTokenVerifier(context_.settings().socialTokenKey).verify(token, facebookId))
        throw RequestError("USER__FACEBOOK_TOKEN_INVALID");
    // the client's totals are read (and type-checked) before anything changes
    F::integralHundredths(data, "coin");
    F::integralHundredths(data, "experience");
    // Taken once, so the account and a player folded into it get the same time, even if the
    // transaction runs again.
    const std::int64_t now = context_.clock().now();
    Json::Value result;
    context_.storage().transact([&](StorageTransaction& tx) {
        // A device without a player gets one first, so both branches below have a player to start
        // from.
        auto deviceUser = tx.deviceUser(device);
        if (!deviceUser)
            deviceUser = PlayerView::createPlayer(tx, context_, device, "");
        auto account = tx.playerByFacebookId(facebookId);

        if (account) {
            // the social account exists: the device now plays it, with the account's state
            std::int64_t first = std::min(*account, *deviceUser), second = std::max(*account, *deviceUser);
            // Locking the lower id first gives every connect the same order. Between players 7 and
            // 12, a connect in either direction locks 7 and then 12, so two of them cannot each
            // wait for the other. When both ids are equal, the same row is locked twice.
            tx.lockPlayer(first);
            tx.lockPlayer(second);
            // Read after both locks are held, so the row is current.
            auto player = tx.player(*account);
            // An empty name in the request does not erase the stored one.
            player->userName = userName.empty() ? player->userName : userName;
            player->tokenHash = tokenDigest(token);
            player->updated = now;
            tx.updatePlayer(*player);
            std::string resultCode = "OK";
            // When the device already plays this account, nothing is remapped and the code stays
            // "OK".
            if (*account != *deviceUser) {
                auto guest = tx.player(*deviceUser);
                // a device player without a social account is folded into the account;
                // one with another social account stays as it is
                if (guest && guest->facebookId.empty()) {
                    // mergedInto is what PlayerIdentity checks, so records still queued under the
                    // old id are accepted and applied to the account. The guest's own coins and
                    // experience are not added to it.
                    guest->mergedInto = *account;
                    guest->updated = now;
                    tx.updatePlayer(*guest);
                }
                // The device moves even when its earlier player has another social account; that
                // player is just not marked as merged.
                tx.mapDevice(device, *account, "", now);
                resultCode = "USER__FACEBOOK_ACCOUNT_ALREADY_EXISTS";
            }
            Json::Value d(Json::objectValue);
            d["userId"] = static_cast<Json::Int64>(player->id);
            // These are the account's stored totals. The coin and experience sent in the request
            // are not used when the account already exists.
            d["coin"] = static_cast<Json::Int64>(player->coin);
            d["experience"] = static_cast<Json::Int64>(player->experience);
            d["roomList"] = PlayerView::roomList(tx, context_, player->id);
            result = answer(resultCode, d);
            return;
        }

        // a new social account: the device's player takes it and keeps the device's
        // progress; a device player already tied to another account gets a new player
        auto player = tx.lockPlayer(*deviceUser);
        if (!player)
            throw RequestError("USER__NOT_FOUND");
        if (!player->facebookId.empty()) {
            // The earlier player keeps its own social account and progress, and only the device
            // moves. The new row is then fetched under lock, since replacePlayer returns just its
            // id.
            std::int64_t id = PlayerView::replacePlayer(tx, context_, device);
            player = tx.lockPlayer(id);
        }
        player->facebookId = facebookId;
        player->userName = userName;
        player->tokenHash = tokenDigest(token);
        player->updated = now;
        // Must come before updatePlayer, which stores the totals set here. For a replaced player
        // this also overwrites the catalogue's starting coins.
        adoptClientState(tx, *player, data);
        tx.updatePlayer(*player);
        Json::Value d(Json::objectValue);
        d["userId"] = static_cast<Json::Int64>(player->id);
        result = ok(d);
    });
    return result;
}

Json::Value UserHandler::pushToken(const Json::Value& data) {
    std::string token = F::string(data, "pushToken", 4096);
    context_.storage().transact([&](StorageTransaction& tx) {
        // The user id is not required for this code, so the token goes to whichever player the
        // device has now.
        std::int64_t userId = PlayerIdentity::resolve(tx, data, false);
        auto player = tx.lockPlayer(userId);
        if (!player)
            throw RequestError("USER__NOT_FOUND");
        player->pushToken = token;
        player->updated = context_.clock().now();
        tx.updatePlayer(*player);
    });
    return ok();
}

} // namespace lumora::server
