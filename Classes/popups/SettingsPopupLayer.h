#pragma once

#include <string>

#include "Classes/layers/OverlayLayer.h"
#include "Classes/layers/OverlayMenu.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/MenuItemToggle.h"
#include "engine/nodes/Sprite.h"

// The settings popup: music and sound switches, the support mail, rate us, more games, the
// social-network connect button (or, once signed in, a tick with the player's name), the
// player's user id and the game version.
//
// One per process, created on the first getInstance(); every getInstance() puts it on the
// running scene as an overlay (the lobby, a room and the mini-games share it) and the close
// button takes it off again. Its switches follow the audio volumes at creation and only
// the player's taps afterwards. Main thread.
class SettingsPopupLayer : public OverlayLayer {
 public:
  // The support mail as the composer gets it.
  struct SupportMail {
    std::string subject;
    std::string body;
    std::string recipient;
  };
  // Setting holding the support address.
  static constexpr const char* kSupportAddressKey = "supportEmailAddress";

  // The popup on the running scene (created on first use; null when it cannot be built).
  static SettingsPopupLayer* getInstance();
  // Drops the process-wide popup (tests).
  static void clean();

  void show() override;
  void refreshFacebookInfo();
  void musicTapped(engine::Ref* item);
  void soundsTapped(engine::Ref* item);
  void supportTapped(engine::Ref* item);
  void rateUsTapped(engine::Ref* item);
  void showMoreGames();
  void fbConnectTapped(engine::Ref* item);
  void tutorialTapped(engine::Ref* item) { (void)item; }
  void closeTapped(engine::Ref* item);

  // The mail supportTapped() opens, from the profile and the device.
  static SupportMail supportMail();

  OverlayMenu* getMenu() const { return menu_.get(); }
  engine::MenuItemToggle* getMusicSwitch() const { return music_.get(); }
  engine::MenuItemToggle* getSoundSwitch() const { return sound_.get(); }
  engine::MenuItemImage* getConnectButton() const { return connect_.get(); }
  engine::Sprite* getTick() const { return tick_.get(); }
  engine::Label* getConnectedNameLabel() const { return connectedName_.get(); }
  engine::Label* getUserIdLabel() const { return userId_.get(); }
  engine::Label* getVersionLabel() const { return version_.get(); }

  bool init() override;

 protected:
  SettingsPopupLayer() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  engine::RefPtr<engine::MenuItemToggle> toggle(const std::string& state0, const std::string& state1,
                                                engine::MenuItem::Callback callback);
  void refreshUserId();

  engine::RefPtr<OverlayMenu> menu_;
  engine::RefPtr<engine::MenuItemToggle> music_;
  engine::RefPtr<engine::MenuItemToggle> sound_;
  engine::RefPtr<engine::MenuItemImage> connect_;
  engine::RefPtr<engine::Sprite> tick_;
  engine::RefPtr<engine::Label> connectedName_;
  engine::RefPtr<engine::Label> userId_;
  engine::RefPtr<engine::Label> version_;
};
