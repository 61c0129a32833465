#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Breaks a text into lines and places them in a box: explicit "\n" breaks, and with a box
// width, word wrapping (a word wider than the box is split between characters). Lines run
// from the top of the box; each is aligned inside the box width, or inside the widest
// line when there is no box. Shared by the TTF and the bitmap-font labels, which differ
// only in how they measure.
//
// A plain value; any thread.
class TextLayout {
 public:
  struct Line {
    std::string text;
    float x = 0.0f;      // left edge inside the box
    float width = 0.0f;  // advance width of the line
  };
  using Measure = std::function<float(std::string_view)>;

  // `box` width or height 0 means "as large as the text".
  static TextLayout make(std::string_view text, const Measure& measure, float lineHeight, const Size& box,
                         TextAlignment alignment);

  const std::vector<Line>& lines() const { return lines_; }
  // The box, or the text's own extent where the box gives 0.
  const Size& size() const { return size_; }
  float lineHeight() const { return lineHeight_; }
  // Top of line i, measured from the bottom of the box (y up).
  float lineTop(std::size_t i) const { return size_.height - lineHeight_ * static_cast<float>(i); }

 private:
  std::vector<Line> lines_;
  Size size_;
  float lineHeight_ = 0.0f;
};

}  // namespace engine
