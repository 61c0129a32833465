#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Label;

// A text drawn from a bitmap font (".fnt" descriptor plus its glyph pictures): each
// character is a rectangle of a page picture, placed by the font's offsets, advances and
// kerning. An optional width wraps lines; alignment works as for `Label`. The anchor
// starts at the centre. Tinted by the node's colour and opacity.
//
// A descriptor or page picture that cannot be read leaves the text readable: it is then
// drawn with the default TrueType font instead. Main thread.
class LabelBMFont : public Node {
 public:
  LabelBMFont() = default;
  static RefPtr<LabelBMFont> create(const std::string& text, const std::string& fntFile, float width = 0.0f,
                                    TextAlignment alignment = TextAlignment::Left);

  bool init(const std::string& text, const std::string& fntFile, float width, TextAlignment alignment);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setWidth(float width);
  void setAlignment(TextAlignment alignment);
  const std::string& getFntFile() const { return fntFile_; }
  // False when the bitmap font could not be read and the fallback font draws the text.
  bool hasBitmapFont() const { return config_ != nullptr; }

  void setColor(const Color3B& color) override;
  void setOpacity(std::uint8_t opacity) override;

  void draw(Renderer& renderer, const AffineTransform& toWorld) override;

 private:
  void relayout();

  std::string text_;
  std::string fntFile_;
  float width_ = 0.0f;
  TextAlignment alignment_ = TextAlignment::Left;
  RefPtr<BMFontConfiguration> config_;
  std::vector<RefPtr<Texture2D>> pages_;
  TextLayout layout_;
  RefPtr<Label> fallback_;
};

}  // namespace engine
