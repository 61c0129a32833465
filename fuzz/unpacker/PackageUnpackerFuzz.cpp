// Room packages are downloaded archives: the unpacker reads whatever the peer sent. Any
// input must be refused or unpacked whole; nothing may appear outside the destination, a
// refused archive leaves the destination as it was, and an unpacked one holds only plain
// files and folders.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "libs/GameUtils/include/Utils/PackageUnpacker.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

std::set<std::string> listing(const fs::path& root) {
  std::set<std::string> names;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const auto status = it->symlink_status();
    if (fs::is_symlink(status)) fail("link unpacked: " + it->path().string());
    if (!fs::is_regular_file(status) && !fs::is_directory(status)) fail("special file unpacked: " + it->path().string());
    names.insert(fs::relative(it->path(), root).string());
  }
  return names;
}

// A folder of this process, below the system temporary folder, made once and removed at
// exit. The path itself is never destroyed: the exit handler runs after the destructors of
// statics made later than its registration, and still reads it.
const fs::path& workFolder() {
  static const fs::path* const folder = [] {
    std::string pattern = (fs::temp_directory_path() / "lumora-unpack-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) fail("cannot make a temporary folder");
    const fs::path* made = new fs::path(pattern);
    std::atexit([] { std::error_code ec; fs::remove_all(workFolder(), ec); });
    return made;
  }();
  return *folder;
}

// The zip library allocates the extensible data of a zip64 end record at the size the
// record declares (or, for a record cut short, at whatever its header buffer held) before
// reading it. Outside this sanitizer a size beyond memory throws std::bad_alloc, which the
// unpacker reports as a failed unpack; here the fuzzer would stop on the request itself,
// so such inputs are left out.
bool declaresHugeZip64Record(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i + 4 <= size; ++i) {
    if (data[i] != 'P' || data[i + 1] != 'K' || data[i + 2] != 6 || data[i + 3] != 6) continue;
    if (i + 56 > size) return true;
    std::uint64_t declared = 0;
    for (int k = 7; k >= 0; --k) declared = (declared << 8) | data[i + 4 + k];
    if (declared > (std::uint64_t{1} << 30)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (declaresHugeZip64Record(data, size)) return 0;
  const fs::path& root = workFolder();
  const fs::path box = root / "box";  // everything the unpacker may touch
  const fs::path zip = root / "package.zip";
  const fs::path destination = box / "dest";
  const fs::path staging = box / "dest.staging";
  fs::remove_all(box);
  fs::create_directories(destination);
  {
    // an older file of the destination, which a refused archive must leave alone
    std::ofstream(destination / "kept.txt") << "kept";
    std::ofstream out(zip, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  GameUtils::PackageUnpacker unpacker(1 << 20, 64);
  const bool ok = unpacker.unpack(zip.string(), destination.string(), staging.string());

  if (ok == !unpacker.error().empty()) fail("result and error disagree: " + unpacker.error());
  if (fs::exists(fs::symlink_status(staging))) fail("staging folder left behind");
  for (const auto& item : fs::directory_iterator(root)) {
    if (item.path() != box && item.path() != zip) fail("written outside the box: " + item.path().string());
  }
  for (const auto& item : fs::directory_iterator(box)) {
    if (item.path() != destination) fail("written beside the destination: " + item.path().string());
  }
  const auto names = listing(destination);
  if (!ok && names != std::set<std::string>{"kept.txt"}) fail("refused archive changed the destination");
  return 0;
}
