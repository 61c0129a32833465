/*
 * Pins down how request fields are read from JSON: which types and ranges are accepted, how
 * amounts are rounded, and which text is refused by the field readers or by the parser before
 * them. Most tests parse a small object and pass each read through errorOf, which flattens a
 * RequestError to "result:field", so one string comparison checks both the code and the field it
 * blames.
 */
#include "server/api/JsonCodec.h"
#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"

#include <gtest/gtest.h>

namespace lumora::server {
namespace {

// For text the codec accepts; the refusals are tested on JsonCodec::parse itself.
Json::Value parse(const std::string& text) { return JsonCodec::parse(text).value(); }

// Gives "none" when the read succeeds, so a wrongly accepted value shows up in the failure
// message. Other exception types are not caught here.
std::string errorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const RequestError& e) {
        return e.result() + ":" + e.field();
    }
    return "none";
}

// What counts is the value, not the spelling: 12.0 passes as 12 while 1.5 does not. 1e300 is whole
// but too large, and "u" is 2^64 - 1, beyond a signed 64-bit integer.
TEST(JsonFieldsTest, IntegralFieldsTakeWholeNumbersOnly) {
    Json::Value v = parse(R"({"i":12,"r":12.0,"f":1.5,"s":"12","b":true,"big":1e300,"neg":-7,"u":18446744073709551615})");
    EXPECT_EQ(JsonFields::int64(v, "i"), 12);
    EXPECT_EQ(JsonFields::int64(v, "r"), 12);
    EXPECT_EQ(JsonFields::int64(v, "neg"), -7);
    for (const char* key : {"f", "s", "b", "big", "u"})
        EXPECT_EQ(errorOf([&] { JsonFields::int64(v, key); }), std::string("REQUEST__BAD_FIELD:") + key);
    EXPECT_EQ(errorOf([&] { JsonFields::int64(v, "missing"); }), "REQUEST__MISSING_FIELD:missing");
    // 4294967296 is 2^32: it fits int64 but not int32, and is refused instead of being cut to 0.
    EXPECT_EQ(errorOf([&] { JsonFields::int32(parse(R"({"x":4294967296})"), "x"); }), "REQUEST__BAD_FIELD:x");
}

TEST(JsonFieldsTest, HundredthsRoundTheClientsSinglePrecisionProducts) {
    // 0.29 coins x 100 in single precision is 28.999998
    Json::Value v = parse(R"({"a":28.999998092651367,"b":-3000.0,"c":150,"d":"1","e":null})");
    // Rounded to the nearest: truncation would give 28 and lose a hundredth.
    EXPECT_EQ(JsonFields::hundredths(v, "a"), 29);
    EXPECT_EQ(JsonFields::hundredths(v, "b"), -3000);
    EXPECT_EQ(JsonFields::hundredths(v, "c"), 150);
    EXPECT_EQ(errorOf([&] { JsonFields::hundredths(v, "d"); }), "REQUEST__BAD_FIELD:d");
    // An explicit null counts as missing, not as a value of the wrong type.
    EXPECT_EQ(errorOf([&] { JsonFields::hundredths(v, "e"); }), "REQUEST__MISSING_FIELD:e");
    // beyond 2^53 sums of amounts could overflow (the most negative integer cannot even be negated)
    Json::Value huge = parse(R"({"min":-9223372036854775808,"max":9223372036854775807,"edge":9007199254740992})");
    for (const char* key : {"min", "max"}) {
        EXPECT_EQ(errorOf([&] { JsonFields::hundredths(huge, key); }), std::string("REQUEST__BAD_FIELD:") + key);
        EXPECT_EQ(errorOf([&] { JsonFields::integralHundredths(huge, key); }), std::string("REQUEST__BAD_FIELD:") + key);
    }
    // The limit itself, 2^53, is still accepted.
    EXPECT_EQ(JsonFields::hundredths(huge, "edge"), JsonFields::kMaxAmount);
    // The integral reader does not round: 28.999998 is an error here, though hundredths reads it
    // as 29.
    EXPECT_EQ(errorOf([&] { JsonFields::integralHundredths(v, "a"); }), "REQUEST__BAD_FIELD:a");
}

TEST(JsonFieldsTest, StringsAreTypedAndBounded) {
    Json::Value v = parse(R"({"s":"abc","n":5,"empty":"","nul":"a\u0000b"})");
    EXPECT_EQ(JsonFields::string(v, "s"), "abc");
    EXPECT_EQ(JsonFields::optionalString(v, "missing", "x"), "x");
    EXPECT_EQ(errorOf([&] { JsonFields::string(v, "n"); }), "REQUEST__BAD_FIELD:n");
    // Text of three characters against a limit of 2 is refused, not shortened.
    EXPECT_EQ(errorOf([&] { JsonFields::string(v, "s", 2); }), "REQUEST__BAD_FIELD:s");
    EXPECT_EQ(errorOf([&] { JsonFields::nonEmptyString(v, "empty"); }), "REQUEST__BAD_FIELD:empty");
    EXPECT_EQ(errorOf([&] { JsonFields::string(v, "nul"); }), "REQUEST__BAD_FIELD:nul");
    // A root that is not an object is reported as a bad field, so callers have one error type to
    // handle.
    EXPECT_EQ(errorOf([&] { JsonFields::string(parse("[1]"), "s"); }), "REQUEST__BAD_FIELD:s");
}

TEST(JsonFieldsTest, TextMustBeUtf8) {
    // escapes the parser turns into UTF-8, including a pair of surrogates
    EXPECT_NO_THROW(JsonFields::string(parse(R"({"s":"Zo\u00eb \ud83c\udfb0"})"), "s"));
    // In "a\x80" "b" the literal is split because b is a hex digit and would be taken into the
    // escape. The overlong case spells "/" in two bytes, the surrogate is U+D800, and the last
    // case is U+110000, one past the end of Unicode.
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    } cases[] = {
        {"two and four bytes", "caf\xc3\xa9 \xf0\x9f\x8e\xb0", true},
        {"lone continuation byte", "a\x80" "b", false},
        {"cut sequence", "\xe2\x82", false},
        {"overlong slash", "\xc0\xaf", false},
        {"surrogate encoded", "\xed\xa0\x80", false},
        {"past U+10FFFF", "\xf4\x90\x80\x80", false},
    };
    for (const Case& c : cases) {
        // The bytes are set directly, without the parser, so it is the field reader's own check
        // that is tested.
        Json::Value v(Json::objectValue);
        v["s"] = c.bytes;
        if (c.valid)
            EXPECT_NO_THROW(JsonFields::string(v, "s")) << c.name;
        else
            EXPECT_EQ(errorOf([&] { JsonFields::string(v, "s"); }), "REQUEST__BAD_FIELD:s") << c.name;
    }
}

TEST(JsonCodecTest, ParsingIsStrictAndBounded) {
    EXPECT_FALSE(JsonCodec::parse("{} {}"));
    EXPECT_FALSE(JsonCodec::parse(""));
    // Depth 100 is refused and depth 30 accepted, so the limit lies between them.
    EXPECT_FALSE(JsonCodec::parse(std::string(100, '[') + std::string(100, ']'))) << "deeper than the nesting limit";
    EXPECT_TRUE(JsonCodec::parse(std::string(30, '[') + std::string(30, ']')));
    EXPECT_EQ(JsonCodec::write(parse(R"({"a":[1,"é"]})")), R"({"a":[1,"é"]})");
}

} // namespace
} // namespace lumora::server
