#pragma once

#include <string>
#include <vector>

#include "Classes/layers/OverlayLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "libs/GameUtils/include/SafeFormat.h"

namespace GameUtils {
class ImgResourceType;
}

// The system popups the scene flow depends on, chosen by id: the social-network connect
// offer (0), the room download questions (1 to 3), no connection (4), a generic popup with
// the caller's texts and button (5), the reward notice (6), the existing-player question
// (7) and payment success (9). Each has a title, a description (possibly a format), an
// optional close button and one action button.
//
// The popups of ids other than 5 are process-wide: created on first request, kept in a map
// by id and put on whichever scene is running at each request. Generic popups are made anew
// for each request. Main thread only; the map is not guarded.
class SystemPopupLayer : public OverlayLayer {
 public:
  enum SystemPopupId {
    kFacebookConnect = 0,
    kDownloadRequired = 1,
    kDownloadNoWifi = 2,
    kDownloadConfirm = 3,
    kNoConnection = 4,
    kGeneric = 5,
    kReward = 6,
    kExistingUser = 7,
    kPaymentSuccess = 9,
  };
  // The button of a generic popup.
  enum ButtonId {
    kButtonOk = 0,            // "btnSystemPopupOK": hide and remove
    kButtonForcedUpdate = 4,  // "btnSystemPopupYes": open the store page, the popup stays
    kButtonHide = 6,          // "btnSystemPopupYes": hide only
    kButtonCollect = 8,       // "btnSystemPopupCollect": hide and remove
  };
  // Tags of the action buttons the lobby tells apart.
  static constexpr int kTagConnect = 0;
  static constexpr int kTagDownloadRequired = 1;
  static constexpr int kTagDownloadNoWifi = 2;

  // The process-wide popup of `id`, added as an overlay of the running scene; null when it
  // could not be built. `withCloseButton` counts only when the popup is first built.
  static SystemPopupLayer* getInstance(SystemPopupId id, bool withCloseButton);
  // A new generic popup with the texts and button, added as an overlay of the running scene.
  static SystemPopupLayer* getInstance(const std::string& title, const std::string& description, ButtonId button,
                                       bool withCloseButton);
  static SystemPopupLayer* getInstance(const GameUtils::ImgResourceType* icon, const std::string& title,
                                       const std::string& description, ButtonId button, bool withCloseButton);
  // The generic popup announcing a room unlocked by a level-up: its picture ("imgKey" of the
  // room dictionary), "textUnlockRoomTitle" and "textUnlockRoomDescription".
  static SystemPopupLayer* getRoomUnlockedPopup(const engine::ValueMap& room);
  // Drops the process-wide popups (tests).
  static void clean();

  bool init(int id, bool withCloseButton);

  // Shows it through the overlay queue; a spinning decoration turns 360 degrees every 15 s.
  void show() override;

  void setDownloadGameRoomInfo(const engine::ValueMap& room);
  void setReward(int amount);
  void setTextSystemPopupTitle(const std::string& title);
  // `isFormat`: the text is kept as the description's format for setReward and the
  // download size.
  void setTextSystemPopupDescription(const std::string& text, bool isFormat);
  void setTextSystemPopupIcon(const GameUtils::ImgResourceType* icon);
  void setButton(ButtonId button);

  // ---- button actions ----------------------------------------------------------------------
  void closeAction(engine::Ref* sender);
  void noConnectionOkAction(engine::Ref* sender);
  void forcedUpdateAction(engine::Ref* sender);
  void hideAction(engine::Ref* sender);
  void hideAndRemoveAction(engine::Ref* sender);
  void connectAction(engine::Ref* sender);
  void existingUserYesAction(engine::Ref* sender);
  void downloadRequiredOkAction(engine::Ref* sender);
  void downloadNoWifiOkAction(engine::Ref* sender);
  void downloadConfirmOkAction(engine::Ref* sender);

  int getId() const { return id_; }
  const engine::ValueMap& getRoomInfo() const { return room_; }
  engine::Label* getTitleLabel() const { return title_.get(); }
  engine::Label* getDescriptionLabel() const { return description_.get(); }
  engine::MenuItemImage* getActionButton() const { return button_.get(); }
  engine::MenuItemImage* getCloseButton() const { return close_.get(); }
  engine::Sprite* getIcon() const { return icon_.get(); }
  engine::Sprite* getSpinningDecoration() const { return light_.get(); }
  ButtonId getButtonId() const { return buttonId_; }

 protected:
  SystemPopupLayer() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  void placeActionButton(const std::string& image, int tag, engine::MenuItem::Callback action);
  void formatDescription(const std::vector<GameUtils::SafeFormat::Arg>& args);

  int id_ = kGeneric;
  ButtonId buttonId_ = kButtonOk;
  engine::ValueMap room_;
  std::string descriptionFormat_;
  engine::RefPtr<engine::Menu> menu_;
  engine::RefPtr<engine::Label> title_;
  engine::RefPtr<engine::Label> description_;
  engine::RefPtr<engine::MenuItemImage> button_;
  engine::RefPtr<engine::MenuItemImage> close_;
  engine::RefPtr<engine::Sprite> icon_;
  engine::RefPtr<engine::Sprite> light_;
};
