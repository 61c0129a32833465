#pragma once

#include <json/value.h>

#include <cstddef>
#include <map>
#include <string>

namespace lumora::server {

// The ad publisher's overlays, read once at start from the server's data folder:
// "ads/ads.json" ({"ads": [{adTag, popupTemplateId, popupTemplateValue}, ...]}) and the
// pictures of "ads/images/" (served as "/ads/images/<file>"; an ad names them by that path).
// A data folder without an "ads" folder has no overlays. Created by the ad-publisher
// handler, read-only afterwards, so any request thread may use it.
class AdCatalog {
public:
    static constexpr const char* kImagePath = "/ads/images/";
    static constexpr std::size_t kMaxImageBytes = 1024 * 1024;
    static constexpr std::size_t kMaxImages = 256;

    // Throws std::runtime_error naming the problem when the ad file is malformed or a
    // picture cannot be read.
    static AdCatalog loadFolder(const std::string& dataFolder);
    static AdCatalog fromJson(const Json::Value& root);

    // The overlay document of an ad tag, null when unknown.
    const Json::Value& ad(const std::string& adTag) const;
    const std::map<std::string, std::string>& images() const { return images_; }

private:
    std::map<std::string, Json::Value> ads_;
    std::map<std::string, std::string> images_;
};

} // namespace lumora::server
