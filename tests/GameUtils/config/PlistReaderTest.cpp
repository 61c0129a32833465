/*
 * Reads one plist of prepared leaves and containers, plus an absent and a broken file, to fix how
 * PlistReader converts values. Leaves are converted on access, so one stored value can be read as
 * integer, float, bool or text. Lookups that find nothing, or the wrong kind of object, give zero,
 * an empty string, null or the caller's default.
 */
#include <gtest/gtest.h>

#include <string>

#include "libs/GameUtils/include/PlistReader.h"

using GameUtils::PlistReader;

namespace {

const std::string kData = LUMORA_TEST_DATA_DIR;

// Loaded on first use and shared; it is const, so no test can affect another through it.
const PlistReader& reader() {
  static const PlistReader r(kData + "/reader.plist");
  return r;
}

struct ScalarCase {
  const char* key;
  int integer;
  float real;
  bool boolean;
  const char* text;
};

class PlistReaderScalars : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(PlistReaderScalars, ConvertLeavesOnAccess) {
  const ScalarCase& c = GetParam();
  EXPECT_EQ(reader().getInteger(c.key), c.integer);
  EXPECT_FLOAT_EQ(reader().getFloat(c.key), c.real);
  EXPECT_EQ(reader().getBool(c.key), c.boolean);
  EXPECT_EQ(reader().getString(c.key), c.text);
}

// Numbers are taken from the start of the text, so 12abc reads as 12 and abc as 0. As a bool, text
// is true unless it is empty, 0 or false, which makes abc true although its number is 0. The keys
// double as test names and must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Leaves, PlistReaderScalars,
    ::testing::Values(ScalarCase{"int", 42, 42.0f, true, "42"}, ScalarCase{"leading", 12, 12.0f, true, "12abc"},
                      ScalarCase{"real", 2, 2.75f, true, "2.75"}, ScalarCase{"negative", -7, -7.0f, true, "-7"},
                      ScalarCase{"zero", 0, 0.0f, false, "0"}, ScalarCase{"noNumber", 0, 0.0f, true, "abc"},
                      ScalarCase{"yes", 1, 1.0f, true, "1"}, ScalarCase{"no", 0, 0.0f, false, "0"},
                      ScalarCase{"falseText", 0, 0.0f, false, "false"}, ScalarCase{"zeroText", 0, 0.0f, false, "0"},
                      ScalarCase{"empty", 0, 0.0f, false, ""},
                      // containers and missing keys read as missing scalars
                      ScalarCase{"list", 0, 0.0f, false, ""}, ScalarCase{"pos", 0, 0.0f, false, ""},
                      ScalarCase{"missing", 0, 0.0f, false, ""}),
    [](const auto& info) { return std::string(info.param.key); });

TEST(PlistReader, DefaultsReplaceZeroAndMissing) {
  const PlistReader& r = reader();
  // For numbers, a stored 0 counts as missing: the caller gets 5, not 0. The bool lookups differ,
  // as a stored false is kept.
  EXPECT_EQ(r.getInteger("zero", 5), 5);
  EXPECT_EQ(r.getInteger("missing", 5), 5);
  EXPECT_EQ(r.getInteger("int", 5), 42);
  EXPECT_FLOAT_EQ(r.getFloat("zero", 1.5f), 1.5f);
  EXPECT_FLOAT_EQ(r.getFloat("real", 1.5f), 2.75f);
  EXPECT_EQ(r.getInteger("pos", "zero", 9), 9);
  EXPECT_EQ(r.getInteger("pos", "x", 9), 3);
  EXPECT_FLOAT_EQ(r.getFloat("pos", "nothing", 0.5f), 0.5f);
}

