/*
 * Formats the records of a headless run as text for a person or as one JSON object per line. Each
 * kind of report tests json_ first, writes the JSON form and returns, or goes on to the text form,
 * so a new field has to be added to both branches. JSON goes through writeLine, which keeps one
 * writer for the whole process. Each report ends with a flush, so a program reading through a pipe
 * gets it while the run goes on.
 */
#include "host/headless/HeadlessReport.h"

#include <json/value.h>
#include <json/writer.h>

#include <cstdio>
#include <memory>
#include <ostream>

namespace {

std::string money(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

void writeLine(std::ostream& out, const Json::Value& value) {
  static const std::unique_ptr<Json::StreamWriter> writer = [] {
    Json::StreamWriterBuilder builder;
    // An empty indentation keeps the whole object on one line, which the line-by-line format
    // depends on. Fifteen significant digits print 0.1 as 0.1, where seventeen would give
    // 0.10000000000000001.
    builder["indentation"] = "";
    builder["precision"] = 15;
    builder["precisionType"] = "significant";
    return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
  }();
  // The writer adds no line end of its own; the newline after it is what separates one object from
  // the next.
  writer->write(value, &out);
  out << '\n';
  out.flush();
}

}  // namespace

void HeadlessReport::start(int room, int spins, const std::string& dataDir, const std::string& serverUrl,
                           double coins, int level, const std::string& logPath) {
  if (json_) {
    Json::Value v(Json::objectValue);
    v["type"] = "start";
    v["room"] = room;
    v["spins"] = spins;
    v["dataDir"] = dataDir;
    v["serverUrl"] = serverUrl;
    v["coins"] = coins;
    v["level"] = level;
    if (!logPath.empty()) v["log"] = logPath;
    writeLine(out_, v);
    return;
  }
  out_ << "Room " << room << ", " << spins << " spin" << (spins == 1 ? "" : "s") << "; profile in " << dataDir
       << "; game server " << serverUrl << "\n"
       << "Coins " << money(coins) << ", level " << level << ". Windows are shown top row first.";
  if (!logPath.empty()) out_ << " Game log: " << logPath << ".";
  out_ << "\n";
  out_.flush();
}

void HeadlessReport::note(const std::string& kind, const std::string& text, double amount) {
  if (json_) {
    Json::Value v(Json::objectValue);
    v["type"] = "note";
    v["kind"] = kind;
    v["text"] = text;
    // The member is left out for a plain message rather than written as 0, so readers must allow
    // for its absence.
    if (amount != 0.0) v["amount"] = amount;
    writeLine(out_, v);
    return;
  }
  out_ << "  " << text;
  if (amount != 0.0) out_ << " +" << money(amount);
  out_ << "\n";
  out_.flush();
}

void HeadlessReport::spin(const SpinRecord& s) {
  if (json_) {
    Json::Value v(Json::objectValue);
    v["type"] = "spin";
    v["spin"] = s.number;
    v["free"] = s.free;
    v["automatic"] = s.automatic;
    v["lines"] = s.lines;
    v["coinsPerLine"] = s.coinsPerLine;
    v["bet"] = s.bet;
    // Written in either case: a spin whose window was not seen has an empty array here, not a
    // missing member.
    Json::Value window(Json::arrayValue);
    if (s.hasWindow) {
      for (const auto& row : s.window) {
        Json::Value r(Json::arrayValue);
        for (int id : row) r.append(id);
        window.append(r);
      }
    }
    v["window"] = window;
    Json::Value wins(Json::arrayValue);
    for (const SpinRecord::LineWin& w : s.lineWins) {
      Json::Value lw(Json::objectValue);
      lw["line"] = w.line;
      lw["symbol"] = w.symbol;
      lw["count"] = w.count;
      lw["won"] = w.won;
      wins.append(lw);
    }
    v["lineWins"] = wins;
    v["lineWon"] = s.lineWon;
    Json::Value f(Json::objectValue);
    f["treasureChest"] = s.treasureChest;
    f["chest"] = s.chest;
    f["jackpotTriggered"] = s.jackpotTriggered;
    f["jackpotWon"] = s.jackpotWon;
    f["bonusPool"] = s.bonusPool;
    f["bonusPoolCount"] = s.bonusPoolCount;
    f["bonusPoolWon"] = s.bonusPoolWon;
    f["miniGameWon"] = s.miniGameWon;
    f["bigWin"] = s.bigWin;
    f["fourOfAKind"] = s.fourOfAKind;
    f["fiveOfAKind"] = s.fiveOfAKind;
    f["miniGame"] = s.miniGame;
    f["scatter"] = s.scatter;
    f["freeSpinsWon"] = s.freeSpinsWon;
    v["features"] = f;
    v["paid"] = s.paid();
    v["levelReward"] = s.levelReward;
    v["achievementReward"] = s.achievementReward;
    v["levelsGained"] = s.levelsGained;
    v["coins"] = s.coins;
    v["level"] = s.level;
    v["exp"] = s.exp;
    v["expPercent"] = s.expPercent;
    v["freeSpinsLeft"] = s.freeSpinsLeft;
    Json::Value popups(Json::arrayValue);
    for (const std::string& p : s.popups) popups.append(p);
    v["popups"] = popups;
    // Left out when the coins add up, so the presence of this member alone marks a spin whose
    // balance the record does not explain.
    if (s.unaccounted != 0.0) v["unaccounted"] = s.unaccounted;
    writeLine(out_, v);
    return;
  }

  // The bet is printed from the record, not multiplied out: 30 lines at 5.00 read "30 x 5.00 =
  // 150.00", while a free spin, which the runner opens with a bet of 0, reads "30 x 5.00 = 0.00".
  std::string line = "spin " + std::to_string(s.number) + (s.free ? " (free)" : "") + ": " +
                     std::to_string(s.lines) + " x " + money(s.coinsPerLine) + " = " + money(s.bet);
  if (s.hasWindow) {
    line += " | window";
    // The highest index is the top row, so counting down prints the window as the player sees it.
    // The slash goes before each row except the first one printed.
    for (int row = kWindowRows - 1; row >= 0; --row) {
      if (row != kWindowRows - 1) line += " /";
      for (int id : s.window[row]) line += " " + std::to_string(id);
    }
  }
  if (!s.lineWins.empty()) {
    line += " | lines";
    bool first = true;
    for (const SpinRecord::LineWin& w : s.lineWins) {
      line += std::string(first ? " " : ", ") + "L" + std::to_string(w.line) + " " + std::to_string(w.symbol) + "x" +
              std::to_string(w.count) + " " + money(w.won);
      first = false;
    }
  }
  line += " | paid " + money(s.paid());
  std::string features;
  auto add = [&features](const std::string& text) { features += (features.empty() ? "" : ", ") + text; };
  // The flag decides here, not the amount, so a chest without a recorded prize still shows as
  // "chest 0.00"; the jackpot and the pool box are listed only when they paid something.
  if (s.treasureChest) add("chest " + money(s.chest));
  if (s.jackpotTriggered) add("jackpot triggered");
  if (s.jackpotWon > 0.0) add("jackpot " + money(s.jackpotWon));
  if (s.bonusPool) add("bonus pool " + std::to_string(s.bonusPoolCount) + "/5");
  if (s.bonusPoolWon > 0.0) add("bonus pool box " + money(s.bonusPoolWon));
  if (s.bigWin) add("big win");
  if (s.fiveOfAKind) add("five of a kind");
  if (s.fourOfAKind) add("four of a kind");
  if (s.miniGame) add("mini-game " + money(s.miniGameWon));
  if (s.freeSpinsWon > 0) add("free spins +" + std::to_string(s.freeSpinsWon));
  if (s.levelsGained > 0) add("level up +" + money(s.levelReward));
  if (s.achievementReward > 0.0) add("achievement +" + money(s.achievementReward));
  if (!features.empty()) line += " | " + features;
  char state[160];
  // snprintf cuts the text at the end of the buffer instead of writing past it, so a longer format
  // needs a larger array to be shown whole.
  std::snprintf(state, sizeof state, " | coins %.2f | level %d, exp %.0f (%.1f%%)", s.coins, s.level, s.exp,
                s.expPercent);
  line += state;
  // Testing s.free as well keeps the count on the last free spin, where it is 0; a paid spin shows
  // it only when some are left.
  if (s.free || s.freeSpinsLeft > 0) line += ", free spins left " + std::to_string(s.freeSpinsLeft);
  if (!s.popups.empty()) {
    line += " | popups:";
    bool first = true;
    for (const std::string& p : s.popups) {
      line += std::string(first ? " " : ", ") + p;
      first = false;
    }
  }
  // The runner's closing error message tells the user to look for this word, so the two have to
  // change together.
  if (s.unaccounted != 0.0) line += " | UNACCOUNTED " + money(s.unaccounted);
  out_ << line << "\n";
  out_.flush();
}

void HeadlessReport::summary(const RunSummary& r) {
  if (json_) {
    Json::Value v(Json::objectValue);
    v["type"] = "summary";
    v["spins"] = r.spins;
    v["freeSpins"] = r.freeSpins;
    v["totalBet"] = r.totalBet;
    v["totalWon"] = r.totalWon;
    v["bonuses"] = r.bonuses;
    // JSON carries the plain ratio and the text below a percentage: a ratio of 0.95 is written as
    // 0.95 here and as 95.0% there.
    v["return"] = r.returnRatio();
    v["coinsStart"] = r.coinsStart;
    v["coinsEnd"] = r.coinsEnd;
    v["levelStart"] = r.levelStart;
    v["levelEnd"] = r.levelEnd;
    v["levelsGained"] = r.levelEnd - r.levelStart;
    v["freeSpinsLeft"] = r.freeSpinsLeft;
    // Json::Value has constructors for several number types; the cast names one of them. A
    // negative count, which the text form words as an unreadable queue, is passed on as the
    // number.
    v["queued"] = static_cast<Json::Int64>(r.queued);
    v["gameSeconds"] = r.gameSeconds;
    if (!r.stopped.empty()) v["stopped"] = r.stopped;
    writeLine(out_, v);
    return;
  }
  char text[512];
  std::snprintf(text, sizeof text,
                "Summary: %d spins (%d free), bet %.2f, won %.2f, return %.1f%%; bonuses %.2f; coins %.2f -> %.2f; "
                "level %d -> %d (%d gained)",
                r.spins, r.freeSpins, r.totalBet, r.totalWon, r.returnRatio() * 100.0, r.bonuses, r.coinsStart,
                r.coinsEnd, r.levelStart, r.levelEnd, r.levelEnd - r.levelStart);
  out_ << text;
  if (r.freeSpinsLeft > 0) out_ << "; " << r.freeSpinsLeft << " free spins left for next time";
  out_ << "\n";
  if (r.queued < 0)
    out_ << "Offline progress queue: cannot be read\n";
  else
    out_ << "Offline progress queue: " << r.queued << " record" << (r.queued == 1 ? "" : "s")
         << " waiting for the game server\n";
  // The buffer can be filled again because the summary text it held has already gone to the
  // stream.
  std::snprintf(text, sizeof text, "Played %.0f s of game time.", r.gameSeconds);
  out_ << text;
  if (!r.stopped.empty()) out_ << " Stopped early: " << r.stopped << ".";
  out_ << "\n";
  out_.flush();
}
