/*
 * Checks the property list reader on XML and binary input, and the XML writer by reading its
 * output back. The reader turns scalars into strings, so expected values are text even for
 * numbers, booleans and dates. Good files come from fixtures, while the binary cases are put
 * together byte by byte with bplist, whose Trailer argument can falsify sizes and positions.
 * Malformed input has to give an empty result and a log line.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/PropertyList.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/platform/FileUtils.h"

using engine::PropertyList;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

std::string readFixture(const std::string& name) {
  auto data = engine::FileUtils::getInstance()->readFile(std::string(LUMORA_TEST_DATA_DIR) + "/" + name);
  // A missing file is reported but does not end the test, since ASSERT cannot be used in a
  // function that returns a value; the caller gets an empty string.
  EXPECT_TRUE(data) << name;
  return data.value_or("");
}

// What make_fixtures.py wrote, as the reader must present it.
Value expectedSample() {
  ValueMap m;
  m[""] = Value("empty key");
  m["ascii"] = Value("plain text");
  m["unicode"] = Value("Gr\u00fc\u00dfe \u2713 \u65e5\u672c \U0001F3B0");
  m["longAscii"] = Value("abcdefghijklmnopqrstuvwxyz");
  // 20 characters of two UTF-8 bytes each. A binary object holds counts up to 14 in its marker
  // byte, so this string, longAscii and the 20-element array need the longer form with a separate
  // count.
  std::string e;
  for (int i = 0; i < 20; ++i) e += "\u00e9";
  m["longUnicode"] = Value(e);
  m["escaped"] = Value("a < b & c > d");
  m["int"] = Value("42");
  m["negative"] = Value("-7");
  m["big"] = Value("1099511627776");
  // 2^63 + 5, more than a signed 64-bit integer can hold, so the reader must keep it as unsigned.
  m["huge"] = Value("9223372036854775813");
  m["real"] = Value("0.1");
  m["realWhole"] = Value("2");
  m["yes"] = Value("1");
  m["no"] = Value("0");
  // The length is given because the data starts with a zero byte. The literal is split so that the
  // b of bytes is not read as another hex digit of \xff.
  m["data"] = Value(std::string("\x00\x01\xff" "bytes", 8));
  m["date"] = Value("2024-05-01T12:30:45Z");
  m["oldDate"] = Value("1999-12-31T23:59:59Z");
  ValueMap nested;
  nested["array"] = Value(ValueVector{Value("1"), Value("two"), Value("3.5"), Value(ValueVector{Value("1")}), Value(ValueMap{})});
  nested["empty"] = Value(ValueVector{});
  nested["deeper"] = Value(ValueMap{{"k", Value("v")}});
  m["nested"] = Value(nested);
  ValueVector longArray;
  for (int i = 0; i < 20; ++i) longArray.push_back(Value(std::to_string(i)));
  m["long"] = Value(longArray);
  Value xy(ValueVector{Value("x"), Value("y")});
  m["shared"] = Value(ValueVector{xy, xy});
  return Value(m);
}

class PropertyListFixtureTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PropertyListFixtureTest, ReadsFilesOfAnotherWriterWithStringLeaves) {
  auto loaded = PropertyList::loadFile(std::string(LUMORA_TEST_DATA_DIR) + "/" + GetParam());
  ASSERT_TRUE(loaded);
  Value expected = expectedSample();
  // Comparing key by key first makes a failure name its key; the comparison of the whole below
  // also catches extra keys.
  for (const auto& [key, value] : expected.asDictionary()) EXPECT_EQ((*loaded)[key], value) << "key " << key;
  EXPECT_EQ(*loaded, expected);
  EXPECT_TRUE((*loaded)["yes"].asBool());
  EXPECT_FALSE((*loaded)["no"].asBool());
  EXPECT_DOUBLE_EQ((*loaded)["real"].asDouble(), 0.1);
}

INSTANTIATE_TEST_SUITE_P(Formats, PropertyListFixtureTest, ::testing::Values("sample.xml.plist", "sample.binary.plist"));

TEST(PropertyListTest, MissingFileGivesNothingAndALogLine) {
  engine::ConsoleCapture capture;
  EXPECT_FALSE(PropertyList::loadFile("/nonexistent/dir/missing.plist"));
  EXPECT_TRUE(capture.contains("missing.plist"));
}

TEST(PropertyListTest, RelativeNamesGoThroughTheSearchPaths) {
  auto* fu = engine::FileUtils::getInstance();
  auto saved = fu->getSearchPaths();
  // The first directory does not exist, so the lookup has to go on to the second.
  fu->setSearchPaths({"/nonexistent", LUMORA_TEST_DATA_DIR});
  auto loaded = PropertyList::loadFile("sample.xml.plist");
  // Restored before the ASSERT, which would otherwise leave the test early with the paths changed
  // for later tests.
  fu->setSearchPaths(saved);
  ASSERT_TRUE(loaded);
  EXPECT_EQ((*loaded)["int"].asInt(), 42);
}

struct BadXml {
  const char* name;
  const char* xml;
};

class PropertyListBadXmlTest : public ::testing::TestWithParam<BadXml> {};

TEST_P(PropertyListBadXmlTest, IsRejectedWithALogLine) {
  engine::ConsoleCapture capture;
  EXPECT_FALSE(PropertyList::loadData(GetParam().xml));
  EXPECT_TRUE(capture.contains("malformed")) << GetParam().name;
}

// Besides broken markup the rows hold well-formed XML with the wrong structure, such as a key
// without a value or two root values. The last row has a binary header with version 01, padded so
// that shortness is not its only defect.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyListBadXmlTest,
    ::testing::Values(BadXml{"empty", ""}, BadXml{"notXml", "hello"},
                      BadXml{"truncated", "<plist><dict><key>a</key><string>b"},
                      BadXml{"keyWithoutValue", "<plist><dict><key>a</key></dict></plist>"},
                      BadXml{"valueWithoutKey", "<plist><dict><string>x</string></dict></plist>"},
                      BadXml{"twoKeys", "<plist><dict><key>a</key><key>b</key><true/></dict></plist>"},
                      BadXml{"unknownElement", "<plist><color>red</color></plist>"},
                      BadXml{"elementInScalar", "<plist><string>a<b/></string></plist>"},
                      BadXml{"twoRoots", "<plist><string>a</string><string>b</string></plist>"},
                      BadXml{"noValue", "<plist></plist>"},
                      BadXml{"badBase64", "<plist><data>!!!*</data></plist>"},
                      BadXml{"unbalanced", "<plist><array></dict></plist>"},
                      BadXml{"oldBinaryVersion", "bplist01xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyListTest, XmlKeepsTextAndAcceptsBareRootsAndSpacing) {
  // The dict stands without a plist element around it. Numbers are normalized, so +12 becomes 12
  // and 1.50 becomes 1.5, and of two equal keys the later one counts.
  auto v = PropertyList::loadData(
      "<?xml version=\"1.0\"?>\n<dict>\n <key>s</key> <string>  two  spaces &#13;</string>\n"
      " <key>i</key><integer> +12 </integer><key>r</key><real>1.50</real>\n"
      " <key>odd</key><integer>0x1F</integer><key>e</key><string/><key>s</key><string>last wins</string></dict>");
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)["s"].asString(), "last wins");
  EXPECT_EQ((*v)["i"].asString(), "12");
  EXPECT_EQ((*v)["r"].asString(), "1.5");
  EXPECT_EQ((*v)["odd"].asString(), "0x1F");  // not decimal: kept, reads as 0
  EXPECT_EQ((*v)["odd"].asInt(), 0);
  EXPECT_TRUE((*v)["e"].isString());
  // Loaded separately because the spaced string above is overwritten by the second s. Spaces stay
  // as they are, and the character reference arrives as a carriage return.
  auto s = PropertyList::loadData("<plist><string>  two  spaces &#13;</string></plist>");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->asString(), "  two  spaces \r");
}

TEST(PropertyListTest, XmlDoesNotFetchExternalEntitiesNorExpandWithoutBound) {
  engine::ConsoleCapture capture;
  auto v = PropertyList::loadData(
      "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
      "<plist><string>[&x;]</string></plist>");
  // Rejecting the document is fine too; if it loads, the entity must have added nothing between
  // the brackets.
  if (v) {
    EXPECT_EQ(v->asString(), "[]");
  }
  std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a0 \"hahahahahahahahahaha\">";
  // Each level names the one before it ten times, so a11 stands for 10^11 copies of a0. The reader
  // must refuse instead of expanding it.
  for (int i = 1; i < 12; ++i) {
    laughs += "<!ENTITY a" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) laughs += "&a" + std::to_string(i - 1) + ";";
    laughs += "\">";
  }
  laughs += "]><plist><string>&a11;</string></plist>";
  EXPECT_FALSE(PropertyList::loadData(laughs));
}

TEST(PropertyListTest, DeepNestingIsRejectedNotOverflowed) {
  std::string xml = "<plist>";
  // Every array is closed again, so depth is the only thing wrong with this document.
  for (int i = 0; i < 5000; ++i) xml += "<array>";
  for (int i = 0; i < 5000; ++i) xml += "</array>";
  xml += "</plist>";
  engine::ConsoleCapture capture;
  EXPECT_FALSE(PropertyList::loadData(xml));
  EXPECT_TRUE(capture.contains("deep"));
}

// ---- binary

struct Trailer {
  int offsetSize = 1;
  // Width of the references inside arrays and dicts. bplist only writes this number down, so the
  // objects passed in must already be encoded to match.
  int refSize = 1;
  std::uint64_t numObjects = 0;  // 0: the number of objects given
  // Index of the root object.
  std::uint64_t top = 0;
  std::int64_t tableShift = 0;  // added to the real offset-table position
};

// Appends the low n bytes of v with the highest first, the byte order of the format: 0x0102 with n
// = 2 adds 01 02.
void putBe(std::string& out, std::uint64_t v, int n) {
  for (int i = n - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A binary property list made of the given encoded objects, one-byte offsets.
std::string bplist(const std::vector<std::string>& objects, Trailer t = {}) {
  std::string out = "bplist00";
  std::vector<std::uint64_t> offsets;
  for (const auto& o : objects) {
    // Offsets count from the start of the file, so the first object is at 8, just after the
    // header.
    offsets.push_back(out.size());
    out += o;
  }
  const std::uint64_t table = out.size();
  for (auto off : offsets) putBe(out, off, t.offsetSize);
  // The trailer is always 32 bytes: 6 filler bytes, the two widths, then three 8-byte numbers.
  out += std::string(6, '\0');
  out += static_cast<char>(t.offsetSize);
  out += static_cast<char>(t.refSize);
  putBe(out, t.numObjects ? t.numObjects : objects.size(), 8);
  putBe(out, t.top, 8);
  // Added as signed numbers so the table can also move back. With a single one-byte object the
  // table is at 9, and a shift of -6 claims position 3, inside the header.
  putBe(out, static_cast<std::uint64_t>(static_cast<std::int64_t>(table) + t.tableShift), 8);
  return out;
}

// Takes ints because a char list would refuse constants above 0x7F as narrowing.
std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s += static_cast<char>(b);
  return s;
}

// Object 0 is a dict of five: references 1 to 5 are its keys and 6 to 10 their values in the same
// order. The set, object 8, refers to object 11, which is true.
TEST(PropertyListBinaryTest, ReadsObjectKindsPythonNeverWrites) {
  // dict {"f": float32 0.1, "u": UID 7, "s": set [true], "w": UTF-16 with a lone surrogate, "n": null}
  auto data = bplist({bytes({0xD5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "\x51" "f", "\x51" "u", "\x51" "s", "\x51" "w", "\x51" "n",
                      bytes({0x22, 0x3D, 0xCC, 0xCC, 0xCD}), bytes({0x80, 0x07}), bytes({0xC1, 11}),
                      bytes({0x62, 0x00, 0x41, 0xD8, 0x00}), bytes({0x00}), bytes({0x09})});
  auto v = PropertyList::loadData(data);
  ASSERT_TRUE(v);
  // Printed with float precision; widened to double first, it would read 0.10000000149.
  EXPECT_EQ((*v)["f"].asString(), "0.1");
  EXPECT_EQ((*v)["u"].asString(), "7");
  EXPECT_EQ((*v)["s"], Value(ValueVector{Value("1")}));
  // The unpaired surrogate becomes U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ((*v)["w"].asString(), "A\xEF\xBF\xBD");
  EXPECT_TRUE((*v)["n"].isNull());
}

// An array of `references` references to one ASCII string of `length` bytes.
std::string sharedString(std::uint32_t length, std::uint16_t references) {
  // 0xAF is an array whose count follows as an integer, and 0x11 announces two bytes for it. The
  // string below does the same with 0x5F and a four-byte count.
  std::string array = bytes({0xAF, 0x11});
  putBe(array, references, 2);
  array += std::string(references, '\x01');
  std::string text = bytes({0x5F, 0x12});
  putBe(text, length, 4);
  text += std::string(length, 'x');
  // Offsets are four bytes wide because the string starts after the array: with 2000 references
  // that is at 2012, too far for one byte.
  return bplist({array, text}, Trailer{4, 1, 0, 0, 0});
}

TEST(PropertyListBinaryTest, SharedObjectsAreCopiedToEveryPlaceThatNamesThem) {
  // About 3 KB grow to 2 MB here, and that must be accepted; the sharedLongString case below must
  // not.
  auto v = PropertyList::loadData(sharedString(1000, 2000));
  ASSERT_TRUE(v);
  ASSERT_EQ(v->size(), 2000u);
  EXPECT_EQ(v->at(1999).asString(), std::string(1000, 'x'));
}

struct BadBinary {
  const char* name;
  // A std::string because the data contains zero bytes, at which a C string would end.
  std::string data;
};

class PropertyListBadBinaryTest : public ::testing::TestWithParam<BadBinary> {};

TEST_P(PropertyListBadBinaryTest, IsRejectedWithALogLine) {
  engine::ConsoleCapture capture;
  EXPECT_FALSE(PropertyList::loadData(GetParam().data));
  EXPECT_TRUE(capture.contains("malformed"));
}

std::vector<BadBinary> badBinaries() {
  std::vector<BadBinary> cases;
  cases.push_back({"tooShort", "bplist00"});
  // An array whose one member is itself. In the next case the array holds a dict whose value is
  // the array again.
  cases.push_back({"selfCycle", bplist({bytes({0xA1, 0})})});
  cases.push_back({"twoStepCycle", bplist({bytes({0xA1, 1}), bytes({0xD1, 2, 0}), "\x51k"})});
  cases.push_back({"refOutOfRange", bplist({bytes({0xA1, 9})})});
  cases.push_back({"topOutOfRange", bplist({bytes({0x09})}, Trailer{1, 1, 0, 5, 0})});
  cases.push_back({"tooManyObjects", bplist({bytes({0x09})}, Trailer{1, 1, 1ull << 60, 0, 0})});
  cases.push_back({"tableOutOfRange", bplist({bytes({0x09})}, Trailer{1, 1, 0, 0, 1000})});
  cases.push_back({"tableInHeader", bplist({bytes({0x09})}, Trailer{1, 1, 0, 0, -6})});
  cases.push_back({"badRefSize", bplist({bytes({0x09})}, Trailer{1, 0, 0, 0, 0})});
  // The count is 2^63 - 1, so adding it to a position overflows a signed 64-bit number. In the
  // UTF-16 and dict cases the count is 2^62, which reaches 2^63 once doubled for two bytes per
  // unit or two references per entry.
  cases.push_back({"hugeStringCount", bplist({bytes({0x5F, 0x13, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})})});
  cases.push_back({"hugeUtf16Count", bplist({bytes({0x6F, 0x13, 0x40, 0, 0, 0, 0, 0, 0, 0})})});
  cases.push_back({"hugeArrayCount", bplist({bytes({0xAF, 0x12, 0x7F, 0xFF, 0xFF, 0xFF})})});
  cases.push_back({"hugeDictCount", bplist({bytes({0xDF, 0x13, 0x40, 0, 0, 0, 0, 0, 0, 0})})});
  // The count after 0x5F has to be an integer, and 0x22 marks a float.
  cases.push_back({"badCountMarker", bplist({bytes({0x5F, 0x22, 1, 2, 3, 4})})});
  // 0x13 promises eight bytes and two follow.
  cases.push_back({"truncatedInt", bplist({bytes({0x13, 1, 2})})});
  cases.push_back({"unknownMarker", bplist({bytes({0x77})})});
  // The key reference points at an integer.
  cases.push_back({"nonStringKey", bplist({bytes({0xD1, 1, 1}), bytes({0x10, 1})})});
  // 64 levels of arrays each holding the next one twice: 2^64 leaves if expanded.
  std::vector<std::string> doubling;
  for (int i = 0; i < 64; ++i) doubling.push_back(bytes({0xA2, i + 1, i + 1}));
  doubling.push_back(bytes({0x09}));
  cases.push_back({"exponentialSharing", bplist(doubling)});
  std::vector<std::string> deep;
  // Each array holds only the next one. With 601 objects an index no longer fits in one byte,
  // hence the two-byte references and offsets.
  for (int i = 0; i < 600; ++i) deep.push_back(bytes({0xA1, (i + 1) >> 8, (i + 1) & 0xFF}));
  deep.push_back(bytes({0x09}));
  cases.push_back({"tooDeep", bplist(deep, Trailer{2, 2, 0, 0, 0})});
  cases.push_back({"sharedLongString", sharedString(64 << 10, 1000)});  // 64 MiB from 66 KiB
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, PropertyListBadBinaryTest, ::testing::ValuesIn(badBinaries()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyListBinaryTest, DamagedCopiesOfTheFixtureNeverCrash) {
  const std::string good = readFixture("sample.binary.plist");
  ASSERT_TRUE(PropertyList::loadData(good));
  engine::ConsoleCapture quiet;
  // The trailer is found from the end of the data, so each shortened copy, the empty one included,
  // must be refused.
  for (std::size_t n = 0; n < good.size(); ++n) {
    auto prefix = PropertyList::loadData(std::string_view(good).substr(0, n));
    EXPECT_FALSE(prefix) << "prefix " << n;
  }
  // The header stays intact so that the damage reaches the binary reader. Some copies may still be
  // valid lists, so the result is not checked.
  for (std::size_t i = 8; i < good.size(); ++i) {
    for (int b : {0x00, 0xFF, 0x0F}) {
      std::string bad = good;
      bad[i] = static_cast<char>(b);
      (void)PropertyList::loadData(bad);  // anything but a crash or a hang
    }
  }
}

TEST(PropertyListWriteTest, XmlRoundTripsEveryStringAndTypedScalar) {
  ValueMap m;
  m["bool"] = Value(true);
  m["off"] = Value(false);
  m["int"] = Value(-123456789012LL);
  // Needs all 17 significant digits to come back as the same double.
  m["real"] = Value(0.30000000000000004);
  m["float"] = Value(0.1f);
  m["markup"] = Value("<a href=\"x\">&amp;</a>");
  // XML parsers turn a raw carriage return into a line feed, so the writer has to protect it for
  // the text to come back equal.
  m["cr"] = Value("line\r\nnext\r");
  // XML 1.0 does not allow these control characters, yet the string must survive. The length 9
  // keeps the zero byte from ending it.
  m["control"] = Value(std::string("nul\0bell\a", 9));
  // A broken two-byte sequence and an encoded surrogate: neither is valid UTF-8, and both must
  // come back byte for byte.
  m["invalidUtf8"] = Value("\xC3\x28 and \xED\xA0\x80");
  m["unicode"] = Value("\u65e5\U0001F3B0");
  m["nested"] = Value(ValueVector{Value(ValueMap{}), Value(ValueVector{}), Value("x")});
  m["null"] = Value();
  m["key <&>"] = Value("k");
  auto back = PropertyList::loadData(PropertyList::toXml(Value(m)));
  ASSERT_TRUE(back);
  for (const auto& [key, value] : m) {
    // Typed scalars come back as strings, so the texts are compared and not the values. The nested
    // value has string leaves already and is compared whole below.
    if (value.isScalar() || value.isNull()) {
      EXPECT_EQ((*back)[key].asString(), value.asString()) << key;
    }
  }
  EXPECT_EQ((*back)["nested"], Value(ValueVector{Value(ValueMap{}), Value(ValueVector{}), Value("x")}));
  EXPECT_EQ((*back)["real"].asDouble(), 0.30000000000000004);
  EXPECT_EQ((*back)["float"].asFloat(), 0.1f);
}

}  // namespace
