/*
 * Carries a mini-game from the room's dictionary back to the room. init builds the scene and its
 * rules, the end of the scene transition starts the game once, and from there the subclass drives
 * it through startGame and choice, using the item, animation and timer helpers here. The same
 * dictionary, extended with the results, is what endGame hands to GameScene.
 */
#include "Classes/minigame/MiniGameScene.h"

#include <cstdio>

#include "Classes/layers/RoundTheme.h"
#include "Classes/logic/round/Coins.h"
#include "Classes/minigame/MiniGameSettingsLoader.h"
#include "Classes/popups/SettingsPopupLayer.h"
#include "Classes/scenes/GameScene.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Console.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/GameConfigs.h"

namespace {

// A missing key reads as 0. For "gameRoomId" that makes init fail; for the other keys it simply
// stands as the value.
int intParameter(const engine::ValueMap& parameters, const char* key) {
  auto it = parameters.find(key);
  return it == parameters.end() ? 0 : it->second.asInt();
}

}  // namespace

MiniGameScene::~MiniGameScene() = default;

// The order matters: the room is set before any theme lookup, and settings_ is loaded before the
// play is made from it.
bool MiniGameScene::init(const engine::ValueMap& parameters) {
  parameters_ = parameters;
  roomId_ = intParameter(parameters_, "gameRoomId");
  if (roomId_ <= 0) return false;
  if (!KVScene::init()) return false;
  setName("miniGameScene");
  RoundTheme::setRoom(roomId_);
  // Every mini-game draw comes from the generator seeded here, when the scene is built.
  engine::Random::srand48(static_cast<long>(engine::Clock::now()));
  settings_ = MiniGameSettingsLoader::forRoom(roomId_);
  play_ = std::make_unique<MiniGamePlay>(settings_, draws_);
  // The dictionary carries whole hundredths, so 250 stands for 2.5 coins per line.
  coinsPerLine_ = Coins::fromHundredths(intParameter(parameters_, "roomBetCoins"));
  lines_ = intParameter(parameters_, "roomBetLine");
  friendCount_ = intParameter(parameters_, "friendCount");

  addChild(RoundTheme::sprite("minigameBg", {240, 160}), 0);
  bonusLabel_ = RoundTheme::label("minigameBonusLabel", {400, 292});
  addChild(bonusLabel_, 5);
  setBonus(0);
  items_ = engine::Menu::create();
  // With the menu at the origin, item positions are scene positions, and result sprites can be
  // placed at an item's own coordinates.
  items_->setPosition(0.0f, 0.0f);
  addChild(items_, 2);
  auto setting = RoundTheme::button("minigameSettingBtn", {455, 295}, [this](engine::Ref*) { showSetting(); });
  auto menu = engine::Menu::create(setting);
  menu->setPosition(0.0f, 0.0f);
  addChild(menu, 6);
  return true;
}

// The game starts here and not in init, so nothing moves during the transition. The flag keeps a
// repeated entry from starting it again.
void MiniGameScene::onEnterTransitionDidFinish() {
  KVScene::onEnterTransitionDidFinish();
  if (started_) return;
  started_ = true;
  startGame();
}

// Type 2 counts picks and looks one ahead: after three picks it asks for the level of round 4. The
// other types use the round already under way.
int MiniGameScene::getResultLevel() {
  const int round = play_->getGameType() == 2 ? play_->getPickCount() + 1 : play_->getRound();
  return play_->getResultLevel(round);
}

void MiniGameScene::setBonus(int points) {
  bonusLabel_->setString(RoundTheme::formatInt("minigameBonusLabel", "%d", points));
}

void MiniGameScene::showSetting() {
  // The same popup as the lobby's and the rooms', with the switches as last left.
  if (SettingsPopupLayer* popup = SettingsPopupLayer::getInstance()) popup->show();
}

// Only the first call counts, so the room is not opened twice, and picks are refused from here on.
void MiniGameScene::endGameAni() {
  if (ending_) return;
  ending_ = true;
  accepting_ = false;
  after(kEndDelay, [this] { endGame(); });
}

void MiniGameScene::endGame() {
  // The subclass writes first, so the common keys below win if a name is used by both.
  writeEndKeys(parameters_);
  parameters_["showMiniGameResult"] = "true";
  parameters_["miniGameBonus"] = play_->getPoints();
  const int perFriend = GameUtils::GameConfigs::getInstance()->getResourceReader().getInteger("facebookFriendBonus");
  // The bonus for one friend, converted to whole hundredths: a setting of 5 is handed over as 500.
  // The number of friends is not multiplied in here.
  parameters_["fdBonus"] = static_cast<int>(Coins::toHundredths(static_cast<double>(perFriend)));
  engine::RefPtr<GameScene> room = GameScene::create(parameters_);
  if (!room) {
    engine::Console::log("room %d mini-game: the room could not be opened again", roomId_);
    return;
  }
  engine::Director::getInstance().replaceScene(room);
}

engine::MenuItemImage* MiniGameScene::getItem(int tag) const {
  for (const auto& child : items_->getChildren())
    if (child->getTag() == tag) return dynamic_cast<engine::MenuItemImage*>(child.get());
  return nullptr;
}

// The tag is how choice and getItem recognise the item. The returned pointer is borrowed from the
// menu and must not be used after removeItems; callers must also expect null when no button could
// be made.
engine::MenuItemImage* MiniGameScene::addItem(int tag, const std::string& picture, const engine::Vec2& position) {
  auto item = RoundTheme::buttonAt(picture, position, [this](engine::Ref* sender) { choice(sender); });
  if (!item) return nullptr;
  item->setTag(tag);
  items_->addChild(item);
  return item.get();
}

void MiniGameScene::removeItems() { items_->removeAllChildren(); }

engine::RefPtr<engine::Sprite> MiniGameScene::playOnce(const std::string& animation, const engine::Vec2& position,
                                                       std::function<void()> done, int z) {
  engine::RefPtr<engine::Sprite> sprite = RoundTheme::animationSprite(animation, position);
  sprite->setPosition(position);
  addChild(sprite, z);
  std::vector<engine::RefPtr<engine::FiniteTimeAction>> steps;
  // Without frames the sequence holds only the call, so done still runs and a game waiting on it
  // goes on. A null done is allowed.
  if (engine::RefPtr<engine::Animate> frames = RoundTheme::animateOnce(animation)) steps.push_back(frames);
  steps.push_back(engine::CallFunc::create([done] {
    if (done) done();
  }));
  sprite->runAction(engine::Sequence::create(steps));
  return sprite;
}

// Each call adds its own action to the scene, so several delays can run side by side and a new one
// does not cancel an earlier one.
void MiniGameScene::after(float seconds, std::function<void()> fn) {
  runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(fn))));
}

// The pattern must hold exactly one %d: "minigameItem%d" with 3 gives "minigameItem3". Names are
// cut at 95 characters.
std::string MiniGameScene::numbered(const char* pattern, int n) {
  char name[96];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}
