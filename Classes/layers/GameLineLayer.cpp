/*
 * Holds one sprite for each line drawn, as a child tagged with the line id, and blinks the winning
 * ones in an endless loop: first all together, then one at a time. wonLines_ lists the ids on
 * display, and the layer's own tag is the index into that list, so setting the tag from elsewhere
 * moves the display. A line needs drawLine before it can appear; ids without a sprite are skipped.
 */
#include "Classes/layers/GameLineLayer.h"

#include <string>

#include "Classes/layers/RoundTheme.h"
#include "engine/actions/Actions.h"

namespace {
constexpr int kDisplayTag = 0x11e5;
}

engine::RefPtr<GameLineLayer> GameLineLayer::create() { return engine::makeInitialised<GameLineLayer>(); }

bool GameLineLayer::init() {
  setName("lines");
  setTag(0);
  return true;
}

void GameLineLayer::drawLine(int lineId) {
  // Asking for the same line again keeps the existing sprite and its state.
  if (getLine(lineId)) return;
  auto sprite = RoundTheme::spriteWithInt("line", {227.0f, 120.0f}, lineId);
  sprite->setVisible(false);
  addChild(sprite.get(), 0, lineId);
}

engine::Sprite* GameLineLayer::getLine(int lineId) const {
  return dynamic_cast<engine::Sprite*>(getChildByTag(lineId));
}

int GameLineLayer::shownLineCount() const {
  int shown = 0;
  for (int id = 1; id <= kLineCount; ++id)
    if (getLine(id) && getLine(id)->isVisible()) ++shown;
  return shown;
}

void GameLineLayer::showLine(int lineId) {
  // Ends the blinking loop, which would otherwise go on changing this line. The opacity is reset
  // below because a fade stopped midway leaves the line partly transparent.
  stopActionByTag(kDisplayTag);
  if (engine::Sprite* line = getLine(lineId)) {
    line->stopAllActions();
    line->setOpacity(255);
    line->setVisible(true);
  }
}

void GameLineLayer::hideLine(int lineId) {
  if (engine::Sprite* line = getLine(lineId)) line->setVisible(false);
}

void GameLineLayer::hideAllLines() {
  for (int id = 1; id <= kLineCount; ++id) hideLine(id);
}

void GameLineLayer::stopWinningLineAction() {
  stopActionByTag(kDisplayTag);
  // The fades run on the line sprites, not on the layer, so stopping the layer's loop does not end
  // them; each sprite is stopped and made opaque for its next use.
  for (int id = 1; id <= kLineCount; ++id)
    if (engine::Sprite* line = getLine(id)) {
      line->stopAllActions();
      line->setOpacity(255);
      line->setVisible(false);
    }
  wonLines_.clear();
}

void GameLineLayer::fadeInOutAllLines(bool in) {
  for (int id : wonLines_)
    if (engine::Sprite* line = getLine(id)) {
      line->setVisible(true);
      // FadeIn and FadeOut give different pointer types, so both branches are converted to the
      // common one the conditional needs.
      line->runAction(in ? engine::RefPtr<engine::Action>(engine::FadeIn::create(kFadeSeconds))
                         : engine::RefPtr<engine::Action>(engine::FadeOut::create(kFadeSeconds)));
    }
}

void GameLineLayer::fadeInOutOneLine(bool in) {
  if (wonLines_.empty()) return;
  const int id = wonLines_[static_cast<std::size_t>(getTag()) % wonLines_.size()];
  if (engine::Sprite* line = getLine(id))
    line->runAction(in ? engine::RefPtr<engine::Action>(engine::FadeIn::create(kFadeSeconds))
                       : engine::RefPtr<engine::Action>(engine::FadeOut::create(kFadeSeconds)));
}

void GameLineLayer::drawWonLine() {
  // Hide the line at the current index, move on (wrapping), show the next one.
  if (wonLines_.empty()) return;
  const std::size_t n = wonLines_.size();
  hideLine(wonLines_[static_cast<std::size_t>(getTag()) % n]);
  setTag(static_cast<int>((static_cast<std::size_t>(getTag()) + 1) % n));
  if (engine::Sprite* line = getLine(wonLines_[static_cast<std::size_t>(getTag())])) line->setVisible(true);
}

void GameLineLayer::drawWinningLineAction(const std::vector<engine::RefPtr<Line>>& lines) {
  // Clears the previous list and loop first, so the new ids are not added to old ones.
  stopWinningLineAction();
  for (const auto& line : lines)
    if (line) wonLines_.push_back(line->getLineId());
  setTag(0);
  if (wonLines_.empty()) return;
  // The listed lines show at once; the display then blinks them.
  for (int id : wonLines_)
    if (engine::Sprite* line = getLine(id)) line->setVisible(true);

  using engine::CallFunc;
  using engine::DelayTime;
  std::vector<engine::RefPtr<engine::FiniteTimeAction>> steps;
  // `steps` is captured by reference because blink runs only while this method builds the list;
  // `fade` is copied into the callbacks, which run after the method has returned. The fades play
  // on the sprites, so the delays hold the sequence back until they finish.
  auto blink = [&steps](std::function<void(bool)> fade) {
    for (int i = 0; i < kBlinks; ++i) {
      steps.push_back(CallFunc::create([fade] { fade(true); }));
      steps.push_back(DelayTime::create(kFadeSeconds));
      steps.push_back(CallFunc::create([fade] { fade(false); }));
      steps.push_back(DelayTime::create(kFadeSeconds + kBlinkPause));
    }
  };
  // Later rounds need this step, since drawWonLine has hidden lines during the previous one.
  steps.push_back(CallFunc::create([this] {
    for (int id : wonLines_)
      if (engine::Sprite* line = getLine(id)) line->setVisible(true);
  }));
  blink([this](bool in) { fadeInOutAllLines(in); });
  // The number of steps is fixed here while the callbacks read wonLines_ when they run, so the
  // list must not change without stopping the loop, as stopWinningLineAction does.
  for (std::size_t i = 0; i < wonLines_.size(); ++i) {
    steps.push_back(CallFunc::create([this] { drawWonLine(); }));
    blink([this](bool in) { fadeInOutOneLine(in); });
  }
  auto display = engine::RepeatForever::create(engine::Sequence::create(std::move(steps)));
  display->setTag(kDisplayTag);
  runAction(display);
}
