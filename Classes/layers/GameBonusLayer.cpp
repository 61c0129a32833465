/*
 * Shows how much of a room's bonus pool is collected and runs its time limit. init restores the
 * slots from the profile; after that collectBonus flies a new symbol in and enableBonus lights its
 * slot, reporting the fifth to the scene, while countDown reports expiry. lit_ and bonusCount_
 * change together, so the count equals the number of lit slots. Showing and hiding share one
 * action tag, so a new slide replaces the one under way.
 */
#include "Classes/layers/GameBonusLayer.h"

#include "Classes/game/GameFrameLayer.h"
#include "Classes/layers/RoundTheme.h"
#include "Classes/logic/SymbolId.h"
#include "Classes/logic/round/RoundTimers.h"
#include "Classes/model/data/UserData.h"
#include "Classes/scenes/GameScene.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Clock.h"
#include "engine/render/TextureCache.h"
#include "libs/GameUtils/include/GameConfigs.h"

namespace {
constexpr const char* kCountDownKey = "bonusCountDown";
constexpr const char* kFirstCountKey = "bonusCountDownFirst";
constexpr int kSlideTag = 0xb0;
}  // namespace

engine::RefPtr<GameBonusLayer> GameBonusLayer::create(GameScene* scene, int roomId,
                                                      const engine::ValueVector& symbols) {
  auto layer = engine::RefPtr<GameBonusLayer>::adopt(new GameBonusLayer());
  if (!layer->init(scene, roomId, symbols)) return nullptr;
  return layer;
}

bool GameBonusLayer::init(GameScene* scene, int roomId, const engine::ValueVector& symbols) {
  if (!engine::Layer::init() || !scene) return false;
  scene_ = scene;
  roomId_ = roomId;
  symbols_ = symbols;
  setName("bonusPool");
  home_ = engine::Vec2(0.0f, 0.0f);
  setPosition(home_);

  panel_ = RoundTheme::sprite("imgBonusPanel", {27.0f, 150.0f});
  panel_->setName("imgBonusPanel");
  addChild(panel_);
  const float panelWidth = panel_->getContentSize().width;
  for (int slot = 1; slot <= kSlots; ++slot) {
    auto bg = RoundTheme::sprite("imgBonusBg", {0.0f, 0.0f});
    const float h = bg->getContentSize().height;
    // Slots stack upwards with a gap of 3: a picture 31 high gives a step of 34, the step
    // getBonusPoolPosition uses for the symbols.
    bg->setPosition(panelWidth / 2.0f, h + slot * (h + 3.0f) - 40.0f);
    // The slot number is the tag by which setSlotLit finds this background. The symbols use the
    // same tags but are children of the layer, not of the panel, so the two do not clash.
    panel_->addChild(bg.get(), 0, slot);
  }
  label_ = RoundTheme::label("lblBonusCountDown", {27.0f, 30.0f}, "");
  addChild(label_, 2);

  UserData* profile = UserData::getInstance();
  // Needs the backgrounds made above. The count is raised directly instead of through enableBonus,
  // so entering a room with a full pool does not report its completion again from here.
  for (int slot = 1; slot <= kSlots; ++slot) {
    const bool collected = profile->getRoomBonusPoolHasCollected(roomId_, slot + 2);
    setSlotLit(slot, collected);
    if (collected) {
      showSymbol(slot);
      ++bonusCount_;
    }
  }
  setVisible(false);
  if (bonusCount_ > 0) triggerShow();
  return true;
}

engine::RefPtr<engine::Sprite> GameBonusLayer::symbolSprite(int symbolId) const {
  for (const engine::Value& entry : symbols_)
    if (entry.isDictionary() && entry["key"].asInt() == symbolId)
      return RoundTheme::symbolSprite(&entry.asDictionary());
  return RoundTheme::symbolSprite(nullptr);
}

// lit_ has one element more than there are slots, so slot numbers index it directly and element 0
// stays unused.
bool GameBonusLayer::isSlotLit(int slot) const { return slot >= 1 && slot <= kSlots && lit_[slot]; }

void GameBonusLayer::setSlotLit(int slot, bool lit) {
  if (slot < 1 || slot > kSlots) return;
  // Recorded before the picture is looked for, so the slot's state holds even when no texture can
  // be loaded.
  lit_[slot] = lit;
  // Lit slots show the normal picture, empty ones the disabled picture (the normal one when
  // the theme has none).
  auto* bg = dynamic_cast<engine::Sprite*>(panel_->getChildByTag(slot));
  if (!bg) return;
  const std::array<std::string, 3> pictures = RoundTheme::images("imgBonusBg");
  const std::string& file = lit || pictures[2].empty() ? pictures[0] : pictures[2];
  engine::RefPtr<engine::Texture2D> texture =
      file.empty() ? nullptr : engine::TextureCache::getInstance()->addImage(file);
  if (texture) {
    bg->setTexture(texture);
    // The rectangle is set anew because the two pictures may differ in size.
    bg->setTextureRect(engine::Rect(engine::Vec2(), texture->getContentSize()));
  }
}

