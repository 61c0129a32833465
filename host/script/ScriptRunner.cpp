/*
 * Carries out the steps of a script one after another against the running game. For each step, run
 * prints it and hands it to execute, which looks at the game through ScriptProbe, acts through
 * injected touches, the back key or the focused edit box, and lets time pass through play. Game
 * time moves only when play asks the host for a frame. A false from execute means either a failed
 * step, with its reason in error, or a session ended by the host, which play records in stopped_
 * so that run can tell the two apart.
 */
#include "host/script/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>

#include "Classes/layers/OverlayLayer.h"
#include "engine/nodes/EditBox.h"
#include "engine/scene/Director.h"
#include "engine/touch/KeyDispatcher.h"
#include "engine/touch/TouchInjector.h"
#include "host/script/ScriptProbe.h"
#include "host/services/FrameClock.h"
#include "host/services/PopupPilot.h"
#include "host/services/SeededRandomSource.h"

namespace {

std::string clockText() {
  char text[32];
  std::snprintf(text, sizeof text, "[%8.2fs] ", engine::Director::getInstance().getTotalTime());
  return text;
}

// Most taps one dismiss step gives a popup.
constexpr int kDismissTaps = 3;
// dismiss-until: a look at a popup before tapping it, and the wait before tapping it again.
constexpr float kReadSeconds = 0.5f;
constexpr float kRetapSeconds = 3.0f;

// Rounds to the nearest frame but never turns a positive time into none: at 1/60 second a frame,
// 0.5 s is 30 frames and 0.001 s is 1. Zero or less gives 0.
int framesFor(float seconds) {
  return seconds <= 0.0f ? 0 : std::max(1, static_cast<int>(std::lround(seconds / FrameClock::kFrameSeconds)));
}

}  // namespace

ScriptRunner::ScriptRunner(Host host, std::ostream& out, std::ostream& err)
    : host_(std::move(host)), out_(out), err_(err) {}

std::string ScriptRunner::shotPath(const std::string& name) const {
  namespace fs = std::filesystem;
  fs::path p(name);
  // An absolute name ignores the screenshot folder.
  if (p.is_relative() && !shotDir_.empty()) p = fs::path(shotDir_) / p;
  std::error_code ec;
  return fs::absolute(p, ec).lexically_normal().string();
}

// False only when the host ends the session. No error text is written for that, so callers just
// return false and leave the message to run.
bool ScriptRunner::play(float seconds) {
  const int frames = framesFor(seconds);
  for (int i = 0; i < frames; ++i) {
    if (!host_.frame(FrameClock::kFrameSeconds)) {
      stopped_ = true;
      return false;
    }
  }
  return true;
}

bool ScriptRunner::tap(const ScriptTarget& target, std::string* error) {
  // The node is only used to work out a point; the touch then goes to that point.
  const std::optional<engine::Vec2> at = ScriptProbe::locate(target, error);
  if (!at) return false;
  engine::TouchInjector().tapAt(*at);
  return true;
}

