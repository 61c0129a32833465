/*
 * Opens fonts through SDL_ttf and shares them by requested name and rounded pixel size. create()
 * starts the library, looks in the cache, tries the requested file and then the default font. The
 * metric, measuring and drawing methods use font_ unchecked, which works because create() returns
 * no font without an open handle.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <utility>

#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

bool initTtf() {
  // The static runs its initialiser once, so a failed start is remembered and not tried again.
  static const bool ok = [] {
    if (TTF_Init() != 0) {
      Console::log("Font: cannot start the font library: %s", TTF_GetError());
      return false;
    }
    return true;
  }();
  return ok;
}

std::map<std::pair<std::string, int>, RefPtr<Font>>& cache() {
  static std::map<std::pair<std::string, int>, RefPtr<Font>> fonts;
  return fonts;
}

}  // namespace

std::string Font::defaultFontPath() {
  std::string path = FileUtils::getInstance()->fullPathForFilename(kDefaultFontName);
#ifdef LUMORA_DEFAULT_FONT_PATH
  if (path.empty() && FileUtils::getInstance()->isFileExist(LUMORA_DEFAULT_FONT_PATH)) path = LUMORA_DEFAULT_FONT_PATH;
#endif
  return path;
}

TTF_Font* Font::open(const std::string& path, int size) {
  if (path.empty()) return nullptr;
  return TTF_OpenFont(path.c_str(), size);
}

RefPtr<Font> Font::create(const std::string& fileName, float size) {
  if (!initTtf()) return nullptr;
  // Sizes are rounded and held at 1 or more: 15.6 opens at 16 and 0.2 at 1. Sizes that round alike
  // share one entry.
  int px = std::max(1, static_cast<int>(std::lround(size)));
  auto key = std::make_pair(fileName, px);
  if (auto it = cache().find(key); it != cache().end()) return it->second;

  auto font = RefPtr<Font>::adopt(new Font());
  font->size_ = px;
  std::string path = fileName.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(fileName);
  font->font_ = open(path, px);
  font->path_ = path;
  if (font->font_ == nullptr) {
    if (!fileName.empty()) {
      Console::log("Font: cannot read %s (%s), using the default font", fileName.c_str(),
                   path.empty() ? "not found" : TTF_GetError());
    }
    font->path_ = defaultFontPath();
    font->font_ = open(font->path_, px);
    font->fallback_ = true;
    if (font->font_ == nullptr) {
      Console::log("Font: the default font %s cannot be read", kDefaultFontName);
      return nullptr;
    }
  }
  // The key is the requested name even when the default font stands in, so repeated requests for a
  // missing font neither search nor log again until clearCache().
  cache()[key] = font;
  return font;
}

void Font::clearCache() { cache().clear(); }

Font::~Font() {
  if (font_ != nullptr) TTF_CloseFont(font_);
}

float Font::getLineHeight() const { return static_cast<float>(TTF_FontLineSkip(font_)); }
float Font::getAscent() const { return static_cast<float>(TTF_FontAscent(font_)); }
// SDL_ttf gives the descent as a negative offset from the baseline; the sign is turned to make it
// a distance.
float Font::getDescent() const { return static_cast<float>(-TTF_FontDescent(font_)); }

float Font::measure(std::string_view text) const {
  if (text.empty()) return 0.0f;
  // A string_view need not end in a zero, which the C call requires, hence the copy.
  std::string s(text);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font_, s.c_str(), &w, &h) != 0) return 0.0f;
  return static_cast<float>(w);
}

Image Font::render(std::string_view text) const {
  Image image;
  if (text.empty()) return image;
  std::string s(text);
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font_, s.c_str(), SDL_Color{255, 255, 255, 255});
  if (glyphs == nullptr) return image;
  image.initWithSurface(glyphs);
  // initWithSurface() has copied the pixels, so the surface can go whether or not that succeeded.
  SDL_FreeSurface(glyphs);
  return image;
}

}  // namespace engine
