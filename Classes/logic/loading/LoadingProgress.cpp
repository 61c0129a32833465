/*
 * Loading steps earn points on a target, and tick(), called once per frame, moves the shown value
 * after it; only the target takes contributions.
 */
#include "Classes/logic/loading/LoadingProgress.h"

#include <cmath>

void LoadingProgress::setRoomCount(int rooms) {
  const int shared = rooms - 1;
  roomShare_ = shared > 0 ? kRoomPoints / static_cast<float>(shared) : 0.0f;
  const float remainder = shared > 0 ? kRoomPoints - roomShare_ * static_cast<float>(shared) : kRoomPoints;
  target_ += remainder;
}

void LoadingProgress::addRoomShare() {
  // With 8 rooms the share is about 8.571: the fraction goes straight to the target, the 8 through
  // addPercentage(), which takes whole points.
  double whole = 0.0;
  const double fraction = std::modf(static_cast<double>(roomShare_), &whole);
  target_ += fraction;
  addPercentage(static_cast<int>(whole));
}

double LoadingProgress::updateDownload(double progress, double weight, double& contribution) {
  const double now = progress / 100.0 * weight;
  // Adds only the change: at weight 10, going from 50 to 80 percent adds 3.
  target_ += now - contribution;
  contribution = now;
  return now;
}

bool LoadingProgress::tick() {
  if (target_ > 100.0) target_ = 100.0;
  if (target_ > shown_) shown_ += kStepPerFrame;
  return isFull();
}

bool LoadingProgress::isFull() const { return target_ > 99.9999999999999 && shown_ > 99.0; }
