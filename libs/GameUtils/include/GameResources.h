#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "libs/GameUtils/include/AnimateResourceType.h"
#include "libs/GameUtils/include/ImgResourceType.h"
#include "libs/GameUtils/include/LabelResourceType.h"
#include "libs/GameUtils/include/PlistReader.h"
#include "libs/GameUtils/include/ResourceType.h"
#include "libs/GameUtils/include/SoundEffectResourceType.h"

namespace GameUtils {

// The resource descriptors of the screens: "data/layout.plist" (lobby, popups, header,
// footer, sounds) and one room's "rm%03d/data/theme.plist" (reels, symbols, lines,
// effects). Code asks for an element by name and gets a value object with its picture,
// place, font and the like; missing files, names or keys give the defaults.
//
// Two process-wide instances, created on first use and dropped together by clean()
// (after a new common package is unpacked): the layout resources (getInstance(true)) and
// the current room's theme (getInstance(roomId)), replaced when another room asks.
// Files are read once per instance and held as dictionaries. Main thread.
class GameResources : public engine::Ref {
 public:
  static constexpr const char* kLayoutFile = "data/layout.plist";

  // true: the process-wide layout resources; false: a new instance for the caller, read
  // from the built-in layout.
  static engine::RefPtr<GameResources> getInstance(bool shared = true);
  // The theme of `roomId`; roomId <= 0 keeps the current one.
  static engine::RefPtr<GameResources> getInstance(int roomId);
  // Resources read from one file (tools and tests); the config type selects it.
  static engine::RefPtr<GameResources> createWithFile(const std::string& path);
  // Also drops the global and room message tables, which come with the same packages.
  static void clean();

  // The layout: the unpacked copy when `useDownloaded` and a common package was
  // installed (game-data version not 0), else the built-in one. Always succeeds.
  bool init(bool useDownloaded);
  // Opens `path` as the theme reader. Always succeeds.
  bool init(const std::string& path);
  // Keeps a string literal from choosing init(bool).
  bool init(const char* path) { return init(std::string(path ? path : "")); }

  void setCongfigType(bool layout) { configType_ = layout; }
  bool getConfigType() const { return configType_; }
  const PlistReader& getResourceReader() const;
  int getRoomId() const { return roomId_; }
  // The file the chosen reader was opened on.
  const std::string& getResourcePath() const { return configType_ ? layoutPath_ : themePath_; }

  engine::RefPtr<ResourceType> getResource(const std::string& name) const;
  engine::RefPtr<ImgResourceType> getImageResource(const std::string& name) const;
  engine::RefPtr<AnimateResourceType> getAnimateImageResource(const std::string& name) const;
  // An animation descriptor given directly (a symbol entry); null gives the defaults.
  engine::RefPtr<AnimateResourceType> getAnimateImageResource(const engine::ValueMap* descriptor) const;
  engine::RefPtr<LabelResourceType> getLabelResource(const std::string& name) const;
  engine::RefPtr<SoundEffectResourceType> getSoundEffectResource(const std::string& name) const;
  // "lineArray" / lineName: picture and position only.
  engine::RefPtr<ImgResourceType> getLineImageResource(const std::string& lineName) const;
  // "headerInGameBg" / name as an image descriptor.
  engine::RefPtr<ImgResourceType> getHeaderInGameBackground(const std::string& name) const;

  const engine::ValueVector* getSymbolArray() const;
  // The "symbolsArray" entry whose "key" is the id; null when none.
  const engine::ValueMap* getSymbol(int symbolId) const;
  // "key" -> entry; empty when the array is missing.
  std::map<int, engine::ValueMap> getSymbolList() const;

  int getInt(const std::string& key) const;
  int getDesignedWidth() const;
  int getDesignedHeight() const;
  float getContentScaleFactor() const;

 protected:
  GameResources() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  // The descriptor named `name`; null (with a log line for a wrong kind) otherwise.
  const engine::ValueMap* descriptor(const std::string& name) const;
  static std::unique_ptr<PlistReader> open(const std::string& path, const char* what);

  std::unique_ptr<PlistReader> layoutReader_ = std::make_unique<PlistReader>();
  std::unique_ptr<PlistReader> themeReader_ = std::make_unique<PlistReader>();
  std::string layoutPath_;
  std::string themePath_;
  bool configType_ = true;
  int roomId_ = 0;
};

}  // namespace GameUtils
