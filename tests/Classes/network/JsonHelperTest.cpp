// Reading and writing bodies: the styled layout every request is sent in, documents that do
// not parse, and the checked readers that turn members of the wrong type into "nothing".
#include <gtest/gtest.h>

#include <limits>

#include "Classes/network/JsonHelper.h"

namespace {

TEST(JsonHelper, WritesTheStyledLayout) {
  Json::Value v(Json::objectValue);
  v["requestCode"] = "GIFT__GET";
  v["data"]["userId"] = 7;
  v["data"]["gain"] = -50.0;
  v["data"]["ids"].append(1);
  v["data"]["ids"].append(2);
  EXPECT_EQ(JsonHelper::writeJson(v),
            "{\n"
            "   \"data\" : {\n"
            "      \"gain\" : -50.0,\n"
            "      \"ids\" : [ 1, 2 ],\n"
            "      \"userId\" : 7\n"
            "   },\n"
            "   \"requestCode\" : \"GIFT__GET\"\n"
            "}\n");
}

TEST(JsonHelper, ParsesDocumentsOrGivesNull) {
  EXPECT_EQ(JsonHelper::parseJson("// answer\n{\"result\":\"OK\" /* fine */}")["result"].asString(), "OK");
  for (const char* bad : {"", "<html>", "{\"result\":\"OK\"} trailing", "{\"a\":", "\xff\xfe"}) {
    EXPECT_TRUE(JsonHelper::parseJson(bad).isNull()) << bad;
  }
  EXPECT_TRUE(JsonHelper::parseJson("[1]").isArray());  // any document; handlers check its kind
}

TEST(JsonHelper, CheckedReadersNeverThrow) {
  const Json::Value doc = JsonHelper::parseJson(R"({"i":5,"r":2.0,"f":2.5,"big":9223372036854775807,
      "huge":18446744073709551615,"s":"7","b":true,"n":null,"o":{"k":1},"a":[1]})");
  EXPECT_EQ(JsonHelper::getInt(doc, "i"), 5);
  EXPECT_EQ(JsonHelper::getInt(doc, "r"), 2);          // a real without a fraction counts
  EXPECT_EQ(JsonHelper::getInt(doc, "f", -1), -1);     // with one it does not
  EXPECT_EQ(JsonHelper::getInt(doc, "big", -1), -1);   // outside int
  EXPECT_EQ(JsonHelper::getInt64(doc, "big"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(JsonHelper::getInt64(doc, "huge", -1), -1);
  EXPECT_EQ(JsonHelper::getInt(doc, "s", -1), -1);
  EXPECT_EQ(JsonHelper::getInt(doc, "b", -1), -1);
  EXPECT_EQ(JsonHelper::getString(doc, "i", "x"), "x");
  EXPECT_EQ(JsonHelper::getString(doc, "s"), "7");
  EXPECT_TRUE(JsonHelper::getBool(doc, "b"));
  EXPECT_TRUE(JsonHelper::getBool(doc, "i"));
  EXPECT_FALSE(JsonHelper::getBool(doc, "s"));
  EXPECT_DOUBLE_EQ(JsonHelper::getDouble(doc, "f"), 2.5);
  EXPECT_EQ(JsonHelper::object(doc, "a"), nullptr);
  EXPECT_EQ(JsonHelper::array(doc, "o"), nullptr);
  EXPECT_NE(JsonHelper::object(doc, "o"), nullptr);
  EXPECT_TRUE(JsonHelper::member(doc["a"], "k").isNull());  // members of a non-object
  EXPECT_TRUE(JsonHelper::member(Json::Value("text"), "k").isNull());
  EXPECT_EQ(JsonHelper::textOf(doc["i"]), "5");
  EXPECT_EQ(JsonHelper::textOf(doc["b"]), "true");
  EXPECT_EQ(JsonHelper::textOf(doc["huge"]), "18446744073709551615");
  EXPECT_EQ(JsonHelper::textOf(doc["n"]), "");
  EXPECT_EQ(JsonHelper::textOf(doc["o"]), "");
}

}  // namespace
