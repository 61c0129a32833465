/*
 * Turns named entries of a layout or theme property list into typed resource objects for pictures,
 * animations, labels and sounds. The static factories keep one shared layout and one shared theme,
 * and a flag on each instance tells getResourceReader() which of its readers to use. A typed
 * look-up usually passes through descriptor(), which finds the dictionary, and then gives it to
 * the resource type's own factory, so a new object is made per call. Lines, header backgrounds and
 * symbols sit in nested sections and are searched separately. Replacing files on disk has no
 * effect on a shared instance until clean() drops it.
 */
#include "libs/GameUtils/include/GameResources.h"

#include <cstdio>

#include "Classes/model/data/UserData.h"
#include "engine/platform/Console.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/GameRoomMessageSource.h"
#include "libs/GameUtils/include/MessageSource.h"

namespace GameUtils {

namespace {

// Process-wide instances; main thread only, like every caller of them.
engine::RefPtr<GameResources>& sharedLayout() {
  static engine::RefPtr<GameResources> instance;
  return instance;
}
engine::RefPtr<GameResources>& sharedTheme() {
  static engine::RefPtr<GameResources> instance;
  return instance;
}

}  // namespace

engine::RefPtr<GameResources> GameResources::getInstance(bool shared) {
  // The argument is passed on to init(bool): a private instance reads the built-in layout even
  // when a downloaded one exists, while the shared one below may use the download.
  if (!shared) return engine::makeInitialised<GameResources>(false);
  if (!sharedLayout()) sharedLayout() = engine::makeInitialised<GameResources>(true);
  return sharedLayout();
}

engine::RefPtr<GameResources> GameResources::getInstance(int roomId) {
  engine::RefPtr<GameResources>& theme = sharedTheme();
  // A non-positive id means whichever theme is current, and asking for the same room again does
  // not reopen its file.
  if (theme && (roomId <= 0 || roomId == theme->roomId_)) return theme;
  char path[64];
  // Room 5 gives "rm005/data/theme.plist", placed under the base resources path. Room 1 uses the
  // bare path while its version is below 1, whereas GameConfigs reads room 1 from the bare path
  // regardless of version.
  std::snprintf(path, sizeof path, "rm%03d/data/theme.plist", roomId);
  // Room 1 ships with the application until a package of it has been unpacked.
  const bool unpacked = roomId > 1 || UserData::getInstance()->getRoomVersion(roomId) >= 1;
  engine::RefPtr<GameResources> made = engine::RefPtr<GameResources>::adopt(new GameResources());
  // The argument has to be a std::string: a bare character array would convert to bool and select
  // init(bool), opening the layout instead.
  made->init(unpacked ? GameConfigs::baseResourcesPath() + path : std::string(path));
  made->roomId_ = roomId;
  // Without this switch the look-ups would not be directed to the theme reader just opened.
  made->setCongfigType(false);
  theme = made;
  return theme;
}

engine::RefPtr<GameResources> GameResources::createWithFile(const std::string& path) {
  engine::RefPtr<GameResources> made = engine::RefPtr<GameResources>::adopt(new GameResources());
  made->layoutReader_ = open(path, "layout");
  made->layoutPath_ = path;
  return made;
}

void GameResources::clean() {
  // Dropping the slots does not invalidate instances that callers still hold. GameConfigs is not
  // dropped here and needs its own clean().
  sharedLayout().reset();
  sharedTheme().reset();
  // The texts belong with the layout and the theme: a new package may bring both.
  MessageSource::clean();
  GameRoomMessageSource::clean();
}

std::unique_ptr<PlistReader> GameResources::open(const std::string& path, const char* what) {
  auto reader = std::make_unique<PlistReader>(path);
  // An unreadable file is only logged. The reader is returned regardless, so callers always get an
  // object they can dereference and look-ups simply find nothing.
  if (!reader->isLoaded()) engine::Console::log("%s resources: cannot read %s; using defaults", what, path.c_str());
  return reader;
}

bool GameResources::init(bool useDownloaded) {
  std::string path = kLayoutFile;
  // Testing the flag first means that a private instance does not touch the profile. Version 0
  // stands for the built-in layout.
  if (useDownloaded && UserData::getInstance()->getGameDataVersion() != 0) {
    // The configuration's resource directory inside the unpacked common package.
    engine::RefPtr<GameConfigs> config = GameConfigs::getInstance(true);
    // The directory comes from the shared configuration, so building the shared layout can also
    // create that one, and a configuration that is still alive supplies its old directory.
    path = GameConfigs::baseResourcesPath() + (config ? config->getBaseResourcePath() : std::string()) + "/" +
           kLayoutFile;
  }
  layoutReader_ = open(path, "layout");
  layoutPath_ = path;
  return true;
}

bool GameResources::init(const std::string& path) {
  themeReader_ = open(path, "theme");
  themePath_ = path;
  return true;
}

// The selected reader is dereferenced without a test, so it must be opened before the flag points
// at it, as getInstance(int) does.
const PlistReader& GameResources::getResourceReader() const { return configType_ ? *layoutReader_ : *themeReader_; }

const engine::ValueMap* GameResources::descriptor(const std::string& name) const {
  const engine::Value* v = getResourceReader().getObject(name);
  // A missing name returns null silently, while an entry of the wrong kind is logged with its
  // file, since that points to a mistake in the data. The returned dictionary belongs to the
  // reader.
  if (!v) return nullptr;
  if (!v->isDictionary()) {
    engine::Console::log("resource \"%s\" in %s is not a dictionary; using defaults", name.c_str(),
                         getResourcePath().c_str());
    return nullptr;
  }
  return &v->asDictionary();
}

engine::RefPtr<ResourceType> GameResources::getResource(const std::string& name) const {
  return ResourceType::createWithDescriptor(descriptor(name));
}

engine::RefPtr<ImgResourceType> GameResources::getImageResource(const std::string& name) const {
  return ImgResourceType::createWithDescriptor(descriptor(name));
}

engine::RefPtr<AnimateResourceType> GameResources::getAnimateImageResource(const std::string& name) const {
  return AnimateResourceType::createWithDescriptor(descriptor(name));
}

engine::RefPtr<AnimateResourceType> GameResources::getAnimateImageResource(const engine::ValueMap* d) const {
  // Takes a dictionary the caller already has, such as one from getSymbol(), so there is no name
  // look-up. Entry makes the sizes read as integers.
  return AnimateResourceType::createWithDescriptor(d, AnimateResourceType::Source::Entry);
}

engine::RefPtr<LabelResourceType> GameResources::getLabelResource(const std::string& name) const {
  return LabelResourceType::createWithDescriptor(descriptor(name));
}

engine::RefPtr<SoundEffectResourceType> GameResources::getSoundEffectResource(const std::string& name) const {
  return SoundEffectResourceType::createWithDescriptor(descriptor(name));
}

engine::RefPtr<ImgResourceType> GameResources::getLineImageResource(const std::string& lineName) const {
  const engine::ValueMap* d = getResourceReader().getDictionary("lineArray", lineName);
  // Filled by hand instead of from the descriptor, so only the picture and the position are taken
  // over, with the coordinates read as integers.
  engine::RefPtr<ImgResourceType> r = ImgResourceType::create();
  r->setImg(ResourceType::stringOf(d, "img"));
  r->setPosition(engine::Vec2(static_cast<float>(ResourceType::intOf(d, "posX")),
                              static_cast<float>(ResourceType::intOf(d, "posY"))));
  return r;
}

engine::RefPtr<ImgResourceType> GameResources::getHeaderInGameBackground(const std::string& name) const {
  return ImgResourceType::createWithDescriptor(getResourceReader().getDictionary("headerInGameBg", name));
}

const engine::ValueVector* GameResources::getSymbolArray() const { return getResourceReader().getArray("symbolsArray"); }

const engine::ValueMap* GameResources::getSymbol(int symbolId) const {
  const engine::ValueVector* symbols = getSymbolArray();
  if (!symbols) return nullptr;
  for (const engine::Value& entry : *symbols) {
    if (!entry.isDictionary()) continue;
    const engine::ValueMap& d = entry.asDictionary();
    // The key must exist before it is compared, so an entry without one cannot be taken for symbol
    // 0. The pointer refers to the stored entry, not to a copy.
    if (ResourceType::member(&d, "key") && ResourceType::intOf(&d, "key") == symbolId) return &d;
  }
  return nullptr;
}

std::map<int, engine::ValueMap> GameResources::getSymbolList() const {
  std::map<int, engine::ValueMap> list;
  // The map holds copies ordered by id, which stay usable after this instance is gone. emplace()
  // keeps the first of two equal ids, so keys 3, 1, 3 give two entries, in agreement with
  // getSymbol().
  if (const engine::ValueVector* symbols = getSymbolArray())
    for (const engine::Value& entry : *symbols)
      if (entry.isDictionary()) list.emplace(ResourceType::intOf(&entry.asDictionary(), "key"), entry.asDictionary());
  return list;
}

int GameResources::getInt(const std::string& key) const { return getResourceReader().getInteger(key); }

// Read from the root of the selected file, not from a device entry as in GameConfigs.
int GameResources::getDesignedWidth() const { return getResourceReader().getInteger("designResolution", "width"); }

int GameResources::getDesignedHeight() const { return getResourceReader().getInteger("designResolution", "height"); }

float GameResources::getContentScaleFactor() const { return getResourceReader().getFloat("contentScaleFactor"); }

}  // namespace GameUtils
