#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/network/data/RefArray.h"
#include "Classes/popups/PopupLayer.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/social/FacebookProfilePicSprite.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/TableView.h"

// What the three lobby panels share: the background, the title, the close button (tag 0),
// a vertical table of window-width x 37 rows filled from the top, the friends' pictures
// (one per row, fetched by the picture loader) and how closing reaches the lobby. Main
// thread.
class GiftPanel : public PopupLayer,
                  public engine::TableViewDataSource,
                  public engine::TableViewDelegate {
 public:
  static constexpr float kRowHeight = 37.0f;
  using CloseHandler = std::function<void()>;

  // What close() does: the lobby shows its own content again (which closes this panel).
  // Without one, close() closes the panel itself.
  void setCloseHandler(CloseHandler handler) { closeHandler_ = std::move(handler); }
  void close();

  engine::TableView* getTable() const { return table_.get(); }
  const std::vector<engine::RefPtr<FacebookProfilePicSprite>>& getPictures() const { return pictures_; }
  engine::Menu* getMenu() const { return menu_.get(); }

  engine::Size cellSizeForTable(engine::TableView* table) override;
  void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

 protected:
  bool initPanel(PopupID id, const std::string& titleResource);
  // A new table in place of the old one, `height` high at (0, y).
  void createTable(float y, float height);
  void removeTable();
  // One picture per user id, in order (a placeholder until the loader delivers).
  void makePictures(const std::vector<std::string>& userIds);
  void clearPictures() { pictures_.clear(); }
  // Takes every picture off the row that shows it, so the new rows can take them.
  void detachPictures();
  FacebookProfilePicSprite* pictureAt(std::size_t index) const {
    return index < pictures_.size() ? pictures_[index].get() : nullptr;
  }
  void removePicture(std::size_t index);
  // The row limit the configuration gives the named friend table (0 without one).
  static int tableRowLimit(const char* table);
  // The hidden "no friend found" label of `resource`, its text from the descriptor.
  engine::RefPtr<engine::Label> addNotFoundLabel(const char* resource);
  // The friend list through `callback`. Signed out there are no friends to list:
  // `callback` gets nothing at once and the connect offer shows, instead of a wait for good.
  void requestFriends(const FacebookHelper::DataCallback& callback);
  // The search field's return: the friends whose names match `text` through `found`, or
  // the whole list through `all` when the text is empty.
  void searchFriends(const std::string& text, const FacebookHelper::DataCallback& found,
                     const FacebookHelper::DataCallback& all);
  // Before a new list: the picture loader stopped, the old rows and pictures gone.
  void clearRows();
  // After it: the loader started again with one picture per user of `users`, in order.
  void loadPicturesOf(const RefArray& users);
  // Priority of the controls inside rows: ahead of the table that holds them.
  int rowTouchPriority() const { return getEventPriority() - 2; }

  static void showLoading();
  static void hideLoading();

  engine::RefPtr<engine::Menu> menu_;
  std::vector<engine::RefPtr<FacebookProfilePicSprite>> pictures_;

 private:
  engine::RefPtr<engine::TableView> table_;
  CloseHandler closeHandler_;
};
