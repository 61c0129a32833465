/*
 * Checks the offers to upgrade or unlock a game room, which need the store's product list before
 * they can be shown. An offer is created at once but waits hidden under the loading indicator
 * until getProductListCallback() delivers a catalogue; it then opens, or is dropped if no product
 * has its type. The tests play the store's part by calling that callback with a list of their own.
 * They read the outcome from the popup queue, the scene and the captured console output.
 */
#include <gtest/gtest.h>

#include "Classes/model/data/UserData.h"
#include "Classes/popups/GameRoomUnlockPopupLayer.h"
#include "Classes/popups/GameRoomUpgradePopupLayer.h"
#include "Classes/store/IAPHelper.h"
#include "Classes/store/ShopItemObj.h"
#include "engine/platform/ConsoleCapture.h"
#include "tests/Classes/scenes_base/SceneFixture.h"

class RoomOfferTest : public SceneTest {
 protected:
  // The store helper is a singleton, so a catalogue left by one test would let the next test's
  // offer open without waiting. It is therefore reset both before and after each test.
  RoomOfferTest() { IAPHelper::getInstance()->init(); }
  ~RoomOfferTest() override { IAPHelper::getInstance()->init(); }

  // Builds the list a store answer would bring, from pairs of item type and product id. The order
  // is kept, and lookups by index within a type depend on it. Each product gets the same price,
  // which the unlock offer prints in its subtitle.
  static engine::RefPtr<RefArray> catalogue(std::initializer_list<std::pair<const char*, const char*>> products) {
    auto list = RefArray::create();
    for (const auto& [type, id] : products) {
      auto item = ShopItemObj::create();
      item->setItemType(type);
      item->setAppleProductId(id);
      item->setPriceString("$1.99");
      list->addObject(item);
    }
    return list;
  }

  // The values come back in the checks: the id 3 in the tracked "room-3", the level 6 in the
  // unlock offer's subtitle.
  static engine::ValueMap room3() {
    return {{"gameRoomId", engine::Value(3)}, {"levelRequired", engine::Value(6)}, {"imgKey", engine::Value("imgRoom003")}};
  }
};

TEST_F(RoomOfferTest, UpgradeOfferWaitsForTheCatalogueUnderTheLoadingIndicator) {
  RecordingScene* scene = run(KVScene::SceneKind::kLobby);
  GameRoomUpgradePopupLayer* offer = GameRoomUpgradePopupLayer::showOffer(room3());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->getParent(), scene);
  EXPECT_TRUE(scene->isLoading());
  EXPECT_FALSE(offer->isVisible());
  EXPECT_EQ(offer->getRoomPicture()->getPosition(), engine::Vec2(240.0f, 150.0f));
  // These labels are already filled while the offer is hidden and waiting, so they do not depend
  // on the catalogue.
  EXPECT_EQ(offer->getJackpotLabel()->getString(), "2000");
  EXPECT_EQ(offer->getBonusPoolLabel()->getString(), "+10%");
  EXPECT_EQ(offer->getFreeSpinLabel()->getString(), "2");

  // A product of another type stands first in the list. The offer still opens, because the list
  // also holds one of type ROOM_UPGRADE.
  IAPHelper::getInstance()->getProductListCallback(
      catalogue({{"COIN_SHOP", "coins.small"}, {"ROOM_UPGRADE", "room.upgrade"}}).get());
  EXPECT_FALSE(scene->isLoading());
  EXPECT_TRUE(offer->isVisible());
  EXPECT_EQ(visibleOverlays(), 1);

  // A second offer finds the catalogue at once.
  offer->closeTapped();
  GameRoomUpgradePopupLayer* again = GameRoomUpgradePopupLayer::showOffer(room3());
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isVisible());
  EXPECT_FALSE(scene->isLoading());
}

TEST_F(RoomOfferTest, NoProductOfTheTypeShowsNoOffer) {
  RecordingScene* scene = run(KVScene::SceneKind::kLobby);
  const std::size_t children = scene->getChildrenCount();
  // The returned pointer is not kept, because the answer below takes the offer out of the scene
  // and it may no longer exist afterwards.
  GameRoomUpgradePopupLayer::showOffer(room3());
  IAPHelper::getInstance()->getProductListCallback(catalogue({{"ROOM_UNLOCK", "room.unlock"}}).get());
  EXPECT_FALSE(scene->isLoading());
  // The child count is back at its earlier value, so the unused offer was removed and not just
  // hidden.
  EXPECT_EQ(scene->getChildrenCount(), children);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);

  // An answer without a catalogue does the same.
  IAPHelper::getInstance()->init();
  GameRoomUnlockPopupLayer::showOffer(room3());
  IAPHelper::getInstance()->getProductListCallback(nullptr);
  EXPECT_FALSE(scene->isLoading());
  EXPECT_EQ(scene->getChildrenCount(), children);
}

TEST_F(RoomOfferTest, BuyingTheUpgradeTracksAndStartsThePurchase) {
  run(KVScene::SceneKind::kLobby);
  UserData::getInstance()->setRoomLevel(3, 2);
  engine::ConsoleCapture console;
  GameRoomUpgradePopupLayer* offer = GameRoomUpgradePopupLayer::showOffer(room3());
  IAPHelper::getInstance()->getProductListCallback(catalogue({{"ROOM_UPGRADE", "room.upgrade"}}).get());
  ASSERT_TRUE(touch_.tapNode(offer->getBuyButton()));
  EXPECT_FALSE(offer->isVisible());
  // The upgrade offer stays in the scene after a purchase starts, while the unlock offer is
  // removed at the same point.
  EXPECT_NE(offer->getParent(), nullptr);  // hidden, not removed
  EXPECT_TRUE(console.contains("track ecommerce / purchase-upgrade-room / room-3 / 3"));
  EXPECT_TRUE(console.contains("store: buy room.upgrade"));
  EXPECT_TRUE(console.contains("track Lobby button / Purchase upgrade"));
}

