#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A text drawn with a TrueType font: font file, size, an optional box (dimensions) in
// which lines wrap, horizontal alignment and the node's colour. Without a box the
// content size is the text's own extent; with one it is the box, lines starting at its
// top. The anchor starts at the centre, so a label placed at a point is centred on it.
//
// Measuring uses the real font (SDL_ttf), so layout and centring match what is drawn. The
// text is rasterised once per change, when first drawn. A font that cannot be read falls
// back to the default font. Main thread.
class Label : public Node {
 public:
  Label() = default;
  static RefPtr<Label> create();
  static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                     const Size& dimensions = Size(),
                                     TextAlignment alignment = TextAlignment::Left);

  bool init() override;

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontName(const std::string& fontFile);
  const std::string& getFontName() const { return fontFile_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  // Width 0: no wrapping; height 0: as tall as the text.
  void setDimensions(const Size& dimensions);
  const Size& getDimensions() const { return dimensions_; }
  void setHorizontalAlignment(TextAlignment alignment);
  TextAlignment getHorizontalAlignment() const { return alignment_; }

  const TextLayout& getLayout() const { return layout_; }
  Font* getFont() const { return font_.get(); }

  void draw(Renderer& renderer, const AffineTransform& toWorld) override;

 private:
  void relayout();

  std::string text_;
  std::string fontFile_;
  float fontSize_ = 12.0f;
  Size dimensions_;
  TextAlignment alignment_ = TextAlignment::Left;
  RefPtr<Font> font_;
  TextLayout layout_;
  RefPtr<Texture2D> texture_;  // rasterised text; null until drawn after a change
};

}  // namespace engine
