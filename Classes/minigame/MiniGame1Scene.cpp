/*
 * Runs each round as a chain of callbacks. startGame adds the items hidden, the last finished
 * start animation shows them and opens picking, a choice closes it and reveals every item, and the
 * last counted reveal starts the next round or ends the game. Two counters join the parallel
 * animations: startsPending_ runs down to 0 and counted_ runs up to the number of items. The
 * round's sprites are kept in roundNodes_ so that the next startGame can remove them.
 */
#include "Classes/minigame/MiniGame1Scene.h"

#include "Classes/layers/RoundTheme.h"
#include "engine/actions/Actions.h"

namespace {

constexpr int kItems = MiniGamePlay::kType1Items;
// Items without a theme position stand in a row across the middle.
engine::Vec2 fallbackPosition(int item) { return {80.0f + 80.0f * static_cast<float>(item), 150.0f}; }

}  // namespace

engine::RefPtr<MiniGame1Scene> MiniGame1Scene::create(const engine::ValueMap& parameters) {
  auto scene = engine::RefPtr<MiniGame1Scene>::adopt(new MiniGame1Scene());
  // A failed init gives the caller a null pointer instead of a half-built scene.
  if (!scene->init(parameters)) return nullptr;
  return scene;
}

engine::Vec2 MiniGame1Scene::itemPosition(int item) const {
  // Items count from 0 and the theme's keys from 1, so item 0 reads "minigameSelectPos1".
  return RoundTheme::position(numbered("minigameSelectPos%d", item + 1), fallbackPosition(item));
}

void MiniGame1Scene::startGame() {
  for (const auto& node : roundNodes_) node->removeFromParent();
  roundNodes_.clear();
  removeItems();
  if (!play().startRound()) {
    endGameAni();
    return;
  }
  counted_ = 0;
  const int round = play().getRound();
  engine::RefPtr<engine::Sprite> roundImage = RoundTheme::sprite(numbered("minigameRound%dImage", round), {240, 270});
  addChild(roundImage, 4);
  roundNodes_.push_back(roundImage);

  // The items appear once their start animation has played; items without a start
  // position appear with the others at the end.
  startsPending_ = 0;
  for (int i = 0; i < kItems; ++i) {
    engine::MenuItemImage* item = addItem(i, "minigameSelectImage", itemPosition(i));
    if (item) item->setVisible(false);
  }
  for (int i = 0; i < kItems; ++i) {
    const std::string key = numbered("minigameStartAnimationPos%d", i + 1);
    // A point far off the screen serves as the fallback, so getting it back means that the theme
    // has no position for this key.
    const engine::Vec2 none(-10000.0f, -10000.0f);
    const engine::Vec2 at = RoundTheme::position(key, none);
    if (at.x == none.x && at.y == none.y) continue;
    // Counted now, not when the delayed animation begins, so that an early finisher cannot open
    // the round while others have yet to start.
    ++startsPending_;
    after(kStartStagger * static_cast<float>(i), [this, at] {
      engine::RefPtr<engine::Sprite> anim = playOnce("minigameStartAnimation", at, [this] { startAnimationDone(); });
      roundNodes_.push_back(anim);
    });
  }
  // With no start animation there would be no callback to show the items, so one is counted and
  // finished by hand.
  if (startsPending_ == 0) {
    ++startsPending_;
    startAnimationDone();
  }
}

void MiniGame1Scene::startAnimationDone() {
  if (--startsPending_ > 0) return;
  // Matched by name, because roundNodes_ also holds the round picture, which must stay visible.
  if (getSettings().isHideAfterStartAnimation)
    for (const auto& node : roundNodes_)
      if (node->getName() == "minigameStartAnimation") node->setVisible(false);
  engine::RefPtr<engine::Sprite> pick = RoundTheme::sprite("minigamePick", {240, 40});
  addChild(pick, 4);
  roundNodes_.push_back(pick);
  for (int i = 0; i < kItems; ++i)
    if (engine::MenuItemImage* item = getItem(i)) item->setVisible(true);
  accepting_ = true;
}

void MiniGame1Scene::choice(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  // The gate drops taps made during the start animations or a running reveal; canPick then checks
  // the tag, which is the item's number.
  if (!accepting_ || node == nullptr || !play().canPick(node->getTag())) return;
  accepting_ = false;
  RoundTheme::playSound("soundEffectMiniGameTap");
  const int picked = node->getTag();
  // Kept in a member because itemCounted reads whether the game ends only after all the reveals
  // have played.
  reveal_ = play().pick(picked);
  if (getSettings().isHideAfterSelect) node->setVisible(false);
  // The call to pick has been answered.
  for (const auto& shown : roundNodes_)
    if (shown->getName() == "minigamePick") shown->setVisible(false);
  for (int i = 0; i < kItems; ++i) {
    const bool isPicked = i == picked;
    const int level = reveal_.itemLevels[static_cast<std::size_t>(i)];
    after(isPicked ? 0.0f : kOthersDelay, [this, i, level, isPicked] { displayScore(i, level, isPicked); });
  }
}

void MiniGame1Scene::displayScore(int item, int level, bool picked) {
  if (engine::MenuItemImage* selection = getItem(item)) selection->setVisible(false);
  const engine::Vec2 at = itemPosition(item);
  // Levels count from 0 and the keys from 1: a level-0 item plays "minigameResult1Animation".
  engine::RefPtr<engine::Sprite> result = playOnce(numbered("minigameResult%dAnimation", level + 1), at, nullptr);
  roundNodes_.push_back(result);
  engine::RefPtr<engine::Sprite> number = RoundTheme::spriteAt(numbered("minigameResult%dNumber", level + 1), at);
  addChild(number, 4);
  roundNodes_.push_back(number);
  // The bonus display changes with the pick alone, once a round, as the other items only show what
  // they held.
  if (picked) setBonus(getPoints());
  // The pick is shown for 2 s at once and the others for 1 s after their 1 s delay, so all the
  // endings begin together about 2 s after the choice.
  after(picked ? kPickedShown : kOthersShown, [this, at, level, result, number] {
    const std::string endKey = numbered("minigameResultEnd%dAnimation", level + 1);
    // Each of the two endings must count the item exactly once; a missing call would leave the
    // round waiting forever.
    if (RoundTheme::animateOnce(endKey)) {
      result->setVisible(false);
      number->setVisible(false);
      roundNodes_.push_back(playOnce(endKey, at, [this] { itemCounted(); }));
      return;
    }
    result->runAction(engine::FadeOut::create(kFadeOut));
    // Only the number's fade carries the callback; adding it to the result's fade as well would
    // count the item twice.
    number->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeOut),
                                               engine::CallFunc::create([this] { itemCounted(); })));
  });
}

void MiniGame1Scene::itemCounted() {
  if (++counted_ < kItems) return;
  if (reveal_.ends)
    endGameAni();
  else
    startGame();
}

void MiniGame1Scene::writeEndKeys(engine::ValueMap& parameters) {
  // In any other case the key is left out, not set to "false".
  if (getRoomId() == 1 && play().reachedLastRound()) parameters["completed5Rounds"] = "true";
}
