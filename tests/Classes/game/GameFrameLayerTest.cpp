/*
 * Checks the reel frame from the strips it builds to the window it hands to its owner. A test
 * builds the frame, usually starts a spin, advances the director frame by frame and compares the
 * symbols on screen with the outcome the frame generated. Every reel is two sub-layers of five
 * symbols that move together, and whichever half rests at y 0 holds the visible window. The clock
 * moves only through the director's ticks, so stop times and sound counts can be checked exactly
 * or to within a frame or two.
 */
#include <set>

#include "Classes/logic/Payline.h"
#include "ReelFrameFixture.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace {

TEST_F(ReelFrameTest, StripsStandAsTwoSubLayersOfFiveWithTagsAndPositions) {
  build();
  const GenerationOutcome& o = frame_->getOutcome();
  std::set<int> tags;
  for (int reel = 0; reel < 5; ++reel) {
    for (int half = 0; half < 2; ++half) {
      engine::Node* sub = frame_->getSubLayer(reel, half);
      ASSERT_NE(sub, nullptr);
      EXPECT_FLOAT_EQ(sub->getPositionX(), 83.0f * reel + 51.0f);
      EXPECT_FLOAT_EQ(sub->getPositionY(), half * 315.0f);
      ASSERT_EQ(sub->getChildrenCount(), 5u);
      for (int j = 0; j < 5; ++j) {
        auto* symbol = dynamic_cast<Symbol*>(sub->getChildren()[j].get());
        ASSERT_NE(symbol, nullptr);
        // The index runs through both halves: half 1, place 3 is strip cell 8. On reel 2 that
        // symbol has tag 28 and strip index 7, one less because the cell below the window counts
        // as -1.
        const int i = half * 5 + j;
        EXPECT_FLOAT_EQ(symbol->getPositionX(), 0.0f);
        // Five symbols 63 apart fill 315, the distance between the two halves, so the strip
        // continues without a gap.
        EXPECT_FLOAT_EQ(symbol->getPositionY(), -2.0f + 63.0f * j);
        EXPECT_EQ(symbol->getTag(), reel * 10 + i);
        EXPECT_EQ(symbol->getReelIndex(), reel);
        EXPECT_EQ(symbol->getStripIndex(), i - 1);
        EXPECT_EQ(symbol->getSymbolId(), o.strips[reel][i]);
        EXPECT_EQ(symbol->getPreviousSymbolId(), o.stripPrevious[reel][i]);
        tags.insert(symbol->getTag());
      }
    }
  }
  EXPECT_EQ(tags.size(), 50u);
}

TEST_F(ReelFrameTest, RoomEntryStartsABoughtBoostAndSkipsFixedResults) {
  UserData* profile = UserData::getInstance();
  profile->setWinChancePurchaseCount(1);
  profile->setHigherWinChanceSpinRemain(0);
  profile->setSpinTimes(34);  // a scripted five of a kind, were fixed results to run
  // 99 always lands on a regular id (flat weights of 10), so every cell costs exactly
  // one number: a window and its strips take 15 + 20.
  auto scripted = std::make_shared<engine::ScriptedRandomSource>(std::vector<std::uint32_t>{99});
  engine::Random::setUniformSource(scripted);
  build();
  EXPECT_EQ(profile->getWinChancePurchaseCount(), 0);
  // One bought boost has been turned into twenty spins.
  EXPECT_EQ(profile->getHigherWinChanceSpinRemain(), 20);
  EXPECT_EQ(frame_->getLastCase(), 0);
  // The window and the strips cost one number per cell; no line was drawn.
  EXPECT_EQ(scripted->drawn(), 35u);

  // In the running room the same spin number fills line 1.
  owner_.betLines = 1;
  frame_->spin();
  const GenerationOutcome& o = frame_->getOutcome();
  // Row 1 of each reel is the line being filled.
  const int first = o.cell(0, 1);
  for (int reel = 1; reel < 5; ++reel) EXPECT_EQ(o.cell(reel, 1), first);
  EXPECT_GE(first, 11);
}

