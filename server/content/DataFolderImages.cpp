/*
 * Reads data files and picture folders from disk for the catalogs. Both readJson and load go
 * through readFile, which applies the size limit before it reads content. Absence is a normal
 * result, an empty optional or map, while a file that is present but unusable raises an exception
 * that names its path.
 */
#include "server/content/DataFolderImages.h"

#include "server/api/JsonCodec.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lumora::server {

namespace fs = std::filesystem;

// Refusing a leading dot rules out "." and ".." along with hidden files, and no separator is among
// the permitted characters, so an accepted name is a single path segment.
bool DataFolderImages::safeName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '.')
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.'))
            return false;
    return true;
}

std::optional<Json::Value> DataFolderImages::readJson(const fs::path& file, std::size_t limit) {
    if (!fs::is_regular_file(file))
        return std::nullopt;
    auto root = JsonCodec::parse(readFile(file, limit));
    if (!root)
        throw std::runtime_error(file.string() + " is not valid JSON");
    return root;
}

std::string DataFolderImages::readFile(const fs::path& path, std::size_t limit) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec)
        throw std::runtime_error("cannot read " + path.string());
    // A file of exactly limit bytes still passes.
    if (size > limit)
        throw std::runtime_error(path.string() + " is larger than " + std::to_string(limit) + " bytes");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests in, not text: a failed open marks in, whereas an empty file marks only text, as no
    // characters were inserted, and correctly yields "".
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return text.str();
}

std::map<std::string, std::string> DataFolderImages::load(const fs::path& folder, std::size_t maxBytes,
                                                          std::size_t maxImages) {
    std::map<std::string, std::string> images;
    if (!fs::is_directory(folder))
        return images;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Only plain pictures are served; anything else in the folder is left alone.
        if (!entry.is_regular_file() || entry.is_symlink() || !safeName(name))
            continue;
        // Tested before the insertion and after the skips: with a maximum of 256 the 257th
        // accepted picture throws, and skipped entries do not count.
        if (images.size() >= maxImages)
            throw std::runtime_error(folder.string() + " holds more than " + std::to_string(maxImages) + " pictures");
        images[name] = readFile(entry.path(), maxBytes);
    }
    return images;
}

std::string DataFolderImages::contentType(const std::string& name) {
    auto ends = [&](const char* ext) {
        const std::string e(ext);
        // The size test keeps the subtraction from wrapping below zero. For "a.jpg" and ".jpg" the
        // comparison starts at 5 - 4 = 1.
        return name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    return ends(".jpg") || ends(".jpeg") ? "image/jpeg" : "image/png";
}

} // namespace lumora::server