TEST_F(RoomOfferTest, UnlockOfferShowsLevelAndPriceAndBuys) {
  RecordingScene* scene = run(KVScene::SceneKind::kLobby);
  engine::ConsoleCapture console;
  GameRoomUnlockPopupLayer* offer = GameRoomUnlockPopupLayer::showOffer(room3());
  IAPHelper::getInstance()->getProductListCallback(catalogue({{"ROOM_UNLOCK", "room.unlock"}}).get());
  ASSERT_TRUE(offer->isVisible());
  // The subtitle joins two sources: the level comes from the room's levelRequired, the price from
  // the product in the catalogue. It can therefore be complete only after the store has answered.
  EXPECT_EQ(offer->getSubTitleLabel()->getString(), "Reach level 6 or unlock now for $1.99");
  // Buying removes this offer from the scene, which could destroy it. The extra reference keeps it
  // valid for the parent check after the tap.
  engine::RefPtr<GameRoomUnlockPopupLayer> keep(offer);
  ASSERT_TRUE(touch_.tapNode(offer->getBuyButton()));
  EXPECT_EQ(offer->getParent(), nullptr);
  EXPECT_TRUE(console.contains("track ecommerce / purchase-unlock-room / room-3"));
  EXPECT_TRUE(console.contains("store: buy room.unlock"));
  EXPECT_TRUE(console.contains("track Lobby pop button / Purchase room"));
  // Only the loading indicator stays, until the purchase ends.
  EXPECT_TRUE(scene->isLoading());
  EXPECT_EQ(visibleOverlays(), 1);
}

TEST_F(RoomOfferTest, ClosingWhileWaitingIgnoresTheLateCatalogue) {
  RecordingScene* scene = run(KVScene::SceneKind::kRoom);
  engine::RefPtr<GameRoomUpgradePopupLayer> offer(GameRoomUpgradePopupLayer::showOffer(room3()));
  offer->closeTapped();
  EXPECT_EQ(offer->getParent(), nullptr);
  EXPECT_EQ(scene->resumes, 1);
  // The indicator is taken down by hand, so that the popup count of 0 at the end speaks for the
  // offer alone.
  scene->hideLoading();
  IAPHelper::getInstance()->getProductListCallback(catalogue({{"ROOM_UPGRADE", "room.upgrade"}}).get());
  EXPECT_FALSE(offer->isVisible());
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
}

TEST_F(RoomOfferTest, RoomUpgradeButtonWithoutAConnectionShowsTheOfflinePopup) {
  run(KVScene::SceneKind::kRoom);
  EXPECT_EQ(GameRoomUpgradePopupLayer::openFromRoom(room3()), nullptr);
  // The cast gives null for an empty queue as well as for a popup of another class, so the next
  // check catches both.
  auto* front = dynamic_cast<SystemPopupLayer*>(OverlayLayer::getFrontPopup());
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->getId(), SystemPopupLayer::kNoConnection);
}

TEST_F(RoomOfferTest, CatalogueListenerStaysOnlyWithoutRefresh) {
  IAPHelper* store = IAPHelper::getInstance();
  auto target = RefArray::create();  // any engine object
  int calls = 0;
  auto count = [&calls](engine::Ref*, engine::Ref*) { ++calls; };

  // With no catalogue loaded the listener is held back, so the count stays 0 until the callback
  // delivers one.
  store->getProductList(target.get(), count, true);  // no catalogue yet: waits for it
  EXPECT_EQ(calls, 0);
  store->getProductListCallback(catalogue({{"ROOM_UPGRADE", "a"}, {"ROOM_UPGRADE", "b"}}).get());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(store->getProductCountWithType("ROOM_UPGRADE"), 2);
  EXPECT_EQ(store->getProductAtIdxWithType(1, "ROOM_UPGRADE")->getAppleProductId(), "b");
  // Indices count within one type and start at 0. With two upgrade products, 0 and 1 are valid,
  // and 2 gives null instead of failing.
  EXPECT_EQ(store->getProductAtIdxWithType(2, "ROOM_UPGRADE"), nullptr);

  calls = 0;
  store->getProductList(target.get(), count, true);  // at once, then forgotten
  EXPECT_EQ(calls, 1);
  // The count stays at 1: a listener registered with true has been served once and hears nothing
  // of later catalogues.
  store->getProductListCallback(catalogue({{"ROOM_UNLOCK", "c"}}).get());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(store->getProductAtIdxWithType(0, "ROOM_UPGRADE"), nullptr);  // replaced

  calls = 0;
  store->getProductList(target.get(), count, false);  // at once, and it stays
  EXPECT_EQ(calls, 1);
  store->getProductListCallback(catalogue({{"ROOM_UNLOCK", "d"}}).get());
  // One call came at registration from the catalogue already loaded, the second from this new one,
  // because false keeps the listener registered.
  EXPECT_EQ(calls, 2);
}
