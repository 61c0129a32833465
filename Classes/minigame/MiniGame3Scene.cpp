/*
 * Runs rounds as a loop of callbacks: startGame slides the items in, itemArrived counts the
 * finished slides, showResult reveals, and its timer calls startGame again until the play has no
 * further round. Only the first round stops for a tap, which choice checks and stores in picked_;
 * later rounds go from the last arrival straight to showResult. Whatever a round adds outside the
 * item menu is kept in roundNodes_, so that clearRound can take it away before the next one.
 */
#include "Classes/minigame/MiniGame3Scene.h"

#include "Classes/layers/RoundTheme.h"
#include "engine/actions/Actions.h"

namespace {

constexpr int kItems = MiniGamePlay::kType3Items;
// Used when the theme has no position for an item: a row 80 apart at height 140, so item 0 stands
// at x 80 and item 2 at x 240.
engine::Vec2 fallbackPosition(int item) { return {80.0f + 80.0f * static_cast<float>(item), 140.0f}; }

}  // namespace

engine::RefPtr<MiniGame3Scene> MiniGame3Scene::create(const engine::ValueMap& parameters) {
  auto scene = engine::RefPtr<MiniGame3Scene>::adopt(new MiniGame3Scene());
  if (!scene->init(parameters)) return nullptr;
  return scene;
}

// The base init must succeed first, since it loads the settings that getSettings returns here. The
// pictures are numbered from 1, and a count of 0 adds none.
bool MiniGame3Scene::init(const engine::ValueMap& parameters) {
  if (!MiniGameScene::init(parameters)) return false;
  for (int i = 1; i <= getSettings().additionImageCount; ++i)
    addChild(RoundTheme::sprite(numbered("minigameAdditionImage%d", i), {240, 160}), 1);
  return true;
}

// Items count from 0 in code but from 1 in the theme: item 0 reads "minigameSelect1Pos".
engine::Vec2 MiniGame3Scene::itemPosition(int item) const {
  return RoundTheme::position(numbered("minigameSelect%dPos", item + 1), fallbackPosition(item));
}

// The nodes leave the scene before their references are dropped. The item buttons belong to the
// base's menu and so go through removeItems.
void MiniGame3Scene::clearRound() {
  for (const auto& node : roundNodes_) node->removeFromParent();
  roundNodes_.clear();
  removeItems();
}

void MiniGame3Scene::startGame() {
  clearRound();
  if (!play().startRound()) {
    endGameAni();
    return;
  }
  const int round = play().getRound();
  engine::RefPtr<engine::Sprite> waiting = RoundTheme::animatedSprite("minigameWaitingAnimation", {240, 250});
  waiting->setVisible(play().getChosenItem() < 0);
  addChild(waiting, 4);
  roundNodes_.push_back(waiting);
  // Holds the number of slides still running: it starts at the full count and loses one for each
  // button that could not be made, as that one will never report its arrival.
  arriving_ = kItems;
  for (int i = 0; i < kItems; ++i) {
    const engine::Vec2 home = itemPosition(i);
    engine::MenuItemImage* item = addItem(i, numbered("minigameItem%d", round), {kSlideInFromX, home.y});
    if (!item) {
      --arriving_;
      continue;
    }
    item->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, home),
                                             engine::CallFunc::create([this] { itemArrived(); })));
  }
  // Without a button no slide will ever report back, so one arrival is made by hand; a later round
  // can then still reveal its result.
  if (arriving_ == 0) {
    arriving_ = 1;
    itemArrived();
  }
}

void MiniGame3Scene::itemArrived() {
  if (--arriving_ > 0) return;
  // The player picks once; later rounds reveal at that position by themselves.
  if (play().getChosenItem() < 0)
    accepting_ = true;
  else
    showResult();
}

void MiniGame3Scene::choice(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  // Taps are dropped while items slide or a result shows, and when the rules refuse the position.
  // Clearing accepting_ next keeps a second tap from revealing twice.
  if (!accepting_ || node == nullptr || !play().canPick(node->getTag())) return;
  accepting_ = false;
  RoundTheme::playSound("soundEffectMiniGameTap");
  picked_ = node->getTag();
  // The call to pick has been answered: the waiting banner goes for the rest of the game.
  for (const auto& shown : roundNodes_)
    if (shown->getName() == "minigameWaitingAnimation") shown->setVisible(false);
  showResult();
}

void MiniGame3Scene::showResult() {
  // Later rounds pass the same picked_ again, so the one choice serves the whole game. A negative
  // item means there is nothing to reveal.
  const MiniGamePlay::Reveal reveal = play().pick(picked_);
  if (reveal.item < 0) return;
  for (int i = 0; i < kItems; ++i) {
    engine::MenuItemImage* item = getItem(i);
    if (item == nullptr) continue;
    item->setEnabled(false);
    // The buttons are swapped for plain sprites at the same places. With item 1 picked at level 4,
    // item 1 gets the best look and the others the dim one; level 0 would give item 1 the bad
    // look.
    const char* look = i != reveal.item               ? "minigameDimItem"
                       : reveal.level == kBestLevel ? "minigameBestItem"
                       : reveal.level > 0           ? "minigameResultItem"
                                                    : "minigameBadItem";
    engine::RefPtr<engine::Sprite> shown = RoundTheme::spriteAt(look, item->getPosition());
    addChild(shown, 3);
    roundNodes_.push_back(shown);
    item->setVisible(false);
  }
  const engine::Vec2 showAt = RoundTheme::position("minigameResultShowPos", {240, 200});
  const int level = reveal.level;
  // The number and the new points wait for the animation's end. Levels count from 0 and pictures
  // from 1, so level 4 shows "minigameResult5".
  roundNodes_.push_back(playOnce("minigameResultAnimation", showAt, [this, showAt, level] {
    engine::RefPtr<engine::Sprite> number = RoundTheme::spriteAt(numbered("minigameResult%d", level + 1), showAt);
    addChild(number, 5);
    roundNodes_.push_back(number);
    setBonus(getPoints());
  }));
  if (level == kBestLevel) {
    const engine::Vec2 at = itemPosition(reveal.item);
    roundNodes_.push_back(playOnce("minigameBestChoiceAnimation", at, nullptr, 4));
  }
  // Layer 3 marks what slides out: the item sprites and the result animation, which takes
  // playOnce's default layer. The number on 5 and the best-choice animation on 4 stay until
  // clearRound. A best result thus takes 2 + 1 = 3 seconds before the next round, another one 1 +
  // 1 = 2.
  after(level == kBestLevel ? kBestShown : kResultShown, [this] {
    for (const auto& node : roundNodes_)
      if (node->getLocalZOrder() == 3)
        node->runAction(engine::MoveTo::create(kSlideSeconds, {kSlideOutToX, node->getPositionY()}));
    after(kSlideSeconds, [this] { startGame(); });
  });
}
