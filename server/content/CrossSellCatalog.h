#pragma once

#include <json/value.h>

#include <cstddef>
#include <map>
#include <string>

namespace lumora::server {

// The cross-sell service's data, read once at start from the server's data folder:
// "xsell/campaigns.json" ({"campaigns": [...], "rewardCampaigns": [...], "stopFlag": 0|1},
// every campaign value text, as the service sends it) and the pictures of "xsell/images/"
// that the campaigns name (served as "/xsell/images/<file>"). A data folder without an
// "xsell" folder has no campaigns. Created by ServerApp (or a test), read-only afterwards,
// so any request thread may use it.
class CrossSellCatalog {
public:
    static constexpr const char* kImagePath = "/xsell/images/";
    static constexpr std::size_t kMaxImageBytes = 1024 * 1024;
    static constexpr std::size_t kMaxImages = 256;

    CrossSellCatalog();
    // Throws std::runtime_error naming the problem when the campaign file is malformed or a
    // picture cannot be read; a missing "xsell" folder gives an empty catalog.
    static CrossSellCatalog loadFolder(const std::string& dataFolder);
    static CrossSellCatalog fromJson(const Json::Value& root);

    const Json::Value& campaigns() const { return campaigns_; }
    const Json::Value& rewardCampaigns() const { return rewardCampaigns_; }
    int stopFlag() const { return stopFlag_; }
    // Picture file name (without the folder) -> its bytes.
    const std::map<std::string, std::string>& images() const { return images_; }

private:
    Json::Value campaigns_;
    Json::Value rewardCampaigns_;
    int stopFlag_ = 0;
    std::map<std::string, std::string> images_;
};

} // namespace lumora::server
