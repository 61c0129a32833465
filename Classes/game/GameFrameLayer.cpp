/*
 * Generates a slot outcome from the player profile, the room and the owner's bet, builds it as
 * sprites and animates it. One generation runs in a fixed order: profile and owner values are
 * copied into the generator's state, the rules run, moved counters are written back, and the
 * strips are built from the outcome. The result is therefore settled before any reel moves. The
 * animation then only swaps two stacked sub-layers per reel and renumbers their symbols, until the
 * last one gathers the visible rows for the owner.
 */
#include "Classes/game/GameFrameLayer.h"

#include "Classes/game/EngineUniformSource.h"
#include "Classes/logic/SymbolId.h"
#include "Classes/model/data/UserData.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Console.h"

namespace {

// The part of the strips that shows: the three window rows of all five reels.
const engine::Rect kWindowRect(10.0f, 30.0f, 414.0f, 189.0f);

}  // namespace

// Returns null when init fails, which includes a null owner.
engine::RefPtr<GameFrameLayer> GameFrameLayer::create(GameFrameLayerOwner* owner, Setup setup) {
  engine::RefPtr<GameFrameLayer> layer = engine::RefPtr<GameFrameLayer>::adopt(new GameFrameLayer());
  if (!layer->init(owner, std::move(setup))) return nullptr;
  return layer;
}

// The first generation runs in here and already asks the owner for its bet and win state, so the
// owner must be able to answer before create() returns.
bool GameFrameLayer::init(GameFrameLayerOwner* owner, Setup setup) {
  if (!engine::Layer::init() || !owner) return false;
  owner_ = owner;
  setup_ = std::move(setup);
  // The source has to exist before the generator, which is constructed with a reference to it.
  engineSource_ = std::make_unique<EngineUniformSource>();
  generator_ = std::make_unique<ReelGenerator>(setup_.settings, *engineSource_);
  if (setup_.background) addChild(setup_.background.get(), -2);
  clip_ = engine::ClippingNode::create(kWindowRect);
  if (setup_.slotPanel) {
    addChild(setup_.slotPanel.get(), -1);
    // Shifts the window by the panel's distance from its default place (217, 114): a panel at
    // (240, 130) moves the clip by (23, 16).
    clip_->setPosition(setup_.slotPanel->getPosition() - defaultPanelPosition());
  }
  addChild(clip_);
  initSymbolGeneration();
  return true;
}

// Refreshes the generator's whole input from the profile and the owner, replacing what an earlier
// call left there. The copy in saved_ is the baseline storeState() compares with, so it must be
// taken last.
void GameFrameLayer::loadState() {
  UserData* profile = UserData::getInstance();
  GenerationState& s = generator_->state();
  s.numberOfSymbols = setup_.numberOfSymbols;
  s.userLevel = profile->getUserLevel();
  s.totalCoin = profile->getTotalCoin();
  s.spinTimes = profile->getSpinTimes();
  s.launchGameSpinTimes = profile->getLaunchGameSpinTimes();
  s.winChancePurchaseCount = profile->getWinChancePurchaseCount();
  s.higherWinChanceSpinRemain = profile->getHigherWinChanceSpinRemain();
  s.fixedFiveOfAKindRemain = profile->getFixedSpinResultFiveOfAKindRemain();
  s.jackpotTriggered = profile->getRoomJackpotHasTriggered(setup_.roomId);
  for (int id = SymbolId::BonusPoolFirst; id <= SymbolId::BonusPoolLast; ++id)
    s.bonusPoolCollected[id - SymbolId::BonusPoolFirst] = profile->getRoomBonusPoolHasCollected(setup_.roomId, id);
  s.lastCase = lastCase_;
  s.previousSpinWon = owner_->getIsWon();
  s.betLines = owner_->getBetLines();
  s.betCoinTotal = owner_->getBetCoinTotal();
  s.inRoomScene = owner_->isRoomSceneRunning();
  saved_ = s;
}

void GameFrameLayer::storeState() {
  // Every profile setter writes the store; only counters that moved are written.
  UserData* profile = UserData::getInstance();
  const GenerationState& s = generator_->state();
  // The last case is kept in this object only and fed back by the next loadState(), so it ends
  // with the frame.
  lastCase_ = s.lastCase;
  if (s.winChancePurchaseCount != saved_.winChancePurchaseCount)
    profile->setWinChancePurchaseCount(s.winChancePurchaseCount);
  if (s.higherWinChanceSpinRemain != saved_.higherWinChanceSpinRemain)
    profile->setHigherWinChanceSpinRemain(s.higherWinChanceSpinRemain);
  if (s.fixedFiveOfAKindRemain != saved_.fixedFiveOfAKindRemain)
    profile->setFixedSpinResultFiveOfAKindRemain(s.fixedFiveOfAKindRemain);
  // Moving the baseline keeps a second store without a new load from writing the same counters
  // again.
  saved_ = s;
}

