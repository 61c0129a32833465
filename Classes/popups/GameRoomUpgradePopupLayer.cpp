/*
 * Puts an upgrade offer on the running scene, with three labels for the extras taken from the
 * progression configuration. openFromRoom() adds a connection check and a sound in front of
 * showOffer(), which does the rest. The extras are set before the catalogue is requested, so they
 * are in place whenever the base class shows the popup.
 */
#include "Classes/popups/GameRoomUpgradePopupLayer.h"

#include <cstdio>

#include "Classes/logic/progression/RoomUpgrade.h"
#include "Classes/model/data/UserData.h"
#include "Classes/platform/InternetUtils.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/progression/ProgressionConfigLoader.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/store/InAppStore.h"
#include "Classes/store/ShopItemObj.h"
#include "Classes/tracking/TrackingHelper.h"
#include "libs/GameUtils/include/GameResources.h"

namespace {

// The label's own format when it has one that fits the value, else `fallback`.
std::string labelText(const std::string& name, const char* fallback, int value) {
  auto descriptor = GameUtils::GameResources::getInstance()->getLabelResource(name);
  // A missing descriptor and an empty format both lead to the fallback.
  const std::string format = descriptor && !descriptor->getFormat().empty() ? descriptor->getFormat() : fallback;
  auto text = GameUtils::SafeFormat::format(format, GameUtils::SafeFormat::pack(value));
  if (text) return *text;
  // Reached when the resource's format does not suit one int. The result is dereferenced
  // unchecked, so the fallback must itself take exactly one int: "+%d%%" with 25 gives "+25%".
  return *GameUtils::SafeFormat::format(fallback, GameUtils::SafeFormat::pack(value));
}

}  // namespace

engine::RefPtr<GameRoomUpgradePopupLayer> GameRoomUpgradePopupLayer::create() {
  return engine::makeInitialised<GameRoomUpgradePopupLayer>();
}

bool GameRoomUpgradePopupLayer::init() {
  if (!GameRoomOfferPopupLayer::init()) return false;
  jackpot_ = PopupResources::label("textGameRoomUpgradeJackpot");
  bonusPool_ = PopupResources::label("textGameRoomUpgradeBonusPool");
  freeSpins_ = PopupResources::label("textGameRoomUpgradeFreeSpin");
  addChild(jackpot_, 2);
  addChild(bonusPool_, 2);
  addChild(freeSpins_, 2);
  return true;
}

GameRoomUpgradePopupLayer* GameRoomUpgradePopupLayer::showOffer(const engine::ValueMap& room) {
  // Without a running scene there is nowhere to put the overlay, and the caller gets null.
  KVScene* scene = KVScene::getRunningKVScene();
  if (scene == nullptr) return nullptr;
  engine::RefPtr<GameRoomUpgradePopupLayer> popup = create();
  if (!popup) return nullptr;
  scene->addOverlay(popup.get());
  popup->setRoomInfo(room);
  const RoomUpgrade::Offer offer = RoomUpgrade::offer(ProgressionConfigLoader::load());
  popup->setUpgradeExtras(offer.jackpotCoins, offer.bonusPoolPercent, offer.freeSpins);
  popup->requestProducts();
  // Null when the catalogue answered at once without a product and the popup has already left the
  // scene; otherwise the scene's reference keeps the returned pointer valid.
  return popup->getParent() != nullptr ? popup.get() : nullptr;
}

GameRoomUpgradePopupLayer* GameRoomUpgradePopupLayer::openFromRoom(const engine::ValueMap& room) {
  if (!InternetUtils::hasInternet()) {
    // The popup may be unavailable; the offer is refused either way.
    if (SystemPopupLayer* offline = SystemPopupLayer::getInstance(SystemPopupLayer::kNoConnection, false))
      offline->show();
    return nullptr;
  }
  OverlayLayer::playSoundEffect("soundEffectUpgradeBtn");
  return showOffer(room);
}

void GameRoomUpgradePopupLayer::setUpgradeExtras(int jackpotCoins, int bonusPoolPercent, int freeSpins) {
  // These labels are made in init(), so the popup must be initialised before this call.
  jackpot_->setString(labelText("textGameRoomUpgradeJackpot", "%d", jackpotCoins));
  bonusPool_->setString(labelText("textGameRoomUpgradeBonusPool", "+%d%%", bonusPoolPercent));
  freeSpins_->setString(labelText("textGameRoomUpgradeFreeSpin", "%d", freeSpins));
}

void GameRoomUpgradePopupLayer::purchase(ShopItemObj* product) {
  hide(false);
  if (product != nullptr) {
    // Read once, for both the tracking label and the level lookup.
    const int room = getRoomId();
    char label[32];
    std::snprintf(label, sizeof label, "room-%d", room);
    TrackingHelper::getInstance()->track("ecommerce", "purchase-upgrade-room", label,
                                         UserData::getInstance()->getRoomLevel(room) + 1);
    InAppStore::getInstance()->buyProduct(product->getAppleProductId().c_str());
  }
  // Counts the tap on the button, so it is sent even when product is null.
  TrackingHelper::getInstance()->track("Lobby button", "Purchase upgrade");
}
