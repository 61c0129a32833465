/*
 * Loads the cross-sell campaigns and their pictures into memory. loadFolder reads the campaign
 * file, passes it through fromJson and adds the pictures only once the document is accepted.
 * Without a campaign file it returns an empty catalog and does not look at the picture folder.
 */
#include "server/content/CrossSellCatalog.h"

#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"
#include "server/content/DataFolderImages.h"

#include <filesystem>
#include <stdexcept>

namespace lumora::server {

namespace fs = std::filesystem;
using F = JsonFields;

// Starts both lists as JSON arrays, because a default Json::Value is null: a catalog without
// campaigns then yields [] instead of null.
CrossSellCatalog::CrossSellCatalog()
    : campaigns_(Json::arrayValue), rewardCampaigns_(Json::arrayValue) {}

CrossSellCatalog CrossSellCatalog::fromJson(const Json::Value& root) {
    CrossSellCatalog c;
    try {
        if (!root.isObject())
            throw RequestError("XSELL__NOT_AN_OBJECT");
        for (const char* key : {"campaigns", "rewardCampaigns"}) {
            const Json::Value* list = F::optionalArray(root, key);
            // An absent list keeps the empty array from the constructor.
            if (list == nullptr)
                continue;
            for (const auto& campaign : *list) {
                if (!campaign.isObject())
                    throw RequestError("XSELL__BAD_CAMPAIGN", key);
                // The call only checks that each value is text within the limit of 2048; a number
                // such as 5 must be written as "5". The list itself is copied unchanged
                // afterwards.
                for (const auto& name : campaign.getMemberNames())
                    F::string(campaign, name.c_str(), 2048); // the service sends every value as text
            }
            (std::string(key) == "campaigns" ? c.campaigns_ : c.rewardCampaigns_) = *list;
        }
        c.stopFlag_ = F::optionalInt32(root, "stopFlag", 0);
    } catch (const RequestError& e) {
        throw std::runtime_error(e.result() + (e.field().empty() ? "" : " (" + e.field() + ")"));
    }
    return c;
}

CrossSellCatalog CrossSellCatalog::loadFolder(const std::string& dataFolder) {
    const fs::path folder = fs::path(dataFolder) / "xsell";
    const fs::path file = folder / "campaigns.json";
    const std::optional<Json::Value> root = DataFolderImages::readJson(file, 4 * 1024 * 1024);
    if (!root)
        return CrossSellCatalog();
    CrossSellCatalog c;
    try {
        c = fromJson(*root);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    c.images_ = DataFolderImages::load(folder / "images", kMaxImageBytes, kMaxImages);
    return c;
}

} // namespace lumora::server
