#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "QMApp/XSEngine/XSECampaign.h"
#include "QMApp/XSEngine/XSEngineDelegate.h"
#include "QMApp/XSEngine/XSEngineHelper.h"
#include "QMFoundation/QMDeviceUtils/CQMDeviceUtils.h"

namespace QMFramework {

// The cross-sell engine: registers the device with the cross-sell service once, asks for the
// campaigns of a placement and for reward campaigns, confirms claimed rewards and opens
// campaign links. Requests go out as JSON documents in a form field (XSEngineHelper); the
// answers are handled on the worker thread of the request and reach the current listener
// there. The engine's own state lives in the framework settings store "<documents>/app.db".
//
// One per process (shareEngine), created on first use and kept for the process (its request
// clients are stopped at exit); the first
// initWithAppId sets it up and later ones change nothing. Requests may be started from any
// thread, usually the main one.
class XSEngine_android {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* kSdkVersion = "1.7.0";
    static constexpr double kRewardPauseSeconds = 259200;  // three days

    static XSEngine_android* shareEngine();
    static XSEngine_android* shareEngine(const std::string& appId, const std::string& appKey,
                                         const std::string& baseAddress, const std::string& appVersion);

    // Keeps the settings and opens the settings store; only the first call counts.
    void initWithAppId(const std::string& appId, const std::string& appKey, const std::string& baseAddress,
                       const std::string& appVersion);
    bool isInitialized() const { return initialized_; }

    // Registers the device, until the service has once answered "suc" 1.
    void connect();
    void getXSCampaignListWithPlaceId(int placeId, bool showInstalled, XSEngineDelegate* listener);
    // Answers an empty list at once while reward requests are paused ("stop_flag").
    void rewardCampaingnsWithDelegate(XSEngineDelegate* listener);
    void receiveCampaign(int campaignId, const std::string& rid, const std::string& rcode);
    void receiveCampaignCall(int campaignId, const std::string& rid, const std::string& rcode);
    // A click lifts the reward pause, then opens the link through the device utilities.
    void clickCampaign(const std::string& link);
    void clickCampaignWithPopInApp(const XSECampaign& campaign, bool popInApp);
    std::string getXSCampaignUrl(int placeId);
    void sendClickPixel(const XSECampaign& campaign);
    // Forgets the listener when it is the current one; once this returns it is not called.
    void removeDelegate(XSEngineDelegate* listener);

    // The request text: the general parameters, the device facts and the pairs, styled, with
    // every "[" and "]" removed.
    std::string getGeneralParamsDict(const Pairs& pairs);
    static std::string string_replace(std::string text, const std::string& from, const std::string& to);
    bool sendRequestToServerWithType(int type, const std::string& url, const std::string& jsonText);
    // The answer of a request, on its worker thread.
    void OnReceiveHelpMsg(int type, QMHttpOutputParam& output);

    const std::string& GetAppId() const { return appId_; }
    const std::string& GetBaseAddress() const { return baseAddress_; }
    const std::string& GetAppVersion() const { return appVersion_; }
    CQMUserDefault* GetUserDefault() const { return helper_.GetUserDefault(); }
    XSEngineHelper& GetHelper() { return helper_; }

    XSEngine_android(const XSEngine_android&) = delete;
    XSEngine_android& operator=(const XSEngine_android&) = delete;

private:
    XSEngine_android();
    void clearRewardPause();
    bool storeBool(int key, bool fallback);
    void setStoreBool(int key, bool value);
    void setStoreDouble(int key, double value);
    void deliver(int type, const std::vector<XSECampaign>& campaigns, int status, bool failed);
    std::string openUdid();

    std::string appId_;
    std::string appKey_;  // kept, never sent
    std::string baseAddress_;
    std::string appVersion_;
    bool initialized_ = false;
    std::mutex initMutex_;
    CQMDeviceUtils deviceUtils_;
    // The listener and the calls into it share one lock, so removeDelegate waits for a
    // running call; recursive, because a listener may start the next request.
    std::recursive_mutex listenerMutex_;
    XSEngineDelegate* listener_ = nullptr;
    XSEngineHelper helper_;  // last: its clients call back into the members above
};

}  // namespace QMFramework
