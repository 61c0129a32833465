/*
 * Takes the player from the collect tap through the spin to the payout and the share popup. The
 * wheel gets a pointer to this popup and reports its coins once, which credits the total at once;
 * what follows is animation on two delays, the second ending in the close step. Closing then
 * stores the collection time, informs the listener and offers the share popup, using the amounts
 * kept from the payout.
 */
#include "Classes/wheel/SpecialBonusWheelPopupLayer.h"

#include "Classes/achievement/AchievementHelper.h"
#include "Classes/layers/RoundTheme.h"
#include "Classes/logic/wheel/BonusWheelRules.h"
#include "Classes/model/data/UserData.h"
#include "Classes/popups/SharePopupLayer.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/tracking/TrackingHelper.h"
#include "Classes/wheel/SpecialBonusWheel.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Clock.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/GameResources.h"

namespace {

// Where the wheel waits before it slides in, and where it leaves to.
constexpr float kOffstageY = -320.0f;

}  // namespace

engine::RefPtr<SpecialBonusWheelPopupLayer> SpecialBonusWheelPopupLayer::create() {
  return engine::makeInitialised<SpecialBonusWheelPopupLayer>();
}

bool SpecialBonusWheelPopupLayer::init() {
  if (!RoundPopupLayer::init()) return false;
  setName("specialBonusWheelPopup");
  FacebookHelper* social = FacebookHelper::getInstance();
  // Counted once, when the popup is made; a player who is not signed in counts as having no
  // friends, and setFriendCount can replace the number until the prize is paid.
  friendCount_ = social->isLoggedIn() ? social->GetInstalledFriendCount() : 0;
  return true;
}

SpecialBonusWheelPopupLayer* SpecialBonusWheelPopupLayer::showOnRunningScene() {
  KVScene* scene = KVScene::getRunningKVScene();
  if (scene == nullptr) return nullptr;
  RoundTheme::playSound("soundEffectCollectBonusBtn");
  engine::RefPtr<SpecialBonusWheelPopupLayer> popup = create();
  if (!popup) return nullptr;
  scene->addOverlay(popup.get());
  popup->show();
  TrackingHelper::getInstance()->track("Lobby button", "Special Bonus");
  // The local reference ends here, so the returned pointer is good only as long as the scene keeps
  // the overlay.
  return popup.get();
}

void SpecialBonusWheelPopupLayer::buildContent() {
  // The decorations fade and scale in; the rays keep turning.
  for (const char* key : {"imgBonusWheelGlowAnimation", "imgBonusWheelRayAnimation", "imgBonusWheelCoinWholeAnimation",
                          "imgBonusWheelCoinBackAnimation", "imgBonusWheelWheelAnimation",
                          "imgBonusWheelCoinFrontAnimation", "imgBonusWheelTextAnimation"}) {
    engine::RefPtr<engine::Sprite> d = RoundTheme::animatedSprite(key, {240, 160});
    // The sprite's own scale is the target: one laid out at 0.5 starts at 0.3 and grows back to
    // 0.5.
    const float scale = d->getScale();
    d->setOpacity(0);
    d->setScale(scale * 0.6f);
    d->runAction(engine::Spawn::create(engine::FadeIn::create(kSlideSeconds), engine::ScaleTo::create(kSlideSeconds, scale)));
    // The key is a plain char pointer, so it is wrapped in a string to compare the text and not
    // the addresses.
    if (std::string(key) == "imgBonusWheelRayAnimation")
      d->runAction(engine::RepeatForever::create(engine::RotateBy::create(kRayTurnSeconds, 360.0f)));
    addChild(d, 1);
    decorations_.push_back(d);
  }
  prize_ = RoundTheme::sprite("imgBonusWheelPrize", {240, 160});
  prize_->setVisible(false);
  addChild(prize_, 4);
  wheel_ = SpecialBonusWheel::create(GameUtils::GameResources::getInstance(true), this);
  if (!wheel_) return;
  wheel_->setPosition(0.0f, kOffstageY);
  addChild(wheel_, 3);
  wheel_->runAction(engine::MoveTo::create(kSlideSeconds, {0.0f, 0.0f}));
}

void SpecialBonusWheelPopupLayer::onCompleted(int coins) {
  if (paid_) return;
  paid_ = true;
  coins_ = coins;
  friendsBonus_ = BonusWheelRules::friendsBonus(
      GameUtils::GameConfigs::getInstance()->getResourceReader().getInteger("facebookFriendBonus"), friendCount_);
  // The cast makes the sum a double: 500 coins and a friends bonus of 60 give 560.
  total_ = static_cast<double>(coins_) + friendsBonus_;
  // Credited before the closing animation, so the coins do not depend on its reaching the end.
  UserData::getInstance()->addTotalCoin(total_, true);
  // Both delays count from here. The decorations fade from 1.0 to 1.5 s, the prize grows and
  // shrinks to nothing from 1.0 to 1.7 s, and the wheel leaves from 1.5 to 2.0 s, after which the
  // popup closes.
  after(1.0f, [this] {
    for (const auto& d : decorations_) d->runAction(engine::FadeOut::create(kSlideSeconds));
    prize_->setVisible(true);
    prize_->setScale(0.0f);
    prize_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.5f, 0.0f)));
  });
  after(1.5f, [this] {
    if (wheel_)
      wheel_->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, {0.0f, kOffstageY}),
                                                 engine::CallFunc::create([this] { close(); })));
    else
      close();
  });
}

void SpecialBonusWheelPopupLayer::close() {
  if (isClosed()) return;
  KVScene* scene = KVScene::getRunningKVScene();
  if (scene) scene->changeUserCoins();
  // Must be stored before onClosed_ runs, because the button's refresh works out the new wait from
  // this time.
  UserData::getInstance()->setLastSpecialBonusTime(static_cast<int>(BonusWheelRules::storedTime(engine::Clock::now())));
  if (onClosed_) onClosed_();
  // Without a running scene only the coin display and the share popup are left out; the time, the
  // callback and the achievement are still handled.
  if (scene) {
    if (engine::RefPtr<SharePopupLayer> share = SharePopupLayer::create(SharePopupLayer::BonusWheel)) {
      share->setAmounts(coins_, friendsBonus_, total_);
      scene->addOverlay(share.get());
      share->show();
    }
  }
  AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kAdd, "group22", 1);
  RoundPopupLayer::close();
}
