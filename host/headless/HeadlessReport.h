#pragma once

#include <iosfwd>
#include <string>

#include "host/headless/RunSummary.h"
#include "host/headless/SpinRecord.h"

// Prints what the headless runner saw: a start line, one line per spin, notes for what
// happened between spins (bonuses, the reason a run stopped) and the summary. As readable
// text, or with `json` as one JSON object per line with a "type" member ("start", "spin",
// "note", "summary"). Windows are printed top row first in text, row 0 first in JSON (the
// order of the slot tools). Owned by main(); main thread.
class HeadlessReport {
 public:
  HeadlessReport(std::ostream& out, bool json) : out_(out), json_(json) {}

  // `logPath`: where the game's console log goes, empty for stderr.
  void start(int room, int spins, const std::string& dataDir, const std::string& serverUrl, double coins, int level,
             const std::string& logPath);
  // `amount` 0: a plain message.
  void note(const std::string& kind, const std::string& text, double amount = 0.0);
  void spin(const SpinRecord& spin);
  void summary(const RunSummary& summary);
  // Where the report goes (the scripted sessions print their steps there).
  std::ostream& stream() { return out_; }

 private:
  std::ostream& out_;
  bool json_;
};
