#pragma once

#include "Classes/layers/UserCoinsLayer.h"
#include "Classes/promotion/NoticeBubble.h"
#include "Classes/wheel/SpecialBonusWheelBtnSprite.h"
#include "Classes/wheel/SpecialBonusWheelOwner.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

class LobbyScene;

// The lobby's footers. Type 0, under the room pages: the send-gift, inbox (with the number
// of waiting gifts) and invite buttons, which open those screens. Type 2, under the gift and
// invitation screens: the player's coins, the number of waiting gifts and the way back to
// the room pages.
//
// Created by the lobby; its buttons call the lobby's switchFrame. Main thread.
class LobbyFooterLayer : public engine::Layer, public SpecialBonusWheelOwner {
 public:
  static constexpr int kLobbyFooter = 0;
  static constexpr int kGiftFooter = 2;

  static engine::RefPtr<LobbyFooterLayer> create(LobbyScene* lobby, int footerType);
  bool init(LobbyScene* lobby, int footerType);

  int getFooterType() const { return type_; }
  // The waiting gifts; the badge shows only when there are some.
  void setReceiveNotice(int count);
  int getReceiveNotice() const { return notices_; }
  // The gift footer's coins display (null on the lobby footer).
  UserCoinsLayer* getCoinsLayer() const { return coins_.get(); }
  engine::Menu* getMenu() const { return menu_.get(); }
  engine::Label* getNoticeLabel() const { return notice_->getLabel(); }
  NoticeBubble* getNoticeBubble() const { return notice_.get(); }

  // The timed bonus's collect button: opens the bonus wheel on the running scene.
  void specialBonusWheelPopupLayerShow() override;
  // Reads the bonus's time again (after a wheel, or when the lobby asks).
  void refreshSpecialBonus();
  // The lobby footer's timed bonus (null on the gift footer).
  SpecialBonusWheelBtnSprite* getSpecialBonus() const { return specialBonus_.get(); }

 protected:
  LobbyFooterLayer() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  LobbyScene* lobby_ = nullptr;  // the owner
  int type_ = kLobbyFooter;
  int notices_ = 0;
  engine::RefPtr<engine::Menu> menu_;
  engine::RefPtr<UserCoinsLayer> coins_;
  engine::RefPtr<NoticeBubble> notice_;
  engine::RefPtr<SpecialBonusWheelBtnSprite> specialBonus_;
};
