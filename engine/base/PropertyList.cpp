/*
 * Turns property list bytes into a Value tree and a Value tree back into XML text. Loading goes
 * through parse(), which picks the binary reader or the SAX handler by the leading bytes and turns
 * exceptions from either into one log line and an empty result. The XML side builds the tree with
 * an explicit stack of open containers, while the binary side recurses from the top object through
 * the offset table. Both normalise scalars to text with the same small helpers where they can.
 * Writing recurses over the Value and appends to a single string, choosing <string> or <data> by
 * whether XML can carry the bytes.
 */
#include "engine/base/PropertyList.h"

#include <Poco/Base64Decoder.h>
#include <Poco/Base64Encoder.h>
#include <Poco/Exception.h>
#include <Poco/SAX/Attributes.h>
#include <Poco/SAX/ContentHandler.h>
#include <Poco/SAX/SAXParser.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Raised inside the parsers; caught at the public entry points.
struct PlistError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Text made up only of whitespace gives an empty string: b reaches e in the first loop and the
// second has nothing left to do.
std::string trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::strchr(" \t\r\n", s[b])) ++b;
  while (e > b && std::strchr(" \t\r\n", s[e - 1])) --e;
  return s.substr(b, e - b);
}

// to_chars without a precision writes the fewest digits that read back as the same double,
// independent of the locale, so 0.1 gives "0.1".
std::string shortestReal(double d) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, r.ptr);
}

std::string shortestFloat(float f) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, r.ptr);
}

std::string int128Text(__int128 v) {
  if (v == 0) return "0";
  bool negative = v < 0;
  // Negating in unsigned arithmetic also works for the most negative value, whose magnitude does
  // not fit in a signed __int128.
  unsigned __int128 u = negative ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
  char buf[64];
  // Digits come out lowest first, so the buffer is filled from its end backwards. A 128-bit number
  // needs at most 39 digits and a sign, well within 64.
  int i = sizeof buf;
  while (u > 0) {
    buf[--i] = static_cast<char>('0' + static_cast<int>(u % 10));
    u /= 10;
  }
  if (negative) buf[--i] = '-';
  return std::string(buf + i, sizeof buf - static_cast<std::size_t>(i));
}

// <integer> text in canonical decimal when it is a plain number; otherwise kept.
std::string integerText(const std::string& raw) {
  std::string t = trim(raw);
  const char* b = t.data();
  const char* e = b + t.size();
  // from_chars does not accept a leading plus sign, so it is stepped over here; "+007" becomes
  // "7".
  if (!t.empty() && *b == '+') ++b;
  std::int64_t s = 0;
  auto r = std::from_chars(b, e, s);
  if (r.ec == std::errc() && r.ptr == e) return std::to_string(s);
  // The signed attempt covers negative numbers, and this second one covers 2^63 up to 2^64 - 1.
  // Requiring r.ptr == e keeps text such as "12abc" from being cut down to 12.
  std::uint64_t u = 0;
  r = std::from_chars(b, e, u);
  if (r.ec == std::errc() && r.ptr == e) return std::to_string(u);
  return t;
}

// Rewrites a finite number in shortest form, "1.50" to "1.5". Text that does not parse completely,
// overflows a double or means infinity or NaN is returned trimmed but otherwise unchanged.
std::string realText(const std::string& raw) {
  std::string t = trim(raw);
  const char* b = t.data();
  const char* e = b + t.size();
  if (!t.empty() && *b == '+') ++b;
  double d = 0;
  auto r = std::from_chars(b, e, d);
  if (r.ec == std::errc() && r.ptr == e && std::isfinite(d)) return shortestReal(d);
  return t;
}

std::string decodeBase64(const std::string& text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (!std::strchr(" \t\r\n", c)) clean += c;
  }
  // The decoder sees only the text with its line breaks and indentation removed. A read that hits
  // the end reports failure even when it delivered bytes, so the loop also checks gcount() to keep
  // the last partial block.
  std::istringstream in(clean);
  Poco::Base64Decoder decoder(in);
  std::string out;
  char buf[4096];
  while (decoder.read(buf, sizeof buf) || decoder.gcount() > 0) out.append(buf, static_cast<std::size_t>(decoder.gcount()));
  // An exception thrown inside a stream buffer is caught by the istream and left as badbit, so
  // this is where a decoding failure becomes visible.
  if (decoder.bad()) throw PlistError("bad base64 data");
  return out;
}

