/*
 * Checks how menus and their image, label and toggle items turn touches into actions. The tests
 * put a menu into the running scene of NodesTest and send touches straight to the dispatcher,
 * which offers them to menus and layers in order of their priority value. A menu claims a touch
 * that begins on a usable item; the item keeps its pressed look until the touch ends and runs its
 * callback if the touch also ended on it. Callbacks count into locals of the test, so a counter
 * must outlive the last touch sent.
 */
#include <gtest/gtest.h>

#include "NodesTestSupport.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/MenuItemLabel.h"
#include "engine/nodes/MenuItemToggle.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

using namespace engine;

namespace {

class MenuTest : public NodesTest {
 protected:
  // A 64 x 32 button whose centre is at `at` (world), counting its activations.
  RefPtr<MenuItemImage> button(const Vec2& at, int& presses) {
    RefPtr<MenuItemImage> item =
        MenuItemImage::create("sheet_64x32.png", "rgba_4x2.png", "digits.png", [&presses](Ref*) { ++presses; });
    // With the window centre at (240, 160), where later tests tap items placed at zero, a button
    // wanted at (100, 100) gets the position (-140, -60).
    Vec2 centre(Director::getInstance().getWinSize().width / 2, Director::getInstance().getWinSize().height / 2);
    item->setPosition(at - centre);  // menus put their origin at the window centre
    return item;
  }
};

// A layer that records the touches offered to it.
class Catcher : public Layer {
 public:
  static RefPtr<Catcher> create(int priority, bool claim) {
    RefPtr<Catcher> c = RefPtr<Catcher>::adopt(new Catcher());
    c->init();
    c->setTouchPriority(priority);
    c->setTouchEnabled(true);
    c->claim_ = claim;
    return c;
  }
  bool onTouchBegan(Touch*) override {
    // Counted before answering, so a touch that the layer turns down counts as well.
    ++offered;
    return claim_;
  }
  int offered = 0;

