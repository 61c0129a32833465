#pragma once

#include <string>

#include "QMApp/XSEngine/XSECampaign.h"
#include "QMApp/XSEngine/XSEngineDelegate.h"

namespace QMFramework {

// The game's handle on the process-wide cross-sell engine; owned by its user (a screen),
// every call goes to XSEngine_android::shareEngine().
class XSEngineWrap {
public:
    // Product settings of the cross-sell service; the base address defaults to "serverUrl"
    // (the local reference server serves the cross-sell paths too). The key is kept by the
    // engine and never sent.
    static constexpr const char* kAppIdSetting = "xsellAppId";
    static constexpr const char* kAppKeySetting = "xsellAppKey";
    static constexpr const char* kBaseUrlSetting = "xsellBaseUrl";

    // initWithAppId with the product settings.
    void initWithProductSettings(const std::string& appVersion);
    // Creates and sets up the engine on first use; later calls keep its first settings.
    void initWithAppId(const std::string& appId, const std::string& appKey, const std::string& baseAddress,
                       const std::string& appVersion);
    // Registers the device (the list is not used).
    void connect(const std::string& list = "");
    void getXSCampaignListWithPlaceId(int placeId, bool showInstalled, XSEngineDelegate* listener);
    void rewardCampaignsWithDelegate(XSEngineDelegate* listener);
    void receiveCampaign(int campaignId, const std::string& rid, const std::string& rcode);
    void clickCampaign(const std::string& link);
    void clickCampaign(const XSECampaign& campaign, bool popInApp);
    std::string getXSCampaignUrl(int placeId);
    void sendClickPixel(const XSECampaign& campaign);
    void removeDelegate(XSEngineDelegate* listener);

    // The engine's service base address (also the prefix of every campaign picture path).
    std::string getBaseAddress();
    // A campaign picture's address: the base address followed by the path, one "/" between.
    static std::string imageUrl(const std::string& baseAddress, const std::string& path);
};

}  // namespace QMFramework
