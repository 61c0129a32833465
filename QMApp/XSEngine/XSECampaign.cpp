/*
 * Turns one JSON element of the service's answer into a plain campaign value. Each field is read
 * through text, and integer and statusOf build on its result, so a missing or oddly typed member
 * becomes an empty string or 0 rather than an error.
 */
#include "QMApp/XSEngine/XSECampaign.h"

#include <Poco/NumberParser.h>

#include "QMFoundation/QMLogger/QMLog.h"

namespace QMFramework {
namespace {

std::string text(const Json::Value& item, const char* key) {
    const Json::Value& v = item[key];
    if (v.isString()) return v.asString();
    if (v.isIntegral() || v.isDouble()) return v.asString();  // tolerated: a number sent as a number
    return std::string();
}

// The number 12 and the text "12" both give 12; an empty or unparsable text gives 0, which callers
// cannot tell from a sent 0.
int integer(const Json::Value& item, const char* key) {
    int value = 0;
    return Poco::NumberParser::tryParse(text(item, key), value) ? value : 0;
}

// Membership is tested first because text returns "" for an absent key too: absent gives 1, a
// present but empty status gives 0.
int statusOf(const Json::Value& item) {
    if (!item.isMember("tapp_status")) return XSECampaign::kStatusNone;
    const std::string status = text(item, "tapp_status");
    if (status == "a") return XSECampaign::kStatusAvailable;
    if (status == "p") return XSECampaign::kStatusPending;
    if (status == "i") return XSECampaign::kStatusInstalled;
    QMLOG("XSECampaign", "fromJson", "Unknown campaign status! status = %s", status.c_str());
    return XSECampaign::kStatusUnknown;
}

}  // namespace

XSECampaign XSECampaign::fromJson(const Json::Value& item) {
    XSECampaign c;
    // Looking up a key is only valid on an object or null. Such an element yields the defaults,
    // with status 0 rather than the 1 of an object lacking the key.
    if (!item.isObject()) return c;
    c.campaignId = integer(item, "cam_id");
    c.name = text(item, "cam_name");
    c.description = text(item, "cam_desc");
    c.campaignImagePath = text(item, "cam_img");
    c.appId = integer(item, "app_id");
    c.targetAppId = integer(item, "tapp_id");
    c.targetAppImagePath = text(item, "tapp_img");
    c.customType = integer(item, "custom_type");
    c.customId = integer(item, "custom_id");
    c.amount = integer(item, "amount");
    c.status = statusOf(item);
    c.link = text(item, "link");
    c.placementId = integer(item, "place_id");
    c.storeId = text(item, "app_store_id");
    c.referenceId = text(item, "ref_id");
    c.referenceCode = text(item, "ref_code");
    return c;
}

}  // namespace QMFramework
