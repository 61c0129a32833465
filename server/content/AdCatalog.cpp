/*
 * Turns the ad file and its picture folder into one in-memory catalog. loadFolder reads the file,
 * hands the document to fromJson for validation and adds the pictures last; a failure in either
 * step leaves by exception, so a half-filled catalog is not returned. Lookups by tag then run on
 * the finished map.
 */
#include "server/content/AdCatalog.h"

#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"
#include "server/content/DataFolderImages.h"

#include <filesystem>
#include <stdexcept>

namespace lumora::server {

namespace fs = std::filesystem;
using F = JsonFields;

AdCatalog AdCatalog::fromJson(const Json::Value& root) {
    AdCatalog c;
    try {
        if (!root.isObject())
            throw RequestError("ADS__NOT_AN_OBJECT");
        if (const Json::Value* list = F::optionalArray(root, "ads"))
            for (const auto& ad : *list) {
                std::string tag = F::nonEmptyString(ad, "adTag");
                // These two calls serve only as checks: their results are dropped and the ad is
                // stored whole, extra fields included.
                F::int32(ad, "popupTemplateId");
                F::array(ad, "popupTemplateValue");
                // A repeated adTag replaces the earlier ad.
                c.ads_[tag] = ad;
            }
    } catch (const RequestError& e) {
        throw std::runtime_error(e.result() + (e.field().empty() ? "" : " (" + e.field() + ")"));
    }
    return c;
}

AdCatalog AdCatalog::loadFolder(const std::string& dataFolder) {
    const fs::path folder = fs::path(dataFolder) / "ads";
    const fs::path file = folder / "ads.json";
    const std::optional<Json::Value> root = DataFolderImages::readJson(file, 4 * 1024 * 1024);
    if (!root)
        return AdCatalog();
    AdCatalog c;
    try {
        c = fromJson(*root);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    c.images_ = DataFolderImages::load(folder / "images", kMaxImageBytes, kMaxImages);
    return c;
}

const Json::Value& AdCatalog::ad(const std::string& adTag) const {
    // Static, so the reference returned for an unknown tag outlives the call.
    static const Json::Value null;
    auto it = ads_.find(adTag);
    return it == ads_.end() ? null : it->second;
}

} // namespace lumora::server