TEST_F(ReelFrameTest, ReelsStopFromTwoPointFourToFourSecondsThenHandOverTheWindow) {
  build();
  frame_->spin();
  // A copy, since the frame's own outcome is replaced by the next spin.
  const GenerationOutcome o = frame_->getOutcome();
  std::array<double, 5> stoppedAt{-1, -1, -1, -1, -1};
  const float dt = 0.01f;
  // Five seconds in all, one more than the last reel needs.
  for (int step = 0; step < 500; ++step) {
    engine::Director::getInstance().tick(dt);
    const double now = engine::Director::getInstance().getTotalTime();
    for (int reel = 0; reel < 5; ++reel) {
      // A reel has stopped only when neither of its halves has an action left.
      const bool moving = frame_->getSubLayer(reel, 0)->getNumberOfRunningActions() > 0 ||
                          frame_->getSubLayer(reel, 1)->getNumberOfRunningActions() > 0;
      if (!moving && stoppedAt[reel] < 0) stoppedAt[reel] = now;
    }
  }
  // Reel 0 stops at 6 * 0.4 = 2.4 seconds and reel 4 at 10 * 0.4 = 4.0, with one and a half frames
  // of tolerance.
  for (int reel = 0; reel < 5; ++reel)
    EXPECT_NEAR(stoppedAt[reel], (reel + 6) * 0.4, dt * 1.5) << "reel " << reel;
  EXPECT_EQ(owner_.spinDoneCalls, 1);
  EXPECT_NEAR(owner_.spinDoneAt, 4.0, dt * 1.5);
  EXPECT_FALSE(frame_->isSpinning());

  // The grid holds the window, [row][reel], from the sub-layer that came to rest at y 0.
  for (int reel = 0; reel < 5; ++reel) {
    for (int row = 0; row < 3; ++row) {
      Symbol* s = owner_.grid[row][reel];
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->getSymbolId(), o.cell(reel, row));
      // The window is strip cells 1 to 3, so row 0 has strip index 0 and stands at -2 + 63 = 61.
      EXPECT_EQ(s->getStripIndex(), row);
      EXPECT_FLOAT_EQ(s->getParent()->getPositionY(), 0.0f);
      EXPECT_FLOAT_EQ(s->getPositionY(), -2.0f + 63.0f * (row + 1));
    }
    // One half is at 0 and the other at 315; which is which may differ from reel to reel.
    EXPECT_FLOAT_EQ(frame_->getSubLayer(reel, 0)->getPositionY() + frame_->getSubLayer(reel, 1)->getPositionY(), 315.0f);
  }
}

TEST_F(ReelFrameTest, UnevenAndCoarseFramesStillStopOnTheWindow) {
  build();
  // 0.7 does not divide 4.0, so no frame falls on the last stop and the reels must settle exactly
  // in spite of the overshoot.
  for (float dt : {1.0f / 60.0f, 0.7f, 0.33f}) {
    frame_->spin();
    const GenerationOutcome o = frame_->getOutcome();
    const int before = owner_.spinDoneCalls;
    // The step limit turns a spin that never finishes into a failure instead of a hang.
    for (int step = 0; step < 1000 && owner_.spinDoneCalls == before; ++step) engine::Director::getInstance().tick(dt);
    ASSERT_EQ(owner_.spinDoneCalls, before + 1) << dt;
    for (int reel = 0; reel < 5; ++reel) {
      for (int row = 0; row < 3; ++row) {
        ASSERT_NE(owner_.grid[row][reel], nullptr) << dt;
        EXPECT_EQ(owner_.grid[row][reel]->getSymbolId(), o.cell(reel, row)) << dt;
        EXPECT_FLOAT_EQ(owner_.grid[row][reel]->getParent()->getPositionY(), 0.0f) << dt;
      }
    }
  }
}

TEST_F(ReelFrameTest, RunPlaysTheSpinSoundOnceAndTheStopSoundPerSubLayer) {
  build();
  engine::RecordingAudioBackend* rec = engine::AudioEngine::getInstance()->getRecording();
  ASSERT_NE(rec, nullptr);
  // Forgets whatever was played while the frame was built.
  rec->clear();
  frame_->spin();
  for (int step = 0; step < 450; ++step) engine::Director::getInstance().tick(0.01f);
  int spinSounds = 0, stopSounds = 0;
  for (const auto& e : rec->eventsOf(engine::RecordingAudioBackend::Kind::PlayEffect)) {
    spinSounds += e.path.find("spin.ogg") != std::string::npos;
    stopSounds += e.path.find("stop.ogg") != std::string::npos;
  }
  EXPECT_EQ(spinSounds, 1);
  // Five reels with two halves each; every stop also silences the running effects, hence the ten
  // further events below.
  EXPECT_EQ(stopSounds, 10);
  EXPECT_EQ(rec->eventsOf(engine::RecordingAudioBackend::Kind::StopAllEffects).size(), 10u);
}

TEST_F(ReelFrameTest, ASecondSpinReplacesTheStrips) {
  build();
  frame_->spin();
  for (int step = 0; step < 450; ++step) engine::Director::getInstance().tick(0.01f);
  engine::Node* old = frame_->getSubLayer(0, 0);
  frame_->spin();
  EXPECT_NE(frame_->getSubLayer(0, 0), old);
  // Ten children, not twenty: the old strips were removed and not merely covered.
  EXPECT_EQ(frame_->getReelClip()->getChildrenCount(), 10u);
}

}  // namespace
