/*
 * Maps an icon address to one file and reads or writes that file. Loading and storing both go
 * through the same name and folder steps, so an address stored once is found again without any
 * index. A failure at any step is reported as a null texture or false.
 */
#include "Classes/xsell/IconFileCache.h"

#include <Poco/DigestEngine.h>
#include <Poco/MD5Engine.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/platform/FileUtils.h"

namespace {

bool safeCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == '_';
}

// The full path when it lies directly in the folder; empty otherwise (never expected: the
// name holds no separator and is not "." or "..").
std::string inFolder(const std::string& name) {
  // "<writable>/xsell/icons/" normalises to a path with an empty last part: its parent is the folder.
  const std::filesystem::path folder = std::filesystem::path(IconFileCache::folder()).lexically_normal().parent_path();
  const std::filesystem::path path = (folder / name).lexically_normal();
  if (path.parent_path() != folder) return {};
  if (path.filename() == "." || path.filename() == ".." || path.filename().empty()) return {};
  return path.string();
}

}  // namespace

std::string IconFileCache::folder() {
  std::string dir = engine::FileUtils::getInstance()->getWritablePath();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + "xsell/icons/";
}

std::string IconFileCache::fileName(const std::string& url) {
  Poco::MD5Engine md5;
  md5.update(url);
  // The first 16 of the 32 hex digits are kept. They cover the whole address, so two addresses
  // that differ only in their query get different files.
  const std::string digest = Poco::DigestEngine::digestToHex(md5.digest()).substr(0, 16);
  // For the readable part the query and fragment are cut first, so a slash inside them is not
  // taken for a path separator: "a/b.png?v=1/2" gives "b.png".
  std::string path = url.substr(0, url.find_first_of("?#"));
  const std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string::npos) path = path.substr(slash + 1);
  std::string last;
  for (char c : path)
    if (safeCharacter(c)) last.push_back(c);
  while (!last.empty() && last.front() == '.') last.erase(0, 1);
  // Reached, for example, when the address ends in a slash.
  if (last.empty()) last = "icon";
  // 64 - 16 - 1 leaves 47 characters. A longer name loses its beginning, which keeps the file
  // extension.
  const std::size_t room = kMaxNameLength - digest.size() - 1;
  if (last.size() > room) last = last.substr(last.size() - room);
  return digest + "-" + last;
}

engine::RefPtr<engine::Texture2D> IconFileCache::load(const std::string& url) {
  const std::string path = inFolder(fileName(url));
  if (path.empty()) return nullptr;
  std::optional<std::string> bytes = engine::FileUtils::getInstance()->readFile(path);
  // An empty file counts as not cached.
  if (!bytes || bytes->empty()) return nullptr;
  return engine::Texture2D::createWithData(bytes->data(), bytes->size(), url);
}

bool IconFileCache::store(const std::string& url, const std::string& bytes) {
  const std::string path = inFolder(fileName(url));
  if (path.empty() || bytes.empty()) return false;
  // With an error code the call reports a failure here and does not throw; a folder that already
  // exists is no error.
  std::error_code error;
  std::filesystem::create_directories(folder(), error);
  if (error) return false;
  return engine::FileUtils::getInstance()->writeStringToFile(bytes, path);
}