// ---------------------------------------------------------------- XML

class XmlHandler : public Poco::XML::ContentHandler {
 public:
  // Call once, after parsing has ended: the value is moved out. A document without a value, or
  // with a container still open, throws.
  std::optional<Value> result() {
    if (!root_ || !stack_.empty()) throw PlistError("no complete value");
    return std::move(root_);
  }

  // ContentHandler declares these callbacks pure virtual, so they need bodies, but none of them
  // contributes to the value.
  void setDocumentLocator(const Poco::XML::Locator*) override {}
  void startDocument() override {}
  void endDocument() override {}
  void ignorableWhitespace(const Poco::XML::XMLChar[], int, int) override {}
  void processingInstruction(const Poco::XML::XMLString&, const Poco::XML::XMLString&) override {}
  void startPrefixMapping(const Poco::XML::XMLString&, const Poco::XML::XMLString&) override {}
  void endPrefixMapping(const Poco::XML::XMLString&) override {}
  void skippedEntity(const Poco::XML::XMLString&) override {}

  void startElement(const Poco::XML::XMLString&, const Poco::XML::XMLString& localName,
                    const Poco::XML::XMLString& qname, const Poco::XML::Attributes&) override {
    // With namespace processing switched off in parseXml the local name may be empty, and the
    // qualified name is used instead.
    const std::string& name = localName.empty() ? qname : localName;
    if (leaf_ != Leaf::None) throw PlistError("element <" + name + "> inside a scalar");
    if (name == "plist") {
      // <plist> may only come first and only once. It is not required: a bare <dict> as the root
      // element is accepted as well.
      if (sawPlist_ || root_ || !stack_.empty()) throw PlistError("misplaced <plist>");
      sawPlist_ = true;
      return;
    }
    if (name == "key") {
      if (stack_.empty() || !stack_.back().isDict || stack_.back().haveKey) throw PlistError("misplaced <key>");
      beginLeaf(Leaf::Key);
      return;
    }
    // Checking at the opening tag means that place() can rely on a pending key in a dictionary and
    // on an empty root_ at the top level.
    checkPlaceable(name);
    if (name == "dict" || name == "array") {
      // The check comes before the push, so kMaxDepth containers may be open at once and the next
      // one is refused. This also bounds the recursion when the result is written out.
      if (static_cast<int>(stack_.size()) >= PropertyList::kMaxDepth) throw PlistError("nesting too deep");
      Frame f;
      f.isDict = name == "dict";
      if (f.isDict) {
        f.value.dictionary();
      } else {
        f.value.array();
      }
      stack_.push_back(std::move(f));
    } else if (name == "string") {
      beginLeaf(Leaf::String);
    } else if (name == "integer") {
      beginLeaf(Leaf::Integer);
    } else if (name == "real") {
      beginLeaf(Leaf::Real);
    } else if (name == "date") {
      beginLeaf(Leaf::Date);
    } else if (name == "data") {
      beginLeaf(Leaf::Data);
    } else if (name == "true") {
      // Booleans are read as leaves too: text inside them is collected and ignored, and a nested
      // element is rejected.
      beginLeaf(Leaf::True);
    } else if (name == "false") {
      beginLeaf(Leaf::False);
    } else {
      throw PlistError("unknown element <" + name + ">");
    }
  }

