/*
 * Isolates a resource test from the rest of the process and builds the files it reads. The
 * constructor redirects the process-wide file services to a new temporary tree, the destructor
 * turns them away from it and deletes it, and both empty singletons and caches through reset().
 * Because these services are shared, two sandboxes alive at once would disturb each other.
 * Pictures are encoded by writePng() on top of zlib, so the tests need no ready-made picture
 * files.
 */
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Classes/model/data/UserData.h"
#include "engine/base/PropertyList.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/GameRoomMessageSource.h"
#include "libs/GameUtils/include/GameSave.h"
#include "libs/GameUtils/include/MessageSource.h"

// A private writable directory (so the base resources path is private too), an empty
// built-in resource directory on the search path, a private key-value store, and empty
// process-wide caches around each test. Files are written into either directory by the
// test itself, so each test shows the data it relies on.
class ResourceSandbox {
 public:
  ResourceSandbox() {
    // mkdtemp replaces the six X in this buffer, so it must be a writable string that ends in
    // them.
    std::string pattern = (std::filesystem::temp_directory_path() / "lumora-resources-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    // Callers append relative names directly, so the closing slash has to stay.
    builtin_ = root_ + "/builtin/";
    std::filesystem::create_directories(builtin_);
    std::filesystem::create_directories(root_ + "/writable");
    savedSearch_ = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setWritablePath(root_ + "/writable/");
    engine::FileUtils::getInstance()->setSearchPaths({builtin_});
    engine::UserDefault::getInstance()->setFilePath(root_ + "/writable/keyvalue.plist");
    reset();
  }
  ~ResourceSandbox() {
    // The singletons are dropped while their files still exist; the tree is deleted last.
    reset();
    engine::FileUtils::getInstance()->setSearchPaths(savedSearch_);
    engine::FileUtils::getInstance()->setWritablePath("");
    std::filesystem::remove_all(root_);
  }
  // A copy would delete the same tree a second time.
  ResourceSandbox(const ResourceSandbox&) = delete;
  ResourceSandbox& operator=(const ResourceSandbox&) = delete;

  static void reset() {
    GameUtils::GameResources::clean();
    GameUtils::GameConfigs::clean();
    UserData::destory();
    GameUtils::GameSave::destory();
    // From user to used: animations hold sprite frames, and those hold textures.
    engine::AnimationCache::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
  }

  // Directory of the application's own resources (on the search path).
  const std::string& builtin() const { return builtin_; }
  // Where packages are unpacked: the writable directory + "/games/resources/".
  static std::string unpacked() { return GameUtils::GameConfigs::baseResourcesPath(); }

  static void writePlist(const std::string& path, const engine::Value& root) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // ASSERT_TRUE needs a void function and on failure leaves just this helper; the calling test
    // runs on.
    ASSERT_TRUE(engine::PropertyList::writeFile(root, path)) << path;
  }
  static void writeText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode matters for writePng(), whose bytes must not go through newline translation.
    std::ofstream(path, std::ios::binary) << text;
  }

  // A real PNG (8-bit RGBA); pixel(x, y) from the top left.
  using Pixel = std::function<std::uint32_t(int x, int y)>;  // 0xRRGGBBAA
  static void writePng(const std::string& path, int width, int height, const Pixel& pixel) {
    std::vector<unsigned char> raw;
    for (int y = 0; y < height; ++y) {
      // Each row starts with a filter byte; 0 means the row is stored unfiltered.
      raw.push_back(0);
      for (int x = 0; x < width; ++x) {
        const std::uint32_t p = pixel(x, y);
        // High byte first: 0x336699FF becomes 33 66 99 FF.
        for (int shift = 24; shift >= 0; shift -= 8) raw.push_back(static_cast<unsigned char>(p >> shift));
      }
    }
    // compressBound gives the worst case; compress then sets packedSize to the real length, and
    // the buffer is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    std::string out = "\x89PNG\r\n\x1a\n";
    auto be32 = [](std::string& s, std::uint32_t v) {
      for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>(v >> shift));
    };
    // The length counts the data alone, while the checksum covers the four kind letters and the
    // data.
    auto chunk = [&](const char* kind, const std::string& data) {
      be32(out, static_cast<std::uint32_t>(data.size()));
      std::string body = std::string(kind, 4) + data;
      out += body;
      be32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                 static_cast<uInt>(body.size()))));
    };
    std::string header;
    be32(header, static_cast<std::uint32_t>(width));
    be32(header, static_cast<std::uint32_t>(height));
    // The explicit length is needed because the literal contains zero bytes, where a plain
    // conversion would stop.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    // The PNG format wants IHDR first and IEND last.
    chunk("IHDR", header);
    chunk("IDAT", std::string(packed.begin(), packed.end()));
    chunk("IEND", "");
    writeText(path, out);
  }
  static void writeSolidPng(const std::string& path, int width, int height, std::uint32_t rgba = 0x336699FF) {
    writePng(path, width, height, [rgba](int, int) { return rgba; });
  }

 private:
  std::string root_;
  std::string builtin_;
  std::vector<std::string> savedSearch_;
};

// Small builders for descriptor dictionaries in tests.
inline engine::Value dict(std::initializer_list<std::pair<const std::string, engine::Value>> members) {
  return engine::Value(engine::ValueMap(members));
}
