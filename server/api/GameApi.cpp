/*
 * Turns a posted envelope into an answer by way of a table that the constructor fills and later
 * calls only read. The table maps a request code to its path and to a handler owned by the same
 * object; paths() derives the routes from it and handle() looks codes up in it. The checks run
 * from JSON to envelope, code, path, handler and data, and the first that fails decides the
 * result.
 */
#include "server/api/GameApi.h"

#include "server/api/JsonCodec.h"
#include "server/api/RequestError.h"
#include "server/handlers/CpiHandler.h"
#include "server/handlers/GiftHandler.h"
#include "server/handlers/ItemHandler.h"
#include "server/handlers/ProfileHandler.h"
#include "server/handlers/PurchaseHandler.h"
#include "server/handlers/RoomHandler.h"
#include "server/handlers/UserHandler.h"

#include <Poco/Exception.h>

#include <set>

namespace lumora::server {

GameApi::GameApi(ServerContext& context) {
    // The returned plain pointer stays valid while handlers_ grows, because the vector moves the
    // unique_ptrs and not the handlers they own; the entries of codes_ rely on this.
    auto add = [this](std::unique_ptr<GameHandler> h) {
        handlers_.push_back(std::move(h));
        return handlers_.back().get();
    };
    GameHandler* user = add(std::make_unique<UserHandler>(context));
    GameHandler* profile = add(std::make_unique<ProfileHandler>(context));
    GameHandler* room = add(std::make_unique<RoomHandler>(context));
    GameHandler* gift = add(std::make_unique<GiftHandler>(context));
    GameHandler* item = add(std::make_unique<ItemHandler>(context));
    GameHandler* cpi = add(std::make_unique<CpiHandler>(context));
    GameHandler* purchase = add(std::make_unique<PurchaseHandler>(context));

    // A null handler keeps the code known, so GAME__JOIN sent to /game gets REQUEST__NOT_SUPPORTED
    // rather than REQUEST__UNKNOWN_CODE.
    for (const char* c : {"GAME__JOIN", "GAME__START", "GAME__UPDATE", "GAME__GET_INFO", "GAME__GET_ROUND_INFO"})
        codes_[c] = {"/game", nullptr};
    codes_["GAME_RECORD__ADD"] = {"/gamerecord", nullptr};
    for (const char* c : {"GIFT__ACCEPT", "GIFT__GET", "GIFT__SEND", "GIFT__DECLINE", "GIFT__CHECK_ALLOW_SEND"})
        codes_[c] = {"/gift", gift};
    for (const char* c : {"INVITE__CREATE_INVITATION", "INVITE__QUICK_GAME", "INVITE__RESPOND",
                          "INVITE__GET_INVITATIONS", "INVITE__GET_INVITATION_DETAIL"})
        codes_[c] = {"/invite", nullptr};
    for (const char* c :
         {"ITEM__GET", "ITEM__USE", "ITEM__PRODUCT_BUY", "ITEM__PRODUCT_LIST", "ITEM__GET_TIME_LIMIT_OFFERS"})
        codes_[c] = {"/item", item};
    codes_["NOTIFICATION_SEND"] = {"/notice", nullptr};
    codes_["PURCHASE__VALIDATE"] = {"/purchase", nullptr};
    codes_["PURCHASE__ANDROID"] = {"/purchase", purchase};
    for (const char* c : {"RANK__FRIEND", "RANK__SELF_SUMMARY", "RANK__WORLD"})
        codes_[c] = {"/rank", nullptr};
    for (const char* c : {"USER__CHECK_ALIVE", "USER__KEEP_ALIVE", "USER__LOGIN", "USER__SIGNUP",
                          "USER__FACEBOOK_CONNECT", "USER__UPDATE_PUSH_TOKEN"})
        codes_[c] = {"/user", user};
    codes_["PROFILE__GET"] = {"/profile", profile};
    codes_["PROFILE__UPDATE"] = {"/profile", profile};
    codes_["ROOM__LIST_GET"] = {"/room", room};
    codes_["ROOM__UPDATE"] = {"/room", room};
    codes_["CPI__REF_URI"] = {"/cpi", cpi};
}

GameApi::~GameApi() = default;

std::vector<std::string> GameApi::paths() const {
    // Several codes share a path, so the set folds them: the five GIFT__ codes give one /gift.
    std::set<std::string> unique;
    for (const auto& [code, entry] : codes_)
        unique.insert(entry.path);
    return {unique.begin(), unique.end()};
}

HttpAnswer GameApi::handle(const std::string& path, const std::string& body) const {
    auto refuse = [](const std::string& code, const std::string& result, int status = 200,
                     const std::string& field = {}) {
        Json::Value a(Json::objectValue);
        a["result"] = result;
        a["data"] = Json::Value(Json::nullValue);
        // Writing a member turns the null data into an object, so only field errors carry a
        // "field" and other refusals keep data null.
        if (!field.empty())
            a["data"]["field"] = field;
        return HttpAnswer::json(a, status, code + " " + result + (field.empty() ? "" : "(" + field + ")"));
    };

    auto envelope = JsonCodec::parse(body);
    if (!envelope)
        return refuse("-", "REQUEST__BAD_JSON", 400);
    // isObject comes first because jsoncpp throws when an array or a number is indexed by name; a
    // missing requestCode reads as null and fails isString.
    if (!envelope->isObject() || !(*envelope)["requestCode"].isString())
        return refuse("-", "REQUEST__BAD_ENVELOPE");
    const std::string code = (*envelope)["requestCode"].asString();
    auto it = codes_.find(code);
    // An unknown code is the client's own text, so only its first 64 bytes are passed on.
    if (it == codes_.end())
        return refuse(code.substr(0, 64), "REQUEST__UNKNOWN_CODE");
    if (it->second.path != path)
        return refuse(code, "REQUEST__WRONG_PATH");
    if (it->second.handler == nullptr)
        return refuse(code, "REQUEST__NOT_SUPPORTED");
    const Json::Value& data = (*envelope)["data"];
    if (!data.isObject())
        return refuse(code, "REQUEST__BAD_ENVELOPE");
    // RequestError has to be caught before std::exception, its base, or a refusal would end as
    // SERVER__ERROR with status 500.
    try {
        Json::Value answer = it->second.handler->handle(code, data);
        return HttpAnswer::json(answer, 200, code + " " + answer["result"].asString());
    } catch (const RequestError& e) {
        return refuse(code, e.result(), 200, e.field());
    } catch (const Poco::Exception& e) {
        // The exception text joins the code argument, which refuse puts into the last argument of
        // HttpAnswer::json and not into the JSON body.
        return refuse(code + " " + e.displayText(), "SERVER__ERROR", 500);
    } catch (const std::exception& e) {
        return refuse(code + " " + e.what(), "SERVER__ERROR", 500);
    }
}

} // namespace lumora::server
