#pragma once

#include "Classes/popups/GameRoomOfferPopupLayer.h"
#include "engine/nodes/Label.h"

// The room upgrade offer: the room's picture and the three extras an upgrade brings (jackpot
// coins, "+%d%%" bonus-pool prize, extra free spins per scatter), sold as the first store
// product of type "ROOM_UPGRADE".
//
// Created by the lobby (a room tile's upgrade button) or the room scene (its upgrade button)
// and added to the running scene as an overlay; main thread.
class GameRoomUpgradePopupLayer : public GameRoomOfferPopupLayer {
 public:
  static constexpr const char* kProductType = "ROOM_UPGRADE";

  static engine::RefPtr<GameRoomUpgradePopupLayer> create();
  bool init() override;

  // Puts a new offer for `room` on the running scene with the configured extras and asks for
  // the catalogue (the lobby; it checks the connection itself).
  static GameRoomUpgradePopupLayer* showOffer(const engine::ValueMap& room);
  // The room scene's upgrade button: without a connection the no-connection popup instead;
  // otherwise the button sound and showOffer.
  static GameRoomUpgradePopupLayer* openFromRoom(const engine::ValueMap& room);

  void setUpgradeExtras(int jackpotCoins, int bonusPoolPercent, int freeSpins);

  engine::Label* getJackpotLabel() const { return jackpot_.get(); }
  engine::Label* getBonusPoolLabel() const { return bonusPool_.get(); }
  engine::Label* getFreeSpinLabel() const { return freeSpins_.get(); }

 protected:
  GameRoomUpgradePopupLayer() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

  std::string getProductType() const override { return kProductType; }
  std::string backgroundName() const override { return "imgGameRoomUpgradeBg"; }
  std::string buyButtonName() const override { return "btnGameRoomUpgradeBuy"; }
  std::string closeButtonName() const override { return "btnGameRoomUpgradeClose"; }
  void purchase(ShopItemObj* product) override;

 private:
  engine::RefPtr<engine::Label> jackpot_;
  engine::RefPtr<engine::Label> bonusPool_;
  engine::RefPtr<engine::Label> freeSpins_;
};
