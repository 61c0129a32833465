#pragma once

#include "Classes/popups/GameRoomOfferPopupLayer.h"
#include "engine/nodes/Label.h"

// The unlock offer of a locked room: the room's picture and, once the store catalogue is
// known, the subtitle "textGameUnlockSubTitle" with the room's required level and the price
// of the first store product of type "ROOM_UNLOCK", which the buy button purchases.
//
// Created by the lobby (a locked tile) and added to the running scene as an overlay; main
// thread.
class GameRoomUnlockPopupLayer : public GameRoomOfferPopupLayer {
 public:
  static constexpr const char* kProductType = "ROOM_UNLOCK";

  static engine::RefPtr<GameRoomUnlockPopupLayer> create();
  bool init() override;

  // Puts a new offer for `room` on the running scene and asks for the catalogue (the lobby
  // checks the connection itself).
  static GameRoomUnlockPopupLayer* showOffer(const engine::ValueMap& room);

  engine::Label* getSubTitleLabel() const { return subTitle_.get(); }

 protected:
  GameRoomUnlockPopupLayer() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

  std::string getProductType() const override { return kProductType; }
  std::string backgroundName() const override { return "imgGameRoomUnlockBg"; }
  std::string buyButtonName() const override { return "btnGameRoomUnlockBuy"; }
  std::string closeButtonName() const override { return "btnGameRoomUnlockClose"; }
  void productArrived(ShopItemObj* product) override;
  void purchase(ShopItemObj* product) override;

 private:
  engine::RefPtr<engine::Label> subTitle_;
};
