/*
 * Names a popup and picks the one control to tap on it next, by finding its concrete class with
 * dynamic_cast. The functions keep no state and tap nothing themselves: a caller asks again after
 * each tap, and the answer follows from what the popup shows by then. buttonToTap() first asks
 * closesByItself(), then treats round popups, system popups and the remaining kinds in turn. A
 * null answer means the popup is to be left alone, either because it closes on its own or because
 * no suitable button can be tapped now.
 */
#include "host/services/PopupPilot.h"

#include "Classes/layers/OverlayLayer.h"
#include "Classes/popups/AlertPopupLayer.h"
#include "Classes/popups/InGameEventPopupLayer.h"
#include "Classes/popups/JackpotActivatePopupLayer.h"
#include "Classes/popups/JackpotStatusPopupLayer.h"
#include "Classes/popups/JackpotWinPopupLayer.h"
#include "Classes/popups/LevelUpPopupLayer.h"
#include "Classes/popups/RoundPopupLayer.h"
#include "Classes/popups/SharePopupLayer.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/promotion/PromotionPopupLayer.h"
#include "Classes/store/DynamicCoinShop.h"
#include "Classes/xsell/MoreGamesPopupLayer.h"
#include "Classes/xsell/XSellPopupLayer.h"

namespace {

// The switch has no default label, so a compiler that checks enum switches can report an id added
// without a name. A value outside the list falls through to "event".
const char* eventName(InGameEventPopupLayer::PopupId id) {
  switch (id) {
    case InGameEventPopupLayer::TreasureChest: return "treasureChest";
    case InGameEventPopupLayer::BigWin: return "bigWin";
    case InGameEventPopupLayer::BonusGame: return "bonusGame";
    case InGameEventPopupLayer::BonusPoolStart: return "bonusPoolStart";
    case InGameEventPopupLayer::BonusPoolCompleted: return "bonusPoolCompleted";
    case InGameEventPopupLayer::JackpotTriggered: return "jackpotTriggered";
    case InGameEventPopupLayer::JackpotWon: return "jackpotWon";
    case InGameEventPopupLayer::Scatter: return "scatter";
    case InGameEventPopupLayer::FiveOfAKind: return "fiveOfAKind";
    case InGameEventPopupLayer::FourOfAKind: return "fourOfAKind";
    case InGameEventPopupLayer::FirstEntranceBonus: return "firstEntranceBonus";
    case InGameEventPopupLayer::OutOfCoins: return "outOfCoins";
  }
  return "event";
}

const char* shareName(SharePopupLayer::PopupId id) {
  switch (id) {
    case SharePopupLayer::BigWin: return "share:bigWin";
    case SharePopupLayer::Scatter: return "share:scatter";
    case SharePopupLayer::FiveOfAKind: return "share:fiveOfAKind";
    case SharePopupLayer::FourOfAKind: return "share:fourOfAKind";
    case SharePopupLayer::BonusWheel: return "share:bonusWheel";
    case SharePopupLayer::BonusPool: return "share:bonusPool";
  }
  return "share";
}

// The id comes as a plain int, so a default is needed for values without a name here. The kGeneric
// name stays bare because describe() may add the title to it.
const char* systemName(int id) {
  switch (id) {
    case SystemPopupLayer::kFacebookConnect: return "system:socialConnect";
    case SystemPopupLayer::kDownloadRequired: return "system:downloadRequired";
    case SystemPopupLayer::kDownloadNoWifi: return "system:downloadNoWifi";
    case SystemPopupLayer::kDownloadConfirm: return "system:downloadConfirm";
    case SystemPopupLayer::kNoConnection: return "system:noConnection";
    case SystemPopupLayer::kGeneric: return "system";
    case SystemPopupLayer::kReward: return "system:reward";
    case SystemPopupLayer::kExistingUser: return "system:existingUser";
    case SystemPopupLayer::kPaymentSuccess: return "system:paymentSuccess";
    default: return "system:other";
  }
}

// Accepts null, so callers can pass a lookup's result straight in. An item hidden through one of
// its parents does not count as tappable.
bool tappable(const engine::MenuItem* item) { return item && item->isEnabled() && item->isVisibleInTree(); }

}  // namespace

// Null gives an empty string. dynamic_cast also matches derived classes, so the first test that
// fits decides the name; a new class derived from one listed here must be tested before its base.
// A generic system popup titled "Room unlocked" becomes "system:Room unlocked", and one without a
// title stays "system".
std::string PopupPilot::describe(OverlayLayer* popup) {
  if (!popup) return {};
  if (auto* e = dynamic_cast<InGameEventPopupLayer*>(popup)) return eventName(e->getPopupId());
  if (auto* s = dynamic_cast<SharePopupLayer*>(popup)) return shareName(s->getPopupId());
  if (dynamic_cast<LevelUpPopupLayer*>(popup)) return "levelUp";
  if (dynamic_cast<JackpotActivatePopupLayer*>(popup)) return "jackpotActivate";
  if (dynamic_cast<JackpotWinPopupLayer*>(popup)) return "jackpotCollect";
  if (dynamic_cast<JackpotStatusPopupLayer*>(popup)) return "jackpotStatus";
  if (auto* s = dynamic_cast<SystemPopupLayer*>(popup)) {
    std::string name = systemName(s->getId());
    // A generic popup is told apart by its title ("Room unlocked", ...).
    if (s->getId() == SystemPopupLayer::kGeneric && s->getTitleLabel() && !s->getTitleLabel()->getString().empty())
      name += ":" + s->getTitleLabel()->getString();
    return name;
  }
  if (dynamic_cast<AlertPopupLayer*>(popup)) return "alert";
  if (dynamic_cast<XSellPopupLayer*>(popup)) return "xsellOffer";
  if (dynamic_cast<MoreGamesPopupLayer*>(popup)) return "moreGames";
  if (dynamic_cast<PromotionPopupLayer*>(popup)) return "promotion";
  // A kind not listed above goes by its node name, or by "overlay" when that is empty.
  return popup->getName().empty() ? "overlay" : popup->getName();
}