  void endElement(const Poco::XML::XMLString&, const Poco::XML::XMLString& localName,
                  const Poco::XML::XMLString& qname) override {
    const std::string& name = localName.empty() ? qname : localName;
    if (name == "plist") return;
    if (leaf_ != Leaf::None) {
      Leaf leaf = leaf_;
      // Reset before the value is placed, so the next opening tag is not taken as nested in this
      // scalar.
      leaf_ = Leaf::None;
      switch (leaf) {
        case Leaf::Key:
          // Keys and strings keep their whitespace exactly, while numbers, dates and data have it
          // removed.
          stack_.back().key = std::move(text_);
          stack_.back().haveKey = true;
          break;
        case Leaf::String: place(Value(std::move(text_))); break;
        case Leaf::Integer: place(Value(integerText(text_))); break;
        case Leaf::Real: place(Value(realText(text_))); break;
        case Leaf::Date: place(Value(trim(text_))); break;
        case Leaf::Data: place(Value(decodeBase64(text_))); break;
        case Leaf::True: place(Value("1")); break;
        case Leaf::False: place(Value("0")); break;
        case Leaf::None: break;
      }
      // The text may have been moved from above; clearing returns it to a known empty state.
      text_.clear();
      return;
    }
    if (stack_.empty()) throw PlistError("unbalanced </" + name + ">");
    // The frame is popped before its value is placed, so place() sees the parent on top, or an
    // empty stack when this was the root container.
    Frame f = std::move(stack_.back());
    stack_.pop_back();
    if (f.haveKey) throw PlistError("key \"" + f.key + "\" has no value");
    place(std::move(f.value));
  }

  void characters(const Poco::XML::XMLChar ch[], int start, int length) override {
    // A parser may deliver one run of text in several calls, so pieces are appended until the
    // closing tag. Text between elements, such as indentation, is dropped.
    if (leaf_ != Leaf::None) text_.append(ch + start, static_cast<std::size_t>(length));
  }

 private:
  enum class Leaf { None, Key, String, Integer, Real, Date, Data, True, False };
  struct Frame {
    Value value;
    bool isDict = false;
    // A separate flag rather than a test for an empty key, because <key></key> is a valid pending
    // key.
    bool haveKey = false;
    std::string key;
  };

  void beginLeaf(Leaf leaf) {
    leaf_ = leaf;
    text_.clear();
  }

  void checkPlaceable(const std::string& name) {
    if (stack_.empty()) {
      if (root_) throw PlistError("more than one top-level value");
      return;
    }
    const Frame& top = stack_.back();
    if (top.isDict && !top.haveKey) throw PlistError("<" + name + "> without a key");
  }

  void place(Value v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return;
    }
    Frame& top = stack_.back();
    if (top.isDict) {
      // A repeated key overwrites the earlier value, so the last one wins. Clearing haveKey makes
      // the next element in this dictionary have to be a <key>.
      top.value.dictionary()[std::move(top.key)] = std::move(v);
      top.key.clear();
      top.haveKey = false;
    } else {
      top.value.array().push_back(std::move(v));
    }
  }

  std::vector<Frame> stack_;
  std::optional<Value> root_;
  bool sawPlist_ = false;
  Leaf leaf_ = Leaf::None;
  std::string text_;
};

Value parseXml(std::string_view bytes) {
  XmlHandler handler;
  Poco::XML::SAXParser parser;
  parser.setFeature(Poco::XML::XMLReader::FEATURE_NAMESPACES, false);
  // With both external entity features off, a document cannot pull in other files through its
  // entities.
  parser.setFeature(Poco::XML::XMLReader::FEATURE_EXTERNAL_GENERAL_ENTITIES, false);
  parser.setFeature(Poco::XML::XMLReader::FEATURE_EXTERNAL_PARAMETER_ENTITIES, false);
  parser.setContentHandler(&handler);
  parser.parseMemoryNP(bytes.data(), bytes.size());
  // result() throws when there is no value, so the optional is known to be filled when it is
  // dereferenced.
  return std::move(*handler.result());
}

// ---------------------------------------------------------------- binary

// Civil date from days since 1970-01-01 (proleptic Gregorian).
void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  // Shifts day 0 to 1 March of year 0. With years starting in March the leap day falls at the end,
  // and month lengths follow a regular pattern. Day 0 traces to era 4, yoe 369, doy 306 and mp 10,
  // giving 1 January and, after the final year step, 1970.
  z += 719468;
  // Integer division rounds towards zero, so negative days are moved down first to get the floor.
  // Each era is 400 years, or 146097 days.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
}

