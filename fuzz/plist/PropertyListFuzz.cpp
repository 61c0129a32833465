// Property lists come from room packages and from the writable folder, so the parser sees
// whatever a download or a damaged disk holds. Any input must give a value or nullopt; a
// value must write as XML that reads back, and from then on reading and writing must
// keep the text as it is. (The first round may still change it: a key that is not valid
// UTF-8 is written with replacement characters, which can move it in the key order.)

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/PropertyList.h"
#include "engine/platform/Console.h"

namespace {

std::string writeAndRead(const engine::Value& value) {
  const std::string xml = engine::PropertyList::toXml(value);
  const auto again = engine::PropertyList::loadData(xml);
  if (!again) {
    std::fprintf(stderr, "written XML does not read back:\n%s\n", xml.c_str());
    std::abort();
  }
  return engine::PropertyList::toXml(*again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Console::setLogHook([](const std::string&) {});  // one line per malformed input
    return true;
  }();
  (void)quiet;

  const auto value = engine::PropertyList::loadData(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!value) return 0;
  const std::string second = writeAndRead(*value);
  const auto reread = engine::PropertyList::loadData(second);
  if (!reread) {
    std::fprintf(stderr, "written XML does not read back:\n%s\n", second.c_str());
    std::abort();
  }
  const std::string third = engine::PropertyList::toXml(*reread);
  if (third != second) {
    std::fprintf(stderr, "XML changed on a later round:\n%s\n---- became\n%s\n", second.c_str(), third.c_str());
    std::abort();
  }
  return 0;
}
