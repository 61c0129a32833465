#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/script/Script.h"

// Plays a script against the running game, step by step, the way a player would: touches
// go through the engine's touch dispatcher, the back key through its key dispatcher, typed
// text to the edit box being edited, and time passes only in whole frames of 1/60 second
// of game time played by the host. Each step is printed with the game time it starts at.
// A failed step (a target that is not there, an expectation that does not hold, a
// `wait-for` that times out, a screenshot that cannot be written) stops the run with
// "FILE:LINE: ..." on the error stream.
//
// The host decides how a frame is played: the headless runner ticks as fast as it can,
// the window at 60 frames a second on screen so a person can watch. Main thread only.
class ScriptRunner {
 public:
  struct Host {
    // Plays one frame of `seconds` game time; false when the session should stop (the
    // window was closed).
    std::function<bool(float seconds)> frame;
    // Writes a screenshot of the running scene; false with the reason.
    std::function<bool(const std::string& path, std::string* error)> screenshot;
  };

  enum Result { kPassed = 0, kFailed = 1, kStopped = 3 };

  ScriptRunner(Host host, std::ostream& out, std::ostream& err);

  // Relative screenshot names are taken from this folder (default: the current one).
  void setScreenshotDir(const std::string& dir) { shotDir_ = dir; }

  Result run(const Script& script);
  // The files written by screenshot steps, in order (absolute paths).
  const std::vector<std::string>& getScreenshots() const { return shots_; }

 private:
  bool execute(const ScriptStep& step, std::string* error);
  // Plays frames for `seconds` of game time (at least one frame when positive).
  bool play(float seconds);
  bool tap(const ScriptTarget& target, std::string* error);
  std::string shotPath(const std::string& name) const;

  Host host_;
  std::ostream& out_;
  std::ostream& err_;
  std::string shotDir_;
  std::vector<std::string> shots_;
  bool stopped_ = false;
};
