/*
 * Turns each engine call into a JSON request, hands it to the helper and handles the answer in
 * OnReceiveHelpMsg, which updates the settings store and passes campaign lists to the listener
 * through deliver. The store holds the registered flag, which stops further connect requests, and
 * the reward pause, which stops reward requests for a time. Both list requests share one listener
 * slot, so the later caller receives the answers of both. Initialization has to come before the
 * first request, since the requests read the app id and base address without taking initMutex_.
 */
#include "QMApp/XSEngine/XSEngine_android.h"

#include <Poco/ThreadPool.h>
#include <Poco/Timestamp.h>
#include <Poco/URI.h>
#include <json/reader.h>
#include <json/writer.h>

#include <cstdlib>
#include <exception>
#include <sstream>

#include "QMApp/XSEngine/XSEConnectType.h"
#include "QMFoundation/QMException/QMException.h"
#include "QMFoundation/QMLogger/QMLog.h"
#include "engine/platform/FileUtils.h"

namespace QMFramework {
namespace {

constexpr const char* kUnit = "XSEngine_android";

// Seconds since the epoch with a fraction, the same unit as kRewardPauseSeconds, so the two can be
// added.
double now() { return static_cast<double>(Poco::Timestamp().epochMicroseconds()) / 1e6; }

std::string encoded(const std::string& value) {
    std::string out;
    // The listed characters would otherwise end or split a query value. For example "a b&c"
    // becomes "a%20b%26c".
    Poco::URI::encode(value, "&=?#+/:;,@ ", out);
    return out;
}

}  // namespace

XSEngine_android::XSEngine_android() : helper_(this) {}

XSEngine_android* XSEngine_android::shareEngine() {
    static XSEngine_android* const engine = [] {
        auto* made = new XSEngine_android();  // kept for the process
        // The request clients run on the library's default thread pool, which waits for its
        // threads at exit. Made first, the pool is destroyed after this exit handler runs,
        // so the clients are stopped by then.
        Poco::ThreadPool::defaultPool();
        // The inner shareEngine() runs only at exit, when the static is already set, so it does
        // not re-enter its own initialization. The engine is never deleted and is still valid
        // then.
        std::atexit([] { shareEngine()->helper_.StopAll(); });
        return made;
    }();
    return engine;
}

XSEngine_android* XSEngine_android::shareEngine(const std::string& appId, const std::string& appKey,
                                                const std::string& baseAddress, const std::string& appVersion) {
    XSEngine_android* engine = shareEngine();
    engine->initWithAppId(appId, appKey, baseAddress, appVersion);
    return engine;
}

void XSEngine_android::initWithAppId(const std::string& appId, const std::string& appKey,
                                     const std::string& baseAddress, const std::string& appVersion) {
    // Two threads may both try to initialize; the second waits here and then finds initialized_
    // set.
    std::lock_guard<std::mutex> lock(initMutex_);
    if (initialized_) return;
    appId_ = appId;
    appKey_ = appKey;
    // Request addresses append "/r/...", so a trailing slash would be doubled. "host/app//" is
    // kept as "host/app" and gives "host/app/r/list.php".
    baseAddress_ = baseAddress;
    while (!baseAddress_.empty() && baseAddress_.back() == '/') baseAddress_.pop_back();
    appVersion_ = appVersion;
    std::string documents = deviceUtils_.GetDirectory(eQMDeviceUtilDirDocument, eQMDeviceUtilExternalNone);
    // without the Java half (headless programs) there is no such folder (the answer is empty
    // or not a path); the engine's writable folder holds the store then
    if (documents.empty() || documents.front() != '/') documents = engine::FileUtils::getInstance()->getWritablePath();
    helper_.initXGUserDefault(documents);
    // Set last, so if a step above throws, the next call runs the whole setup again.
    initialized_ = true;
}

bool XSEngine_android::storeBool(int key, bool fallback) {
    // Starts as the fallback, which is therefore the answer when no store is open.
    bool value = fallback;
    if (CQMUserDefault* store = GetUserDefault()) store->GetBool(key, value);
    return value;
}

// A QMException from the store is logged and goes no further, so a click still opens its link and
// an answer still reaches the listener when the setting cannot be written.
void XSEngine_android::setStoreBool(int key, bool value) {
    try {
        if (CQMUserDefault* store = GetUserDefault()) store->SetBool(key, value);
    } catch (const QMException& e) {
        QMLOG_L(kUnit, "setStoreBool", 3, "%s", e.displayText().c_str());
    }
}

void XSEngine_android::setStoreDouble(int key, double value) {
    try {
        if (CQMUserDefault* store = GetUserDefault()) store->SetDouble(key, value);
    } catch (const QMException& e) {
        QMLOG_L(kUnit, "setStoreDouble", 3, "%s", e.displayText().c_str());
    }
}

std::string XSEngine_android::openUdid() {
    std::string id;
    // Cleared on failure so that nothing the call may have left in id gets into a request.
    if (!deviceUtils_.GetOpenUDID(id)) id.clear();
    return id;
}

std::string XSEngine_android::string_replace(std::string text, const std::string& from, const std::string& to) {
    // An empty search text is found at every position, so the loop below would never end.
    if (from.empty()) return text;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. Turning "a" into "aa" in "ba" gives "baa", the search resumes at
    // 3 and stops. With an empty replacement it resumes at the same place, so neighbouring matches
    // are removed too.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string XSEngine_android::getGeneralParamsDict(const Pairs& pairs) {
    Json::Value document(Json::objectValue);
    document["app_id"] = appId_;
    document["app_version"] = appVersion_;
    document["sdk"] = kSdkVersion;
    // Read once, so "unique_id" and "openudid" agree within a request.
    const std::string udid = openUdid();
    document["unique_id"] = udid;
    Json::Value device(Json::objectValue);
    device["openudid"] = udid;
    device["secureudid"] = deviceUtils_.GetSecureUDID();
    device["mac"] = deviceUtils_.GetMACID();
    device["mac_sha1"] = deviceUtils_.GetSHA1MacAddress();
    device["model"] = deviceUtils_.GetDeviceModel();
    device["sys_name"] = "Android";
    device["sys_version"] = deviceUtils_.GetOSVersion();
    device["ori"] = "0";
    device["udid"] = "0";
    device["idfa"] = "0";
    device["jail"] = "0";
    document["device_info"] = device;
    // Added last, so a pair with the name of a general parameter replaces it, and the later of two
    // equal names wins. The values are strings, so place 7 is sent as "7".
    for (const auto& [key, value] : pairs) document[key] = value;
    Json::StreamWriterBuilder styled;
    // the service reads "device_info" as one object; no bracket may reach it, values included
    return string_replace(string_replace(Json::writeString(styled, document), "[", ""), "]", "");
}

bool XSEngine_android::sendRequestToServerWithType(int type, const std::string& url, const std::string& jsonText) {
    return helper_.sendRequestToServerWithType(type, url, jsonText);
}

void XSEngine_android::connect() {
    QMLOG(kUnit, "connect", "Start Connect");
    // The flag is set only when a successful answer arrives, so a second call made before that
    // sends another request.
    if (storeBool(XSEngineHelper::kRegisteredKey, false)) {
        QMLOG(kUnit, "connect", "XSEnigne has success connection. Skip it.");
        return;
    }
    sendRequestToServerWithType(XSE_CONNECT_TYPE_CONNECT, baseAddress_ + "/r/connect.php",
                                getGeneralParamsDict({{"action", "connect"}}));
    QMLOG(kUnit, "connect", "End with Success");
}

void XSEngine_android::rewardCampaingnsWithDelegate(XSEngineDelegate* listener) {
    {
        // Held only for the assignment; the store lookups and the request below run without it.
        std::lock_guard<std::recursive_mutex> lock(listenerMutex_);
        listener_ = listener;
    }
    double until = 0;
    CQMUserDefault* store = GetUserDefault();
    // The pause needs the flag, an open store and an end time still ahead. With an end time of
    // 260200, a call at 200000 is answered here, while one at 260200 goes out to the service. An
    // expired flag therefore needs no clearing.
    if (storeBool(XSEngineHelper::kRewardStopFlagKey, false) && store &&
        store->GetDouble(XSEngineHelper::kRewardStopUntilKey, until) && until > now()) {
        QMLOG(kUnit, "rewardCampaingnsWithDelegate", "Skip Get Reward Campaigns. Return empty list.");
        // Status 200 and no failure make this look like a normal empty answer. The listener is
        // called on the caller's thread, before this method returns.
        deliver(XSE_CONNECT_TYPE_GET_REWARD_CAMPAIGNS, {}, 200, false);
        return;
    }
    sendRequestToServerWithType(XSE_CONNECT_TYPE_GET_REWARD_CAMPAIGNS, baseAddress_ + "/r/claim.php",
                                getGeneralParamsDict({{"action", "claim"}}));
}

void XSEngine_android::getXSCampaignListWithPlaceId(int placeId, bool showInstalled, XSEngineDelegate* listener) {
    {
        std::lock_guard<std::recursive_mutex> lock(listenerMutex_);
        listener_ = listener;
    }
    sendRequestToServerWithType(
        XSE_CONNECT_TYPE_GET_XS_CAMPAIGNS, baseAddress_ + "/r/list.php",
        getGeneralParamsDict({{"action", "list"}, {"place_id", std::to_string(placeId)},
                              {"show_installed", showInstalled ? "1" : "0"}}));
}

void XSEngine_android::receiveCampaign(int campaignId, const std::string& rid, const std::string& rcode) {
    receiveCampaignCall(campaignId, rid, rcode);
}

void XSEngine_android::receiveCampaignCall(int campaignId, const std::string& rid, const std::string& rcode) {
    sendRequestToServerWithType(XSE_CONNECT_TYPE_RECEIVE_CAMPAIGN, baseAddress_ + "/r/claimDone.php",
                                getGeneralParamsDict({{"action", "claim_done"},
                                                      {"cam_id", std::to_string(campaignId)},
                                                      {"rid", rid},
                                                      {"rcode", rcode}}));
}

// Runs for opened links, for click pixels and also when a campaign page address is built, so each
// of these lets the next reward request go out. Either of the two values alone would end the
// pause.
void XSEngine_android::clearRewardPause() {
    QMLOG(kUnit, "clickCampaign", "Click campaign. Remove Stop get reward flag");
    setStoreBool(XSEngineHelper::kRewardStopFlagKey, false);
    setStoreDouble(XSEngineHelper::kRewardStopUntilKey, 0);
}

void XSEngine_android::clickCampaign(const std::string& link) {
    clearRewardPause();
    deviceUtils_.OpenUrl(link);
}

void XSEngine_android::clickCampaignWithPopInApp(const XSECampaign& campaign, bool /*popInApp*/) {
    clickCampaign(campaign.link);
}

std::string XSEngine_android::getXSCampaignUrl(int placeId) {
    clearRewardPause();
    // The id values may hold characters with a meaning in a query, so they are encoded; the place
    // number has none.
    return baseAddress_ + "/r/xscampaigns.php" + "?app_id=" + encoded(appId_) + "&openudid=" + encoded(openUdid()) +
           "&place_id=" + std::to_string(placeId);
}

void XSEngine_android::sendClickPixel(const XSECampaign& /*campaign*/) { clearRewardPause(); }

void XSEngine_android::removeDelegate(XSEngineDelegate* listener) {
    std::lock_guard<std::recursive_mutex> lock(listenerMutex_);
    // A listener that a later request has already replaced must not clear its successor, so only
    // the current one is removed.
    if (listener_ == listener) listener_ = nullptr;
}

void XSEngine_android::deliver(int type, const std::vector<XSECampaign>& campaigns, int status, bool failed) {
    // Held during the callback. The listener may start a request or remove itself on this thread,
    // but it must not wait for another thread that needs this lock.
    std::lock_guard<std::recursive_mutex> lock(listenerMutex_);
    if (!listener_) return;
    try {
        if (type == XSE_CONNECT_TYPE_GET_REWARD_CAMPAIGNS) {
            listener_->receiveRewardCampaigns(campaigns, status, failed);
        } else {
            listener_->receiveXSCampaigns(campaigns, status, failed);
        }
    } catch (const std::exception& e) {
        // Exceptions from the listener end here, so they reach neither the request's worker thread
        // nor the caller of a paused reward request.
        QMLOG_L(kUnit, "OnReceiveHelpMsg", 3, "ERR for calling request Delegate. %s", e.what());
    } catch (...) {
        QMLOG_L(kUnit, "OnReceiveHelpMsg", 3, "ERR for calling request Delegate. Unknown");
    }
}

void XSEngine_android::OnReceiveHelpMsg(int type, QMHttpOutputParam& output) {
    // A failed call is only logged; the body is still parsed, and "suc" alone decides the outcome.
    if (!output.success) QMLOG_L(kUnit, "OnReceiveHelpMsg", 3, "Call server API fail");
    Json::Value answer;
    {
        std::istringstream body(output.body);
        Json::CharReaderBuilder reader;
        std::string errors;
        // A failed parse may leave part of a document behind. The null value put in its place
        // fails the isObject test below.
        if (!Json::parseFromStream(reader, body, &answer, &errors)) answer = Json::Value();
    }
    // The tests run in this order because looking up a name in a non-object, or asInt on text,
    // would throw. The number 1 and true count as success; the text "1", a missing "suc" and null
    // do not.
    const bool suc = answer.isObject() && answer["suc"].isConvertibleTo(Json::intValue) && answer["suc"].asInt() == 1;
    switch (type) {
        case XSE_CONNECT_TYPE_CONNECT:
            if (suc) {
                setStoreBool(XSEngineHelper::kRegisteredKey, true);
                QMLOG(kUnit, "OnReceiveHelpMsg", "Connect Success");
            } else {
                QMLOG(kUnit, "OnReceiveHelpMsg", "Connect Fail");
            }
            return;
        case XSE_CONNECT_TYPE_RECEIVE_CAMPAIGN:
            QMLOG(kUnit, "OnReceiveHelpMsg", suc ? "Clain Done Success!" : "Claim Done Fail!");
            return;
        case XSE_CONNECT_TYPE_CLICK:
            QMLOG(kUnit, "OnReceiveHelpMsg", suc ? "Click Success!" : "Click Fail!");
            return;
        case XSE_CONNECT_TYPE_GET_REWARD_CAMPAIGNS:
        // The two list requests are the only ones whose answers go on to the listener.
        case XSE_CONNECT_TYPE_GET_XS_CAMPAIGNS:
            break;
        default:
            return;
    }
    if (!suc) {
        // The listener hears of the failure through the last argument, with an empty list and the
        // HTTP status of the call.
        deliver(type, {}, output.httpStatus, true);
        return;
    }
    std::vector<XSECampaign> campaigns;
    try {
        const Json::Value& list = answer["list"];
        // An answer without an array here still counts as a success and delivers an empty list.
        if (list.isArray()) {
            QMLOG(kUnit, "OnReceiveHelpMsg", "List size = %i", static_cast<int>(list.size()));
            for (const Json::Value& item : list) campaigns.push_back(XSECampaign::fromJson(item));
        }
        if (type == XSE_CONNECT_TYPE_GET_REWARD_CAMPAIGNS && answer["stop_flag"].isConvertibleTo(Json::intValue) &&
            answer["stop_flag"].asInt() == 1) {
            // An answer at 1000 pauses until 1000 + 259200 = 260200. The pause is stored before
            // the listener is called, so a listener that asks for rewards again at once already
            // meets it. The campaigns of this answer are still delivered.
            const double next = now() + kRewardPauseSeconds;
            setStoreBool(XSEngineHelper::kRewardStopFlagKey, true);
            setStoreDouble(XSEngineHelper::kRewardStopUntilKey, next);
            QMLOG(kUnit, "OnReceiveHelpMsg", "Stop calling reward list! next timestamp = %f", next);
        }
    } catch (const std::exception& e) {
        QMLOG_L(kUnit, "OnReceiveHelpMsg", 3, "ERR during parsing return campaigns. %s", e.what());
        return;
    }
    deliver(type, campaigns, output.httpStatus, false);
}

}  // namespace QMFramework
