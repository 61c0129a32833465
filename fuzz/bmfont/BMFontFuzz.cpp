// Bitmap-font descriptors (".fnt" text) come with room packages. Any text must give a font
// or nothing, and a font must measure any text, the descriptor's own bytes included.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Console.h"
#include "engine/render/BMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Console::setLogHook([](const std::string&) {});
    return true;
  }();
  (void)quiet;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto font = engine::BMFontConfiguration::parse(text, "/nonexistent/");
  if (!font) return 0;
  font->measure(text);
  return 0;
}
