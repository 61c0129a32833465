/*
 * Creates a bet line from a valid id and looks its rows up in Payline on demand, so the pattern
 * itself is not stored.
 */
#include "Classes/Line.h"

#include "Classes/logic/Payline.h"

engine::RefPtr<Line> Line::create(int lineId) { return engine::makeInitialised<Line>(lineId); }

bool Line::init(int lineId) {
  // Checked before state_ is touched, because getLineItem later relies on the id being valid.
  if (!Payline::isValid(lineId)) return false;
  state_ = LineState{};
  state_.lineId = lineId;
  return true;
}

std::array<int, kWindowReels> Line::getLineItem() const { return Payline::rows(state_.lineId); }

void Line::setWonPos(const int wonPos[kWindowReels]) {
  for (int i = 0; i < kWindowReels; ++i) state_.wonPos[i] = wonPos[i];
}
