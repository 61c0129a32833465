#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

// A bitmap font read from its text descriptor (".fnt"): the line height and baseline, the
// glyph pages (pictures, relative to the descriptor's folder), each glyph's rectangle on
// its page with its offsets and advance, and the kerning pairs.
//
// Lines are "tag key=value ..." ("common", "page", "char", "kerning"; others ignored),
// values optionally quoted. A descriptor without "common", without pages, or naming a
// page it does not declare is refused. Shared per file (`create` caches); main thread.
class BMFontConfiguration : public Ref {
 public:
  struct Glyph {
    Rect rect;            // on its page, pixels, origin top left
    float xOffset = 0.0f; // from the pen to the glyph's left edge
    float yOffset = 0.0f; // from the line's top to the glyph's top
    float xAdvance = 0.0f;
    int page = 0;
  };

  // Null (with a console line) when the file is missing or malformed.
  static RefPtr<BMFontConfiguration> create(const std::string& fntFile);
  static RefPtr<BMFontConfiguration> parse(std::string_view text, const std::string& directory);
  static void clearCache();

  float getLineHeight() const { return lineHeight_; }
  float getBase() const { return base_; }
  // Full paths (or names as given when relative resolution failed) of the page pictures.
  const std::vector<std::string>& getPages() const { return pages_; }
  // Null when the font has no such glyph.
  const Glyph* getGlyph(char32_t codePoint) const;
  float getKerning(char32_t first, char32_t second) const;
  // Pen advance of the text; unknown characters advance nothing.
  float measure(std::string_view utf8Text) const;

 private:
  BMFontConfiguration() = default;

  float lineHeight_ = 0.0f;
  float base_ = 0.0f;
  std::vector<std::string> pages_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::map<std::pair<char32_t, char32_t>, float> kerning_;
};

}  // namespace engine
