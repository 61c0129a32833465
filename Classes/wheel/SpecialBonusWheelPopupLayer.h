#pragma once

#include <functional>
#include <vector>

#include "Classes/popups/RoundPopupLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"

class SpecialBonusWheel;

// The bonus-wheel popup: glow, rays, coins and title animate in, the wheel slides in, and
// one spin pays its prize plus "facebookFriendBonus" for every friend who plays (signed in
// to the social network), reported to the server. Then the wheel leaves, the next wait
// starts from now, the share popup 4 shows the amounts and the wheel counts once more for
// its achievement.
//
// Created by the lobby footer's collect tap (showOnRunningScene) as an overlay of the
// running scene; main thread.
class SpecialBonusWheelPopupLayer : public RoundPopupLayer {
 public:
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kRayTurnSeconds = 30.0f;

  static engine::RefPtr<SpecialBonusWheelPopupLayer> create();
  bool init() override;
  // The collect tap: its sound, the popup on the running scene, the tap tracked. Null when
  // no scene runs.
  static SpecialBonusWheelPopupLayer* showOnRunningScene();

  void onCompleted(int coins);
  // Pays no more; stores the collection, refreshes what shows the coins and the timer,
  // shows the share popup, counts the achievement and hides.
  void close();

  // Run by close(), so the footer's button counts the new wait down.
  void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

  int getFriendCount() const { return friendCount_; }
  void setFriendCount(int count) { friendCount_ = count; }
  int getCoins() const { return coins_; }
  double getFriendsBonus() const { return friendsBonus_; }
  double getTotal() const { return total_; }
  SpecialBonusWheel* getWheel() const { return wheel_.get(); }

 protected:
  void buildContent() override;

 private:
  int friendCount_ = 0;
  int coins_ = 0;
  double friendsBonus_ = 0.0;
  double total_ = 0.0;
  bool paid_ = false;
  std::function<void()> onClosed_;
  engine::RefPtr<SpecialBonusWheel> wheel_;
  std::vector<engine::RefPtr<engine::Node>> decorations_;
  engine::RefPtr<engine::Sprite> prize_;
};
