#pragma once

#include <json/value.h>

#include <string>

namespace QMFramework {

// One campaign of the cross-sell service, as a plain value. The service sends every value as
// text; integer fields read as decimal text and count as 0 when they do not parse.
struct XSECampaign {
    // "tapp_status": absent 1, "a" 2, "p" 3, "i" 4, any other text 0.
    enum Status { kStatusUnknown = 0, kStatusNone = 1, kStatusAvailable = 2, kStatusPending = 3, kStatusInstalled = 4 };

    int campaignId = 0;
    std::string name;
    std::string description;
    std::string campaignImagePath;
    int appId = 0;
    int targetAppId = 0;
    std::string targetAppImagePath;
    int customType = 0;
    int customId = 0;
    double amount = 0.0;
    int status = 0;
    std::string link;
    int placementId = 0;
    std::string storeId;
    std::string referenceId;
    std::string referenceCode;

    // One element of a "list" answer; a member of another type than text counts as absent.
    static XSECampaign fromJson(const Json::Value& item);
};

}  // namespace QMFramework