// Only adds strips to the clip; spin() empties it first, otherwise the old symbols would stay
// there beside the new ones.
const GenerationOutcome& GameFrameLayer::initSymbolGeneration() {
  loadState();
  generator_->initSymbolGeneration();
  storeState();
  // The draw could not divide by its weights and placed the highest id instead; the
  // configuration needs a positive weight for every draw.
  if (generator_->outcome().weightFault)
    engine::Console::log("reel draw of room %d met a total weight of 0; check the symbolConfigs weights", setup_.roomId);
  buildStrips();
  return generator_->outcome();
}

float GameFrameLayer::getWinChance() {
  loadState();
  const float multiplier = generator_->getWinChance();
  storeState();
  return multiplier;
}

// Loads fresh state but does not store it, as in the other single-draw calls below, so a counter
// changed by the draw never reaches the profile.
int GameFrameLayer::generateSymbolId(int previous, int beforePrevious, int reel, bool chestDrawn,
                                     bool jackpotDrawn, bool bonusPoolDrawn, float winChance) {
  loadState();
  return generator_->generateSymbolId(previous, beforePrevious, reel, chestDrawn, jackpotDrawn, bonusPoolDrawn,
                                      winChance);
}

int GameFrameLayer::generateSymbolIdWeighted(int reel, bool chestDrawn, bool jackpotDrawn, bool bonusPoolDrawn,
                                             float winChance) {
  loadState();
  return generator_->generateSymbolIdWeighted(reel, chestDrawn, jackpotDrawn, bonusPoolDrawn, winChance);
}

int GameFrameLayer::generateSymbolIdBonusPool() {
  loadState();
  return generator_->generateSymbolIdBonusPool();
}

bool GameFrameLayer::isBonusPoolAvaliable() {
  loadState();
  return generator_->isBonusPoolAvaliable();
}

const engine::ValueMap& GameFrameLayer::symbolDictionary(int id) const {
  for (const engine::Value& entry : setup_.symbolsArray)
    if (entry["key"].asInt() == id) return entry.asDictionary();
  // Static, so that the returned reference stays valid after the call.
  static const engine::ValueMap kNone;
  return kNone;
}

// Cells 0 to 4 of a strip go to the lower sub-layer, 5 to 9 to the upper one. Cell 7, for example,
// has position 6 and stands in the upper half at y = -2 + 63 x 2 = 124. Five spacings of 63 equal
// the sub-layer height of 315, so the halves join without a gap.
void GameFrameLayer::buildStrips() {
  const GenerationOutcome& o = generator_->outcome();
  for (int reel = 0; reel < kWindowReels; ++reel) {
    for (int half = 0; half < 2; ++half) {
      engine::RefPtr<engine::Node> sub = engine::Node::create();
      sub->setPosition(kReelSpacing * reel + kFirstReelX, half * kSubLayerHeight);
      clip_->addChild(sub);
      subLayers_[reel * 2 + half] = sub;
    }
    for (int i = 0; i < ReelStrip::kCells; ++i) {
      const int position = ReelStrip::kFirstPosition + i;
      const int id = o.strips[reel][i];
      engine::ValueMap dictionary = symbolDictionary(id);
      if (dictionary.empty()) dictionary["key"] = id;  // a symbol the theme does not draw
      engine::RefPtr<Symbol> symbol = Symbol::create(dictionary);
      // A symbol that cannot be created leaves its cell empty, which is why later code looks
      // symbols up by index and not by child order.
      if (!symbol) continue;
      symbol->setLocation(reel, position);
      symbol->setPreviousSymbol(id, o.stripPrevious[reel][i]);
      const int half = i / ReelStrip::kHalfCells;
      symbol->setPosition(0.0f, kFirstSymbolY + kSymbolSpacing * (i % ReelStrip::kHalfCells));
      subLayers_[reel * 2 + half]->addChild(symbol.get(), 0, reel * ReelStrip::kCells + i);
    }
  }
}

// The half is the one given at building; during a run the halves change places, so half 0 is not
// necessarily the one in the window.
engine::Node* GameFrameLayer::getSubLayer(int reel, int half) const {
  if (reel < 0 || reel >= kWindowReels || half < 0 || half > 1) return nullptr;
  return subLayers_[reel * 2 + half].get();
}

