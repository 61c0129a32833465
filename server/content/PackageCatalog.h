#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace lumora::server {

// The content folder: the zip packages (gameRes%03d.zip, rm%03d.zip, coinshop%03d.zip,
// promo%03d.zip) and any other file served under "/content/". Answers the link and size
// announced for a package, looking at the folder on each call so that rebuilt packages
// are announced without a restart. Created by ServerApp; any thread.
class PackageCatalog {
public:
    PackageCatalog(std::filesystem::path folder, std::string publicBase);

    const std::filesystem::path& folder() const { return folder_; }
    void setPublicBase(std::string base) { publicBase_ = std::move(base); }
    const std::string& publicBase() const { return publicBase_; }

    static std::string gameDataName(int version);
    static std::string roomName(int roomId);
    static std::string coinShopThemeName(int themeId);
    static std::string promotionName(int version);

    // size in bytes of a package that exists, nothing otherwise
    std::optional<std::int64_t> size(const std::string& name) const;
    // the absolute address of a package that exists, "" otherwise
    std::string link(const std::string& name) const;

    // The file for a request path below "/content/", or nothing when the path is unsafe
    // (empty, absolute, "..", hidden names, characters outside [A-Za-z0-9._-/]) or leads
    // outside the folder (also through symbolic links) or to no regular file.
    std::optional<std::filesystem::path> resolve(const std::string& relative) const;

private:
    std::filesystem::path folder_;
    std::string publicBase_;
};

} // namespace lumora::server
