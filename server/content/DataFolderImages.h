#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <json/value.h>

namespace lumora::server {

// The pictures a service of the data folder serves: every plain PNG or JPEG file of one
// folder, read once at start. Names can only ever name a file of the folder itself
// ([A-Za-z0-9._-], not starting with "."); other entries are left alone. Static; used by
// the cross-sell and ad-publisher catalogs while they load.
class DataFolderImages {
public:
    // File name -> bytes; an absent folder gives none. Throws std::runtime_error for a
    // picture larger than maxBytes, more than maxImages pictures or a file that cannot be read.
    static std::map<std::string, std::string> load(const std::filesystem::path& folder, std::size_t maxBytes,
                                                   std::size_t maxImages);
    static bool safeName(const std::string& name);
    // The whole file, at most limit bytes; throws std::runtime_error otherwise.
    static std::string readFile(const std::filesystem::path& path, std::size_t limit);
    // The JSON document of a service's data file; nothing when the folder has no such file.
    // Throws std::runtime_error, naming the file, when it is larger than limit or not JSON.
    static std::optional<Json::Value> readJson(const std::filesystem::path& file, std::size_t limit);
    static std::string contentType(const std::string& name);
};

} // namespace lumora::server
