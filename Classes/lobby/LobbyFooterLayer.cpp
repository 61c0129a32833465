/*
 * Builds one of two bars, picked in init by the footer type, around a shared menu and notice
 * badge. A tap on a menu button plays a sound, reports the action and then asks the lobby to
 * switch to the button's content id. The lobby bar also carries the timed bonus, whose wheel popup
 * calls back here when it closes so that the bonus is read again.
 */
#include "Classes/lobby/LobbyFooterLayer.h"

#include "Classes/layers/OverlayLayer.h"
#include "Classes/lobby/ContentType.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/scenes/LobbyScene.h"
#include "Classes/tracking/TrackingHelper.h"
#include "Classes/wheel/SpecialBonusWheelPopupLayer.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/ImgResourceType.h"

engine::RefPtr<LobbyFooterLayer> LobbyFooterLayer::create(LobbyScene* lobby, int footerType) {
  return engine::makeInitialised<LobbyFooterLayer>(lobby, footerType);
}

bool LobbyFooterLayer::init(LobbyScene* lobby, int footerType) {
  // A null lobby is refused here because the button callbacks use lobby_ without a check.
  if (!engine::Layer::init() || lobby == nullptr) return false;
  lobby_ = lobby;
  type_ = footerType;
  // Every type other than kGiftFooter builds the lobby bar: type 1 would get the lobby buttons
  // while getFooterType() still returns 1.
  const bool gift = footerType == kGiftFooter;
  setName(gift ? "giftFooter" : "lobbyFooter");
  addChild(PopupResources::sprite(gift ? "footerGiftBg" : "footerLobbyBg"), 0);

  // Each button plays its sound and asks the lobby for its screen.
  auto open = [this](const char* sound, int content, const char* action) {
    // The sound and action are captured as bare pointers, not copied text, so they must outlive
    // the button; the string literals passed below do.
    return [this, sound, content, action](engine::Ref*) {
      OverlayLayer::playSoundEffect(sound);
      TrackingHelper::getInstance()->track("Lobby button", action);
      lobby_->switchFrame(static_cast<ContentType::ContentId>(content));
    };
  };
  menu_ = engine::Menu::create();
  menu_->setPosition(0.0f, 0.0f);
  addChild(menu_, 1);
  if (gift) {
    menu_->addItem(PopupResources::button("btnGiftBack", open("soundEffectNextPageBtn", ContentType::kLobby, "Back to lobby")));
    coins_ = UserCoinsLayer::create();
    if (!coins_) return false;
    // Without a placement resource the coins are still added, at their default position.
    if (auto place = GameUtils::GameResources::getInstance()->getImageResource("giftFooterCoinsLayer"))
      coins_->setPosition(place->getPosition());
    addChild(coins_, 2);
  } else {
    menu_->addItem(PopupResources::button("btnLobbySendGift", open("soundEffectSendGiftBtn", ContentType::kSendGift, "Send Gift pop list")));
    menu_->addItem(PopupResources::button("btnLobbyInbox", open("soundEffectInboxBtn", ContentType::kReceiveGift, "Receive pop list")));
    menu_->addItem(PopupResources::button("btnLobbyInvite", open("soundEffectInviteBtn", ContentType::kInvite, "Invite")));
    specialBonus_ = SpecialBonusWheelBtnSprite::create(GameUtils::GameResources::getInstance(), this);
    if (!specialBonus_) return false;
    if (auto place = GameUtils::GameResources::getInstance()->getImageResource("lobbySpecialBonus"))
      specialBonus_->setPosition(place->getPosition());
    addChild(specialBonus_, 2);
  }
  notice_ = gift ? NoticeBubble::create("imgGiftFooterNotice", "lblGiftFooterNotice")
                 : NoticeBubble::create("imgLobbyNotice", "lblLobbyNotice");
  if (!notice_) return false;
  addChild(notice_, 3);
  // Has to follow the creation of notice_, which setReceiveNotice uses unchecked.
  setReceiveNotice(0);
  return true;
}

void LobbyFooterLayer::setReceiveNotice(int count) {
  notices_ = count;
  notice_->setTotal(count);
}

void LobbyFooterLayer::specialBonusWheelPopupLayerShow() {
  SpecialBonusWheelPopupLayer* popup = SpecialBonusWheelPopupLayer::showOnRunningScene();
  if (popup == nullptr) return;
  // The callback holds its own reference, so the footer outlives its removal from the lobby while
  // the wheel is still open.
  engine::RefPtr<LobbyFooterLayer> self(this);
  popup->setOnClosed([self] { self->refreshSpecialBonus(); });
}

void LobbyFooterLayer::refreshSpecialBonus() {
  // The gift bar never creates specialBonus_, so there this does nothing.
  if (specialBonus_) specialBonus_->refresh();
}
