#pragma once

#include <string>

#include "Classes/layers/OverlayLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

class ShopItemObj;

// What the room purchase offers (unlock a locked room, upgrade a room) share: the room they
// concern and its picture, a buy and a close button, and the wait for the store catalogue.
// The offer asks for the catalogue under the running scene's loading indicator and shows
// itself only when the catalogue holds a product of its type; otherwise it leaves the scene
// unseen.
//
// Created by the lobby or the room scene (through the subclasses) and added to the running
// scene as an overlay; main thread.
class GameRoomOfferPopupLayer : public OverlayLayer {
 public:
  bool init() override;

  void setRoomInfo(const engine::ValueMap& room);
  const engine::ValueMap& getRoomInfo() const { return room_; }
  int getRoomId() const;

  // Shows the loading indicator and asks the store for its catalogue; the popup shows once a
  // product of `getProductType()` is in it.
  void requestProducts();
  void productListCallback(engine::Ref* products);
  // The store product this offer sells, once the catalogue is known; null before or when it
  // holds none.
  ShopItemObj* getProduct() const;

  void buyTapped();
  void closeTapped();

  engine::MenuItemImage* getBuyButton() const { return buy_.get(); }
  engine::MenuItemImage* getCloseButton() const { return close_.get(); }
  engine::Sprite* getRoomPicture() const { return picture_.get(); }

 protected:
  GameRoomOfferPopupLayer() = default;

  virtual std::string getProductType() const = 0;
  // Resource names of the subclass's pictures and buttons.
  virtual std::string backgroundName() const = 0;
  virtual std::string buyButtonName() const = 0;
  virtual std::string closeButtonName() const = 0;
  // The catalogue has a product for this offer: fill what depends on it.
  virtual void productArrived(ShopItemObj* product) { (void)product; }
  // The purchase step of the subclass (tracking, then buying `product`).
  virtual void purchase(ShopItemObj* product) = 0;

  engine::Menu* getMenu() const { return menu_.get(); }

 private:
  engine::ValueMap room_;
  engine::RefPtr<engine::Menu> menu_;
  engine::RefPtr<engine::MenuItemImage> buy_;
  engine::RefPtr<engine::MenuItemImage> close_;
  engine::RefPtr<engine::Sprite> picture_;
  bool waiting_ = false;
};