void GameBonusLayer::showSymbol(int slot) {
  // Clears the slot first, so showing it again does not stack two sprites.
  removeChildByTag(slot);
  engine::RefPtr<engine::Sprite> sprite = symbolSprite(slot + 2);
  sprite->setPosition(getBonusPoolPosition(slot));
  sprite->setScale(0.5f);
  addChild(sprite.get(), 1, slot);
}

void GameBonusLayer::triggerShow() {
  // This also cancels a hide still sliding, including its last step, which would empty the slots
  // and zero the count.
  stopActionByTag(kSlideTag);
  setPositionX(kHiddenX);
  setVisible(true);
  label_->setVisible(true);
  const int bonusTime = GameUtils::GameConfigs::getInstance()->getInt("bonusTime");
  // With a start of 1000 and a bonusTime of 600 the pool ends at 1600; countDown compares with >,
  // so it is still open at 1600 and lost at 1601.
  endTime_ = static_cast<std::int64_t>(UserData::getInstance()->getRoomBonusPoolStartTime(roomId_)) + bonusTime;
  label_->setString(RoundTimers::formatCountdown(RoundTimers::secondsLeft(endTime_, engine::Clock::now())));
  stopCountDown();
  // A completed pool is the player's whatever its time says: it waits for the box pick. An
  // open one whose time ran out while the player was away is lost at the first tick.
  if (bonusCount_ < kSlots) {
    schedule([this](float) { countDown(); }, 1.0f, kCountDownKey);
    // An expired pool is handled at the next tick instead of after a full second, and not from
    // inside this call, which init makes before create has returned the layer.
    if (engine::Clock::now() > endTime_) scheduleOnce([this](float) { countDown(); }, 0.0f, kFirstCountKey);
  }
  auto slide = engine::MoveTo::create(kSlideSeconds, home_);
  slide->setTag(kSlideTag);
  runAction(slide);
}

void GameBonusLayer::stopCountDown() {
  unschedule(kCountDownKey);
  unschedule(kFirstCountKey);
}

void GameBonusLayer::triggerHide() {
  stopCountDown();
  stopActionByTag(kSlideTag);
  // The slots are emptied after the slide, so the symbols leave with the panel; until then the old
  // lit state and count still apply.
  auto slide = engine::Sequence::create(
      engine::MoveTo::create(kSlideSeconds, engine::Vec2(kHiddenX, home_.y)), engine::CallFunc::create([this] {
        setVisible(false);
        // The hidden layer waits at home because collectBonus aims from its position; left at
        // kHiddenX, a flight would end 50 too far left.
        setPosition(home_);
        for (int slot = 1; slot <= kSlots; ++slot) {
          setSlotLit(slot, false);
          removeChildByTag(slot);
        }
        bonusCount_ = 0;
      }));
  slide->setTag(kSlideTag);
  runAction(slide);
}

void GameBonusLayer::countDown() {
  const std::int64_t now = engine::Clock::now();
  label_->setString(RoundTimers::formatCountdown(RoundTimers::secondsLeft(endTime_, now)));
  if (now > endTime_) {
    // Stopped before the scene is told, so one expiry is not reported again by a later tick.
    stopCountDown();
    scene_->resetBonusPool();
  }
}

void GameBonusLayer::enableBonus(int slot) {
  // A slot counts once: a symbol collected again must not complete the pool early.
  if (slot < 1 || slot > kSlots || lit_[slot]) return;
  ++bonusCount_;
  setSlotLit(slot, true);
  if (bonusCount_ == kSlots) {
    // Completed in time: running out now, under the box pick, must not take it away.
    stopCountDown();
    scene_->doActionWinBonusPoolCompleted();
  }
}

void GameBonusLayer::collectBonus(engine::Node* frame, engine::Vec2 start, int symbolId, std::function<void()> done) {
  if (!frame) return;
  const int slot = symbolId - 2;
  engine::RefPtr<engine::Sprite> sprite = symbolSprite(symbolId);
  sprite->setPosition(start);
  frame->addChild(sprite.get(), 999, kFlyingName);
  // The sprite is a child of the frame, so the layer's own offset is added. Symbol 5 goes to slot
  // 3, at (27, 148) within the layer.
  const engine::Vec2 target = getPosition() + getBonusPoolPosition(slot);
  using namespace engine;
  // The steps take 1.0 + 0.7 + 0.5 + 0.1 = 2.3 seconds before the slot lights, and end at the 0.5
  // scale showSymbol uses. The callback holds a plain `this`, so the layer must outlive the
  // flight.
  sprite->runAction(Sequence::create(
      EaseOut::create(ScaleTo::create(1.0f, 2.0f), 5.0f), EaseOut::create(MoveTo::create(0.7f, target), 7.0f),
      EaseIn::create(ScaleTo::create(0.5f, 0.4f), 7.0f), ScaleTo::create(0.1f, 0.5f),
      CallFunc::create([this, slot, done] {
        enableBonus(slot);
        if (done) done();
      })));
}
