/*
 * Turns one theme dictionary into a reel cell sprite. initWithDictionary keeps its own copy of the
 * dictionary, sets the resting picture from it and then has buildAnimation prepare the win frames,
 * which startWinAnimation later loops under one action tag. A picture that fails to load or
 * animation data that gives no frames does not fail the creation: the symbol exists without that
 * part, and create returns null just when the base sprite cannot be initialised.
 */
#include "Classes/game/Symbol.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/render/Animation.h"
#include "engine/render/TextureCache.h"
#include "engine/platform/Console.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/SafeFormat.h"

namespace {

const engine::Value& member(const engine::ValueMap& d, const char* key) {
  // Looking up with find lets a theme entry omit a key: the caller then reads the shared null
  // value. The returned reference otherwise points into the map, so it must not outlive it.
  auto it = d.find(key);
  return it == d.end() ? engine::Value::null() : it->second;
}

}  // namespace

engine::RefPtr<Symbol> Symbol::create(const engine::ValueMap& dictionary) {
  engine::RefPtr<Symbol> s = engine::RefPtr<Symbol>::adopt(new Symbol());
  if (!s->initWithDictionary(dictionary)) return nullptr;
  return s;
}

std::string Symbol::resolveImage(const std::string& name) {
  const std::string ext = "[EXT]";
  const auto at = name.find(ext);
  if (at == std::string::npos) return name;
  std::string resolved = name;
  // The first marker is replaced and no separator is added: with a base path of "res/",
  // "[EXT]a.png" becomes "res/a.png".
  resolved.replace(at, ext.size(), GameUtils::GameConfigs::baseResourcesPath());
  return resolved;
}

bool Symbol::initWithDictionary(const engine::ValueMap& dictionary) {
  if (!engine::Sprite::init()) return false;
  dictionary_ = dictionary;
  symbolId_ = member(dictionary_, "key").asInt();
  const std::string image = resolveImage(member(dictionary_, "img").asString());
  engine::RefPtr<engine::Texture2D> texture = engine::TextureCache::getInstance()->addImage(image);
  if (texture) {
    const int frames = member(dictionary_, "numberOfAnimation").asInt();
    const float w = member(dictionary_, "imgWidth").asFloat();
    const float h = member(dictionary_, "imgHeight").asFloat();
    // A still symbol shows the whole picture; an animated one the first cell of it.
    setTexture(texture);
    if (frames != 1 && w > 0 && h > 0) setTextureRect(engine::Rect(0, 0, w, h));
  }
  buildAnimation();
  return true;
}

void Symbol::buildAnimation() {
  const int frames = member(dictionary_, "numberOfAnimation").asInt();
  if (frames <= 1) return;
  engine::RefPtr<engine::Animation> animation = engine::Animation::create();
  animation->setDelayPerUnit(kFrameDelay);
  animation->setRestoreOriginalFrame(member(dictionary_, "restoreOriginalFrame").asBool());
  const std::string pattern = resolveImage(member(dictionary_, "animatedImg").asString());
  if (member(dictionary_, "isMultiFile").asBool()) {
    // Frames are files named by the pattern with 1 to numberOfAnimation. The pattern comes
    // from a theme file (possibly a downloaded package), so it is checked before use: a
    // pattern that does not take one integer gives no animation.
    for (int i = 1; i <= frames; ++i) {
      std::string why;
      std::optional<std::string> name = GameUtils::SafeFormat::format(pattern, GameUtils::SafeFormat::pack(i), 1024, &why);
      if (!name) {
        engine::Console::log("symbol %d: bad animatedImg pattern \"%s\": %s", symbolId_, pattern.c_str(), why.c_str());
        // Returning here leaves animation_ unset, so frames already added for lower numbers are
        // dropped with the local animation instead of playing as a partial loop.
        return;
      }
      animation->addSpriteFrameWithFile(*name);
    }
  } else {
    // One sheet cut into cells, left to right and then downwards.
    engine::RefPtr<engine::Texture2D> sheet = engine::TextureCache::getInstance()->addImage(pattern);
    const float w = member(dictionary_, "imgHWidth").asFloat();
    const float h = member(dictionary_, "imgHeight").asFloat();
    if (sheet && w > 0 && h > 0) {
      // The cast drops a partial cell: a sheet 500 wide with cells of 120 has 4 columns. The
      // minimum of 1 keeps the modulo and division below from dividing by zero when the sheet is
      // narrower than one cell.
      const int columns = std::max(1, static_cast<int>(static_cast<float>(sheet->getPixelsWide()) / w));
      const int rows = std::max(1, static_cast<int>(static_cast<float>(sheet->getPixelsHigh()) / h));
      // A sheet holding fewer cells than announced animates the cells it has.
      const int cells = std::min(frames, columns * rows);
      // With 4 columns, cell 5 is taken from column 1 of row 1, at (w, h).
      for (int i = 0; i < cells; ++i)
        animation->addSpriteFrameWithTexture(sheet, engine::Rect((i % columns) * w, (i / columns) * h, w, h));
    }
  }
  // An animation without frames is not kept, so hasWinAnimation answers false and
  // startWinAnimation does nothing.
  if (!animation->getFrames().empty()) animation_ = animation;
}

void Symbol::startWinAnimation() {
  // A second start while the loop runs is ignored, so loops do not pile up under the tag and the
  // running one is not restarted.
  if (!animation_ || getActionByTag(kAnimationTag)) return;
  engine::RefPtr<engine::RepeatForever> loop = engine::RepeatForever::create(engine::Animate::create(animation_));
  loop->setTag(kAnimationTag);
  runAction(loop);
}

void Symbol::stopWinAnimation() { stopActionByTag(kAnimationTag); }

bool Symbol::isWinAnimationRunning() const { return getActionByTag(kAnimationTag) != nullptr; }
