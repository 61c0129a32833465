#pragma once

#include "Classes/network/data/RefArray.h"
#include "Classes/popups/gifts/GiftPanel.h"
#include "Classes/popups/gifts/GiftSearchBar.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItemImage.h"

// The invite panel on the lobby: a random window (row limit "inviteTable") of the friends
// to invite, without the first friend who already plays, a search field, and an invite
// button per friend. A friend invited successfully stays greyed out for the rest of the
// run in every later list (the friend objects are the facade's). Created once with the
// lobby; main thread.
class InvitePopupLayer : public GiftPanel, public engine::EditBoxDelegate {
 public:
  static constexpr float kTableY = 60.0f;
  static constexpr float kTableHeight = 165.0f;
  static constexpr float kSearchResultDelay = 1.0f;

  static engine::RefPtr<InvitePopupLayer> create();

  void show() override;
  void showSearchBar();
  void closePopup() override;
  void update(float dt) override;
  void getFriendListCallback(engine::Ref* friends);
  void getSearchListCallback(engine::Ref* results);
  void showTable();
  void updateData();
  void sendInvite(engine::Ref* button);
  void sendRequestCallback(engine::Ref* result);
  void editBoxReturn(engine::EditBox* field) override;

  RefArray* getInviteList() const { return invites_.get(); }
  engine::Label* getNotFoundLabel() const { return notFound_.get(); }
  GiftSearchBar& getSearchBar() { return search_; }

  std::size_t numberOfCellsInTableView(engine::TableView* table) override;
  engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::size_t idx) override;

 protected:
  InvitePopupLayer() = default;

 private:
  bool init() override;

  engine::RefPtr<RefArray> invites_ = RefArray::create();
  std::size_t pendingIndex_ = 0;
  engine::RefPtr<engine::MenuItemImage> pendingButton_;
  GiftSearchBar search_;
  engine::RefPtr<engine::Label> notFound_;
};
