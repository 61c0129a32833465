/*
 * Turns a text descriptor into a label object, translating font and alignment names on the way.
 * The y position is final only after the place, font size and font entry are known, so those steps
 * must keep their order.
 */
#include "libs/GameUtils/include/LabelResourceType.h"

namespace GameUtils {

// Names match exactly, including case; an unknown name is returned as the file, with no lift.
LabelResourceType::FontEntry LabelResourceType::mapFont(const std::string& fontName) {
  if (fontName == "Wagner Modern") return {"fonts/Wagner_Modern.ttf", 0.075f};
  if (fontName == "MyriadPro-BlackCond") return {"fonts/MyriadPro-BlackCond.otf", 0.18f};
  if (fontName == "MyriadPro-Black") return {"fonts/MyriadPro-Black.otf", 0.18f};
  if (fontName == "VAGRounded-Bold") return {"fonts/VAGROUND.ttf", 0.0f};
  if (fontName == "Vintage") return {"fonts/vintage.ttf", 0.0f};
  return {fontName, 0.0f};
}

int LabelResourceType::alignmentOf(const std::string& name) {
  if (name == "center") return kAlignCenter;
  if (name == "right") return kAlignRight;
  return kAlignLeft;
}

engine::RefPtr<LabelResourceType> LabelResourceType::createWithDescriptor(const engine::ValueMap* d,
                                                                          bool readZOrder) {
  engine::RefPtr<LabelResourceType> r = create();
  r->setImg(stringOf(d, "img"));
  r->readPlace(d);
  const engine::Size box(static_cast<float>(intOf(d, "width")), static_cast<float>(intOf(d, "height")));
  // Both sizes come from "width" and "height", unlike a picture, whose size has its own keys.
  r->setSize(box);
  r->setBoxSize(box);
  if (readZOrder) r->setZOrder(intOf(d, "zOrder"));
  r->format_ = stringOf(d, "format");
  const int size = intOf(d, "fontSize");
  // Only 0 is replaced by the default; a negative size is kept.
  r->fontSize_ = size == 0 ? kDefaultFontSize : size;
  // Black unless the descriptor gives a colour; channels wrap like 8-bit values.
  if (member(d, "colorR") || member(d, "colorG") || member(d, "colorB")) {
    // One channel key is enough to get here. A value of 300 becomes 44, and -1 becomes 255.
    r->color_ = engine::Color3B(static_cast<std::uint8_t>(intOf(d, "colorR") & 0xFF),
                                static_cast<std::uint8_t>(intOf(d, "colorG") & 0xFF),
                                static_cast<std::uint8_t>(intOf(d, "colorB") & 0xFF));
  }
  const FontEntry font = mapFont(stringOf(d, "fontName"));
  r->fontName_ = font.file;
  engine::Vec2 p = r->getPosition();
  // For "MyriadPro-Black" at size 20, y 100 becomes 103.6; the fraction is kept.
  p.y += static_cast<float>(r->fontSize_) * font.yShiftPerPoint;
  r->setPosition(p);
  r->alignment_ = alignmentOf(stringOf(d, "alignment"));
  return r;
}

}  // namespace GameUtils
