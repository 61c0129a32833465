/*
 * Sums absolute steps per axis, so moving back and forth also uses up the limit; a lost tap
 * returns only with begin().
 */
#include "Classes/logic/lobby/TapTracker.h"

#include <cmath>

bool TapTracker::move(float dx, float dy) {
  movedX_ += std::fabs(dx);
  movedY_ += std::fabs(dy);
  if (std::fabs(dx) > kStepLimit || std::fabs(dy) > kStepLimit || movedX_ > kTotalLimit || movedY_ > kTotalLimit)
    alive_ = false;
  return alive_;
}
