/*
 * Drives an EditBox by simulated taps and direct text calls, then compares its text, its display
 * label and the delegate calls. A box must gain focus, by a tap or beginEditing, before it accepts
 * text; a return or a tap elsewhere gives the focus up. Focus is one value shared through
 * EditBox::getFocused, so the tests check that it is cleared.
 */
#include <gtest/gtest.h>

#include "NodesTestSupport.h"
#include "engine/nodes/EditBox.h"
#include "engine/nodes/Label.h"

using namespace engine;

namespace {

// Writes all callbacks into one list so that their relative order can be compared. The tests
// declare the listener before the box, so it outlives the box that points to it.
class Listener : public EditBoxDelegate {
 public:
  void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
  void editBoxTextChanged(EditBox*, const std::string& text) override { log.push_back("changed:" + text); }
  void editBoxEditingDidEnd(EditBox*) override { log.push_back("end"); }
  void editBoxReturn(EditBox* box) override { log.push_back("return:" + box->getText()); }
  std::vector<std::string> log;
};

using EditBoxTest = NodesTest;

TEST_F(EditBoxTest, TapEditsTypedTextAndReturnReachesTheDelegate) {
  Listener listener;
  RefPtr<EditBox> box = EditBox::create(Size(200, 30));
  box->setDelegate(&listener);
  box->setPlaceHolder("Your name");
  box->setFontColor(Color3B(0, 0, 0));
  box->setPosition(240, 160);
  box->setMaxLength(5);
  scene_->addChild(box);
  EXPECT_EQ(box->getDisplayLabel()->getString(), "Your name");

  box->insertText("ignored");  // not editing yet
  tap(Vec2(240, 160));
  EXPECT_EQ(EditBox::getFocused(), box.get());
  box->insertText("Zoë");
  // The limit counts characters, not bytes: "Zoë" uses 3 of 5, so "-s" fits, and the deletion
  // leaves "Zoë-".
  box->insertText("-sama");  // cut at 5 characters
  box->deleteBackward();
  EXPECT_EQ(box->getText(), "Zoë-");
  EXPECT_EQ(box->getDisplayLabel()->getString(), "Zoë-");
  EXPECT_EQ(box->getDisplayLabel()->getColor(), Color3B(0, 0, 0));
  box->sendReturn();
  EXPECT_EQ(EditBox::getFocused(), nullptr);
  // The insert before the tap leaves no entry, and "end" comes before "return".
  EXPECT_EQ(listener.log, (std::vector<std::string>{"begin", "changed:Zoë", "changed:Zoë-s", "changed:Zoë-", "end",
                                                     "return:Zoë-"}));
}

TEST_F(EditBoxTest, TapElsewhereEndsEditingAndPasswordsShowDots) {
  Listener listener;
  RefPtr<EditBox> box = EditBox::create(Size(100, 30));
  box->setDelegate(&listener);
  box->setPosition(100, 100);
  box->setPassword(true);
  scene_->addChild(box);
  box->beginEditing();
  box->insertText("abc");
  EXPECT_EQ(box->getDisplayLabel()->getString(), "\u2022\u2022\u2022");
  // This point lies well outside the 100 by 30 box placed at (100, 100).
  tap(Vec2(400, 300));
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(listener.log.back(), "end");
  box->removeFromParent();
  EXPECT_EQ(EditBox::getFocused(), nullptr);
}

}  // namespace
