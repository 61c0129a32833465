/*
 * Formats one finished set of simulator counters in three ways: a plain-text table, a JSON tree
 * and a standalone SVG picture. The public figures (return, spread, interval, hit rate) are worked
 * out from the counters at each call, and the outputs take them from there, so a changed formula
 * reaches the table, the JSON and the chart together. Nothing is cached or modified, so the
 * outputs can be asked for in any order. A run without spins or bets gives zeros, dashes or
 * "never" where a ratio would divide by zero.
 */
#include "tools/lumora-sim/sim/SimReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// The format must hold exactly one floating-point conversion, since v is the only argument passed.
// Results longer than 63 characters are cut by snprintf, not written past the buffer.
std::string fmt(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Takes a fraction, not a percentage: 0.9512 becomes "95.120 %". The doubled percent sign prints a
// single one.
std::string percent(double v) { return fmt("%.3f %%", v * 100.0); }

// "1 in N spins" for a count over spins, or "never".
std::string oneIn(std::uint64_t count, std::uint64_t spins) {
  // Catches the zero divisor before the ratio is formed. Otherwise 4 hits in 1000 spins give "1 in
  // 250.0".
  if (count == 0) return "never";
  return "1 in " + fmt("%.1f", static_cast<double>(spins) / static_cast<double>(count));
}

// Text already as wide as the column comes back whole, so an overlong value pushes the rest of its
// row right and loses no digits. The size test also keeps the unsigned subtraction from wrapping
// around.
std::string pad(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}
std::string padLeft(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// The order must follow the indices SimStats::bucketOf returns, and the bounds in the names must
// match kBucketUpper. The names are also written to the JSON as the "bets" values, so rewording
// one changes that output for its readers.
const char* kBucketNames[SimStats::kBuckets] = {"0",       "<0.5",     "0.5-1",    "1-2",
                                                "2-5",     "5-10",     "10-20",    "20-50",
                                                "50-100",  "100-250",  "250-1000", ">=1000"};

// Text inside the SVG's elements: the bucket names hold "<" and ">".
std::string xmlText(const std::string& text) {
  // Each input character is replaced once in a single pass, so the ampersand of a freshly written
  // entity is not escaped again: "<0.5" becomes "&lt;0.5".
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

// Numbers in the SVG and JSON keep a fixed form so reports compare byte for byte.
double rounded(double v, int digits) {
  // Scales, rounds to a whole number and scales back: 1.236 with 2 digits goes to 123.6, then 124,
  // then 1.24. Halves round away from zero.
  const double scale = std::pow(10.0, digits);
  return std::round(v * scale) / scale;
}

}  // namespace

// The stats are kept by reference and must outlive the report; the facts are moved into the
// report's own copy.
SimReport::SimReport(const SimStats& stats, RunFacts facts) : s_(stats), facts_(std::move(facts)) {}

// Wins of free spins count in the numerator while only paid spins add to the bet, so the result is
// the return per coin really staked: 950 won on 1000 bet gives 0.95.
double SimReport::returnToPlayer() const {
  return s_.totalBet > 0.0 ? s_.totalWin() / s_.totalBet : 0.0;
}

double SimReport::standardDeviationBets() const {
  // The sample variance divides by n - 1, so it needs at least two spins.
  if (s_.spins < 2) return 0.0;
  const double n = static_cast<double>(s_.spins);
  const double mean = s_.sumBets / n;
  // Gets the variance from the running sums alone, without storing single wins. Wins of 0, 0 and 4
  // bets have mean 4/3 and square sum 16, so the variance is (16 - 3 * 16/9) / 2 = 5.33 and the
  // deviation 2.31. With nearly equal wins, rounding can push the difference just below zero, and
  // the square root would then be NaN; hence the floor at 0.
  const double var = std::max(0.0, (s_.sumBets2 - n * mean * mean) / (n - 1.0));
  return std::sqrt(var);
}

double SimReport::confidenceHalfWidth() const {
  if (s_.spins < 2 || s_.paidSpins == 0) return 0.0;
  // Every spin's win is one sample; free spins add wins but no bet, hence the scale.
  const double n = static_cast<double>(s_.spins);
  // 1.96 standard errors cover 95 % of a normal distribution. The last factor turns a win per spin
  // into a win per paid spin: with a deviation of 5 bets, 1100 spins and 1000 of them paid, 1.96 *
  // 5 / 33.17 * 1.1 gives about 0.325, or 32.5 points either side.
  return 1.96 * standardDeviationBets() / std::sqrt(n) * (n / static_cast<double>(s_.paidSpins));
}

// Counted over paid and free spins alike, unlike the return, whose divisor comes from paid spins
// only.
double SimReport::hitFrequency() const {
  return s_.spins ? static_cast<double>(s_.hits) / static_cast<double>(s_.spins) : 0.0;
}

std::string SimReport::text() const {
  std::ostringstream o;
  const double rtp = returnToPlayer();
  const double half = confidenceHalfWidth();
  o << "Lumora slot simulation\n";
  o << "  configuration      " << facts_.configPath << "\n";
  o << "  room               " << facts_.room << "\n";
  o << "  theme              " << (facts_.themePath.empty() ? "(none)" : facts_.themePath)
    << ", numberOfSymbols " << facts_.numberOfSymbols << "\n";
  o << "  mini-game          " << (facts_.miniGamePath.empty() ? "(none)" : facts_.miniGamePath) << "\n";
  o << "  player             " << (facts_.freshProfile ? "fresh profile" : "given state")
    << ", coins held at " << fmt("%.2f", facts_.coins) << ", final level " << s_.finalLevel << "\n";
  // Under bet max the stake follows the level and can change during the run, so the average is
  // taken from the coins bet. The fixed product of lines and coins per line holds only in the
  // other branch.
  if (facts_.betMax)
    o << "  bet                " << facts_.betLines << " lines x the largest step of the level (bet max), "
      << fmt("%.2f", s_.paidSpins ? s_.totalBet / static_cast<double>(s_.paidSpins) : 0.0)
      << " coins per paid spin on average\n";
  else
    o << "  bet                " << facts_.betLines << " lines x " << fmt("%.2f", facts_.coinsPerLine)
      << " coins = " << fmt("%.2f", facts_.betLines * facts_.coinsPerLine) << " per spin\n";
  // Both spin counts come from the stats, that is from what was played, not from the requested
  // number in facts_.paidSpins.
  o << "  spins              " << s_.paidSpins << " paid + " << s_.freeSpinsPlayed << " free, seed "
    << facts_.seed << ", " << facts_.threads << " thread(s)\n\n";

  o << "Return to player     " << percent(rtp) << "  (95 % CI " << percent(rtp - half) << " .. "
    << percent(rtp + half) << ")\n";
  o << "Hit frequency        " << percent(hitFrequency()) << "\n";
  o << "Std deviation        " << fmt("%.4f", standardDeviationBets()) << " bets per spin\n";
  o << "Largest win          " << fmt("%.2f", s_.maxWinBets) << " bets (" << fmt("%.2f", s_.maxWinCoins)
    << " coins)\n\n";

  // Dividing the five win sources by the same bet makes their shares add up to the return above,
  // apart from rounding. The 1.0 only stands in as divisor when nothing was bet.
  const double bet = s_.totalBet > 0.0 ? s_.totalBet : 1.0;
  o << "Contribution to return\n";
  o << "  line wins          " << percent(s_.lineWin / bet) << "\n";
  o << "  treasure chest     " << percent(s_.chestWin / bet) << "\n";
  o << "  jackpot            " << percent(s_.jackpotWin / bet) << "\n";
  o << "  bonus-pool boxes   " << percent(s_.bonusPoolWin / bet) << "\n";
  o << "  mini-game          " << percent(s_.miniGameWin / bet)
    << (facts_.miniGamePath.empty() ? "  (no mini-game configuration)" : "") << "\n\n";

  o << "Features             count        frequency\n";
  // Frequencies are relative to all spins, paid and free, because s_.spins is the base.
  auto feature = [&](const char* name, std::uint64_t n) {
    o << "  " << pad(name, 19) << padLeft(std::to_string(n), 10) << "   " << oneIn(n, s_.spins) << "\n";
  };
  feature("treasure chest", s_.treasureChest);
  feature("bonus-pool symbol", s_.bonusPoolSymbol);
  feature("bonus pool filled", s_.bonusPoolCompleted);
  feature("bonus pool expired", s_.bonusPoolExpired);
  feature("jackpot trigger", s_.jackpotTrigger);
  feature("jackpot win", s_.jackpotWinCount);
  feature("jackpot expired", s_.jackpotExpired);
  feature("mini-game", s_.miniGame);
  feature("scatter", s_.scatter);
  feature("four of a kind", s_.fourOfAKind);
  feature("five of a kind", s_.fiveOfAKind);
  feature("level-ups", s_.levelUps);
  o << "  mini-game points   " << padLeft(std::to_string(s_.miniGamePoints), 10) << "   "
    << (s_.miniGame ? fmt("%.2f", static_cast<double>(s_.miniGamePoints) / static_cast<double>(s_.miniGame)) +
                          " per mini-game"
                    : std::string("-"))
    << "\n";
  o << "  free spins granted " << padLeft(std::to_string(s_.freeSpinsGranted), 10) << "   "
    << (s_.scatter ? fmt("%.2f", static_cast<double>(s_.freeSpinsGranted) / static_cast<double>(s_.scatter)) +
                         " per scatter"
                   : std::string("-"))
    << "\n\n";

  o << "Win-chance case      spins      share      return     hit rate\n";
  for (std::size_t i = 0; i < s_.byCase.size(); ++i) {
    const SimStats::CaseStats& c = s_.byCase[i];
    // Cases that never came up get no row, which also keeps c.spins from being a zero divisor
    // below.
    if (c.spins == 0) continue;
    // Index i holds case i - 1, so the first entry prints as -1. A case met only on free spins has
    // no bet and shows "-" for its return.
    o << "  " << pad(std::to_string(static_cast<int>(i) - 1), 10) << padLeft(std::to_string(c.spins), 14)
      << padLeft(percent(static_cast<double>(c.spins) / static_cast<double>(s_.spins)), 12)
      << padLeft(c.bet > 0.0 ? percent(c.win / c.bet) : std::string("-"), 12)
      << padLeft(percent(static_cast<double>(c.hits) / static_cast<double>(c.spins)), 13) << "\n";
  }
  o << "\nWin distribution (bets)   spins\n";
  for (int b = 0; b < SimStats::kBuckets; ++b)
    o << "  " << pad(kBucketNames[b], 22) << padLeft(std::to_string(s_.histogram[b]), 12) << "\n";
  return o.str();
}

Json::Value SimReport::json() const {
  Json::Value j(Json::objectValue);
  Json::Value run(Json::objectValue);
  run["configuration"] = facts_.configPath;
  run["room"] = facts_.room;
  run["theme"] = facts_.themePath;
  run["miniGame"] = facts_.miniGamePath;
  run["numberOfSymbols"] = facts_.numberOfSymbols;
  // The cast names the type handed to Json::Value, so the choice among its integer constructors
  // does not hinge on which built-in type std::uint64_t is on the platform.
  run["paidSpins"] = static_cast<Json::UInt64>(s_.paidSpins);
  run["freeSpinsPlayed"] = static_cast<Json::UInt64>(s_.freeSpinsPlayed);
  run["seed"] = static_cast<Json::UInt64>(facts_.seed);
  run["threads"] = facts_.threads;
  run["betLines"] = facts_.betLines;
  run["coinsPerLine"] = facts_.coinsPerLine;
  run["betMax"] = facts_.betMax;
  run["coins"] = facts_.coins;
  run["secondsPerSpin"] = facts_.secondsPerSpin;
  run["freshProfile"] = facts_.freshProfile;
  run["startState"] = facts_.startState;
  run["finalLevel"] = s_.finalLevel;
  j["run"] = run;

  const double rtp = returnToPlayer();
  const double half = confidenceHalfWidth();
  // Ratios go out as plain fractions here: 0.95 where the text report prints "95.000 %".
  j["returnToPlayer"] = rtp;
  j["returnToPlayerCI95"] = Json::Value(Json::arrayValue);
  j["returnToPlayerCI95"].append(rtp - half);
  j["returnToPlayerCI95"].append(rtp + half);
  j["hitFrequency"] = hitFrequency();
  j["standardDeviationBets"] = standardDeviationBets();
  j["largestWinBets"] = s_.maxWinBets;
  j["largestWinCoins"] = s_.maxWinCoins;
  j["totalBet"] = s_.totalBet;

  const double bet = s_.totalBet > 0.0 ? s_.totalBet : 1.0;
  Json::Value contribution(Json::objectValue);
  contribution["lineWins"] = s_.lineWin / bet;
  contribution["treasureChest"] = s_.chestWin / bet;
  contribution["jackpot"] = s_.jackpotWin / bet;
  contribution["bonusPool"] = s_.bonusPoolWin / bet;
  contribution["miniGame"] = s_.miniGameWin / bet;
  j["contribution"] = contribution;

  Json::Value f(Json::objectValue);
  auto feature = [&](const char* key, std::uint64_t n) {
    Json::Value e(Json::objectValue);
    e["count"] = static_cast<Json::UInt64>(n);
    e["perSpin"] = s_.spins ? static_cast<double>(n) / static_cast<double>(s_.spins) : 0.0;
    f[key] = e;
  };
  feature("treasureChest", s_.treasureChest);
  feature("bonusPoolSymbol", s_.bonusPoolSymbol);
  feature("bonusPoolCompleted", s_.bonusPoolCompleted);
  feature("bonusPoolExpired", s_.bonusPoolExpired);
  feature("jackpotTrigger", s_.jackpotTrigger);
  feature("jackpotWin", s_.jackpotWinCount);
  feature("jackpotExpired", s_.jackpotExpired);
  feature("miniGame", s_.miniGame);
  feature("scatter", s_.scatter);
  feature("fourOfAKind", s_.fourOfAKind);
  feature("fiveOfAKind", s_.fiveOfAKind);
  feature("levelUps", s_.levelUps);
  // These two are totals, not events, so they are stored as bare numbers beside the count and
  // perSpin objects. A reader looping over "features" has to expect both shapes.
  f["freeSpinsGranted"] = static_cast<Json::UInt64>(s_.freeSpinsGranted);
  f["miniGamePoints"] = static_cast<Json::UInt64>(s_.miniGamePoints);
  j["features"] = f;

  Json::Value cases(Json::arrayValue);
  for (std::size_t i = 0; i < s_.byCase.size(); ++i) {
    const SimStats::CaseStats& c = s_.byCase[i];
    if (c.spins == 0) continue;
    Json::Value e(Json::objectValue);
    e["case"] = static_cast<int>(i) - 1;
    e["spins"] = static_cast<Json::UInt64>(c.spins);
    e["share"] = static_cast<double>(c.spins) / static_cast<double>(s_.spins);
    e["bet"] = c.bet;
    e["win"] = c.win;
    // JSON carries 0 where the text shows "-". The "bet" field next to it tells a case without
    // stakes from one that paid nothing back.
    e["returnToPlayer"] = c.bet > 0.0 ? c.win / c.bet : 0.0;
    e["hitFrequency"] = static_cast<double>(c.hits) / static_cast<double>(c.spins);
    cases.append(e);
  }
  j["byWinChanceCase"] = cases;

  Json::Value hist(Json::arrayValue);
  // Empty buckets are written too, so the array has kBuckets entries in a fixed order and runs can
  // be compared by index.
  for (int b = 0; b < SimStats::kBuckets; ++b) {
    Json::Value e(Json::objectValue);
    e["bets"] = kBucketNames[b];
    e["spins"] = static_cast<Json::UInt64>(s_.histogram[b]);
    hist.append(e);
  }
  j["winDistribution"] = hist;

  Json::Value conv(Json::arrayValue);
  // Each checkpoint is a (win, bet) pair of running totals, so the quotient is the return up to
  // that point. A point without bets gives 0, as NaN has no JSON form.
  for (const auto& cp : s_.checkpoints) conv.append(cp[1] > 0.0 ? cp[0] / cp[1] : 0.0);
  j["returnConvergence"] = conv;
  return j;
}

std::string SimReport::svg() const {
  // Two panels: the win distribution (log scale) and the running return.
  const int W = 960, H = 420, panelW = 440, panelH = 300, top = 60, left1 = 50, left2 = 530;
  std::ostringstream o;
  o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H
    << "\" viewBox=\"0 0 " << W << " " << H << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  o << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  o << "<text x=\"" << W / 2 << "\" y=\"24\" text-anchor=\"middle\" font-size=\"16\">Return to player "
    << fmt("%.3f", returnToPlayer() * 100.0) << " % over " << s_.spins << " spins</text>\n";

  // Distribution.
  o << "<text x=\"" << left1 + panelW / 2 << "\" y=\"" << top - 10
    << "\" text-anchor=\"middle\">Spins by win (bets), log scale</text>\n";
  o << "<rect x=\"" << left1 << "\" y=\"" << top << "\" width=\"" << panelW << "\" height=\"" << panelH
    << "\" fill=\"none\" stroke=\"#888\"/>\n";
  // Starting at 1.0 avoids dividing by zero when the histogram is empty, and keeps bars low while
  // no bucket holds more than 9 spins.
  double maxLog = 1.0;
  for (std::uint64_t n : s_.histogram) maxLog = std::max(maxLog, std::log10(1.0 + static_cast<double>(n)));
  const double barW = static_cast<double>(panelW) / SimStats::kBuckets;
  for (int b = 0; b < SimStats::kBuckets; ++b) {
    // Adding 1 before the logarithm gives an empty bucket height 0 instead of minus infinity. The
    // tallest bar may reach 280 of the 300 units: with a largest count of 999999, a bucket of 999
    // gets 3 / 6 * 280 = 140.
    const double h = std::log10(1.0 + static_cast<double>(s_.histogram[b])) / maxLog * (panelH - 20);
    const double x = left1 + b * barW + 3;
    // SVG's y axis points down, so a bar is placed by its top edge: a height of 140 starts at 60 +
    // 300 - 140 = 220. Taking 6 off the width leaves 3 units free on either side.
    o << "<rect x=\"" << fmt("%.1f", x) << "\" y=\"" << fmt("%.1f", top + panelH - h) << "\" width=\""
      << fmt("%.1f", barW - 6) << "\" height=\"" << fmt("%.1f", h) << "\" fill=\"#4a7ab5\"><title>"
      << xmlText(kBucketNames[b]) << ": " << s_.histogram[b] << "</title></rect>\n";
    o << "<text x=\"" << fmt("%.1f", x + (barW - 6) / 2) << "\" y=\"" << top + panelH + 14
      << "\" text-anchor=\"middle\" font-size=\"9\">" << xmlText(kBucketNames[b]) << "</text>\n";
  }

  // Convergence.
  o << "<text x=\"" << left2 + panelW / 2 << "\" y=\"" << top - 10
    << "\" text-anchor=\"middle\">Return to player over the run</text>\n";
  o << "<rect x=\"" << left2 << "\" y=\"" << top << "\" width=\"" << panelW << "\" height=\"" << panelH
    << "\" fill=\"none\" stroke=\"#888\"/>\n";
  std::vector<double> r;
  for (const auto& cp : s_.checkpoints) r.push_back(cp[1] > 0.0 ? cp[0] / cp[1] : 0.0);
  const double rtp = returnToPlayer();
  double lo = rtp, hi = rtp;
  // The first points swing widely; scale to the second half of the run and the interval.
  for (std::size_t i = r.size() / 10; i < r.size(); ++i) {
    // Only points from index size / 10 onward set the scale; with 100 checkpoints the first ten
    // are left out.
    lo = std::min(lo, r[i]);
    hi = std::max(hi, r[i]);
  }
  lo = std::min(lo, rtp - confidenceHalfWidth());
  hi = std::max(hi, rtp + confidenceHalfWidth());
  // A flat curve would make hi equal lo and yOf divide by zero, so the range is opened by 0.01
  // each way.
  if (hi - lo < 1e-6) {
    lo -= 0.01;
    hi += 0.01;
  }
  // Adds a tenth of the range as margin at both ends: 0.90 to 1.00 becomes 0.89 to 1.01. Inside
  // this method the name hides the column helper pad().
  const double pad = (hi - lo) * 0.1;
  lo -= pad;
  hi += pad;
  // Maps a return to a height in the panel: with a range of 0.89 to 1.01, 0.95 lies halfway and
  // lands at y = 210. Clamping draws early points outside the range on the border instead of
  // beyond the frame.
  auto yOf = [&](double v) { return top + panelH - (std::clamp(v, lo, hi) - lo) / (hi - lo) * panelH; };
  const double half = confidenceHalfWidth();
  // The upper bound has the smaller y, so it gives the top edge, and lower minus upper gives a
  // positive height.
  o << "<rect x=\"" << left2 << "\" y=\"" << fmt("%.1f", yOf(rtp + half)) << "\" width=\"" << panelW
    << "\" height=\"" << fmt("%.1f", yOf(rtp - half) - yOf(rtp + half))
    << "\" fill=\"#f3d9a4\" opacity=\"0.6\"/>\n";
  o << "<line x1=\"" << left2 << "\" x2=\"" << left2 + panelW << "\" y1=\"" << fmt("%.1f", yOf(rtp))
    << "\" y2=\"" << fmt("%.1f", yOf(rtp)) << "\" stroke=\"#c77\" stroke-dasharray=\"4 3\"/>\n";
  o << "<polyline fill=\"none\" stroke=\"#2a5\" stroke-width=\"1.5\" points=\"";
  for (std::size_t i = 0; i < r.size(); ++i) {
    // Point i stands for the end of its stretch of the run, so the first lies one step in from the
    // left edge and the last on the right edge. Without checkpoints the loop body never runs and
    // the size is not divided by.
    const double x = left2 + (static_cast<double>(i) + 1.0) / static_cast<double>(r.size()) * panelW;
    o << fmt("%.1f", x) << "," << fmt("%.1f", yOf(r[i])) << " ";
  }
  o << "\"/>\n";
  o << "<text x=\"" << left2 - 4 << "\" y=\"" << top + 10 << "\" text-anchor=\"end\" font-size=\"10\">"
    << fmt("%.1f", rounded(hi * 100.0, 1)) << "%</text>\n";
  o << "<text x=\"" << left2 - 4 << "\" y=\"" << top + panelH << "\" text-anchor=\"end\" font-size=\"10\">"
    << fmt("%.1f", rounded(lo * 100.0, 1)) << "%</text>\n";
  o << "<text x=\"" << left2 + panelW << "\" y=\"" << top + panelH + 14
    << "\" text-anchor=\"end\" font-size=\"10\">" << s_.paidSpins << " paid spins</text>\n";
  o << "</svg>\n";
  return o.str();
}