std::string isoDate(double secondsSince2001) {
  // far outside any real date the arithmetic below would overflow
  if (!std::isfinite(secondsSince2001) || std::fabs(secondsSince2001) > 1e14) throw PlistError("date out of range");
  // Moves the epoch from 2001 to 1970, so an input of 0 gives "2001-01-01T00:00:00Z". Fractions
  // are floored, which rounds towards the earlier second on both sides of the epoch.
  const std::int64_t unix = static_cast<std::int64_t>(std::floor(secondsSince2001)) + 978307200;
  // Floors for times before 1970, so that secs stays within 0 to 86399: unix -1 gives day -1 and
  // second 86399, or 23:59:59 on the day before.
  std::int64_t days = unix >= 0 ? unix / 86400 : -((-unix + 86399) / 86400);
  std::int64_t secs = unix - days * 86400;
  std::int64_t y;
  unsigned m, d;
  civilFromDays(days, y, m, d);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02dZ", static_cast<long long>(y), m, d,
                static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
  return buf;
}

// Encodes one code point in one to four bytes; U+20AC becomes E2 82 AC. Surrogates are not checked
// here, so the caller must have paired or replaced them.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Reads the layout of an 8-byte header, the objects, a table of object offsets and a 32-byte
// trailer. parse() must run first, since it fills the sizes and limits the other methods depend
// on. object() then follows references recursively, with onPath_ catching cycles, and budget_ and
// bytesLeft_ limiting how far shared objects expand.
class BinaryReader {
 public:
  explicit BinaryReader(std::string_view bytes) : p_(reinterpret_cast<const unsigned char*>(bytes.data())), size_(bytes.size()) {}

