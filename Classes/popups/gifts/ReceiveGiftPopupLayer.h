#pragma once

#include "Classes/network/data/RefArray.h"
#include "Classes/popups/gifts/GiftPanel.h"

// The gift inbox on the lobby: the gifts friends sent, each with its sender's picture and
// an accept button. Each opening asks the server for the gifts; accepting one asks the
// server to mark it and, once it answers, credits the coins of a coin gift, counts the
// achievement and lowers the lobby's gift counter. Created once with the lobby; main thread.
class ReceiveGiftPopupLayer : public GiftPanel {
 public:
  static constexpr float kTableY = 58.0f;
  static constexpr float kTableHeight = 205.0f;

  static engine::RefPtr<ReceiveGiftPopupLayer> create();

  void show() override;
  void closePopup() override;
  void getData();
  void getGiftListCallback(engine::Ref* gifts);
  void reCreateTable();
  void accept(engine::Ref* button);
  void acceptGiftCallBack(engine::Ref* answer);

  RefArray* getGifts() const { return gifts_.get(); }
  int getPendingAmount() const { return pendingAmount_; }

  std::size_t numberOfCellsInTableView(engine::TableView* table) override;
  engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::size_t idx) override;

 protected:
  ReceiveGiftPopupLayer() = default;

 private:
  bool init() override;

  engine::RefPtr<RefArray> gifts_;
  std::size_t pendingIndex_ = 0;
  int pendingAmount_ = 0;
};
