#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

// Reads property lists, XML (through POCO's SAX parser) or binary ("bplist00"), into a
// Value, and writes the XML form.
//
// Every scalar leaf is held as a string: true / false as "1" / "0", integers in decimal,
// reals in their shortest round-trip form, dates as ISO-8601 text
// ("2024-05-01T12:00:00Z"), data as its raw bytes. A missing, unreadable or malformed
// input (bad XML, out-of-range or cyclic object references, counts larger than the file,
// nesting deeper than kMaxDepth, shared binary objects that would copy out to many times
// the size of the file) gives std::nullopt and one console line; it never throws.
//
// Stateless: safe to call from any thread at once.
class PropertyList {
 public:
  static constexpr int kMaxDepth = 512;

  // A relative name is resolved through FileUtils' search paths.
  static std::optional<Value> loadFile(const std::string& path);
  static std::optional<Value> loadData(std::string_view bytes);

  // XML property list. Typed scalars keep their element (<integer>, <real>, <true/>);
  // strings that XML cannot carry (invalid UTF-8, control characters) are written as
  // <data>, which reads back as the same bytes. Null becomes an empty string.
  static std::string toXml(const Value& value);
  // The text toXml gives one entry of the top-level dictionary ("<key>..</key>" and its
  // value), appended to `out`; a store that keeps these per key builds its file from them
  // without serialising the unchanged entries again.
  static void appendTopLevelEntry(std::string& out, const std::string& key, const Value& value);
  static constexpr const char* kXmlHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
  // toXml written atomically (FileUtils::writeStringToFile).
  static bool writeFile(const Value& value, const std::string& path, bool durable = false);
};

}  // namespace engine
