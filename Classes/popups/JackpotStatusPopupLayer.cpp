/*
 * Shows a countdown worked out afresh from the clock and the room's stored start time, so a late
 * tick causes no drift. init() makes and fills the label; the one-second tick starts in
 * buildContent(), at first visibility.
 */
#include "Classes/popups/JackpotStatusPopupLayer.h"

#include "Classes/layers/RoundTheme.h"
#include "Classes/logic/round/RoundTimers.h"
#include "Classes/model/data/UserData.h"
#include "engine/platform/Clock.h"

engine::RefPtr<JackpotStatusPopupLayer> JackpotStatusPopupLayer::create(int roomId) {
  auto popup = engine::RefPtr<JackpotStatusPopupLayer>::adopt(new JackpotStatusPopupLayer());
  if (!popup->init(roomId)) return nullptr;
  return popup;
}

bool JackpotStatusPopupLayer::init(int roomId) {
  if (!RoundPopupLayer::init()) return false;
  setName("jackpotStatusPopup");
  roomId_ = roomId;
  // Made here because refresh() writes to it before buildContent() has run.
  label_ = RoundTheme::label("lblJackpotTimeLeft", {240, 160}, "");
  addChild(label_, 2);
  refresh();
  return true;
}

void JackpotStatusPopupLayer::refresh() {
  const std::int64_t start = UserData::getInstance()->getRoomJackpotStartTime(roomId_);
  const std::int64_t left = RoundTimers::jackpotSecondsLeft(engine::Clock::now(), start);
  label_->setString(RoundTimers::formatCountdown(left));
  // If the time is already up in init(), the tick buildContent() starts later ends itself on its
  // first run.
  if (left == 0) unschedule("jackpotStatus");
}

void JackpotStatusPopupLayer::buildContent() {
  addChild(RoundTheme::sprite("imgJackpotPopupBg", {240, 160}), 1);
  schedule([this](float) { refresh(); }, 1.0f, "jackpotStatus");
  addButton("btnJackpotOk", {240, 70}, [this] { close(); });
}
