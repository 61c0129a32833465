/*
 * Checks two readers of named plist sections: a parser that answers look-ups by name, and a drawer
 * that turns lists of images and labels into child nodes. The parser is one shared object that
 * holds the section last asked for and reads the file again when the path or a key changes. The
 * drawer skips entries it cannot show and returns the number of nodes it added. The tests write
 * plists and pictures into a sandbox, so the results depend on those files alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "ResourceSandbox.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/scene/Node.h"
#include "libs/GameUtils/include/LazyDrawer.h"
#include "libs/GameUtils/include/SimpleResoucesParser.h"

namespace {

// The word "mark" occurs on three levels with different values, so the text returned shows which
// section was selected. With a secondary key the inner dictionary is used, without one the primary
// dictionary itself. The red value 256 + 7 lies outside a colour channel on purpose.
engine::Value shopTheme(const std::string& mark) {
  return dict({{"DynamicCoinShop",
                dict({{"Resources",
                       dict({{"mark", mark},
                             {"lblPrice", dict({{"format", "$%.2f"}, {"fontName", "MyriadPro-Black"},
                                                {"fontSize", 20}, {"posY", 10}, {"zOrder", 6}})},
                             {"imgRow", dict({{"img", "[EXT]coinShop/CS002/images/row.png"}, {"zOrder", 2},
                                              {"posX", 5}})},
                             {"animCoins", dict({{"img", "coins%d.png"}, {"isMultiFile", true},
                                                 {"numberOfAnimation", 3}, {"zOrder", 4}})},
                             {"soundBuy", dict({{"soundEffect", "buy.wav"}})},
                             {"box", dict({{"x", 3}, {"y", 4}, {"r", 256 + 7}, {"g", 1}, {"b", 2}})},
                             {"flags", dict({{"on", true}})},
                             {"rows", engine::ValueVector{1, 2, 3}}})},
                      {"Other", dict({{"mark", "other"}})},
                      {"mark", "primary only"}})}});
}

class SimpleResoucesParserTest : public ::testing::Test {
 protected:
  ResourceSandbox sandbox;
  // Gives full paths in the built-in folder, so the same string serves for writing the file and
  // for asking the parser.
  std::string path(const std::string& name) const { return sandbox.builtin() + name; }
};

TEST_F(SimpleResoucesParserTest, SameFileAndKeysReadTheFileOnce) {
  ResourceSandbox::writePlist(path("cs1.plist"), shopTheme("first"));
  SimpleResoucesParser* parser = SimpleResoucesParser::getInstance(path("cs1.plist"), "DynamicCoinShop", "Resources");
  // Taken as a base after the first request, so the checks below count only the reads made from
  // here on.
  const int loads = parser->getLoadCount();
  EXPECT_EQ(parser->getString("mark"), "first");
  // The file changes on disk; the same request keeps the section already read.
  ResourceSandbox::writePlist(path("cs1.plist"), shopTheme("second"));
  // The same pointer and an unchanged count show that the file, which now says "second", was not
  // opened again.
  EXPECT_EQ(SimpleResoucesParser::getInstance(path("cs1.plist"), "DynamicCoinShop", "Resources"), parser);
  EXPECT_EQ(parser->getLoadCount(), loads);
  EXPECT_EQ(parser->getString("mark"), "first");
  // Another section (or file) reads again.
  EXPECT_EQ(SimpleResoucesParser::getInstance(path("cs1.plist"), "DynamicCoinShop", "Other")->getString("mark"),
            "other");
  // Going back to the first section is a change too: only one section is kept, so the file is read
  // again and the new text appears.
  EXPECT_EQ(SimpleResoucesParser::getInstance(path("cs1.plist"), "DynamicCoinShop", "Resources")->getString("mark"),
            "second");
  EXPECT_EQ(SimpleResoucesParser::getInstance(path("cs1.plist"), "DynamicCoinShop")->getString("mark"),
            "primary only");
  // Three reads: "Other", "Resources" once more, and the primary section without a secondary key.
  EXPECT_EQ(parser->getLoadCount(), loads + 3);
  // The pointer from the first call now describes the latest request, hence the empty secondary
  // key. Code that keeps the pointer sees its content change when someone else asks for another
  // section.
  EXPECT_EQ(parser->getPrimaryKey(), "DynamicCoinShop");
  EXPECT_EQ(parser->getSecondaryKey(), "");
  EXPECT_EQ(parser->getPlistPath(), path("cs1.plist"));
}

TEST_F(SimpleResoucesParserTest, DescriptorsOfTheSectionAlsoGiveLabelsAndAnimationsAZOrder) {
  ResourceSandbox::writePlist(path("cs2.plist"), shopTheme("x"));
  SimpleResoucesParser* p = SimpleResoucesParser::getInstance(path("cs2.plist"), "DynamicCoinShop", "Resources");
  auto price = p->getLabelResource("lblPrice");
  EXPECT_EQ(price->getZOrder(), 6);
  // The bare font name is turned into the path of a font file.
  EXPECT_EQ(price->getFontName(), "fonts/MyriadPro-Black.otf");
  // This font gets a vertical shift of 0.18 of its size: 10 + 20 x 0.18 = 13.6. The fraction is
  // kept here, unlike in the lazy drawer.
  EXPECT_FLOAT_EQ(price->getPosition().y, 13.6f);
  EXPECT_EQ(p->getAnimateImageResource("animCoins")->getZOrder(), 4);
  EXPECT_EQ(p->getAnimateImageResource("animCoins")->getNumberOfAnimation(), 3);
  auto row = p->getImageResource("imgRow");
  // The "[EXT]" prefix is replaced by the unpacked folder; the rest of the path stays as written.
  EXPECT_EQ(row->getImg(), ResourceSandbox::unpacked() + "coinShop/CS002/images/row.png");
  EXPECT_EQ(row->getZOrder(), 2);
  EXPECT_EQ(p->getResource("imgRow")->getPosition().x, 5.0f);
  EXPECT_EQ(p->getSoundEffectResource("soundBuy")->getSoundEffect(), "buy.wav");
  // Raw look-ups on the section.
  EXPECT_EQ(p->getPoint("box", "x", "y"), engine::Vec2(3, 4));
  // A channel keeps the low eight bits: 263 - 256 = 7.
  EXPECT_EQ(p->getColor("box", "r", "g", "b"), engine::Color3B(7, 1, 2));
  EXPECT_EQ(p->getInteger("box", "x"), 3);
  // The last argument is the answer for a missing field; "box" has no "z", so 9 comes back.
  EXPECT_EQ(p->getInteger("box", "z", 9), 9);
  EXPECT_TRUE(p->getBool("flags", "on", false));
  EXPECT_TRUE(p->getBool("flags", "missing", true));
  ASSERT_TRUE(p->getArray("rows"));
  EXPECT_EQ(p->getArray("rows")->size(), 3u);
  // The values of this map are text: the number 3 is returned as "3".
  EXPECT_EQ(p->getDictionaryMap("box").at("x"), "3");
  ASSERT_TRUE(p->getPlist());
  EXPECT_EQ(p->getPlist()->at("mark").asString(), "x");
  // The eight direct entries of "Resources"; names inside nested dictionaries are not counted.
  EXPECT_EQ(p->getAllKeys().size(), 8u);
}

TEST_F(SimpleResoucesParserTest, MissingFileOrSectionGivesDefaults) {
  engine::ConsoleCapture capture;
  ResourceSandbox::writePlist(path("cs3.plist"), shopTheme("x"));
  // Four ways to end without a section: no file, an unknown primary key, an unknown secondary key,
  // and a secondary key that names text instead of a dictionary. In each case the parser itself is
  // still returned and answers with defaults.
  for (auto [file, primary, secondary] :
       {std::tuple{"none.plist", "DynamicCoinShop", "Resources"}, std::tuple{"cs3.plist", "PromotionPopupLayer", ""},
        std::tuple{"cs3.plist", "DynamicCoinShop", "Nothing"}, std::tuple{"cs3.plist", "DynamicCoinShop", "mark"}}) {
    SimpleResoucesParser* p = SimpleResoucesParser::getInstance(path(file), primary, secondary);
    EXPECT_EQ(p->getPlist(), nullptr) << file << primary << secondary;
    EXPECT_EQ(p->getLabelResource("lblPrice")->getFontSize(), 10);
    EXPECT_EQ(p->getString("mark"), "");
    EXPECT_TRUE(p->getAllKeys().empty());
  }
  EXPECT_TRUE(capture.contains("cannot read"));
  EXPECT_TRUE(capture.contains("no section"));
}

// ---- lazy drawing ----------------------------------------------------------------------

class LazyDrawerTest : public ::testing::Test {
 protected:
  ResourceSandbox sandbox;
  // The RefPtr keeps the node alive for the whole test, while draw() is handed the plain pointer.
  engine::RefPtr<engine::Node> parent = engine::Node::create();
};

TEST_F(LazyDrawerTest, ImagesAndLabelsOfTheSection) {
  // The two pictures differ in width, 10 and 20, which is how the sprites are told apart later.
  // One lies in the built-in folder and one in the unpacked folder, so both kinds of path are
  // covered.
  ResourceSandbox::writeSolidPng(sandbox.builtin() + "promo/star.png", 10, 12);
  ResourceSandbox::writeSolidPng(ResourceSandbox::unpacked() + "promo001/images/badge.png", 20, 20);
  engine::ValueVector images{
      dict({{"img", "promo/star.png"}, {"posX", 0}, {"posY", 0}}),
      dict({{"img", "[EXT]promo001/images/badge.png"}, {"posX", 30}, {"posY", 0}, {"zOrder", 3},
            {"rotation", 45}}),
      dict({{"img", ""}, {"posX", 5}}),                // no picture: skipped
      dict({{"img", "promo/missing.png"}, {"posX", 5}}),  // cannot be loaded: skipped
      engine::Value("not an entry"),
  };
  // Three of these five can be drawn; the last two lack a text or a size.
  engine::ValueVector labels{
      dict({{"format", "Best offer"}, {"fontName", "MyriadPro-Black"}, {"fontSize", 30}, {"posX", 10}, {"posY", 50},
            {"alignment", "center"}, {"width", 200}, {"colorR", 255}, {"zOrder", 2}}),
      dict({{"format", "Wagner"}, {"fontName", "Wagner Modern"}, {"fontSize", 27}, {"posY", 10}}),
      dict({{"format", "plain"}, {"fontName", "fonts/DejaVuSans.ttf"}, {"fontSize", 12}}),
      dict({{"format", ""}, {"fontSize", 12}}),   // no text
      dict({{"format", "tiny"}, {"fontSize", 0}}),  // no size
  };
  ResourceSandbox::writePlist(sandbox.builtin() + "promo/layout.plist",
                              dict({{"PromotionPopupLayer",
                                     dict({{"LazyImages", engine::Value(images)},
                                           {"LazyLabels", engine::Value(labels)}})}}));
  // Two images and three labels: the skipped entries are not counted and do not stop those after
  // them.
  EXPECT_EQ(LazyDrawer::draw(sandbox.builtin() + "promo/layout.plist", parent.get(), "PromotionPopupLayer"), 5);
  const auto& children = parent->getChildren();
  ASSERT_EQ(children.size(), 5u);
  // The shared tag marks the nodes that came from the drawer.
  for (const auto& child : children) EXPECT_EQ(child->getTag(), LazyDrawer::kTag);

  std::vector<engine::Sprite*> sprites;
  std::vector<engine::Label*> texts;
  for (const auto& child : children) {
    if (auto* s = dynamic_cast<engine::Sprite*>(child.get())) sprites.push_back(s);
    if (auto* l = dynamic_cast<engine::Label*>(child.get())) texts.push_back(l);
  }
  ASSERT_EQ(sprites.size(), 2u);
  ASSERT_EQ(texts.size(), 3u);
  // Chosen by width, so the test does not depend on the order of the children.
  engine::Sprite* star = sprites[0]->getContentSize().width == 10 ? sprites[0] : sprites[1];
  engine::Sprite* badge = star == sprites[0] ? sprites[1] : sprites[0];
  // Compared with a fresh sprite, because a position of 0, 0 counts as not given and is not
  // applied.
  EXPECT_EQ(star->getPosition(), engine::Sprite::create()->getPosition());  // 0, 0: left as made
  EXPECT_EQ(star->getLocalZOrder(), 0);
  EXPECT_EQ(badge->getPosition(), engine::Vec2(30, 0));
  EXPECT_EQ(badge->getLocalZOrder(), 3);
  EXPECT_FLOAT_EQ(badge->getRotation(), 45.0f);

  // Finds a label by its exact text and gives null if there is none, so the tests below do not
  // rely on the drawing order.
  auto find = [&](const std::string& text) {
    for (engine::Label* l : texts)
      if (l->getString() == text) return l;
    return static_cast<engine::Label*>(nullptr);
  };
  engine::Label* offer = find("Best offer");
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->getPosition(), engine::Vec2(10, 55));  // 30 x 0.18 = 5.4, whole points
  EXPECT_EQ(offer->getFontName(), "fonts/MyriadPro-Black.otf");
  EXPECT_EQ(offer->getHorizontalAlignment(), engine::TextAlignment::Center);
  // Only the width is given; the height stays 0.
  EXPECT_EQ(offer->getDimensions(), engine::Size(200, 0));
  // One channel is enough to set the colour, and the two left out count as 0.
  EXPECT_EQ(offer->getColor(), engine::Color3B(255, 0, 0));
  EXPECT_EQ(offer->getLocalZOrder(), 2);
  ASSERT_TRUE(find("Wagner"));
  // Without posX the label stands at 0, and 10 + 2.025 is cut to 12. This font has a smaller shift
  // than the one above.
  EXPECT_EQ(find("Wagner")->getPosition(), engine::Vec2(0, 12));  // 27 x 0.075 = 2.025
  ASSERT_TRUE(find("plain"));
  EXPECT_EQ(find("plain")->getColor(), engine::Label::create()->getColor());  // no channel given
}

TEST_F(LazyDrawerTest, MissingFileSectionOrListDrawsNothing) {
  // The images entry is text and there is no labels entry, so the section exists but offers
  // nothing to draw.
  ResourceSandbox::writePlist(sandbox.builtin() + "promo/empty.plist",
                              dict({{"PromotionPopupLayer", dict({{"LazyImages", "not a list"}})}}));
  EXPECT_EQ(LazyDrawer::draw(sandbox.builtin() + "promo/none.plist", parent.get(), "PromotionPopupLayer"), 0);
  EXPECT_EQ(LazyDrawer::draw(sandbox.builtin() + "promo/empty.plist", parent.get(), "Other"), 0);
  EXPECT_EQ(LazyDrawer::draw(sandbox.builtin() + "promo/empty.plist", parent.get(), "PromotionPopupLayer"), 0);
  // A null parent is accepted and gives 0 as well, here with the same section that has no list.
  EXPECT_EQ(LazyDrawer::draw(sandbox.builtin() + "promo/empty.plist", nullptr, "PromotionPopupLayer"), 0);
  EXPECT_TRUE(parent->getChildren().empty());
}

}  // namespace
