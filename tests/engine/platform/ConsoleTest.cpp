/*
 * Checks console output through ConsoleCapture, which collects log lines and message boxes while
 * it is alive. Captures nest: the newest gets the output, and its destruction hands the hooks back
 * to the one before.
 */
#include <gtest/gtest.h>

#include "engine/platform/Console.h"
#include "engine/platform/ConsoleCapture.h"

TEST(ConsoleTest, FormatsLinesOfAnyLengthAndCapturesBoxes) {
  engine::ConsoleCapture capture;
  engine::Console::log("%s function:%s line:%d", "Game.cpp", "spin", 42);
  // With the brackets this makes a line of 3002 characters, which a formatter with a short fixed
  // buffer would cut.
  const std::string longText(3000, 'x');
  engine::Console::log("[%s]", longText.c_str());
  engine::Console::messageBox("a.cpp function:f line:1", "Assert error");
  auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Game.cpp function:spin line:42");
  EXPECT_EQ(lines[1], "[" + longText + "]");
  ASSERT_EQ(capture.boxes().size(), 1u);
  EXPECT_EQ(capture.boxes()[0].title, "Assert error");
  EXPECT_EQ(capture.boxes()[0].text, "a.cpp function:f line:1");
}

TEST(ConsoleTest, NestedCapturesRestoreTheOuterHookAndHooksMayLog) {
  engine::ConsoleCapture outer;
  {
    engine::ConsoleCapture inner;
    engine::Console::log("inner");
    EXPECT_FALSE(outer.contains("inner"));
  }
  engine::Console::log("outer");
  EXPECT_TRUE(outer.contains("outer"));

  // a box hook that logs must not deadlock
  auto previous = engine::Console::setMessageBoxHook(
      [](const std::string& text, const std::string& title) { engine::Console::log("%s: %s", title.c_str(), text.c_str()); });
  engine::Console::messageBox("t", "Assert error");
  // The lambda stays installed until it is replaced, so the hook found before is put back while
  // `outer` is still alive.
  engine::Console::setMessageBoxHook(previous);
  EXPECT_TRUE(outer.contains("Assert error: t"));
}
