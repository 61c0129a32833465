/*
 * Turns a text font descriptor into page, glyph and kerning tables and answers layout queries from
 * them. create() resolves the path, looks in a process-wide cache keyed by that path and, on a
 * miss, reads the file and hands its text to parse(). parse() goes line by line, with parseLine()
 * splitting each into a tag and its pairs, and checks page references only after the last line, so
 * a glyph may come before its page. Only successful results are cached, so a failed file is tried
 * again on the next call.
 */
#include "engine/render/BMFontConfiguration.h"

#include <charconv>

#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

std::map<std::string, RefPtr<BMFontConfiguration>>& cache() {
  static std::map<std::string, RefPtr<BMFontConfiguration>> fonts;
  return fonts;
}

// "tag key=value key="quoted value"" → tag and the pairs.
struct Entry {
  std::string tag;
  std::map<std::string, std::string> values;

  bool has(const char* key) const { return values.count(key) != 0; }
  // A missing or unreadable value gives 0. Reading stops at the first character that does not fit,
  // so "12px" gives 12.
  float number(const char* key) const {
    auto it = values.find(key);
    if (it == values.end()) return 0.0f;
    float v = 0.0f;
    const char* b = it->second.data();
    std::from_chars(b, b + it->second.size(), v);
    return v;
  }
  // The fallback lets a caller tell a missing or unreadable value from a real 0; parse() passes -1
  // for ids and then rejects negatives.
  long integer(const char* key, long fallback = 0) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    long v = fallback;
    const char* b = it->second.data();
    auto r = std::from_chars(b, b + it->second.size(), v);
    return r.ec == std::errc() ? v : fallback;
  }
};

// The line: page id=0 file="a b.png" gives the tag "page" and the pairs id = 0 and file = a b.png,
// the quotes protecting the space. A key without "=" gets an empty value, and a repeated key keeps
// its last one.
Entry parseLine(std::string_view line) {
  Entry e;
  std::size_t i = 0;
  auto skipSpace = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  };
  skipSpace();
  std::size_t start = i;
  while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
  e.tag = std::string(line.substr(start, i - start));
  while (i < line.size()) {
    skipSpace();
    start = i;
    while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
    std::string key(line.substr(start, i - start));
    std::string value;
    if (i < line.size() && line[i] == '=') {
      ++i;
      if (i < line.size() && line[i] == '"') {
        std::size_t close = line.find('"', i + 1);
        // An unclosed quote takes the rest of the line; i then lands one past the end, which stops
        // the outer loop.
        if (close == std::string_view::npos) close = line.size();
        value = std::string(line.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        value = std::string(line.substr(start, i - start));
      }
    }
    if (!key.empty()) e.values[key] = value;
  }
  return e;
}

}  // namespace

RefPtr<BMFontConfiguration> BMFontConfiguration::create(const std::string& fntFile) {
  std::string path = FileUtils::getInstance()->fullPathForFilename(fntFile);
  if (path.empty()) {
    Console::log("BMFont: descriptor not found: %s", fntFile.c_str());
    return nullptr;
  }
  if (auto it = cache().find(path); it != cache().end()) return it->second;
  std::optional<std::string> text = FileUtils::getInstance()->readFile(path);
  if (!text) {
    Console::log("BMFont: cannot read %s", path.c_str());
    return nullptr;
  }
  auto slash = path.find_last_of('/');
  // The slash stays on the directory so that parse() can append a page name directly:
  // "fonts/a.fnt" gives "fonts/".
  RefPtr<BMFontConfiguration> font = parse(*text, slash == std::string::npos ? "" : path.substr(0, slash + 1));
  if (!font) {
    Console::log("BMFont: %s is not a bitmap-font descriptor", path.c_str());
    return nullptr;
  }
  // The key is the resolved path, so different names that lead to the same file share one font.
  cache()[path] = font;
  return font;
}

