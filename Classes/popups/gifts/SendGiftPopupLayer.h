#pragma once

#include <string>
#include <vector>

#include "Classes/network/data/RefArray.h"
#include "Classes/network/data/RefDictionary.h"
#include "Classes/popups/gifts/GiftPanel.h"
#include "Classes/popups/gifts/GiftSearchBar.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItemImage.h"

// The send-a-gift panel on the lobby: two tabs of friends (tab 1 those who play, tab 2
// all), each a random window of the friend list within the row limit "sendGiftTable", a
// search field, and per friend a send button enabled when the server allows a gift to them
// today. Sending asks the social network to deliver the request; once it confirms, the
// server is told to carry the gift and the friend's button is disabled. Each opening asks
// the server once which friends may receive; switching tabs uses that answer. Created once
// with the lobby; main thread.
class SendGiftPopupLayer : public GiftPanel, public engine::EditBoxDelegate {
 public:
  static constexpr float kTableY = 60.0f;
  static constexpr float kTableHeight = 132.0f;
  static constexpr int kTabPlaying = 1;
  static constexpr int kTabAll = 2;

  static engine::RefPtr<SendGiftPopupLayer> create();

  void show() override;
  void showSearchBar();
  void closePopup() override;
  void update(float dt) override;
  void getFriendListCallback(engine::Ref* friends);
  void checkGiftAllowSendCallBack(engine::Ref* answer);
  void toggleBtn(engine::Ref* button);
  void switchBtn(int tab);
  void disableAllBtn();
  void updateData();
  void sendGift(engine::Ref* button);
  void postWallCallback(engine::Ref* result);
  void editBoxReturn(engine::EditBox* field) override;

  int getCurrentTab() const { return currentTab_; }
  RefArray* getShownList() const { return shown_.get(); }
  RefArray* getAllFriendsWindow() const { return allWindow_.get(); }
  RefArray* getPlayingFriendsWindow() const { return playingWindow_.get(); }
  RefDictionary* getAllowSendAnswer() const { return allowSend_.get(); }
  engine::MenuItemImage* getTabButton(int tab) const { return tab == kTabPlaying ? tabPlaying_.get() : tabAll_.get(); }
  engine::Label* getNotFoundLabel() const { return notFound_.get(); }
  GiftSearchBar& getSearchBar() { return search_; }
  // Whether the allow-send answer lets a gift go to the user now.
  bool isAllowed(const std::string& userId) const;

  std::size_t numberOfCellsInTableView(engine::TableView* table) override;
  engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::size_t idx) override;

 protected:
  SendGiftPopupLayer() = default;

 private:
  bool init() override;

  int currentTab_ = kTabPlaying;
  engine::RefPtr<engine::MenuItemImage> tabPlaying_;
  engine::RefPtr<engine::MenuItemImage> tabAll_;
  engine::RefPtr<RefArray> allWindow_ = RefArray::create();
  engine::RefPtr<RefArray> playingWindow_ = RefArray::create();
  engine::RefPtr<RefArray> shown_;
  engine::RefPtr<RefDictionary> allowSend_;
  std::string pendingFriendId_;
  engine::RefPtr<engine::MenuItemImage> pendingButton_;
  GiftSearchBar search_;
  engine::RefPtr<engine::Label> notFound_;
};
