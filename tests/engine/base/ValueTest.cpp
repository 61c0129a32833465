/*
 * Checks how engine::Value turns strings, booleans, reals and null into numbers and truth values,
 * then how containers answer for missing entries, and finally how RefPtr counts owners. The scalar
 * checks are driven by a table whose rows run through one test body; the rest are separate tests.
 * The reference tests rely on a static count of living objects, so a leak shows up as a non-zero
 * total.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

using engine::Value;

namespace {

struct ScalarCase {
  Value value;
  int asInt;
  double asDouble;
  bool asBool;
};

class ValueScalarTest : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(ValueScalarTest, ConvertsLikeTheConfigurationReader) {
  const auto& c = GetParam();
  EXPECT_EQ(c.value.asInt(), c.asInt);
  EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
  EXPECT_EQ(c.value.asBool(), c.asBool);
}

// Strings are read up to the first character that does not fit a number: "12abc" gives 12 and
// "0x10" stops at the x, giving 0. Truth is not the same as a non-zero number: "abc" and "0x10"
// convert to 0 yet are true, while "", "0" and "false" are false.
INSTANTIATE_TEST_SUITE_P(Leaves, ValueScalarTest,
                         ::testing::Values(ScalarCase{Value("12abc"), 12, 12.0, true},
                                           ScalarCase{Value("abc"), 0, 0.0, true},
                                           ScalarCase{Value(""), 0, 0.0, false},
                                           ScalarCase{Value("0"), 0, 0.0, false},
                                           ScalarCase{Value("false"), 0, 0.0, false},
                                           ScalarCase{Value("-3.75x"), -3, -3.75, true},
                                           ScalarCase{Value("0x10"), 0, 0.0, true},
                                           ScalarCase{Value(true), 1, 1.0, true},
                                           ScalarCase{Value(2.5), 2, 2.5, true},
                                           ScalarCase{Value(1e300), INT32_MAX, 1e300, true},
                                           ScalarCase{Value(-1e300), INT32_MIN, -1e300, true},
                                           ScalarCase{Value("99999999999999999999"), INT32_MAX, 1e20, true},
                                           ScalarCase{Value(), 0, 0.0, false}));

TEST(ValueTest, RealsOutsideTheIntegerRangeSaturate) {
  EXPECT_EQ(Value(1e19).asInt64(), INT64_MAX);
  EXPECT_EQ(Value(-1e19).asInt64(), INT64_MIN);
  EXPECT_EQ(Value(-9223372036854775808.0).asInt64(), INT64_MIN);
  // The literal is 2^53 + 1, which a double cannot hold, so it is already 9007199254740992 before
  // Value sees it.
  EXPECT_EQ(Value(9007199254740993.0).asInt64(), 9007199254740992);
  // Infinity and NaN give 0, unlike finite reals beyond the range, which saturate.
  EXPECT_EQ(Value(std::numeric_limits<double>::infinity()).asInt64(), 0);
  EXPECT_EQ(Value(std::nan("")).asInt64(), 0);
}

TEST(ValueTest, MissingMembersAreNullAndContainersAreEmpty) {
  Value dict(engine::ValueMap{{"a", Value(engine::ValueVector{Value("1"), Value("2")})}});
  EXPECT_EQ(dict["a"].size(), 2u);
  EXPECT_EQ(dict["a"].at(1).asInt(), 2);
  EXPECT_TRUE(dict["missing"].isNull());
  EXPECT_TRUE(dict["a"].at(9).isNull());
  EXPECT_TRUE(Value("x").asDictionary().empty());
  Value copy = dict;
  // Writing through the copy must leave the source dictionary unchanged.
  copy.dictionary()["b"] = Value("z");
  EXPECT_FALSE(dict.has("b"));
  EXPECT_EQ(copy["b"].asString(), "z");
}

struct Counted : engine::Ref {
  static int alive;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
  bool init(bool ok) { return ok; }
};
int Counted::alive = 0;

TEST(RefPtrTest, CreateGivesNullWhenInitFailsAndReleasesOnce) {
  {
    auto good = engine::makeInitialised<Counted>(true);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->referenceCount(), 1u);
    engine::RefPtr<Counted> second = good;
    EXPECT_EQ(good->referenceCount(), 2u);
    // The failed object was constructed too, so it must be destroyed for the final count to reach
    // 0.
    EXPECT_FALSE(engine::makeInitialised<Counted>(false));
  }
  EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
