#pragma once

#include <cstdint>
#include <string>

#include "Classes/popups/RoundPopupLayer.h"

// Offers to post a special win to the player's social-network wall before the round goes
// on: the title of its kind, the amounts, a share switch and the collect button. Showing it
// records the time for its kind, so it is offered again only after the configured interval.
// Collecting with the switch on posts (signed in) or offers the sign-in; either way the
// continuation runs.
//
// Created by GameScene (and the bonus wheel) when a share is due; main thread.
class SharePopupLayer : public RoundPopupLayer {
 public:
  enum PopupId { BigWin = 0, Scatter = 1, FiveOfAKind = 2, FourOfAKind = 3, BonusWheel = 4, BonusPool = 5 };

  static engine::RefPtr<SharePopupLayer> create(PopupId id);
  bool init(PopupId id);

  PopupId getPopupId() const { return id_; }
  void setAmounts(double win, double friendsBonus, double total);
  void setPrize(double prize) { setAmounts(prize, 0.0, prize); }

  bool isShareOn() const { return shareOn_; }

  void collectTapped();
  // The profile's "last shown" kind of a share id ("bigWin", "freeSpin", "fiveKind"), or "".
  static std::string timerKind(PopupId id);

 protected:
  void buildContent() override;

 private:
  void post();
  void finish();

  PopupId id_ = BigWin;
  bool shareOn_ = false;
  double win_ = 0.0;
  double friendsBonus_ = 0.0;
  double total_ = 0.0;
};
