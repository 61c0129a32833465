#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ResourceSandbox.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/platform/FileUtils.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/Utils/PackageUnpacker.h"

using namespace GameUtils;
namespace fs = std::filesystem;

namespace {

// Every room package the build packs for the server unpacks through the game's unpacker
// where the game unpacks downloads, and the room's theme then loads from it: every
// picture, animation and sound its descriptors name is in the package or in the content
// that ships with the game (room 1 and the shared folders), never only in the source
// tree's copy of the room.
class RoomPackagesTest : public ::testing::TestWithParam<int> {
 protected:
  ResourceSandbox sandbox;
};

TEST_P(RoomPackagesTest, UnpacksAndEveryDescriptorOfItsThemeLoads) {
  const int room = GetParam();
  char folder[16];
  std::snprintf(folder, sizeof folder, "rm%03d", room);
  const fs::path zip = fs::path(LUMORA_PACKAGE_DIR) / (std::string(folder) + ".zip");
  ASSERT_TRUE(fs::exists(zip)) << zip;
  EXPECT_LT(fs::file_size(zip), 3u << 20) << "a room package stays small";

  const fs::path shipped = fs::path(LUMORA_SOURCE_DIR) / "content";
  engine::FileUtils::getInstance()->setSearchPaths({shipped.string() + "/"});
  const fs::path unpacked = GameConfigs::baseResourcesPath();
  PackageUnpacker unpacker(64ll << 20, 10000);
  ASSERT_TRUE(unpacker.unpack(zip.string(), unpacked.string(), (unpacked / ".staging").string())) << unpacker.error();
  ASSERT_TRUE(fs::exists(unpacked / folder / "data/theme.plist"));
  auto found = [&](const std::string& file) {
    return file.rfind(folder, 0) == 0 ? fs::exists(unpacked / file) : fs::exists(shipped / file);
  };

  engine::RefPtr<GameResources> theme = GameResources::getInstance(room);
  const PlistReader& reader = theme->getResourceReader();
  ASSERT_TRUE(reader.isLoaded());
  int own = 0;
  for (const std::string& name : reader.getAllKeys()) {
    const engine::Value* v = reader.getObject(name);
    if (!v->isDictionary() || name == "lineArray") continue;
    auto image = theme->getImageResource(name);
    for (const std::string& file : {image->getImg(), image->getSelectedImg(), image->getDisabledImg()})
      if (!file.empty() && file.find('%') == std::string::npos) {
        EXPECT_TRUE(found(file)) << name << ": " << file;
        own += file.rfind(folder, 0) == 0;
      }
    auto animation = theme->getAnimateImageResource(name);
    if (animation->getNumberOfAnimation() <= 1) continue;
    engine::ConsoleCapture capture;
    EXPECT_TRUE(animation->getAnimation()) << name;
    EXPECT_TRUE(capture.lines().empty()) << name << ": " << capture.lines().front();
  }
  for (int id = 1; id <= theme->getInt("numberOfSymbols"); ++id) {
    auto symbol = theme->getAnimateImageResource(theme->getSymbol(id));
    EXPECT_TRUE(found(symbol->getImg())) << id;
    EXPECT_TRUE(symbol->getAnimation()) << id;
  }
  const std::string fanfare = theme->getSoundEffectResource("soundEffectEnterRoom")->getSoundEffect();
  EXPECT_EQ(fanfare.rfind(folder, 0), 0u) << fanfare;
  EXPECT_TRUE(found(fanfare)) << fanfare;
  EXPECT_GT(own, 10) << "the room draws its own look";
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomPackagesTest, ::testing::Range(1, 9),
                         [](const auto& info) { return "room" + std::to_string(info.param); });

}  // namespace