bool ScriptRunner::execute(const ScriptStep& s, std::string* error) {
  engine::TouchInjector touch;
  switch (s.kind) {
    case ScriptStep::Kind::Tap:
      if (!tap(s.target, error)) return false;
      // One frame, so what the tap started is under way before the next step looks.
      return play(FrameClock::kFrameSeconds);
    case ScriptStep::Kind::Drag: {
      const std::optional<engine::Vec2> from = ScriptProbe::locate(s.target, error);
      if (!from) return false;
      // Both ends are located before the finger goes down, so a missing target leaves no touch
      // pending, and the end point stays fixed even if its node moves during the drag.
      const std::optional<engine::Vec2> to = ScriptProbe::locate(s.to, error);
      if (!to) return false;
      touch.touchDown(*from);
      // At least one frame, which keeps the division below from being by zero and makes sure one
      // move reaches the end. A drag of 0.5 s makes 30 moves: the 15th is halfway and the 30th,
      // with f = 1, is on the target.
      const int frames = std::max(1, framesFor(s.seconds));
      for (int i = 1; i <= frames; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(frames);
        touch.touchMove(engine::Vec2(from->x + (to->x - from->x) * f, from->y + (to->y - from->y) * f));
        if (!play(FrameClock::kFrameSeconds)) {
          // Ends the touch that is still down before giving up.
          touch.touchCancel(*to);
          return false;
        }
      }
      touch.touchUp(*to);
      return play(FrameClock::kFrameSeconds);
    }
    case ScriptStep::Kind::Back:
      engine::Director::getInstance().getKeyDispatcher()->dispatchBackKey();
      return play(FrameClock::kFrameSeconds);
    case ScriptStep::Kind::Wait:
      return play(s.seconds);
    case ScriptStep::Kind::WaitFor:
    case ScriptStep::Kind::DismissUntil: {
      const bool dismissing = s.kind == ScriptStep::Kind::DismissUntil;
      const int frames = framesFor(s.seconds);
      std::string seen;
      engine::RefPtr<OverlayLayer> looked;  // the popup in front, held so its address stays its own
      float shown = 0.0f;
      // One more look than there are frames: a time-out of 1 s checks 61 times and plays at most
      // 60 frames, and a time-out of 0 checks once.
      for (int i = 0; i <= frames; ++i) {
        if (ScriptProbe::holds(s.condition, &seen)) return true;
        if (dismissing) {
          // What a player does with each popup that is not the one awaited: reads it a
          // moment, then taps its button (again a while later if it is still there).
          OverlayLayer* front = OverlayLayer::getFrontPopup();
          // A different popup in front starts its reading time from zero.
          if (front != looked.get()) {
            looked = front;
            shown = 0.0f;
          }
          if (front && shown >= kReadSeconds) {
            if (engine::Node* button = PopupPilot::buttonToTap(front, 1)) touch.tapNode(button);
            // Sets the count to 0.5 - 3.0 = -2.5, so a popup that stays needs another 3 s, about
            // 180 frames, to reach the tapping mark again. This happens even when there was no
            // button to tap.
            shown = kReadSeconds - kRetapSeconds;
            continue;  // the tap may have satisfied the condition
          }
          shown += FrameClock::kFrameSeconds;
        }
        // No frame follows the last look, so the time-out is reported on what was just seen.
        if (i < frames && !play(FrameClock::kFrameSeconds)) return false;
      }
      char limit[32];
      std::snprintf(limit, sizeof limit, "%g", s.seconds);
      *error = std::string(dismissing ? "closed popups for " : "waited ") + limit + " s for " +
               s.condition.describe() + ", but " + seen;
      return false;
    }
    case ScriptStep::Kind::Expect: {
      std::string seen;
      if (ScriptProbe::holds(s.condition, &seen)) return true;
      *error = "expected " + s.condition.describe() + ", but " + seen;
      return false;
    }
    case ScriptStep::Kind::Type: {
      if (s.hasTarget && !tap(s.target, error)) return false;
      // No frame is played between the tap and this line, so the tap itself has to give the box
      // its focus.
      engine::EditBox* box = engine::EditBox::getFocused();
      if (!box) {
        *error = s.hasTarget ? s.target.describe() + " is not an edit box that takes text"
                             : "no edit box is being edited (tap one first, or name it: type TARGET \"TEXT\")";
        return false;
      }
      box->insertText(s.text);
      return play(FrameClock::kFrameSeconds);
    }
    case ScriptStep::Kind::Key: {
      engine::EditBox* box = engine::EditBox::getFocused();
      if (!box) {
        *error = "no edit box is being edited";
        return false;
      }
      // Any key other than "return" deletes backwards.
      if (s.text == "return") box->sendReturn();
      else box->deleteBackward();
      return play(FrameClock::kFrameSeconds);
    }
    case ScriptStep::Kind::Screenshot: {
      const std::string path = shotPath(s.text);
      if (!host_.screenshot(path, error)) return false;
      // Recorded only after the host has written the file, so getScreenshots lists no failed ones.
      shots_.push_back(path);
      out_ << clockText() << "screenshot written: " << path << "\n";
      return true;
    }
    case ScriptStep::Kind::Dismiss: {
      engine::RefPtr<OverlayLayer> front(OverlayLayer::getFrontPopup());  // a tap may close and release it
      if (!front) {
        *error = "no popup is showing";
        return false;
      }
      const std::string name = PopupPilot::describe(front.get());
      // A popup may need more than one tap (its share switch turned off first, then collect).
      for (int tap = 0; tap < kDismissTaps && OverlayLayer::getFrontPopup() == front.get(); ++tap) {
        engine::Node* button = PopupPilot::buttonToTap(front.get(), 1);
        if (!button) {
          if (tap > 0) return true;  // closing by itself now
          *error = "popup " + name + " has no button a player would tap (it closes by itself)";
          return false;
        }
        if (!touch.tapNode(button)) {
          *error = "the button of popup " + name + " cannot be tapped";
          return false;
        }
        // The frame gives the tap time to take effect before the front popup is looked at again.
        if (!play(FrameClock::kFrameSeconds)) return false;
      }
      return true;
    }
    case ScriptStep::Kind::Seed:
      SeededRandomSource::install(s.seed);
      return true;
    case ScriptStep::Kind::Say:
      // run has already printed the text.
      return true;
  }
  return true;
}

ScriptRunner::Result ScriptRunner::run(const Script& script) {
  for (const ScriptStep& s : script.getSteps()) {
    out_ << clockText() << (s.kind == ScriptStep::Kind::Say ? s.text : s.source) << "\n";
    // Flushed before the step runs, so the log shows which step is under way during a long wait.
    out_.flush();
    std::string error;
    if (!execute(s, &error)) {
      // Checked first, because error is empty when the session was stopped.
      if (stopped_) {
        err_ << script.getName() << ":" << s.line << ": the session was stopped\n";
        return kStopped;
      }
      err_ << script.getName() << ":" << s.line << ": " << error << "\n";
      return kFailed;
    }
  }
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", engine::Director::getInstance().getTotalTime());
  out_ << clockText() << "script done: " << script.getSteps().size() << " steps, " << shots_.size()
       << " screenshots, " << seconds << " s of game time\n";
  return kPassed;
}