  Value parse() {
    if (size_ < 8 + 32) throw PlistError("binary property list too short");
    const unsigned char* t = p_ + size_ - 32;
    offsetSize_ = t[6];
    refSize_ = t[7];
    numObjects_ = be(t + 8, 8);
    const std::uint64_t top = be(t + 16, 8);
    offsetTable_ = be(t + 24, 8);
    if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) throw PlistError("bad trailer sizes");
    end_ = size_ - 32;
    // Dividing the space left by the entry size avoids the overflow that numObjects_ * offsetSize_
    // could have. It also caps the object count by the file size, which keeps the allocation of
    // onPath_ in proportion.
    if (numObjects_ == 0 || offsetTable_ < 8 || offsetTable_ > end_ ||
        numObjects_ > (end_ - offsetTable_) / offsetSize_) {
      throw PlistError("offset table out of range");
    }
    if (top >= numObjects_) throw PlistError("top object out of range");
    onPath_.assign(static_cast<std::size_t>(numObjects_), 0);
    // Shared containers could expand without bound; real files reach each object through
    // at least one reference byte, so a generous multiple of the size is plenty.
    budget_ = static_cast<std::uint64_t>(size_) * 4 + 65536;
    // The same holds for the bytes of shared strings and data: each reference copies them.
    bytesLeft_ = static_cast<std::uint64_t>(size_) * 16 + (std::uint64_t{32} << 20);
    return object(top, 0);
  }

 private:
  // Big-endian read of up to 8 bytes; 01 02 gives 258. It does no bounds check, so callers must
  // have verified the range.
  std::uint64_t be(const unsigned char* q, unsigned n) const {
    std::uint64_t v = 0;
    for (unsigned i = 0; i < n; ++i) v = (v << 8) | q[i];
    return v;
  }

  // Bytes [pos, pos + n) must lie inside the object area.
  void need(std::uint64_t pos, std::uint64_t n) const {
    // Comparing n with the remaining space, rather than adding pos + n, avoids wraparound for huge
    // counts.
    if (pos > end_ || n > end_ - pos) throw PlistError("object runs past the end");
  }

  // Length of a string, data or container: in the marker, or a following integer.
  std::uint64_t count(std::uint64_t& pos, unsigned info) const {
    // Info 15 means that an integer object with the length follows, and pos is then moved past it.
    // The bytes 5F 10 14 describe a string of 20 bytes, with pos ending on its first byte.
    if (info != 0xF) return info;
    need(pos, 1);
    const unsigned char marker = p_[pos];
    if ((marker >> 4) != 0x1 || (marker & 0xF) > 3) throw PlistError("bad count");
    const unsigned n = 1u << (marker & 0xF);
    need(pos + 1, n);
    std::uint64_t c = be(p_ + pos + 1, n);
    pos += 1 + n;
    return c;
  }

  // Leaf bytes about to be copied into the result.
  void spend(std::uint64_t n) {
    if (n > bytesLeft_) throw PlistError("shared objects expand too far");
    bytesLeft_ -= n;
  }

  // Returns an object index, not a position. The container cases check the whole reference block
  // before calling this.
  std::uint64_t ref(std::uint64_t pos) const { return be(p_ + pos, refSize_); }

  std::uint64_t offsetOf(std::uint64_t index) const {
    if (index >= numObjects_) throw PlistError("object reference out of range");
    const std::uint64_t offset = be(p_ + offsetTable_ + index * offsetSize_, offsetSize_);
    // An offset must point behind the header and before the trailer, so the marker byte it leads
    // to can be read.
    if (offset < 8 || offset >= end_) throw PlistError("object offset out of range");
    return offset;
  }

  bool isStringObject(std::uint64_t index) const {
    const unsigned type = p_[offsetOf(index)] >> 4;
    return type == 0x5 || type == 0x6;
  }

  Value object(std::uint64_t index, int depth) {
    if (depth > PropertyList::kMaxDepth) throw PlistError("nesting too deep");
    if (index >= numObjects_) throw PlistError("object reference out of range");
    // Only containers still being expanded are marked, so an object used in two places is fine,
    // while one that contains itself is refused.
    if (onPath_[index]) throw PlistError("object reference cycle");
    if (budget_ == 0) throw PlistError("too many objects");
    // Charged for each visit rather than each distinct object, because a shared container is
    // expanded again at every reference.
    --budget_;
    const std::uint64_t offset = offsetOf(index);
    const unsigned char marker = p_[offset];
    const unsigned type = marker >> 4, info = marker & 0xF;
    std::uint64_t pos = offset + 1;
    switch (type) {
      case 0x0:
        if (info == 0x8) return Value("0");
        if (info == 0x9) return Value("1");
        if (info == 0x0 || info == 0xF) return Value();
        break;
      case 0x1: {
        if (info > 4) break;
        const unsigned n = 1u << info;
        need(pos, n);
        if (n == 16) {
          unsigned __int128 u = (static_cast<unsigned __int128>(be(p_ + pos, 8)) << 64) | be(p_ + pos + 8, 8);
          return Value(int128Text(static_cast<__int128>(u)));
        }
        std::uint64_t u = be(p_ + pos, n);
        // Integers of 8 bytes are signed and shorter ones unsigned: a single FF is 255, while
        // eight of them are -1.
        if (n == 8) return Value(std::to_string(static_cast<std::int64_t>(u)));
        return Value(std::to_string(u));
      }
      case 0x2: {
        if (info == 2) {
          need(pos, 4);
          std::uint32_t bits = static_cast<std::uint32_t>(be(p_ + pos, 4));
          float f;
          // be() has already put the bytes in numeric order; memcpy then reinterprets the bits
          // without breaking aliasing rules.
          std::memcpy(&f, &bits, 4);
          return Value(shortestFloat(f));
        }
        if (info == 3) {
          need(pos, 8);
          std::uint64_t bits = be(p_ + pos, 8);
          double d;
          std::memcpy(&d, &bits, 8);
          return Value(shortestReal(d));
        }
        break;
      }
      case 0x3: {
        if (info != 3) break;
        need(pos, 8);
        std::uint64_t bits = be(p_ + pos, 8);
        double d;
        std::memcpy(&d, &bits, 8);
        return Value(isoDate(d));
      }
      case 0x4:
      case 0x5: {
        std::uint64_t n = count(pos, info);
        need(pos, n);
        spend(n);
        return Value(std::string(reinterpret_cast<const char*>(p_ + pos), static_cast<std::size_t>(n)));
      }
      case 0x6: {
        std::uint64_t n = count(pos, info);
        // Checked before n is doubled, so that n * 2 cannot overflow. std::min keeps the unsigned
        // subtraction from wrapping.
        if (n > (end_ - std::min(pos, end_)) / 2) throw PlistError("string runs past the end");
        need(pos, n * 2);
        spend(n * 2);  // at most 3 bytes of UTF-8 for every 2 bytes read
        std::string out;
        out.reserve(static_cast<std::size_t>(n));
        for (std::uint64_t i = 0; i < n; ++i) {
          std::uint32_t u = static_cast<std::uint32_t>(be(p_ + pos + 2 * i, 2));
          // Joins a high and a low surrogate into one code point: D83D DE00 gives 0x10000 + (0x3D
          // << 10) + 0x200 = 0x1F600.
          if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
            std::uint32_t lo = static_cast<std::uint32_t>(be(p_ + pos + 2 * (i + 1), 2));
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
              appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
              ++i;
              continue;
            }
          }
          if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;  // lone surrogate
          appendUtf8(out, u);
        }
        return Value(std::move(out));
      }
      case 0x8: {
        // The info bits hold the byte count less one. Lengths above 8 fall through to the unknown
        // marker error below.
        const unsigned n = info + 1;
        if (n > 8) break;
        need(pos, n);
        return Value(std::to_string(be(p_ + pos, n)));
      }
      // Arrays and sets have the same layout, and both become a plain array.
      case 0xA:
      case 0xC: {
        std::uint64_t n = count(pos, info);
        // Must come before reserve(), so a made-up count fails here instead of asking for a huge
        // allocation.
        if (n > (end_ - std::min(pos, end_)) / refSize_) throw PlistError("array runs past the end");
        onPath_[index] = 1;
        ValueVector items;
        items.reserve(static_cast<std::size_t>(n));
        for (std::uint64_t i = 0; i < n; ++i) items.push_back(object(ref(pos + i * refSize_), depth + 1));
        // Cleared once the children are done, so that siblings may refer to this object again.
        onPath_[index] = 0;
        return Value(std::move(items));
      }
      case 0xD: {
        std::uint64_t n = count(pos, info);
        // The extra division by 2 is there because each entry takes two references. All n key
        // references come first, then the n values, so entry i has its value at position n + i.
        if (n > (end_ - std::min(pos, end_)) / refSize_ / 2) throw PlistError("dictionary runs past the end");
        onPath_[index] = 1;
        ValueMap map;
        for (std::uint64_t i = 0; i < n; ++i) {
          const std::uint64_t keyRef = ref(pos + i * refSize_);
          // Tested before decoding, because a number would also come back as text and could no
          // longer be told from a string key.
          if (!isStringObject(keyRef)) throw PlistError("dictionary key is not a string");
          Value key = object(keyRef, depth + 1);
          map[key.asString()] = object(ref(pos + (n + i) * refSize_), depth + 1);
        }
        onPath_[index] = 0;
        return Value(std::move(map));
      }
      default: break;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "unknown object marker 0x%02x", marker);
    throw PlistError(buf);
  }

  const unsigned char* p_;
  std::uint64_t size_;
  std::uint64_t end_ = 0;
  unsigned offsetSize_ = 0, refSize_ = 0;
  std::uint64_t numObjects_ = 0, offsetTable_ = 0;
  std::uint64_t budget_ = 0;
  std::uint64_t bytesLeft_ = 0;
  std::vector<char> onPath_;
};

