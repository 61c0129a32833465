/*
 * Turns a text into positioned lines in two stages: the text is cut at newlines and each paragraph
 * goes through wrap, which appends its rows to one shared list; then make measures each row, fixes
 * the layout's size and works out where each line starts. Widths come only from the caller's
 * measure function, so the code itself knows nothing about fonts. Alignment has to come last,
 * because without a box width the size depends on the widest row.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Utf8.h"

namespace engine {

namespace {

// Splits one paragraph (no "\n") into lines no wider than maxWidth.
void wrap(std::string_view para, const TextLayout::Measure& measure, float maxWidth, std::vector<std::string>& out) {
  if (maxWidth <= 0.0f || measure(para) <= maxWidth) {
    out.emplace_back(para);
    return;
  }
  std::string line;
  std::size_t pos = 0;
  while (pos < para.size()) {
    // next word with the spaces in front of it
    std::size_t wordStart = pos;
    while (pos < para.size() && para[pos] == ' ') ++pos;
    while (pos < para.size() && para[pos] != ' ') ++pos;
    std::string_view word = para.substr(wordStart, pos - wordStart);
    std::string candidate = line + std::string(word);
    // An empty line takes the next word even when it is too wide; the cutting loop below then
    // splits it.
    if (line.empty() || measure(candidate) <= maxWidth) {
      line = std::move(candidate);
    } else {
      out.push_back(line);
      // The spaces that led to the break are dropped, so a wrapped line does not start with the
      // gap between two words.
      std::size_t first = word.find_first_not_of(' ');
      line = first == std::string_view::npos ? std::string() : std::string(word.substr(first));
    }
    // a single word wider than the box: cut it between characters
    while (measure(line) > maxWidth && utf8::length(line, 0) < line.size()) {
      std::size_t cut = 0;
      std::size_t p = 0;
      while (p < line.size()) {
        std::size_t n = utf8::length(line, p);
        // The cut > 0 test lets the first character through whatever its width, so every pass
        // removes something from the line. With a box of 10 and characters 6 wide, "abc" becomes
        // "a", "b", "c".
        if (cut > 0 && measure(std::string_view(line).substr(0, p + n)) > maxWidth) break;
        p += n;
        cut = p;
      }
      if (cut >= line.size()) break;
      out.push_back(line.substr(0, cut));
      line.erase(0, cut);
    }
  }
  out.push_back(line);
}

}  // namespace

TextLayout TextLayout::make(std::string_view text, const Measure& measure, float lineHeight, const Size& box,
                            TextAlignment alignment) {
  TextLayout layout;
  layout.lineHeight_ = lineHeight;
  std::vector<std::string> rows;
  // Empty text gives no lines at all, while "a\n" gives two, the second one empty.
  if (!text.empty()) {
    std::size_t start = 0;
    for (;;) {
      std::size_t nl = text.find('\n', start);
      wrap(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start), measure, box.width,
           rows);
      if (nl == std::string_view::npos) break;
      start = nl + 1;
    }
  }
  float widest = 0.0f;
  for (auto& row : rows) {
    Line line;
    line.width = measure(row);
    line.text = std::move(row);
    widest = std::max(widest, line.width);
    layout.lines_.push_back(std::move(line));
  }
  layout.size_.width = box.width > 0.0f ? box.width : widest;
  layout.size_.height = box.height > 0.0f ? box.height : lineHeight * static_cast<float>(layout.lines_.size());
  for (Line& line : layout.lines_) {
    // In a box 100 wide a line of 40 leaves room 60, so x is 30 when centred and 60 when
    // right-aligned.
    float room = layout.size_.width - line.width;
    line.x = alignment == TextAlignment::Center ? room * 0.5f : alignment == TextAlignment::Right ? room : 0.0f;
  }
  return layout;
}

}  // namespace engine
