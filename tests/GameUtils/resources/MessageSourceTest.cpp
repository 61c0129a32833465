/*
 * Checks how message texts are located, looked up and filled with arguments, for the global table
 * and for the tables of single rooms. Each test writes its plists through the sandbox, asks a
 * singleton or a table made straight from a file, and compares the returned text and often the
 * captured console output. Configuration and tables are written before the instance that reads
 * them is first requested. The room test also depends on the order of its calls, as the ids 0 and
 * -1 lean on the room asked for before.
 */
#include <gtest/gtest.h>

#include <string>

#include "ResourceSandbox.h"
#include "engine/platform/ConsoleCapture.h"
#include "libs/GameUtils/include/GameRoomMessageSource.h"
#include "libs/GameUtils/include/MessageSource.h"

using namespace GameUtils;

namespace {

class MessageSourceTest : public ::testing::Test {
 protected:
  ResourceSandbox sandbox;
  void writeConfig(const std::string& messageSourcePath) {
    ResourceSandbox::writePlist(sandbox.builtin() + "configs/default.plist",
                                dict({{"messageSourcePath", messageSourcePath}}));
  }
  std::string writeTable() {
    const std::string path = sandbox.builtin() + "data/message.plist";
    ResourceSandbox::writePlist(path, table());
    return path;
  }
  // textList holds an array: a value that is not a string has to act like a missing key.
  static engine::Value table() {
    return dict({{"textHello", "Hello"},
                 {"textGift", "%s sent you %d coins!%sTap to collect."},
                 {"textPrice", "Unlock for %s at level %d (%.1f MB)"},
                 {"textPercent", "100%% sure"},
                 {"textEmpty", ""},
                 {"textList", engine::ValueVector{"a"}},
                 // Hostile texts, as a content package could bring them.
                 {"textReadsStack", "%s%s%s%s%s%s%s%s"},
                 {"textWrites", "%d%n"},
                 {"textPointer", "%p"},
                 {"textStar", "%*d"},
                 {"textPositional", "%2$s %1$s"},
                 {"textHugeWidth", "%2147483647d"},
                 {"textUnfinished", "50%"},
                 {"textWide", "%ls and %lc"},
                 {"textLong", "%4000s%4000s"}});
  }
};

TEST_F(MessageSourceTest, GlobalTableNamedByTheConfigurationWithExt) {
  writeConfig("[EXT]common/data/message.plist");
  ResourceSandbox::writePlist(ResourceSandbox::unpacked() + "common/data/message.plist", table());
  engine::RefPtr<MessageSource> messages = MessageSource::getInstance();
  EXPECT_EQ(messages.get(), MessageSource::getInstance().get());
  EXPECT_EQ(messages->getPath(), ResourceSandbox::unpacked() + "common/data/message.plist");
  EXPECT_EQ(messages->getMessage("textHello"), "Hello");
  EXPECT_EQ(messages->getMessage("textEmpty"), "");
  // clean() of the resources drops the texts too, so a new package's table is read.
  GameResources::clean();
  // The variable messages still holds the old table, so its address cannot be reused and a
  // different pointer means a new object.
  EXPECT_NE(MessageSource::getInstance().get(), messages.get());
}

TEST_F(MessageSourceTest, MissingKeyShowsTheAssertBoxAndYieldsAnEmptyText) {
  writeConfig("data/message.plist");
  ResourceSandbox::writePlist(sandbox.builtin() + "data/message.plist", table());
  engine::ConsoleCapture capture;
  for (const char* key : {"textNowhere", "textList"}) {
    capture.clear();
    EXPECT_EQ(MessageSource::getInstance()->getMessage(key), "") << key;
    EXPECT_EQ(MessageSource::getInstance()->getMessageReplaced(key, 3), "") << key;
    // One box from each of the two calls above; clearing the capture for each key keeps the
    // earlier pair out of the count.
    ASSERT_EQ(capture.boxes().size(), 2u) << key;
    EXPECT_EQ(capture.boxes()[0].title, "Assert error");
    EXPECT_NE(capture.boxes()[0].text.find("MessageSource.cpp function:getMessage line:"), std::string::npos)
        << capture.boxes()[0].text;
    EXPECT_TRUE(capture.contains(key));
  }
  EXPECT_FALSE(MessageSource::getInstance()->hasMessage("textNowhere"));
}

TEST_F(MessageSourceTest, MissingTableOrPathGivesEmptyTexts) {
  engine::ConsoleCapture capture;
  writeConfig("data/none.plist");
  EXPECT_EQ(MessageSource::getInstance()->getMessage("textHello"), "");
  // A table that cannot be read still gives an instance, just one with no entries.
  EXPECT_EQ(MessageSource::getInstance()->size(), 0u);
  EXPECT_TRUE(capture.contains("cannot read"));
}

TEST_F(MessageSourceTest, ReplacedTextsFillMatchingFormats) {
  auto messages = MessageSource::createWithFile(writeTable());
  EXPECT_EQ(messages->getMessageReplaced("textGift", "Ana", 250, "\n"), "Ana sent you 250 coins!\nTap to collect.");
  // 3.25 is exact in binary, so %.1f meets a tie and rounds to the even digit: 3.2, not 3.3.
  EXPECT_EQ(messages->getMessageReplaced("textPrice", std::string("$0.99"), 12, 3.25f),
            "Unlock for $0.99 at level 12 (3.2 MB)");
  EXPECT_EQ(messages->getMessageReplaced("textPercent"), "100% sure");
  EXPECT_EQ(messages->getMessageReplaced("textHello", 1, 2), "Hello");  // spare arguments are ignored
  EXPECT_EQ(messages->getMessageReplaced("textWide", "a", 'b'), "a and b");
  // Limited to 4096 bytes.
  EXPECT_EQ(messages->getMessageReplaced("textLong", "x", "y").size(), 4096u);
}

TEST_F(MessageSourceTest, HostileFormatsNeverReadWhatWasNotPassed) {
  auto messages = MessageSource::createWithFile(writeTable());
  struct Case {
    const char* key;
    std::vector<SafeFormat::Arg> args;
  };
  // The cases from textWrites to textHugeWidth have an argument for each conversion and are still
  // refused, because of the conversion itself. textUnfinished ends in a bare percent sign. The
  // others fail on count or kind: textReadsStack wants eight texts and gets one, and the swapped
  // textGift meets 250 where %s wants a text.
  const Case cases[] = {
      {"textReadsStack", SafeFormat::pack("one")},
      {"textWrites", SafeFormat::pack(5, 6)},
      {"textPointer", SafeFormat::pack(5)},
      {"textStar", SafeFormat::pack(5, 6)},
      {"textPositional", SafeFormat::pack("a", "b")},
      {"textHugeWidth", SafeFormat::pack(1)},
      {"textUnfinished", {}},
      {"textGift", SafeFormat::pack(250, "Ana", "\n")},  // kinds swapped
      {"textGift", SafeFormat::pack("Ana", 2.5, "\n")},   // a real for %d
      {"textPrice", SafeFormat::pack("$1", 3)},           // one short
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the key found below cannot come from an earlier one;
    // textGift occurs twice.
    engine::ConsoleCapture capture;
    EXPECT_EQ(messages->getMessageReplacedWith(c.key, c.args), "") << c.key;
    EXPECT_TRUE(capture.contains(c.key)) << c.key;
    EXPECT_TRUE(capture.boxes().empty()) << c.key;
  }
}

TEST_F(MessageSourceTest, RoomTableFollowsTheRoomRules) {
  ResourceSandbox::writePlist(sandbox.builtin() + "rm001/data/message.plist", dict({{"textRoom", "built-in %d"}}));
  ResourceSandbox::writePlist(ResourceSandbox::unpacked() + "rm001/data/message.plist",
                              dict({{"textRoom", "unpacked %d"}}));
  ResourceSandbox::writePlist(ResourceSandbox::unpacked() + "rm002/data/message.plist", dict({{"textRoom", "two"}}));
  // Room 1 has both tables, and the built-in one wins while no room version is stored; room 2 has
  // the unpacked one alone.
  engine::RefPtr<GameRoomMessageSource> one = GameRoomMessageSource::getInstance(1);
  EXPECT_EQ(one->getRoomId(), 1);
  EXPECT_EQ(one->getMessageReplaced("textRoom", 1), "built-in 1");
  // 0 gives the room asked for last. So does -1 below, and by then that is room 2.
  EXPECT_EQ(GameRoomMessageSource::getInstance(0).get(), one.get());
  EXPECT_EQ(GameRoomMessageSource::getInstance(2)->messageForKey("textRoom"), "two");
  EXPECT_EQ(GameRoomMessageSource::getInstance(-1)->getRoomId(), 2);
  // With a version stored for room 1 the unpacked table is read, although an instance for this
  // room was handed out before.
  UserData::getInstance()->setRoomVersion(1, 2);
  EXPECT_EQ(GameRoomMessageSource::getInstance(1)->getMessage("textRoom"), "unpacked %d");

  engine::ConsoleCapture capture;
  // messageForKey is the quiet lookup; getMessage logs the missing key, and neither raises a box,
  // unlike the global table.
  EXPECT_EQ(GameRoomMessageSource::getInstance(1)->messageForKey("textNone"), "");
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_EQ(GameRoomMessageSource::getInstance(1)->getMessage("textNone"), "");
  EXPECT_EQ(GameRoomMessageSource::getInstance(1)->getMessageReplaced("textRoom", "text"), "");
  EXPECT_TRUE(capture.contains("textNone"));
  EXPECT_TRUE(capture.boxes().empty());
}

}  // namespace