std::optional<Value> parse(std::string_view bytes, const char* source) {
  try {
    if (bytes.size() >= 8 && bytes.substr(0, 8) == "bplist00") return BinaryReader(bytes).parse();
    // Other binary versions are stopped here, so the message names the real cause instead of an
    // XML syntax error.
    if (bytes.size() >= 6 && bytes.substr(0, 6) == "bplist") throw PlistError("unsupported binary version");
    return parseXml(bytes);
  } catch (const PlistError& e) {
    Console::log("PropertyList: %s is malformed: %s", source, e.what());
  } catch (const Poco::Exception& e) {
    Console::log("PropertyList: %s is malformed: %s", source, e.displayText().c_str());
  } catch (const std::exception& e) {
    Console::log("PropertyList: %s is malformed: %s", source, e.what());
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- writing

// Length of the valid XML character starting at s[i] (UTF-8), 0 when XML cannot hold it.
std::size_t xmlCharLength(const std::string& s, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') ? 1 : 0;
  std::size_t n;
  std::uint32_t cp;
  if ((c & 0xE0) == 0xC0) {
    n = 2;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Smallest code point for each sequence length, indexed by n, used to reject overlong forms: C0
  // 80 decodes to 0, which is below 0x80.
  static const std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF) return 0;
  return n;
}

// Fast path for printable ASCII. Bytes from 0x80 up fail the test whether char is signed or
// unsigned.
bool plainAscii(char c) { return c >= 0x20 && c < 0x7F; }

bool xmlSafe(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    if (plainAscii(s[i])) {
      ++i;
      continue;
    }
    std::size_t n = xmlCharLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Copies runs of ordinary characters in one go and handles the character that ended a run on its
// own. Each byte that XML cannot hold becomes its own U+FFFD.
void appendEscaped(std::string& out, const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    std::size_t run = i;
    while (run < s.size() && plainAscii(s[run]) && s[run] != '&' && s[run] != '<' && s[run] != '>') ++run;
    if (run > i) {
      out.append(s, i, run - i);
      i = run;
      continue;
    }
    std::size_t n = xmlCharLength(s, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";  // only keys get here; they cannot be <data>
      ++i;
      continue;
    }
    if (n == 1) {
      switch (s[i]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;  // parsers fold a raw CR into LF
        default: out += s[i];
      }
    } else {
      out.append(s, i, n);
    }
    i += n;
  }
}

void indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth), '\t'); }