RefPtr<BMFontConfiguration> BMFontConfiguration::parse(std::string_view text, const std::string& directory) {
  auto font = RefPtr<BMFontConfiguration>::adopt(new BMFontConfiguration());
  bool haveCommon = false;
  // Sorted by id, so the check after the loop meets the pages in ascending order however the text
  // lists them.
  std::map<long, std::string> pages;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    Entry e = parseLine(line);
    if (e.tag == "common") {
      haveCommon = true;
      font->lineHeight_ = e.number("lineHeight");
      font->base_ = e.number("base");
    } else if (e.tag == "page") {
      long id = e.integer("id", -1);
      std::string file = e.values["file"];
      // A bad page line refuses the whole font, while a bad glyph or kerning line further down is
      // just skipped.
      if (id < 0 || id > 255 || file.empty()) return nullptr;
      pages[id] = file;
    } else if (e.tag == "char") {
      long id = e.integer("id", -1);
      if (id < 0 || id > 0x10FFFF) continue;
      Glyph g;
      g.rect = Rect(e.number("x"), e.number("y"), e.number("width"), e.number("height"));
      g.xOffset = e.number("xoffset");
      g.yOffset = e.number("yoffset");
      g.xAdvance = e.number("xadvance");
      g.page = static_cast<int>(e.integer("page", 0));
      if (g.rect.size.width < 0 || g.rect.size.height < 0) continue;
      font->glyphs_[static_cast<char32_t>(id)] = g;
    } else if (e.tag == "kerning") {
      long first = e.integer("first", -1), second = e.integer("second", -1);
      if (first >= 0 && second >= 0) {
        font->kerning_[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] = e.number("amount");
      }
    }
  }
  if (!haveCommon || pages.empty() || font->lineHeight_ <= 0) return nullptr;
  // pages numbered 0 … n-1 with no gaps
  long expect = 0;
  for (const auto& [id, file] : pages) {
    // Ids 0, 1, 2 pass; 0, 2 fails at the second entry, where 1 is expected. This is what lets a
    // glyph's page number serve as an index into pages_.
    if (id != expect++) return nullptr;
    std::string full = FileUtils::getInstance()->fullPathForFilename(directory + file);
    font->pages_.push_back(full.empty() ? directory + file : full);
  }
  for (const auto& [cp, g] : font->glyphs_) {
    // From here on each glyph's page is a valid index into getPages().
    if (g.page < 0 || g.page >= static_cast<int>(font->pages_.size())) return nullptr;
  }
  return font;
}

void BMFontConfiguration::clearCache() { cache().clear(); }

// The pointer leads into this font's own table, so it is good only while the caller holds the
// font.
const BMFontConfiguration::Glyph* BMFontConfiguration::getGlyph(char32_t codePoint) const {
  auto it = glyphs_.find(codePoint);
  return it == glyphs_.end() ? nullptr : &it->second;
}

float BMFontConfiguration::getKerning(char32_t first, char32_t second) const {
  if (kerning_.empty()) return 0.0f;
  auto it = kerning_.find({first, second});
  return it == kerning_.end() ? 0.0f : it->second;
}

// With advances of 10 for A and 9 for V and a kerning of -2 for the pair, "AV" measures 10 - 2 + 9
// = 17. The loop relies on utf8::next() moving pos forward.
float BMFontConfiguration::measure(std::string_view utf8Text) const {
  float pen = 0.0f;
  char32_t prev = 0;
  std::size_t pos = 0;
  while (pos < utf8Text.size()) {
    char32_t cp = utf8::next(utf8Text, pos);
    const Glyph* g = getGlyph(cp);
    // prev is left alone here, so the glyphs on either side of an unknown character are kerned as
    // neighbours.
    if (g == nullptr) continue;
    if (prev != 0) pen += getKerning(prev, cp);
    pen += g->xAdvance;
    prev = cp;
  }
  return pen;
}

}  // namespace engine
