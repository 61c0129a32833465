/*
 * Maps package names to files in the content folder and announces their size and link. Both size
 * and link rest on resolve, which first checks the text of the path and then where it really leads
 * on disk. Nothing is cached, so each call sees the folder as it is at that moment.
 */
#include "server/content/PackageCatalog.h"

#include <cstdio>
#include <system_error>

namespace lumora::server {

namespace fs = std::filesystem;

namespace {

// Pads to three digits, so room 7 becomes rm007.zip; a larger number is not cut, and 1000 gives
// rm1000.zip.
std::string numbered(const char* format, int n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

bool safeSegment(const std::string& s) {
    if (s.empty() || s.front() == '.')
        return false;
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

PackageCatalog::PackageCatalog(fs::path folder, std::string publicBase)
    : folder_(std::move(folder)), publicBase_(std::move(publicBase)) {}

std::string PackageCatalog::gameDataName(int version) { return numbered("gameRes%03d.zip", version); }
std::string PackageCatalog::roomName(int roomId) { return numbered("rm%03d.zip", roomId); }
std::string PackageCatalog::coinShopThemeName(int themeId) { return numbered("coinshop%03d.zip", themeId); }
std::string PackageCatalog::promotionName(int version) { return numbered("promo%03d.zip", version); }

std::optional<fs::path> PackageCatalog::resolve(const std::string& relative) const {
    if (relative.empty() || relative.size() > 512)
        return std::nullopt;
    fs::path path = folder_;
    std::size_t start = 0;
    // The <= matters for a trailing slash: with "a/" start reaches 2, equal to the size, and the
    // last round sees an empty segment and refuses the path. Leading and doubled slashes fail in
    // the same way.
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        std::string segment = relative.substr(start, end - start);
        if (!safeSegment(segment))
            return std::nullopt;
        path /= segment;
        start = end + 1;
    }
    std::error_code ec;
    // canonical follows symbolic links and fails when the file does not exist.
    fs::path real = fs::canonical(path, ec);
    if (ec)
        return std::nullopt;
    // The folder is resolved too; if it were itself reached through a link, the two paths would
    // not share a prefix.
    fs::path root = fs::canonical(folder_, ec);
    if (ec)
        return std::nullopt;
    // A relative path that begins with ".." has left the folder.
    auto rel = real.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..")
        return std::nullopt;
    if (!fs::is_regular_file(real, ec))
        return std::nullopt;
    return real;
}

std::optional<std::int64_t> PackageCatalog::size(const std::string& name) const {
    auto path = resolve(name);
    if (!path)
        return std::nullopt;
    std::error_code ec;
    auto bytes = fs::file_size(*path, ec);
    if (ec)
        return std::nullopt;
    return static_cast<std::int64_t>(bytes);
}

// Goes through size, so a link is given only for a file that exists and can be measured.
std::string PackageCatalog::link(const std::string& name) const {
    if (!size(name))
        return {};
    return publicBase_ + "/content/" + name;
}

} // namespace lumora::server
