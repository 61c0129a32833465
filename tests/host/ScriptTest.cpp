// The script language: what parses into which steps, and the message a bad line gives.

#include <gtest/gtest.h>

#include <string>

#include "host/script/Script.h"

namespace {

// Parses one script twice, first with a fault in its last line and then with that line corrected,
// so the refusal can only come from the unquoted blank in the file name.
TEST(ScriptTest, StepsParseWithTheirArguments) {
  std::string error;
  const std::optional<Script> script = Script::parse(
      "# comment\n"
      "\n"
      "tap name:footer/name:btnSpin   # trailing comment\n"
      "drag at:10,20 tag:7 0.5\n"
      "wait-for popup bigWin within 12\n"
      "expect profile roomLevel@2 >= 1\n"
      "type name:box \"hello \\\"world\\\"\"\n"
      "screenshot shots/a b.png\n",
      "s", &error);
  // One bad line fails the whole parse: the six good steps before it are not handed back.
  ASSERT_FALSE(script) << "a screenshot name with a blank needs quotes";
  EXPECT_EQ(error, "s:8: usage: screenshot FILE.png");

  // Eight lines give six steps, because the comment line and the empty line produce none.
  const std::optional<Script> ok = Script::parse(
      "# comment\n"
      "\n"
      "tap name:footer/name:btnSpin   # trailing comment\n"
      "drag at:10,20 tag:7 0.5\n"
      "wait-for popup bigWin within 12\n"
      "expect profile roomLevel@2 >= 1\n"
      "type name:box \"hello \\\"world\\\"\"\n"
      "screenshot \"shots/a b.png\"\n",
      "s", &error);
  ASSERT_TRUE(ok) << error;
  const auto& steps = ok->getSteps();
  // Stops the test here on a wrong count, since the checks below index up to steps[5].
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Tap);
  EXPECT_EQ(steps[0].line, 3);
  ASSERT_EQ(steps[0].target.path.size(), 2u);
  EXPECT_EQ(steps[0].target.path[1].name, "btnSpin");
  EXPECT_EQ(steps[0].target.describe(), "name:footer/name:btnSpin");
  EXPECT_EQ(steps[1].kind, ScriptStep::Kind::Drag);
  EXPECT_EQ(steps[1].target.kind, ScriptTarget::Kind::At);
  EXPECT_FLOAT_EQ(steps[1].target.at.y, 20.0f);
  EXPECT_TRUE(steps[1].to.path[0].byTag);
  // The field seconds depends on the step: 0.5 is the drag's last argument, while the wait-for
  // below stores its "within 12" there.
  EXPECT_FLOAT_EQ(steps[1].seconds, 0.5f);
  EXPECT_EQ(steps[2].condition.kind, ScriptCondition::Kind::Popup);
  EXPECT_FLOAT_EQ(steps[2].seconds, 12.0f);
  // The suffix @2 stays part of the name instead of being split off.
  EXPECT_EQ(steps[3].condition.name, "roomLevel@2");
  // The C++ literal puts \" into the script, and the parser turns that into a plain quote inside
  // the text.
  EXPECT_EQ(steps[4].text, "hello \"world\"");
  EXPECT_TRUE(steps[4].hasTarget);
  EXPECT_EQ(steps[5].text, "shots/a b.png");
}

struct BadLine {
  const char* line;
  const char* message;  // part of the message
};

class ScriptBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptBadLineTest, FailsWithItsLineAndReason) {
  std::string error;
  EXPECT_FALSE(Script::parse(std::string("back\n") + GetParam().line + "\n", "file.script", &error));
  // With start position 0, rfind matches only at the very beginning, so this checks the prefix of
  // file name and line number.
  EXPECT_EQ(error.rfind("file.script:2: ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Each case is a line paired with a fragment of its message. The three wait cases cover a word, a
// negative number and one that is too large. The suffix @2 is refused on coins, though roomLevel@2
// parses above.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptBadLineTest,
    ::testing::Values(BadLine{"press name:btnSpin", "unknown step \"press\""},
                      BadLine{"tap btnSpin", "is not a target"},
                      BadLine{"tap at:10", "is not a target"},
                      BadLine{"tap name:a/", "is not a target"},
                      BadLine{"tap name:a name:b", "usage: tap TARGET"},
                      BadLine{"wait soon", "not a number of seconds"},
                      BadLine{"wait -1", "not a number of seconds"},
                      BadLine{"wait 100000", "not a number of seconds"},
                      BadLine{"expect profile gold == 3", "has no value \"gold\""},
                      BadLine{"expect profile coins@2 == 3", "has no value \"coins@2\""},
                      BadLine{"expect room lines = 3", "not a comparison"},
                      BadLine{"expect popup", "usage: popup NAME|any"},
                      BadLine{"expect", "what to check is missing"},
                      BadLine{"expect shiny name:x", "cannot be checked"},
                      BadLine{"type \"open", "not closed"},
                      BadLine{"key escape", "usage: key return|backspace"},
                      BadLine{"seed -4", "usage: seed N"}));

TEST(ScriptTest, MissingFileIsReported) {
  std::string error;
  // A file that can't be read has no line to blame, so the message carries the path without a line
  // number.
  EXPECT_FALSE(Script::load("/nonexistent/lumora.script", &error));
  EXPECT_EQ(error, "cannot read the script /nonexistent/lumora.script");
}

}  // namespace
