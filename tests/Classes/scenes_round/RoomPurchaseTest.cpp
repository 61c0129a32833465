/*
 * Plays the end of a store purchase that raises a room's level while the player is in that room. A
 * catalogue with one upgrade product is installed, the room is entered, a record goes into the
 * purchase ledger, and the store's success callback follows. The callback takes no argument, so
 * the ledger has to be written first.
 */
#include "Classes/layers/RoomProgressLayer.h"
#include "Classes/model/data/UserDataQueue.h"
#include "Classes/network/data/ProductItemObj.h"
#include "Classes/store/IAPHelper.h"
#include "Classes/store/InAppStore.h"
#include "Classes/store/billing/PurchaseLedger.h"
#include "RoomFixture.h"

namespace {

using RoomPurchaseTest = RoomTest;

// Room actions waiting in the offline queue, oldest first (the queue is emptied).
std::vector<std::string> queuedRoomActions() {
  std::vector<std::string> actions;
  UserDataQueue* queue = UserDataQueue::getInstance();
  // Rows of other types are deleted as well, so after a call the next one returns just what was
  // queued in between.
  while (engine::RefPtr<QueueObj> row = queue->getFromQueue()) {
    if (row->getQueueType() == QueueObj::kRoom) actions.push_back(row->getRoomAction());
    queue->deleteFromQueue();
  }
  return actions;
}

TEST_F(RoomPurchaseTest, UpgradeBoughtInTheRoomRaisesItsLevelShowsTheStarsAndIsReportedOnce) {
  auto product = ShopItemObj::create();
  product->setItemType("ROOM_UPGRADE");
  product->setAppleProductId("room.upgrade");
  auto grant = ProductItemObj::create();
  grant->setItemId(3);
  grant->setAmount(1);
  product->getProductContent()->addObject(grant);
  auto catalogue = RefArray::create();
  catalogue->addObject(product);
  IAPHelper::getInstance()->setProductList(catalogue.get());

  UserData* user = UserData::getInstance();
  user->setRoomStatus(1, "ROOM__UPGRADEABLE");
  GameScene* room = enter(1);
  // Discards whatever the setup and the entry queued, so the last check sees the purchase's own
  // actions alone.
  queuedRoomActions();
  const int before = user->getRoomLevel(1);
  // What the billing worker writes once the server accepted the purchase, then its answer.
  ASSERT_TRUE(PurchaseLedger::getDefault().record({"GPA.room", "room.upgrade", 1, before + 1}));
  // Two answers for a single record: the second must add neither a level (before + 1, not before +
  // 2) nor another queued action.
  InAppStore::getInstance()->iapCallbackTransactionSuccess();
  InAppStore::getInstance()->iapCallbackTransactionSuccess();

  EXPECT_EQ(user->getRoomLevel(1), before + 1);
  EXPECT_EQ(user->getRoomStatus(1), "ROOM__ACTIVE");
  EXPECT_TRUE(room->getRoomProgress()->getStars()->isVisible());
  EXPECT_EQ(queuedRoomActions(), std::vector<std::string>{"ROOM__UPGRADE_BY_IAP"});
  IAPHelper::getInstance()->init();
}

}  // namespace