void writeValue(std::string& out, const Value& v, int depth) {
  indent(out, depth);
  switch (v.type()) {
    case Value::Type::Null: out += "<string></string>\n"; break;
    case Value::Type::Bool: out += v.asBool() ? "<true/>\n" : "<false/>\n"; break;
    case Value::Type::Integer:
      out += "<integer>";
      out += v.asString();
      out += "</integer>\n";
      break;
    case Value::Type::Real:
      out += "<real>";
      out += v.asString();
      out += "</real>\n";
      break;
    case Value::Type::String: {
      const std::string& s = v.asString();
      if (xmlSafe(s)) {
        out += "<string>";
        appendEscaped(out, s);
        out += "</string>\n";
      } else {
        std::ostringstream encoded;
        Poco::Base64Encoder enc(encoded);
        // Turns off line wrapping, so the encoded text stays on one line inside the element.
        enc.rdbuf()->setLineLength(0);
        enc << s;
        // Closing flushes the last incomplete group and its padding, so it has to happen before
        // encoded.str() is read.
        enc.close();
        out += "<data>";
        out += encoded.str();
        out += "</data>\n";
      }
      break;
    }
    case Value::Type::Array:
      if (v.asArray().empty()) {
        out += "<array/>\n";
        break;
      }
      out += "<array>\n";
      for (const auto& item : v.asArray()) writeValue(out, item, depth + 1);
      indent(out, depth);
      out += "</array>\n";
      break;
    case Value::Type::Dictionary:
      if (v.asDictionary().empty()) {
        out += "<dict/>\n";
        break;
      }
      out += "<dict>\n";
      for (const auto& [key, item] : v.asDictionary()) {
        indent(out, depth + 1);
        out += "<key>";
        appendEscaped(out, key);
        out += "</key>\n";
        writeValue(out, item, depth + 1);
      }
      indent(out, depth);
      out += "</dict>\n";
      break;
  }
}

}  // namespace

std::optional<Value> PropertyList::loadFile(const std::string& path) {
  auto data = FileUtils::getInstance()->readFile(path);
  if (!data) {
    Console::log("PropertyList: cannot read %s", path.c_str());
    return std::nullopt;
  }
  return parse(*data, path.c_str());
}

std::optional<Value> PropertyList::loadData(std::string_view bytes) { return parse(bytes, "data"); }

// Indents by 1 because writeValue at depth 0 writes dictionary entries at that level. Any change
// to the layout in its Dictionary case must be made here too, or the two outputs no longer match.
void PropertyList::appendTopLevelEntry(std::string& out, const std::string& key, const Value& value) {
  indent(out, 1);
  out += "<key>";
  appendEscaped(out, key);
  out += "</key>\n";
  writeValue(out, value, 1);
}

std::string PropertyList::toXml(const Value& value) {
  std::string out;
  out.reserve(4096);
  out += kXmlHeader;
  writeValue(out, value, 0);
  // Closes the <plist> element that kXmlHeader opened.
  out += "</plist>\n";
  return out;
}

bool PropertyList::writeFile(const Value& value, const std::string& path, bool durable) {
  return FileUtils::getInstance()->writeStringToFile(toXml(value), path, durable);
}

}  // namespace engine