TEST(PlistReader, SubDictionaryLookups) {
  const PlistReader& r = reader();
  EXPECT_EQ(r.getString("pos", "name"), "p");
  EXPECT_EQ(r.getString("pos", "missing"), "");
  EXPECT_EQ(r.getString("text", "name"), "");  // the first key is no dictionary
  // The stored value is 4.9; reading it as an integer cuts the fraction instead of rounding.
  EXPECT_EQ(r.getInteger("pos", "y"), 4);
  EXPECT_FLOAT_EQ(r.getFloat("pos", "y"), 4.9f);
  EXPECT_EQ(r.getInteger("missing", "x"), 0);
  EXPECT_TRUE(r.getBool("pos", "flag", false));
  EXPECT_FALSE(r.getBool("pos", "off", true));       // stored false beats the default
  EXPECT_TRUE(r.getBool("pos", "missing", true));    // missing key: default
  EXPECT_TRUE(r.getBool("missing", "flag", true));   // missing dictionary: default
  ASSERT_NE(r.getDictionary("pos", "inner"), nullptr);
  EXPECT_EQ(r.getDictionary("pos", "items"), nullptr);
  ASSERT_NE(r.getArray("pos", "items"), nullptr);
  EXPECT_EQ(r.getArray("pos", "inner"), nullptr);
}

TEST(PlistReader, ObjectsOfTheWrongKindAreMissing) {
  const PlistReader& r = reader();
  ASSERT_NE(r.getArray("list"), nullptr);
  EXPECT_EQ(r.getArray("list")->size(), 2u);
  EXPECT_EQ(r.getArray("text"), nullptr);
  EXPECT_EQ(r.getArray("pos"), nullptr);
  EXPECT_EQ(r.getDictionary("list"), nullptr);
  EXPECT_NE(r.getDictionary("pos"), nullptr);
  EXPECT_NE(r.getObject("text"), nullptr);
  EXPECT_EQ(r.getObject("missing"), nullptr);
}

TEST(PlistReader, PointSizeColourAndMap) {
  const PlistReader& r = reader();
  // Coordinates are read as integers: y is stored as 4.9 but arrives as 4. The same holds for
  // getSize.
  EXPECT_EQ(r.getPoint("pos", "x", "y"), engine::Vec2(3, 4));
  EXPECT_EQ(r.getPoint("missing", "x", "y"), engine::Vec2(0, 0));
  EXPECT_EQ(r.getSize("pos", "x", "y"), engine::Size(3, 4));
  EXPECT_EQ(r.getSize("text", "x", "y"), engine::Size(0, 0));
  const engine::Color3B c = r.getColor("color", "r", "g", "b");
  EXPECT_EQ(c.r, 44);  // 300 mod 256
  EXPECT_EQ(c.g, 255);
  EXPECT_EQ(c.b, 128);
  const engine::Color3B black = r.getColor("missing", "r", "g", "b");
  // The components are unsigned, so a sum of 0 means that each of them is 0.
  EXPECT_EQ(black.r + black.g + black.b, 0);
  const auto map = r.getDictionaryMap("color");
  EXPECT_EQ(map.size(), 3u);
  // The map holds the text as stored, so 300 is not reduced as it is in getColor.
  EXPECT_EQ(map.at("r"), "300");
  EXPECT_TRUE(r.getDictionaryMap("list").empty());
}

TEST(PlistReader, MissingOrBrokenFileAnswersMissingValues) {
  for (const std::string& path : {kData + "/absent.plist", kData + "/broken.plist"}) {
    PlistReader r(path);
    EXPECT_FALSE(r.isLoaded()) << path;
    EXPECT_TRUE(r.getAllKeys().empty());
    EXPECT_EQ(r.getInteger("a"), 0);
    EXPECT_EQ(r.getInteger("a", 3), 3);
    EXPECT_EQ(r.getString("a"), "");
    EXPECT_EQ(r.getArray("a"), nullptr);
    EXPECT_EQ(r.getColor("a", "r", "g", "b").r, 0);
  }
  // Thirteen of the scalar cases name existing keys; text and color make fifteen. A key added to
  // reader.plist changes this number.
  EXPECT_EQ(reader().getAllKeys().size(), 15u);
}

}  // namespace
