/*
 * Reads sprite sheets into a table of frames by name and remembers which names each sheet file
 * brought, so that a sheet can be removed as a whole. Loading resolves the sheet's full path,
 * reads the property list, finds and loads the picture, and then addFrames turns each entry into a
 * SpriteFrame. The full path is the key for sheets throughout, so different spellings that resolve
 * to one file count as the same sheet.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/base/PropertyList.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

std::unique_ptr<SpriteFrameCache>& slot() {
  static std::unique_ptr<SpriteFrameCache> instance;
  return instance;
}

// The numbers of "{{x,y},{w,h}}" or "{x,y}", in order; anything else between them is a
// separator. A text with a number that is not finite ("nan", "inf", 1e39) gives none, so
// no frame is placed or sized by it.
std::vector<float> numbersOf(const std::string& text) {
  std::vector<float> out;
  const char* p = text.c_str();
  while (*p != '\0') {
    char* end = nullptr;
    // strtof leaves `end` at `p` when no number starts there, and the scan then moves on by one
    // character. "{{2,4},{30,40}}" gives 2, 4, 30, 40.
    float v = std::strtof(p, &end);
    if (end != p) {
      if (!std::isfinite(v)) return {};
      out.push_back(v);
      p = end;
    } else {
      ++p;
    }
  }
  return out;
}

bool parseRect(const Value& v, Rect& out) {
  std::vector<float> n = numbersOf(v.asString());
  // A zero size is accepted, a negative one is not; `out` is left untouched on failure.
  if (n.size() != 4 || n[2] < 0 || n[3] < 0) return false;
  out = Rect(n[0], n[1], n[2], n[3]);
  return true;
}

Vec2 parsePoint(const Value& v) {
  std::vector<float> n = numbersOf(v.asString());
  return n.size() == 2 ? Vec2(n[0], n[1]) : Vec2();
}

Size parseSize(const Value& v) {
  std::vector<float> n = numbersOf(v.asString());
  // An empty size makes createWithTexture use the frame rectangle's size, so a missing or
  // malformed "sourceSize" does no harm.
  return n.size() == 2 ? Size(n[0], n[1]) : Size();
}

std::string directoryOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  // The slash is kept, so a file name can be appended directly.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  // The constructor is private, which rules out std::make_unique. After destroyInstance the next
  // call starts with an empty cache.
  if (!slot()) slot().reset(new SpriteFrameCache());
  return slot().get();
}

void SpriteFrameCache::destroyInstance() { slot().reset(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return addSpriteFramesWithFile(plist, {}); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureName) {
  std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
  if (path.empty()) {
    Console::log("SpriteFrameCache: sheet not found: %s", plist.c_str());
    return false;
  }
  // A sheet already loaded returns here whatever textureName says.
  if (sheets_.count(path) != 0) return true;
  std::optional<Value> sheet = PropertyList::loadFile(path);
  if (!sheet || !sheet->isDictionary()) {
    Console::log("SpriteFrameCache: cannot read sheet %s", path.c_str());
    return false;
  }
  std::string picture = textureName;
  if (picture.empty()) {
    std::string named = (*sheet)["metadata"]["textureFileName"].asString();
    if (!named.empty()) {
      picture = named[0] == '/' ? named : directoryOf(path) + named;
    } else {
      auto dot = path.find_last_of('.');
      // A dot counts only within the file name: "a.b/sheet" becomes "a.b/sheet.png". Without a
      // slash, npos + 1 wraps to 0, so any dot qualifies.
      picture = (dot == std::string::npos || dot < path.find_last_of('/') + 1 ? path : path.substr(0, dot)) + ".png";
    }
  }
  RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(picture);
  if (!texture) {
    Console::log("SpriteFrameCache: sheet %s has no readable picture %s", path.c_str(), picture.c_str());
    return false;
  }
  // sheets_[path] creates the record only now that the picture is loaded, so a failed sheet can be
  // tried again.
  addFrames(*sheet, texture, &sheets_[path]);
  return true;
}

int SpriteFrameCache::addSpriteFramesWithDictionary(const Value& sheet, RefPtr<Texture2D> texture) {
  return texture ? addFrames(sheet, texture, nullptr) : 0;
}

// A null `names` means the frames belong to no sheet file, so they are not recorded for
// removeSpriteFramesFromFile.
int SpriteFrameCache::addFrames(const Value& sheet, const RefPtr<Texture2D>& texture, std::set<std::string>* names) {
  int added = 0;
  for (const auto& [name, info] : sheet["frames"].asDictionary()) {
    Rect rect;
    if (!parseRect(info["frame"], rect)) {
      Console::log("SpriteFrameCache: frame %s has no rectangle", name.c_str());
      continue;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect, info["rotated"].asBool(), parsePoint(info["offset"]),
                                                  parseSize(info["sourceSize"])),
                   name);
    if (names != nullptr) names->insert(name);
    ++added;
  }
  return added;
}

void SpriteFrameCache::addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name) {
  // A frame already stored under the name is replaced; a null frame leaves it in place.
  if (frame) frames_[name] = std::move(frame);
}

RefPtr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
  return !path.empty() && sheets_.count(path) != 0;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
  auto it = sheets_.find(path);
  // An unresolved path is empty and ends here too, since no sheet is stored under an empty path.
  if (it == sheets_.end()) return;
  for (const std::string& name : it->second) frames_.erase(name);
  sheets_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
  // The sheet records must go with the frames, or loading a sheet again would return early and add
  // nothing.
  sheets_.clear();
}

}  // namespace engine
