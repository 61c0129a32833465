/*
 * Runs SafeFormat against printf-style formats it must accept, with the exact text each gives,
 * against formats it must refuse with a reason, and against its limit on output size. Arguments go
 * in through SafeFormat::pack, and the result comes back as an optional that is empty on refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "libs/GameUtils/include/SafeFormat.h"

using GameUtils::SafeFormat;

namespace {

struct Good {
  const char* format;
  std::vector<SafeFormat::Arg> args;
  const char* expected;
};

class SafeFormatGood : public ::testing::TestWithParam<Good> {};

TEST_P(SafeFormatGood, PrintsLikePrintf) {
  const Good& c = GetParam();
  std::string why;
  std::optional<std::string> out = SafeFormat::format(c.format, c.args, 4096, &why);
  ASSERT_TRUE(out) << c.format << ": " << why;
  EXPECT_EQ(*out, c.expected);
}

// Conversions need not match the argument exactly: the integer 2 prints as 2.00 under %.2f. A null
// C string prints as nothing, so the brackets stay empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeFormatGood,
    ::testing::Values(Good{"%05.1f|%-4d|%+d|%x|%o|%c", SafeFormat::pack(3.14159, 7, 5, 255, 8, 'A'),
                           "003.1|7   |+5|ff|10|A"},
                      Good{"%lld %lu %hd %zu", SafeFormat::pack(-9000000000LL, 4000000000UL, 12, std::size_t{3}),
                           "-9000000000 4000000000 12 3"},
                      Good{"%.3s|%6s|%-6s|", SafeFormat::pack("abcdef", "ab", "ab"), "abc|    ab|ab    |"},
                      Good{"%.2f from an integer", SafeFormat::pack(2), "2.00 from an integer"},
                      Good{"null [%s]", SafeFormat::pack(static_cast<const char*>(nullptr)), "null []"},
                      Good{"%%d stays text", {}, "%d stays text"},
                      Good{"%Lf %e", SafeFormat::pack(1.5, 1000.0), "1.500000 1.000000e+03"}));

TEST(SafeFormat, RefusedFormatsSayWhy) {
  // Besides unsupported conversions and oversized widths, this covers too few arguments (two %d,
  // one value) and mismatched types. Text is refused by %f even though an integer is accepted
  // there.
  const std::pair<const char*, std::vector<SafeFormat::Arg>> cases[] = {
      {"%n", SafeFormat::pack(1)},          {"%hhn", SafeFormat::pack(1)},  {"%p", SafeFormat::pack(1)},
      {"%*d", SafeFormat::pack(1, 2)},      {"%.*f", SafeFormat::pack(1, 2.0)}, {"%1$d", SafeFormat::pack(1)},
      {"%5000d", SafeFormat::pack(1)},      {"%.5000f", SafeFormat::pack(1.0)}, {"%d %d", SafeFormat::pack(1)},
      {"%s", SafeFormat::pack(1)},          {"%d", SafeFormat::pack("1")},  {"%f", SafeFormat::pack("1")},
      {"%m", {}},                           {"%", {}},                      {"%'d", SafeFormat::pack(1000)},
  };
  for (const auto& [format, args] : cases) {
    std::string why;
    EXPECT_FALSE(SafeFormat::format(format, args, 4096, &why)) << format;
    EXPECT_FALSE(why.empty()) << format;
  }
}

TEST(SafeFormat, LimitCutsOnACharacterBoundaryAndStillChecksTheRest) {
  // "é" is two bytes: a cut inside it would leave half a character.
  std::optional<std::string> out = SafeFormat::format("%s", SafeFormat::pack("aaé"), 3);
  // The text is four bytes, so a limit of 3 falls inside the last character and the result drops
  // back to two bytes.
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, "aa");
  // The first conversion alone fills the limit, so the other two are checked but add nothing.
  out = SafeFormat::format("%4096s%4096s%s", SafeFormat::pack("a", "b", "c"), 4096);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->size(), 4096u);
  // A bad conversion past the limit is still refused.
  EXPECT_FALSE(SafeFormat::format("%4096s%4096s%n", SafeFormat::pack("a", "b", 1), 4096));
}

}  // namespace
