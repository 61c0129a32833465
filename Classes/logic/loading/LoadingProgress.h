#pragma once

#include <map>

// The loading bar's budget: login 10, common package 10, rooms 60 shared by every announced
// room but room 100, catalogue 10, promotions 10. The target collects the points earned; the
// shown value climbs towards it 2 points per frame; the lobby may open once the target is
// full and the shown value has passed 99.
//
// Owned by the loading scene; pure, no engine; one thread.
class LoadingProgress {
 public:
  static constexpr int kLoginPoints = 10;
  static constexpr int kGameDataPoints = 10;
  static constexpr float kRoomPoints = 60.0f;
  static constexpr int kCataloguePoints = 10;
  static constexpr int kPromotionPoints = 10;
  static constexpr double kStepPerFrame = 2.0;
  // The room whose package is never fetched by the loading scene.
  static constexpr int kUncountedRoomId = 100;

  void addPercentage(int points) { target_ += points; }
  // Drives the target to full (the server time-out).
  void fill() { target_ = 100.0; }

  // One share per announced room but one, computed in single precision; the rounding
  // remainder of the 60 points goes to the target at once. With no room to share among (a
  // list of one room, or none at all) the whole 60 is the remainder.
  void setRoomCount(int rooms);
  float getRoomShare() const { return roomShare_; }
  // A room that needs no download earns its share at once.
  void addRoomShare();

  // A download's part of its weight: `progress` 0-100 of `weight` points, replacing what the
  // same download added before. Returns the new contribution.
  double updateDownload(double progress, double weight, double& contribution);

  // One frame: clamps the target at 100 and moves the shown value 2 points towards it.
  // True once the bar counts as full.
  bool tick();
  bool isFull() const;

  double getTarget() const { return target_; }
  double getShown() const { return shown_; }

 private:
  double target_ = 0.0;
  double shown_ = 0.0;
  float roomShare_ = 0.0f;
};
