/*
 * Turns a string into one cached texture and draws it as a single tinted quad. Setters that affect
 * the text's look or place go through relayout(), which loads the font if needed, recomputes the
 * lines and content size, and drops the texture. draw() rebuilds that texture on first use, so
 * several changes between two frames cost one rasterisation.
 */
#include "engine/nodes/Label.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/scene/Renderer.h"

namespace engine {

RefPtr<Label> Label::create() { return makeInitialised<Label>(); }

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   const Size& dimensions, TextAlignment alignment) {
  RefPtr<Label> label = create();
  label->text_ = text;
  label->fontFile_ = fontFile;
  label->fontSize_ = fontSize;
  label->dimensions_ = dimensions;
  label->alignment_ = alignment;
  // A font loaded for the default file and size must go, because relayout() loads one only when
  // font_ is null.
  label->font_ = nullptr;
  label->relayout();
  return label;
}

bool Label::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  relayout();
  return true;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

void Label::setFontName(const std::string& fontFile) {
  if (fontFile == fontFile_) return;
  fontFile_ = fontFile;
  font_ = nullptr;
  relayout();
}

void Label::setFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  // The font object is made for one size, so a new size needs a new font.
  font_ = nullptr;
  relayout();
}

void Label::setDimensions(const Size& dimensions) {
  dimensions_ = dimensions;
  relayout();
}

void Label::setHorizontalAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  relayout();
}

void Label::relayout() {
  if (!font_) font_ = Font::create(fontFile_, fontSize_);
  texture_ = nullptr;
  if (!font_) {
    // With no font the empty layout makes draw() return early, while the node still keeps its box
    // size.
    layout_ = TextLayout();
    setContentSize(dimensions_);
    return;
  }
  Font* font = font_.get();
  layout_ = TextLayout::make(text_, [font](std::string_view s) { return font->measure(s); }, font->getLineHeight(),
                             dimensions_, alignment_);
  setContentSize(layout_.size());
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld) {
  if (!font_ || layout_.lines().empty()) return;
  const Size& size = layout_.size();
  // Rounded up so that a fractional edge is not cut: a width of 10.2 gives 11 pixels.
  int w = static_cast<int>(std::ceil(size.width));
  int h = static_cast<int>(std::ceil(size.height));
  if (w <= 0 || h <= 0) return;
  if (!texture_) {
    // One picture for the whole box: each line's glyphs copied in at its place.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4, 0);
    for (std::size_t i = 0; i < layout_.lines().size(); ++i) {
      const TextLayout::Line& line = layout_.lines()[i];
      Image glyphs = font_->render(line.text);
      if (glyphs.empty()) continue;
      int x0 = static_cast<int>(std::lround(line.x));
      // Layout heights grow upwards but pixel rows run downwards. In a box 40 high, a line top of
      // 40 lands on row 0 and one of 20 on row 20.
      int y0 = static_cast<int>(std::lround(size.height - layout_.lineTop(i)));  // rows from the top
      for (int y = 0; y < glyphs.height(); ++y) {
        int ty = y0 + y;
        if (ty < 0 || ty >= h) continue;
        // Clips the line to the picture's sides. With x0 = -3, glyphs 20 wide and w = 10, columns
        // 3 to 12 are copied, which fill the row exactly.
        int from = std::max(0, -x0);
        int to = std::min(glyphs.width(), w - x0);
        if (to <= from) continue;
        // A negative x0 wraps in the unsigned sum, and adding from brings it back in range, since
        // x0 + from is never below 0.
        std::memcpy(pixels.data() + (static_cast<std::size_t>(ty) * w + x0 + from) * 4,
                    glyphs.pixels().data() + (static_cast<std::size_t>(y) * glyphs.width() + from) * 4,
                    static_cast<std::size_t>(to - from) * 4);
      }
    }
    Image image;
    image.initWithRgba(w, h, std::move(pixels));
    texture_ = Texture2D::createWithImage(std::move(image));
    // texture_ stays null here, so the next draw tries again.
    if (!texture_) return;
  }
  // Colour and opacity go with the quad and not into the pixels, so changing them, as a fade does,
  // keeps the texture.
  Color3B c = getDisplayedColor();
  renderer.drawTexturedQuad(texture_.get(), Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                            Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), toWorld,
                            Color4B(c, getDisplayedOpacity()));
}

}  // namespace engine
