/*
 * Adds the pictures and texts listed in a plist section to a parent node as ready-made sprites and
 * labels. draw opens the file and finds the section, drawSection picks its two arrays, and the
 * helpers create one tagged child per usable entry. Unusable entries are skipped, and the results
 * count the children added. Nothing is removed first, so drawing a section twice adds its children
 * twice.
 */
#include "libs/GameUtils/include/LazyDrawer.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Console.h"
#include "libs/GameUtils/include/LabelResourceType.h"
#include "libs/GameUtils/include/PlistReader.h"
#include "libs/GameUtils/include/ResourceType.h"

using GameUtils::ResourceType;

namespace {

int drawImages(const engine::ValueVector& list, engine::Node* parent) {
  int drawn = 0;
  for (const engine::Value& entry : list) {
    if (!entry.isDictionary()) continue;
    const engine::ValueMap* d = &entry.asDictionary();
    const std::string picture = ResourceType::resolveExt(ResourceType::stringOf(d, "img"));
    if (picture.empty()) continue;
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create(picture);
    if (!sprite || !sprite->hasTexture()) {
      engine::Console::log("lazy image \"%s\" cannot be loaded; skipped", picture.c_str());
      continue;
    }
    const int x = ResourceType::intOf(d, "posX");
    const int y = ResourceType::intOf(d, "posY");
    // Zero means "not given": the sprite keeps its own default.
    if (x != 0 || y != 0) sprite->setPosition(static_cast<float>(x), static_cast<float>(y));
    // Set before addChild, which is handed the node's z-order back: 5 passes 5, while 0 passes the
    // sprite's default.
    if (const int z = ResourceType::intOf(d, "zOrder"); z != 0) sprite->setLocalZOrder(z);
    // Read as a whole number here, whereas ImgResourceType reads a float.
    if (const int r = ResourceType::intOf(d, "rotation"); r != 0) sprite->setRotation(static_cast<float>(r));
    sprite->setTag(LazyDrawer::kTag);
    parent->addChild(sprite.get(), sprite->getLocalZOrder(), LazyDrawer::kTag);
    ++drawn;
  }
  return drawn;
}

int drawLabels(const engine::ValueVector& list, engine::Node* parent) {
  int drawn = 0;
  for (const engine::Value& entry : list) {
    if (!entry.isDictionary()) continue;
    const engine::ValueMap* d = &entry.asDictionary();
    const std::string text = ResourceType::stringOf(d, "format");
    const std::string fontName = ResourceType::stringOf(d, "fontName");
    const int size = ResourceType::intOf(d, "fontSize");
    // No default size applies here, unlike LabelResourceType: an entry without a positive size is
    // dropped without a log line.
    if (text.empty() || size <= 0) continue;
    // The name goes through the font table first, so "[EXT]" also works in a name the table does
    // not know.
    const std::string font = ResourceType::resolveExt(GameUtils::LabelResourceType::mapFont(fontName).file);
    engine::RefPtr<engine::Label> label = engine::Label::createWithTTF(text, font, static_cast<float>(size));
    if (!label) continue;
    const int x = ResourceType::intOf(d, "posX");
    const int y = ResourceType::intOf(d, "posY");
    // The font lift is applied only together with a given position. At (0, 100), "MyriadPro-Black"
    // in size 20 lands at y 103.
    if (x != 0 || y != 0)
      label->setPosition(static_cast<float>(x), static_cast<float>(y + LazyDrawer::labelShift(fontName, size)));
    const std::string alignment = ResourceType::stringOf(d, "alignment");
    // Any other value leaves the label's own alignment, where alignmentOf would choose left.
    if (alignment == "center") label->setHorizontalAlignment(engine::TextAlignment::Center);
    else if (alignment == "left") label->setHorizontalAlignment(engine::TextAlignment::Left);
    else if (alignment == "right") label->setHorizontalAlignment(engine::TextAlignment::Right);
    const int w = ResourceType::intOf(d, "width");
    const int h = ResourceType::intOf(d, "height");
    // One positive side is enough; the other is passed as read, so width 200 alone gives (200, 0).
    if (w > 0 || h > 0) label->setDimensions(engine::Size(static_cast<float>(w), static_cast<float>(h)));
    const int r = ResourceType::intOf(d, "colorR");
    const int g = ResourceType::intOf(d, "colorG");
    const int b = ResourceType::intOf(d, "colorB");
    // All zeros keep the label's default colour. The test comes before the mask, so 256, 0, 0
    // passes and becomes black.
    if (r > 0 || g > 0 || b > 0)
      label->setColor(engine::Color3B(static_cast<std::uint8_t>(r & 0xFF), static_cast<std::uint8_t>(g & 0xFF),
                                      static_cast<std::uint8_t>(b & 0xFF)));
    if (const int z = ResourceType::intOf(d, "zOrder"); z != 0) label->setLocalZOrder(z);
    parent->addChild(label.get(), label->getLocalZOrder(), LazyDrawer::kTag);
    ++drawn;
  }
  return drawn;
}

}  // namespace

int LazyDrawer::labelShift(const std::string& fontName, int fontSize) {
  // The cast drops the fraction: "Wagner Modern" at size 20 gives 1.5 and returns 1.
  const float perPoint = GameUtils::LabelResourceType::mapFont(fontName).yShiftPerPoint;
  // Integer part, as the elements of a theme sit on whole points.
  return static_cast<int>(static_cast<float>(fontSize) * perPoint);
}

int LazyDrawer::drawSection(const engine::ValueMap& section, engine::Node* parent) {
  if (!parent) return 0;
  int drawn = 0;
  // Either array may be absent or of another kind, and the other is still drawn.
  if (auto it = section.find("LazyImages"); it != section.end() && it->second.isArray())
    drawn += drawImages(it->second.asArray(), parent);
  if (auto it = section.find("LazyLabels"); it != section.end() && it->second.isArray())
    drawn += drawLabels(it->second.asArray(), parent);
  return drawn;
}

int LazyDrawer::draw(const std::string& plistPath, engine::Node* parent, const std::string& section) {
  // Checked before the file is opened, so a null parent costs no read.
  if (!parent) return 0;
  // Kept in a local so that the reader outlives the use of the dictionary pointer taken from it.
  const GameUtils::PlistReader reader(plistPath);
  const engine::ValueMap* d = reader.getDictionary(section);
  if (!d) return 0;
  return drawSection(*d, parent);
}
