/*
 * Lays out one board of items and lets the player pick one after another until a pick ends the
 * game. The flag accepting_ guards the sequence: choice clears it before it asks the rules for the
 * result, and the delayed callback in displayScore sets it again or starts the ending.
 */
#include "Classes/minigame/MiniGame2Scene.h"

#include "Classes/layers/RoundTheme.h"

namespace {

// Items without a theme position stand in rows of five.
engine::Vec2 fallbackPosition(int item) {
  // The integer division gives the row: item 7 is in column 2 of row 1, at 240, 110.
  return {80.0f + 80.0f * static_cast<float>(item % 5), 200.0f - 90.0f * static_cast<float>(item / 5)};
}

}  // namespace

engine::RefPtr<MiniGame2Scene> MiniGame2Scene::create(const engine::ValueMap& parameters) {
  auto scene = engine::RefPtr<MiniGame2Scene>::adopt(new MiniGame2Scene());
  if (!scene->init(parameters)) return nullptr;
  return scene;
}

engine::Vec2 MiniGame2Scene::itemPosition(int item) const {
  return RoundTheme::position(numbered("minigameItem%dPos", item + 1), fallbackPosition(item));
}

void MiniGame2Scene::startGame() {
  if (!play().startRound()) {
    endGameAni();
    return;
  }
  const std::vector<int>& pictures = play().getPictures();
  // The loop index becomes the item's number, which displayScore later uses to look up the same
  // entry in the pictures.
  for (int i = 0; i < static_cast<int>(pictures.size()); ++i)
    addItem(i, numbered("minigameSelectItem%d", pictures[static_cast<std::size_t>(i)]), itemPosition(i));
  accepting_ = true;
}

void MiniGame2Scene::choice(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!accepting_ || node == nullptr || !play().canPick(node->getTag())) return;
  accepting_ = false;
  RoundTheme::playSound("soundEffectMiniGameTap");
  displayScore(play().pick(node->getTag()));
}

void MiniGame2Scene::displayScore(const MiniGamePlay::Reveal& reveal) {
  const int item = reveal.item;
  const engine::Vec2 at = itemPosition(item);
  if (engine::MenuItemImage* button = getItem(item)) {
    // A revealed item stays out of play for the rest of the game, since the board is not built
    // again.
    button->setEnabled(false);
    button->setVisible(false);
  }
  // Level 0 is the losing result; anything above shows the item's own picture.
  const bool won = reveal.level > 0;
  const int picture = play().getPictures()[static_cast<std::size_t>(item)];
  engine::RefPtr<engine::Sprite> shown =
      RoundTheme::spriteAt(won ? numbered("minigameItem%d", picture) : std::string("minigameLoseItem"), at);
  addChild(shown, 3);
  engine::RefPtr<engine::Sprite> animation =
      playOnce(won ? "minigamePositiveAnimation" : "minigameNegativeAnimation", at, nullptr, 4);
  // Drawn on layer 5, above the animation on 4 and the picture on 3, so the number stays readable.
  engine::RefPtr<engine::Sprite> number = RoundTheme::spriteAt(numbered("minigameResult%dNumber", reveal.level + 1), at);
  addChild(number, 5);
  if (getSettings().isHideResultAnimation) animation->setVisible(false);
  setBonus(getPoints());
  // Copied because `reveal` is a reference that may be gone when the callback runs.
  const bool ends = reveal.ends;
  after(kDisplaySeconds, [this, ends] {
    if (ends)
      endGameAni();
    else
      accepting_ = true;
  });
}