// The completed bonus pool waits for the player, so it counts as closing by itself only once a box
// is picked. Other event popups do so when their auto-close time is above zero. Null and other
// classes give false, as the cast fails.
bool PopupPilot::closesByItself(OverlayLayer* popup) {
  auto* e = dynamic_cast<InGameEventPopupLayer*>(popup);
  if (!e) return false;
  if (e->getPopupId() == InGameEventPopupLayer::BonusPoolCompleted) return e->hasPickedBox();
  return InGameEventPopupLayer::autoCloseSeconds(e->getPopupId()) > 0.0f;
}

// One call gives one step. With a share switch on, the switch is returned first; once it is off,
// the next call moves on to the button that collects.
engine::Node* PopupPilot::buttonToTap(OverlayLayer* popup, int box) {
  if (!popup || closesByItself(popup)) return nullptr;
  if (auto* round = dynamic_cast<RoundPopupLayer*>(popup)) {
    // The share switch stays off: collecting then only closes the popup.
    if (auto* share = dynamic_cast<SharePopupLayer*>(popup); share && share->isShareOn())
      return round->getSwitch("btnShareSwitch");
    if (auto* level = dynamic_cast<LevelUpPopupLayer*>(popup); level && level->isShareOn())
      return round->getSwitch("btnShareSwitch");
    // Reached only while no box is picked, since closesByItself() has already caught the picked
    // case. A box outside 1 to 5 becomes 1: 3 gives "box3", while 0 and 6 both give "box1".
    if (auto* e = dynamic_cast<InGameEventPopupLayer*>(popup);
        e && e->getPopupId() == InGameEventPopupLayer::BonusPoolCompleted)
      return round->getButton("box" + std::to_string(box < 1 || box > 5 ? 1 : box));
    // The first name in this order whose button can be tapped wins. A null lookup or a hidden or
    // disabled button is passed over, so a popup still animating its button in gives null until
    // the button is ready.
    for (const char* name : {"btnOutOfCoinsPopupClose", "btnLevelUpCollect", "btnJackpotStart", "btnJackpotCollect",
                             "btnJackpotOk", "btnBonusPoolpopupStart", "btnSystemPopupOK", "minigameBtnStart",
                             "minigameBtnBacktoGame"}) {
      engine::MenuItemImage* item = round->getButton(name);
      if (tappable(item)) return item;
    }
    return nullptr;
  }
  if (auto* system = dynamic_cast<SystemPopupLayer*>(popup)) {
    // A close button is preferred for every system popup, even where the action button would also
    // be allowed below.
    if (tappable(system->getCloseButton())) return system->getCloseButton();
    // Notices only: the action buttons of the other popups connect, download or leave.
    const int id = system->getId();
    const bool generic = id == SystemPopupLayer::kGeneric;
    // A generic popup counts as a notice unless its button is the forced update. A no-connection
    // popup without a tappable close button therefore gives null here, and GameStart picks its OK
    // itself.
    const bool notice = id == SystemPopupLayer::kReward || id == SystemPopupLayer::kPaymentSuccess ||
                        (generic && system->getButtonId() != SystemPopupLayer::kButtonForcedUpdate);
    if (notice && tappable(system->getActionButton())) return system->getActionButton();
    return nullptr;
  }
  if (auto* alert = dynamic_cast<AlertPopupLayer*>(popup))
    return tappable(alert->getOkButton()) ? alert->getOkButton() : nullptr;
  // The coin shop is closed, never bought from; offers are declined, lists closed.
  if (auto* shop = dynamic_cast<DynamicCoinShop*>(popup))
    return tappable(shop->getCloseButton()) ? shop->getCloseButton() : nullptr;
  if (auto* offer = dynamic_cast<XSellPopupLayer*>(popup))
    return tappable(offer->getGreyButton()) ? offer->getGreyButton() : nullptr;
  if (auto* list = dynamic_cast<MoreGamesPopupLayer*>(popup))
    return tappable(list->getCloseButton()) ? list->getCloseButton() : nullptr;
  if (auto* promotion = dynamic_cast<PromotionPopupLayer*>(popup))
    return tappable(promotion->getCloseButton()) ? promotion->getCloseButton() : nullptr;
  // Overlays of any other class are left alone.
  return nullptr;
}
