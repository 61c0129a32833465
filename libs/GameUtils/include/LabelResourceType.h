#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "libs/GameUtils/include/ImgResourceType.h"

namespace GameUtils {

// A text of a screen: its printf format, font file and size, colour, alignment and box,
// placed like a picture (an optional background picture in "img").
//
// The descriptor's "fontName" goes through the font table: the known display fonts map
// to their files and lift the label by a part of the font size (their glyphs sit low);
// any other value is taken as the font file itself. The font getter resolves "[EXT]".
// A value object made per look-up by GameResources and SimpleResoucesParser; main thread.
class LabelResourceType : public ImgResourceType {
 public:
  enum Alignment { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

  static constexpr int kDefaultFontSize = 10;

  static engine::RefPtr<LabelResourceType> create() {
    return engine::RefPtr<LabelResourceType>::adopt(new LabelResourceType());
  }
  // `readZOrder`: layout sections of content packages also give labels a z-order.
  static engine::RefPtr<LabelResourceType> createWithDescriptor(const engine::ValueMap* descriptor,
                                                                bool readZOrder = false);

  // The font file for a "fontName" and the factor of the font size by which the label's y
  // position is raised.
  struct FontEntry {
    std::string file;
    float yShiftPerPoint = 0.0f;
  };
  static FontEntry mapFont(const std::string& fontName);
  // "center" -> centre, "right" -> right, anything else -> left.
  static int alignmentOf(const std::string& name);

  const std::string& getFormat() const { return format_; }
  void setFormat(const std::string& format) { format_ = format; }
  const engine::Color3B& getColor() const { return color_; }
  void setColor(const engine::Color3B& c) { color_ = c; }
  int getFontSize() const { return fontSize_; }
  void setFontSize(int size) { fontSize_ = size; }
  int getAlignment() const { return alignment_; }
  void setAlignment(int alignment) { alignment_ = alignment; }
  std::string getFontName() const { return resolveExt(fontName_); }
  const std::string& getRawFontName() const { return fontName_; }
  void setFontName(const std::string& file) { fontName_ = file; }

 private:
  LabelResourceType() = default;

  std::string format_;
  engine::Color3B color_{0, 0, 0};
  int fontSize_ = kDefaultFontSize;
  int alignment_ = kAlignLeft;
  std::string fontName_;
};

}  // namespace GameUtils