 private:
  bool claim_ = false;
};

TEST_F(MenuTest, TouchBeginningAndEndingOnAnItemActivatesIt) {
  int presses = 0;
  RefPtr<MenuItemImage> item = button(Vec2(100, 100), presses);
  RefPtr<Menu> menu = Menu::create(item);
  scene_->addChild(menu);

  tap(Vec2(100, 100));
  // The button covers x 68 to 132 and y 84 to 116, which leaves this point one unit inside both
  // edges.
  tap(Vec2(131, 115));  // inside, near the corner
  EXPECT_EQ(presses, 2);

  tap(Vec2(200, 200));  // nowhere near
  // Written out instead of using tap() because the touch must end elsewhere than it began. The
  // item is pressed at first, yet letting go at (300, 300) leaves the count at 2.
  touches()->touchBegan(1, Vec2(100, 100));
  touches()->touchMoved(1, Vec2(300, 300));
  touches()->touchEnded(1, Vec2(300, 300));  // slid off the button
  EXPECT_EQ(presses, 2);

  item->setEnabled(false);
  tap(Vec2(100, 100));
  EXPECT_EQ(presses, 2);
}

TEST_F(MenuTest, ImageItemShowsTheSelectedPictureWhilePressedAndTheDisabledOneWhenOff) {
  int presses = 0;
  RefPtr<MenuItemImage> item = button(Vec2(100, 100), presses);
  scene_->addChild(Menu::create(item));
  Node* normal = item->getNormalImage();
  Node* selected = item->getSelectedImage();
  Node* disabled = item->getDisabledImage();
  ASSERT_TRUE(normal && selected && disabled);
  EXPECT_TRUE(normal->isVisible());
  EXPECT_FALSE(selected->isVisible());

  // The touch is held open so that the pressed state can be looked at; tap() would already have
  // ended it.
  touches()->touchBegan(1, Vec2(100, 100));
  EXPECT_TRUE(item->isSelected());
  EXPECT_TRUE(selected->isVisible());
  EXPECT_FALSE(normal->isVisible());
  touches()->touchEnded(1, Vec2(100, 100));
  EXPECT_TRUE(normal->isVisible());

  item->setEnabled(false);
  EXPECT_TRUE(disabled->isVisible());
  EXPECT_FALSE(normal->isVisible());

  RefPtr<MenuItemImage> plain = MenuItemImage::create("sheet_64x32.png", "");
  plain->selected();
  EXPECT_TRUE(plain->getNormalImage()->isVisible()) << "no selected picture: the normal one stays";
}

TEST_F(MenuTest, LowerPriorityValueSeesTouchesFirstAndSwallowingHidesThemFromTheRest) {
  int presses = 0;
  // Touches go round by value, not by the order of addChild(): the menu at -2147483647 comes
  // first, then this overlay at -2147483646, then `below` at 0, although `below` is added before
  // both.
  RefPtr<Catcher> overlay = Catcher::create(-2147483646, true);  // claims everything
  RefPtr<Menu> overlayMenu = Menu::create(button(Vec2(100, 100), presses));
  overlayMenu->setTouchPriority(-2147483647);
  RefPtr<Catcher> below = Catcher::create(0, true);
  scene_->addChild(below);
  scene_->addChild(overlay);
  scene_->addChild(overlayMenu);

  tap(Vec2(100, 100));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(overlay->offered, 0) << "the menu swallowed the touch it claimed";
  tap(Vec2(300, 300));
  EXPECT_EQ(overlay->offered, 1) << "a touch on no item goes on to the overlay";
  EXPECT_EQ(below->offered, 0) << "which swallows it";

  // a menu registered after, at a higher value, never sees what the overlay claims
  int hidden = 0;
  RefPtr<Menu> underneath = Menu::create(button(Vec2(300, 300), hidden));
  scene_->addChild(underneath);
  tap(Vec2(300, 300));
  EXPECT_EQ(hidden, 0);
  // With the overlay out of the way the tap presses the button, even though `below` at 0 claims
  // whatever it is offered. The default priority of a menu therefore has to come ahead of 0.
  overlay->setTouchEnabled(false);
  tap(Vec2(300, 300));
  EXPECT_EQ(hidden, 1);
}

TEST_F(MenuTest, DisabledOrHiddenMenuClaimsNothing) {
  int presses = 0;
  RefPtr<Menu> menu = Menu::create(button(Vec2(100, 100), presses));
  scene_->addChild(menu);
  menu->setEnabled(false);
  tap(Vec2(100, 100));
  // Enabled again before it is hidden, so that the second tap is turned down by visibility alone.
  menu->setEnabled(true);
  menu->setVisible(false);
  tap(Vec2(100, 100));
  EXPECT_EQ(presses, 0);
}

TEST_F(MenuTest, ToggleMovesToTheNextItemBeforeCallingItsAction) {
  // Both sub items count into this one variable, so an action fired by either of them would show.
  int dummy = 0;
  std::vector<unsigned> seen;
  RefPtr<MenuItemToggle> toggle;
  toggle = MenuItemToggle::create({button(Vec2(), dummy), button(Vec2(), dummy)},
                                  [&](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); });
  toggle->setPosition(Vec2());
  scene_->addChild(Menu::create(toggle));
  tap(Vec2(240, 160));
  tap(Vec2(240, 160));
  tap(Vec2(240, 160));
  // Starting from index 0, three taps over two sub items give 1, 0 and 1 again. A toggle that
  // called its action before moving on would record 0, 1, 0.
  EXPECT_EQ(seen, (std::vector<unsigned>{1, 0, 1}));
  EXPECT_TRUE(toggle->getSubItems()[1]->isVisible());
  EXPECT_FALSE(toggle->getSubItems()[0]->isVisible());
  toggle->setSelectedIndex(0);
  toggle->setSelectedIndex(7);  // ignored
  EXPECT_EQ(toggle->getSelectedIndex(), 0u);
  EXPECT_EQ(dummy, 0) << "sub items never fire their own actions";
}

TEST_F(MenuTest, LabelItemGrowsWhilePressedAndTakesItsLabelsSize) {
  int presses = 0;
  RefPtr<Label> text = Label::createWithTTF("Unlock at 5", "", 14);
  RefPtr<MenuItemLabel> item = MenuItemLabel::create(text, [&](Ref*) { ++presses; });
  EXPECT_EQ(item->getContentSize(), text->getContentSize());
  item->setPosition(Vec2());
  scene_->addChild(Menu::create(item));
  touches()->touchBegan(1, Vec2(240, 160));
  EXPECT_FLOAT_EQ(item->getScale(), MenuItemLabel::kSelectedScale);
  touches()->touchEnded(1, Vec2(240, 160));
  // Release has to undo the scale, or the label would stay enlarged after a press.
  EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
  EXPECT_EQ(presses, 1);
  item->setString("Unlock at level 12");
  // The string is set through the item but measured through `text`: both refer to the same label,
  // and the item must take over its new size.
  EXPECT_EQ(item->getContentSize(), text->getContentSize());
}

}  // namespace
