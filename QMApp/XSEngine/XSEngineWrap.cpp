/*
 * Forwards each call to the one process-wide engine and holds no state of its own, so every
 * wrapper works on the same settings and the same listener. One of the two init methods has to run
 * before any request, because the other methods reach the engine through the plain shareEngine(),
 * which creates it with an empty app id and base address. Picture addresses are built here without
 * touching the engine.
 */
#include "QMApp/XSEngine/XSEngineWrap.h"

#include "QMApp/XSEngine/XSEngine_android.h"
#include "engine/platform/ProductSettings.h"

namespace QMFramework {

void XSEngineWrap::initWithProductSettings(const std::string& appVersion) {
    const engine::ProductSettings* settings = engine::ProductSettings::getInstance();
    std::string base = settings->getString(kBaseUrlSetting);
    // The test is on the value, so a setting that is present but empty falls back to the server
    // address as well.
    if (base.empty()) base = settings->getString("serverUrl", engine::ProductSettings::kDefaultServerUrl);
    initWithAppId(settings->getString(kAppIdSetting, "1"), settings->getString(kAppKeySetting), base, appVersion);
}

void XSEngineWrap::initWithAppId(const std::string& appId, const std::string& appKey, const std::string& baseAddress,
                                 const std::string& appVersion) {
    XSEngine_android::shareEngine(appId, appKey, baseAddress, appVersion);
}

void XSEngineWrap::connect(const std::string& /*list*/) { XSEngine_android::shareEngine()->connect(); }

void XSEngineWrap::getXSCampaignListWithPlaceId(int placeId, bool showInstalled, XSEngineDelegate* listener) {
    XSEngine_android::shareEngine()->getXSCampaignListWithPlaceId(placeId, showInstalled, listener);
}

void XSEngineWrap::rewardCampaignsWithDelegate(XSEngineDelegate* listener) {
    XSEngine_android::shareEngine()->rewardCampaingnsWithDelegate(listener);
}

void XSEngineWrap::receiveCampaign(int campaignId, const std::string& rid, const std::string& rcode) {
    XSEngine_android::shareEngine()->receiveCampaign(campaignId, rid, rcode);
}

void XSEngineWrap::clickCampaign(const std::string& link) { XSEngine_android::shareEngine()->clickCampaign(link); }

void XSEngineWrap::clickCampaign(const XSECampaign& campaign, bool popInApp) {
    XSEngine_android::shareEngine()->clickCampaignWithPopInApp(campaign, popInApp);
}

std::string XSEngineWrap::getXSCampaignUrl(int placeId) {
    return XSEngine_android::shareEngine()->getXSCampaignUrl(placeId);
}

void XSEngineWrap::sendClickPixel(const XSECampaign& campaign) {
    XSEngine_android::shareEngine()->sendClickPixel(campaign);
}

void XSEngineWrap::removeDelegate(XSEngineDelegate* listener) {
    XSEngine_android::shareEngine()->removeDelegate(listener);
}

}  // namespace QMFramework

namespace QMFramework {

std::string XSEngineWrap::getBaseAddress() { return XSEngine_android::shareEngine()->GetBaseAddress(); }

std::string XSEngineWrap::imageUrl(const std::string& baseAddress, const std::string& path) {
    // A campaign without a picture gives an empty result, which a caller can tell apart from the
    // bare base address.
    if (path.empty()) return std::string();
    // Only the end of the base is trimmed. "host/img//" with "a.png" or with "/a.png" gives
    // "host/img/a.png" in both cases.
    std::string base = baseAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return path.front() == '/' ? base + path : base + "/" + path;
}

}  // namespace QMFramework
