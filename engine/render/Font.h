#pragma once

#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

struct _TTF_Font;

namespace engine {

// A TrueType or OpenType font at one size, through SDL_ttf (FreeType): line metrics, text
// widths and rasterised text. Needs no display.
//
// `create` resolves the file through FileUtils' search paths. A font that is missing or
// cannot be read (a truncated file) falls back to the default font shipped in
// "fonts/DejaVuSans.ttf", so labels still measure and draw; only when that fails too is
// the result null. Fonts are shared per (file, size). Main thread only.
class Font : public Ref {
 public:
  static constexpr const char* kDefaultFontName = "fonts/DejaVuSans.ttf";

  static RefPtr<Font> create(const std::string& fileName, float size);
  // Drops the shared fonts (tests); fonts still held elsewhere stay valid.
  static void clearCache();
  // Full path of the default font; empty when it cannot be found.
  static std::string defaultFontPath();

  ~Font() override;

  const std::string& getPath() const { return path_; }
  // True when the requested font could not be read and the default one stands in.
  bool isFallback() const { return fallback_; }
  int getSize() const { return size_; }
  // Distance between baselines of two lines.
  float getLineHeight() const;
  float getAscent() const;
  float getDescent() const;
  // Advance width of the text in pixels (0 for empty text).
  float measure(std::string_view text) const;
  // The text as white glyphs whose alpha is the coverage; empty for empty text.
  Image render(std::string_view text) const;

 private:
  Font() = default;
  static _TTF_Font* open(const std::string& path, int size);

  _TTF_Font* font_ = nullptr;
  std::string path_;
  int size_ = 0;
  bool fallback_ = false;
};

}  // namespace engine
