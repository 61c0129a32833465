/*
 * Draws text as one quad per visible glyph, cut from the bitmap font's page textures. init()
 * settles the mode for good: either config_ and pages_ are filled, or fallback_ is a child label
 * that draws itself while this node's draw() returns at once. Every text, width or alignment
 * change ends in relayout(), which serves both modes and sets the content size.
 */
#include "engine/nodes/LabelBMFont.h"

#include "engine/nodes/Label.h"
#include "engine/platform/Console.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Utf8.h"
#include "engine/scene/Renderer.h"

namespace engine {

namespace {
constexpr float kFallbackFontSize = 16.0f;
}

RefPtr<LabelBMFont> LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                        TextAlignment alignment) {
  return makeInitialised<LabelBMFont>(text, fntFile, width, alignment);
}

bool LabelBMFont::init(const std::string& text, const std::string& fntFile, float width, TextAlignment alignment) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  text_ = text;
  fntFile_ = fntFile;
  width_ = width;
  alignment_ = alignment;
  config_ = BMFontConfiguration::create(fntFile);
  if (config_) {
    // Pages are stored in the descriptor's order because draw() indexes them by the glyph's page
    // number.
    for (const std::string& page : config_->getPages()) {
      RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(page);
      if (!texture) {
        // One missing page rejects the whole font, so no text is drawn with gaps; the null config_
        // then leads to the fallback below.
        config_ = nullptr;
        pages_.clear();
        break;
      }
      pages_.push_back(std::move(texture));
    }
  }
  if (!config_) {
    Console::log("LabelBMFont: %s cannot be used, drawing with the default font", fntFile.c_str());
    fallback_ = Label::createWithTTF(text, "", kFallbackFontSize, Size(width, 0), alignment);
    // A zero anchor puts the label's corner on this node's origin. As both have the same content
    // size, this node's own anchor then places the text.
    fallback_->setAnchorPoint(Vec2());
    addChild(fallback_);
  }
  relayout();
  return true;
}

void LabelBMFont::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

void LabelBMFont::setWidth(float width) {
  width_ = width;
  relayout();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  relayout();
}

void LabelBMFont::setColor(const Color3B& color) {
  Node::setColor(color);
  // The fallback is a separate node, so it is given the tint explicitly.
  if (fallback_) fallback_->setColor(color);
}

void LabelBMFont::setOpacity(std::uint8_t opacity) {
  Node::setOpacity(opacity);
  if (fallback_) fallback_->setOpacity(opacity);
}

void LabelBMFont::relayout() {
  if (fallback_) {
    fallback_->setString(text_);
    fallback_->setDimensions(Size(width_, 0));
    fallback_->setHorizontalAlignment(alignment_);
    setContentSize(fallback_->getContentSize());
    return;
  }
  // The raw pointer in the lambda is only used during the call, while config_ holds the font.
  BMFontConfiguration* font = config_.get();
  layout_ = TextLayout::make(text_, [font](std::string_view s) { return font->measure(s); }, font->getLineHeight(),
                             Size(width_, 0), alignment_);
  setContentSize(layout_.size());
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& toWorld) {
  if (!config_) return;
  Color4B tint(getDisplayedColor(), getDisplayedOpacity());
  for (std::size_t i = 0; i < layout_.lines().size(); ++i) {
    const TextLayout::Line& line = layout_.lines()[i];
    float top = layout_.lineTop(i);
    float pen = line.x;
    char32_t prev = 0;
    std::size_t pos = 0;
    while (pos < line.text.size()) {
      char32_t cp = utf8::next(line.text, pos);
      const BMFontConfiguration::Glyph* g = config_->getGlyph(cp);
      // utf8::next has already moved pos on, so skipping cannot stall the loop. prev is kept, so
      // kerning pairs the glyphs on either side of the missing one.
      if (g == nullptr) continue;
      // Kerning shifts the pen before the glyph is placed, so it moves this glyph and those after
      // it.
      if (prev != 0) pen += config_->getKerning(prev, cp);
      prev = cp;
      // A glyph with an empty rectangle, as a space may have, draws nothing but still advances the
      // pen.
      if (g->rect.size.width > 0 && g->rect.size.height > 0) {
        // yOffset runs down from the line top while y grows upwards, and the rectangle starts at
        // its lower edge: top 30, offset 4 and height 10 give y = 16.
        Rect dest(pen + g->xOffset, top - g->yOffset - g->rect.size.height, g->rect.size.width, g->rect.size.height);
        renderer.drawTexturedQuad(pages_[static_cast<std::size_t>(g->page)].get(), g->rect, dest, toWorld, tint);
      }
      pen += g->xAdvance;
    }
  }
}

}  // namespace engine
