#include "server/content/CrossSellCatalog.h"

#include "server/api/JsonCodec.h"
#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lumora::server {

namespace fs = std::filesystem;
using F = JsonFields;

namespace {

// Names that can only ever name a file of the images folder itself.
bool safeImageName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '.')
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.'))
            return false;
    return true;
}

std::string readFile(const fs::path& path, std::size_t limit) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec)
        throw std::runtime_error("cannot read " + path.string());
    if (size > limit)
        throw std::runtime_error(path.string() + " is larger than " + std::to_string(limit) + " bytes");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return text.str();
}

} // namespace

CrossSellCatalog::CrossSellCatalog()
    : campaigns_(Json::arrayValue), rewardCampaigns_(Json::arrayValue) {}

CrossSellCatalog CrossSellCatalog::fromJson(const Json::Value& root) {
    CrossSellCatalog c;
    try {
        if (!root.isObject())
            throw RequestError("XSELL__NOT_AN_OBJECT");
        for (const char* key : {"campaigns", "rewardCampaigns"}) {
            const Json::Value* list = F::optionalArray(root, key);
            if (list == nullptr)
                continue;
            for (const auto& campaign : *list) {
                if (!campaign.isObject())
                    throw RequestError("XSELL__BAD_CAMPAIGN", key);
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
    if (!fs::is_regular_file(file))
        return CrossSellCatalog();
    auto root = JsonCodec::parse(readFile(file, 4 * 1024 * 1024));
    if (!root)
        throw std::runtime_error(file.string() + " is not valid JSON");
    CrossSellCatalog c;
    try {
        c = fromJson(*root);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    const fs::path images = folder / "images";
    if (!fs::is_directory(images))
        return c;
    for (const auto& entry : fs::directory_iterator(images)) {
        const std::string name = entry.path().filename().string();
        // Only plain pictures are served; anything else in the folder is left alone.
        if (!entry.is_regular_file() || entry.is_symlink() || !safeImageName(name))
            continue;
        if (c.images_.size() >= kMaxImages)
            throw std::runtime_error(images.string() + " holds more than " + std::to_string(kMaxImages) + " pictures");
        c.images_[name] = readFile(entry.path(), kMaxImageBytes);
    }
    return c;
}

} // namespace lumora::server