void GameFrameLayer::spin() {
  for (const auto& sub : subLayers_) {
    if (!sub) continue;
    for (const auto& child : sub->getChildren())
      if (auto* symbol = dynamic_cast<Symbol*>(child.get())) symbol->stopWinAnimation();
  }
  clip_->removeAllChildren();
  subLayers_ = {};
  initSymbolGeneration();
  if (!setup_.spinSound.empty()) engine::AudioEngine::getInstance()->playEffect(setup_.spinSound);
  spinning_ = true;

  for (int i = 0; i < kWindowReels * 2; ++i) {
    engine::Node* sub = subLayers_[i].get();
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> steps;
    // Reel k runs k + 4 full steps, then overshoots and settles: it stops after
    // (k + 6) x 0.4 s.
    const int fullSteps = i / 2 + 4;
    // With the final step, reel k swaps its halves k + 5 times. Reels 0, 2 and 4 thus stop on the
    // half built on top, reels 1 and 3 on the one built below; one step more or less would show
    // the other half of the strip.
    for (int n = 0; n < fullSteps; ++n) {
      steps.push_back(engine::MoveBy::create(kStepSeconds, engine::Vec2(0.0f, -kSubLayerHeight)));
      steps.push_back(engine::CallFunc::create([this, sub] { spinActionFinished(sub); }));
    }
    steps.push_back(engine::MoveBy::create(kStepSeconds, engine::Vec2(0.0f, -kSubLayerHeight - kBounce)));
    steps.push_back(engine::CallFunc::create([this] { symbolStopSoundEffect(); }));
    steps.push_back(engine::MoveBy::create(kStepSeconds, engine::Vec2(0.0f, kBounce)));
    // Comes after the bounce: moving the sub-layer back to the top before it has settled would
    // leave it 10 points too high.
    steps.push_back(engine::CallFunc::create([this, sub] { spinActionFinished(sub); }));
    // Only the very last sub-layer reports the end, after its own renumbering, since spinDone()
    // reads the strip indexes.
    if (i == kWindowReels * 2 - 1) steps.push_back(engine::CallFunc::create([this] { spinDone(); }));
    sub->runAction(engine::Sequence::create(std::move(steps)));
  }
}

void GameFrameLayer::spinActionFinished(engine::Node* subLayer) {
  // The sub-layer that left the window below goes back on top: it then shows the upper
  // half of the strip, so positions 0 to 2 always name the visible rows.
  const bool below = subLayer->getPositionY() < 0.0f;
  if (below) subLayer->setPositionY(kSubLayerHeight);
  // With five cells per half, the half leaving the window goes from positions -1 to 3 to 4 to 8,
  // and the one arriving takes the reverse way.
  const int shift = below ? ReelStrip::kHalfCells : -ReelStrip::kHalfCells;
  for (const auto& child : subLayer->getChildren())
    if (auto* symbol = dynamic_cast<Symbol*>(child.get())) symbol->setStripIndex(symbol->getStripIndex() + shift);
}

// Both sub-layers of a reel call this, so it runs twice per stop. It silences every effect,
// including the spin sound, which therefore ends when the first reel stops.
void GameFrameLayer::symbolStopSoundEffect() {
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  audio->stopAllEffects();
  if (!setup_.spinDoneSound.empty()) audio->playEffect(setup_.spinDoneSound);
}

void GameFrameLayer::spinDone() {
  // Cleared before the owner is called, so isSpinning() is already false inside its spinDone().
  spinning_ = false;
  SymbolGrid grid{};
  for (const auto& sub : subLayers_) {
    if (!sub) continue;
    for (const auto& child : sub->getChildren()) {
      auto* symbol = dynamic_cast<Symbol*>(child.get());
      if (!symbol) continue;
      const int position = symbol->getStripIndex();
      // Rows come first in the grid, then reels. Symbols outside positions 0 to 2 are hidden by
      // the clip and left out.
      if (position >= 0 && position < kWindowRows) grid[position][symbol->getReelIndex()] = symbol;
    }
  }
  owner_->spinDone(grid);
}

engine::Vec2 GameFrameLayer::cellPosition(int reel, int row) const {
  for (const auto& sub : subLayers_) {
    if (!sub) continue;
    for (const auto& child : sub->getChildren()) {
      auto* symbol = dynamic_cast<Symbol*>(child.get());
      if (!symbol || symbol->getReelIndex() != reel || symbol->getStripIndex() != row) continue;
      // Goes through world space because the symbol is nested in a sub-layer and a clip that may
      // be shifted; during a run the result is the place at that moment.
      return convertToNodeSpace(sub->convertToWorldSpace(symbol->getPosition()));
    }
  }
  const engine::Node* window = clip_ ? static_cast<const engine::Node*>(clip_.get()) : this;
  return convertToNodeSpace(window->convertToWorldSpace({kWindowCentreX, kWindowCentreY}));
}
