/*
 * Checks how scenes hold their overlays and how one queue, shared by all scenes, decides which
 * overlay is seen. Showing an overlay puts it in the queue, the front one is visible, and hiding
 * it brings up the next. Tests drive this through the scene's show and hide helpers and compare it
 * with the static queue functions of OverlayLayer, the count of visible overlays and the sounds
 * played. The remaining tests cover the layout shift, calls that reach the running scene, and the
 * loading animation.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/popups/AlertPopupLayer.h"
#include "Classes/popups/LoadingPopupLayer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "tests/Classes/scenes_base/SceneFixture.h"

TEST_F(SceneTest, SceneShiftsContentIntoTheDesignAreaAndHoldsItsOverlays) {
  RecordingScene* scene = run();
  // The shift centres a 480 x 320 area in the 568 x 384 window: (568 - 480) / 2 = 44 and (384 -
  // 320) / 2 = 32. The background at (240, 160) is the middle of that area.
  EXPECT_EQ(scene->getPosition(), engine::Vec2(44.0f, 32.0f));
  ASSERT_NE(scene->getChildByName("mainFrameBg"), nullptr);
  EXPECT_EQ(scene->getChildByName("mainFrameBg")->getPosition(), engine::Vec2(240.0f, 160.0f));

  LoadingPopupLayer* loading = scene->getLoadingLayer();
  AlertPopupLayer* alert = scene->getAlertLayer();
  ASSERT_NE(loading, nullptr);
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(loading->getParent(), scene);
  EXPECT_EQ(alert->getParent(), scene);
  // Both layers are children of the same scene, so the z order decides which is drawn above the
  // other.
  EXPECT_GT(alert->getLocalZOrder(), loading->getLocalZOrder());
  EXPECT_FALSE(loading->isVisible());
  EXPECT_FALSE(alert->isVisible());
  // The dimming undoes the shift and covers the window.
  EXPECT_EQ(loading->getDimLayer()->getPosition(), engine::Vec2(-44.0f, -32.0f));
  EXPECT_EQ(loading->getDimLayer()->getContentSize(), engine::Size(568.0f, 384.0f));
  EXPECT_EQ(loading->getDimLayer()->getColor4B().a, 200);
}

TEST_F(SceneTest, AddOverlayGoesOnTopOnceAndMovesBetweenScenes) {
  RecordingScene* scene = run();
  auto overlay = OverlayLayer::create();
  int highest = 0;
  // Measured before the overlay is added, otherwise its own z order would count towards the
  // highest.
  for (const auto& c : scene->getChildren()) highest = std::max(highest, c->getLocalZOrder());
  scene->addOverlay(overlay.get());
  EXPECT_EQ(overlay->getLocalZOrder(), highest + 1);
  const std::size_t children = scene->getChildrenCount();
  scene->addOverlay(overlay.get());
  EXPECT_EQ(scene->getChildrenCount(), children);

  auto other = RecordingScene::create(KVScene::SceneKind::kLobby);
  other->addOverlay(overlay.get());
  EXPECT_EQ(overlay->getParent(), other.get());
  // A node has one parent at a time, so adding the overlay to the other scene also has to take it
  // out of this one.
  EXPECT_EQ(scene->getChildrenCount(), children - 1);

  auto bare = KVScene::create();
  bare->removeAllChildren();
  bare->addOverlay(overlay.get());
  // With no children to compare against, the highest z order counts as 0, and the overlay gets 0 +
  // 1.
  EXPECT_EQ(overlay->getLocalZOrder(), 1);
}

TEST_F(SceneTest, OneOverlayAtATimeTheNextWhenItCloses) {
  RecordingScene* scene = run();
  auto third = OverlayLayer::create();
  scene->addOverlay(third.get());

  scene->showLoading();
  EXPECT_EQ(scene->stops, 1);  // loading stops automatic spinning first
  EXPECT_TRUE(scene->isLoading());
  scene->showAlertLayer("Title", "Message");
  third->show();
  third->show();  // queued once
  // The queue now holds the loading indicator, the alert and third, in the order they were shown.
  // The repeated show() does not add a fourth entry.
  EXPECT_EQ(OverlayLayer::getPopupCount(), 3);
  EXPECT_EQ(visibleOverlays(), 1);
  EXPECT_FALSE(scene->getAlertLayer()->isVisible());
  // The texts are set at the request, not when the alert's turn comes, so they are in place while
  // it is still waiting.
  EXPECT_EQ(scene->getAlertLayer()->getTitleLabel()->getString(), "Title");
  EXPECT_EQ(scene->getAlertLayer()->getMessageLabel()->getString(), "Message");
  EXPECT_EQ(effectsPlayed().size(), 1u);  // the sound plays only for what is seen

  scene->hideLoading();
  EXPECT_FALSE(scene->isLoading());
  EXPECT_TRUE(scene->getAlertLayer()->isVisible());
  EXPECT_EQ(visibleOverlays(), 1);
  EXPECT_EQ(scene->getLoadingLayer()->getParent(), scene);  // hidden, not removed

  scene->hideAlertLayer();
  EXPECT_TRUE(third->isVisible());
  EXPECT_EQ(visibleOverlays(), 1);
  // Passing true also removes the overlay from its parent, unlike hide(false). The local reference
  // keeps it alive, so its parent can still be read afterwards.
  third->hide(true);
  EXPECT_EQ(third->getParent(), nullptr);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  EXPECT_EQ(visibleOverlays(), 0);
  const auto played = effectsPlayed();
  // One sound for each overlay as its turn came: loading indicator, alert, then third. Waiting in
  // the queue and the repeated show() added none.
  ASSERT_EQ(played.size(), 3u);
  EXPECT_NE(played[0].find("sounds/popup.ogg"), std::string::npos);
}

TEST_F(SceneTest, HidingAnOverlayOutsideTheQueueStillShowsTheFirst) {
  RecordingScene* scene = run();
  auto waiting = OverlayLayer::create();
  scene->addOverlay(waiting.get());
  scene->showLoading();
  scene->getAlertLayer()->hide(false);  // never shown: not in the queue
  EXPECT_TRUE(scene->isLoading());
  EXPECT_EQ(OverlayLayer::getPopupCount(), 1);
  // isDuplicatePopup() tells whether an overlay is already queued. The loading indicator is; the
  // waiting overlay has been added to the scene but not shown, so it is not.
  EXPECT_TRUE(OverlayLayer::isDuplicatePopup(scene->getLoadingLayer()));
  EXPECT_FALSE(OverlayLayer::isDuplicatePopup(waiting.get()));
  waiting->show();
  waiting->hide(false);  // hidden while waiting: leaves the queue, the first stays
  EXPECT_FALSE(waiting->isVisible());
  EXPECT_TRUE(scene->isLoading());
  EXPECT_EQ(OverlayLayer::getPopupCount(), 1);
  EXPECT_EQ(visibleOverlays(), 1);
}

TEST_F(SceneTest, VisibleOverlaySwallowsTouchesButItsOwnButtonsWork) {
  RecordingScene* scene = run();
  int taps = 0;
  int underOkTaps = 0;
  auto behind = engine::MenuItem::create([&taps](engine::Ref*) { ++taps; });
  behind->setContentSize(engine::Size(60.0f, 60.0f));
  behind->setPosition(100.0f, 200.0f);
  auto underOk = engine::MenuItem::create([&underOkTaps](engine::Ref*) { ++underOkTaps; });
  underOk->setContentSize(engine::Size(80.0f, 80.0f));
  underOk->setPosition(240.0f, 100.0f);  // under the alert's OK button
  auto menu = engine::Menu::create();
  menu->setPosition(0.0f, 0.0f);
  menu->addItem(behind);
  menu->addItem(underOk);
  scene->addChild(menu, 0);
  tick(0.0f);

  touch_.tapNode(behind.get());
  EXPECT_EQ(taps, 1);  // nothing shown: the scene gets the touch

  scene->showAlertLayer("t", "m");
  // This point has no button under it. The touch is swallowed and the alert stays open, so
  // touching beside the alert does not dismiss it.
  touch_.tapAt(engine::Vec2(10.0f, 10.0f));
  touch_.tapNode(behind.get());
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(scene->getAlertLayer()->isVisible());

  // The OK button lies over the scene's item; it alone gets the tap.
  ASSERT_TRUE(touch_.tapNode(scene->getAlertLayer()->getOkButton()));
  EXPECT_FALSE(scene->getAlertLayer()->isVisible());
  // Closing the alert with its OK button resumes automatic spinning.
  EXPECT_EQ(scene->resumes, 1);
  EXPECT_EQ(underOkTaps, 0);
  touch_.tapNode(behind.get());
  touch_.tapNode(underOk.get());
  EXPECT_EQ(taps, 2);
  // The same item now gets its tap at the same place. That shows the earlier 0 was due to the
  // alert covering it and not to an item that could not be reached.
  EXPECT_EQ(underOkTaps, 1);
}

TEST_F(SceneTest, LeavingSceneDropsOnlyItsOwnOverlaysFromTheQueue) {
  RecordingScene* first = run(KVScene::SceneKind::kLobby);
  first->showLoading();
  auto next = RecordingScene::create(KVScene::SceneKind::kRoom);
  next->showLoading();  // built while the first still runs: waits behind its indicator
  // isLoading() follows what is visible, not what was requested: the indicator of the next scene
  // is queued but still hidden.
  EXPECT_FALSE(next->isLoading());
  engine::Director::getInstance().replaceScene(next);
  // The fixture lets go of the first scene as well, so that the coming tick can end it. From here
  // on first must not be used.
  scene_ = nullptr;
  tick(0.0f);  // the first scene goes
  EXPECT_EQ(OverlayLayer::getPopupCount(), 1);
  EXPECT_EQ(OverlayLayer::getFrontPopup(), next->getLoadingLayer());
  EXPECT_TRUE(next->isLoading());
}

TEST_F(SceneTest, AutoSpinAndDisplayHooksReachTheRunningScene) {
  RecordingScene* room = run(KVScene::SceneKind::kRoom);
  // This scene is created but never run. Its calls have to arrive at the running room, whose
  // counters are checked.
  auto base = KVScene::create();
  base->stopAutoSpin();
  base->resumeAutoSpin();
  EXPECT_EQ(room->stops, 1);
  EXPECT_EQ(room->resumes, 1);

  UserData::getInstance()->setUserLevel(2);
  UserData::getInstance()->setExp(200.0f);  // halfway from 100 to 300
  base->updateUIAfterDataSync();
  EXPECT_EQ(room->coinRefreshes, 1);
  EXPECT_EQ(room->shownLevel, 2);
  // The level bar shows the share of the current level: (200 - 100) / (300 - 100), which is half.
  // The expected number is taken from UserData, so the scene has to pass it on unchanged.
  EXPECT_FLOAT_EQ(room->shownExp, UserData::getInstance()->getExpPercentage());
  UserData::getInstance()->setUserLevel(3);  // the highest level
  base->updateUIAfterDataSync();
  // At the highest level there is no further threshold to measure against, so the bar is shown
  // full.
  EXPECT_FLOAT_EQ(room->shownExp, 100.0f);
}

TEST_F(SceneTest, LoadingIndicatorTurnsItsAnimationForever) {
  RecordingScene* scene = run();
  LoadingPopupLayer* loading = scene->getLoadingLayer();
  engine::Sprite* animation = loading->getAnimationSprite();
  EXPECT_EQ(animation->getPosition(), engine::Vec2(240.0f, 170.0f));
  EXPECT_EQ(loading->getTextLabel()->getString(), "");
  EXPECT_EQ(loading->getTextLabel()->getColor(), engine::Color3B(255, 255, 255));
  scene->showLoading();
  tick(0.0f);
  const engine::SpriteFrame* first = animation->getSpriteFrame();
  ASSERT_NE(first, nullptr);
  tick(0.15f);
  EXPECT_NE(animation->getSpriteFrame(), first);
  for (int i = 0; i < 30; ++i) tick(0.1f);  // three seconds: still turning
  // One action still running after three seconds means that the animation repeats inside a single
  // action. One that had ended would leave 0, and restarts piling up would give more than 1.
  EXPECT_EQ(animation->getNumberOfRunningActions(), 1u);
}
