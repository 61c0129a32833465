/*
 * Plays many independent new players through the rooms and sums up how far their coins take them.
 * run parses the options, loads a base configuration, copies it for each room and turns the hours
 * into spin limits; worker threads then fill one SimJourney::Record per player. Once they have
 * joined, the records are reduced to sorted lists, Reached entries per room and level, and three
 * balance bands, which feed the text report, the JSON and the SVG. The room configurations must
 * outlive the workers, because the rooms point to them.
 */
#include "tools/lumora-sim/JourneyCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include <json/json.h>

#include "tools/lumora-sim/sim/CommandLine.h"
#include "tools/lumora-sim/sim/SimConfig.h"
#include "tools/lumora-sim/sim/SimJourney.h"

namespace {

using CommandLine::parseCount;
using CommandLine::parseNumber;
using CommandLine::writeFile;

constexpr const char* kUsage =
    "usage: lumora-sim journey [options]\n"
    "  --config PATH           game configuration (default: the shipped configs/default.plist)\n"
    "  --players N             new players (default 1000)\n"
    "  --hours X               longest play of a player (default 20)\n"
    "  --seconds-per-spin X    time per spin (default 5)\n"
    "  --seed N                random seed (default 1)\n"
    "  --threads N             worker threads (default: the cores present)\n"
    "  --json PATH             also write the JSON report (- for the output stream)\n"
    "  --svg PATH              also write the SVG picture\n";

#ifndef LUMORA_CONTENT_DIR
#define LUMORA_CONTENT_DIR "content"
#endif

// The q-quantile (0..1) of values, nearest rank; values is sorted.
template <typename T>
T quantile(const std::vector<T>& sorted, double q) {
  // The rank ceil(q * n) counts from 1, so the index is one less: 5 values and q 0.5 give rank 3,
  // index 2, the middle one; 4 values give index 1, the lower of the middle two. Rank 0 falls back
  // to the first value, and an empty list gives zero.
  if (sorted.empty()) return T{};
  const auto k = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
  return sorted[std::min(sorted.size() - 1, k > 0 ? k - 1 : 0)];
}

// Spins needed to get to one room or level. players counts those who got there, and the quantiles
// cover them alone; they stay -1 when nobody did.
struct Reached {
  int key = 0;
  std::size_t players = 0;
  std::int64_t median = -1, p10 = -1, p90 = -1;
};

// A list too short for the key, or a negative entry, means the player did not get there and is
// left out. With entries of 40, 90 and -1 for a level, players is 2 and the median is 40.
Reached reached(const std::vector<SimJourney::Record>& records, int key, bool room) {
  std::vector<std::int64_t> spins;
  for (const SimJourney::Record& r : records) {
    const auto& v = room ? r.spinsToRoom : r.spinsToLevel;
    if (key < static_cast<int>(v.size()) && v[static_cast<std::size_t>(key)] >= 0)
      spins.push_back(v[static_cast<std::size_t>(key)]);
  }
  std::sort(spins.begin(), spins.end());
  Reached out;
  out.key = key;
  out.players = spins.size();
  if (!spins.empty()) {
    out.median = quantile(spins, 0.5);
    out.p10 = quantile(spins, 0.1);
    out.p90 = quantile(spins, 0.9);
  }
  return out;
}

// f must hold one conversion for a double, such as %.1f; text past 63 characters is cut.
std::string fmt(const char* f, double v) {
  char b[64];
  std::snprintf(b, sizeof b, f, v);
  return b;
}

// Draws one curve per entry of bands. There may be at most three, in the order 10th, 50th, 90th to
// match colours and names, and each needs as many samples as the first.
std::string svgPicture(const std::vector<std::vector<double>>& bands, std::uint64_t sampleEvery,
                       double secondsPerSpin, const std::vector<Reached>& rooms) {
  // Balance over the hours played: the 10th, 50th and 90th percentile of the players,
  // with the median spin of each room's unlock marked.
  const int W = 960, H = 420, L = 80, R = 20, T = 40, B = 360;
  const std::size_t n = bands.empty() ? 0 : bands[0].size();
  // Starting at 1 keeps the divisor log10(1 + top) in y above zero, even when all balances are 0.
  double top = 1.0;
  for (const auto& b : bands)
    for (double v : b) top = std::max(top, v);
  // Taken from the samples, not from --hours: 240 samples 60 spins apart at 5 s give 14400 * 5 /
  // 3600 = 20 hours.
  const double hours = static_cast<double>(n * sampleEvery) * secondsPerSpin / 3600.0;
  auto x = [&](double spins) {
    return L + (W - L - R) * (n ? spins / static_cast<double>(n * sampleEvery) : 0.0);
  };
  // The 1 + v puts a balance of 0 on the bottom edge (360), and top lands on the upper one (40).
  // With top 999, a balance of 9 gives 360 - 320 / 3, about 253.
  auto y = [&](double v) { return B - (B - T) * std::log10(1.0 + v) / std::log10(1.0 + top); };
  std::ostringstream o;
  o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H << "\" viewBox=\"0 0 " << W
    << " " << H << "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  o << "<text x=\"" << W / 2 << "\" y=\"22\" text-anchor=\"middle\" font-size=\"16\">A new player's coins over "
    << fmt("%.0f", hours) << " hours (10th, 50th, 90th percentile; log scale) and the rooms' unlocks</text>\n";
  o << "<rect x=\"" << L << "\" y=\"" << T << "\" width=\"" << W - L - R << "\" height=\"" << B - T
    << "\" fill=\"none\" stroke=\"#888\"/>\n";
  for (double v = 1; v <= top * 1.0001; v *= 10)
    o << "<text x=\"" << L - 6 << "\" y=\"" << fmt("%.1f", y(v) + 4) << "\" text-anchor=\"end\">"
      << fmt("%.0f", v) << "</text>\n";
  // One label per hour below 20 hours, then wider steps: 20 hours are labelled every 2.
  for (int h = 0; h <= static_cast<int>(hours); h += std::max(1, static_cast<int>(hours) / 10))
    o << "<text x=\"" << fmt("%.1f", x(h * 3600.0 / secondsPerSpin)) << "\" y=\"" << B + 16
      << "\" text-anchor=\"middle\">" << h << " h</text>\n";
  const char* colours[] = {"#c8a04a", "#4a7ab5", "#5aa85a"};
  const char* names[] = {"10th percentile", "median", "90th percentile"};
  for (std::size_t b = 0; b < bands.size(); ++b) {
    o << "<polyline fill=\"none\" stroke=\"" << colours[b] << "\" stroke-width=\"2\" points=\"";
    // Sample i is placed at (i + 1) * sampleEvery spins, so the curve starts one step in from the
    // left edge.
    for (std::size_t i = 0; i < n; ++i)
      o << fmt("%.1f", x(static_cast<double>((i + 1) * sampleEvery))) << "," << fmt("%.1f", y(bands[b][i])) << " ";
    o << "\"><title>" << names[b] << "</title></polyline>\n";
    o << "<text x=\"" << L + 10 + 160 * static_cast<int>(b) << "\" y=\"" << H - 20 << "\" fill=\"" << colours[b]
      << "\">" << names[b] << "</text>\n";
  }
  int marked = 0;
  for (const Reached& r : rooms) {
    // Leaves out rooms nobody reached (-1) and rooms whose median is 0 spins, which would be
    // marked on the frame's left edge.
    if (r.median <= 0) continue;
    const double px = x(static_cast<double>(r.median));
    // Labels step down so that rooms opened close together stay readable.
    o << "<line x1=\"" << fmt("%.1f", px) << "\" x2=\"" << fmt("%.1f", px) << "\" y1=\"" << T << "\" y2=\"" << B
      << "\" stroke=\"#a83a5a\" stroke-dasharray=\"4 3\"/><text x=\"" << fmt("%.1f", px + 3) << "\" y=\""
      << T + 14 + 14 * (marked++ % 4) << "\" fill=\"#a83a5a\">room " << r.key << "</text>\n";
  }
  o << "</svg>\n";
  return o.str();
}

}  // namespace

int JourneyCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string content = LUMORA_CONTENT_DIR;
  std::string configPath = content + "/configs/default.plist";
  std::string jsonPath, svgPath;
  std::uint64_t players = 1000, seed = 1;
  // hardware_concurrency may return 0 when the count is unknown.
  std::uint64_t threads = std::max(1u, std::thread::hardware_concurrency());
  double hours = 20.0, secondsPerSpin = 5.0;
  auto fail = [&](const std::string& message) {
    err << "lumora-sim journey: " << message << "\n";
    return 2;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      out << kUsage;
      return 0;
    }
    // Checked before the option's name, so an unknown option in last place gets this message too,
    // hence its wording.
    if (i + 1 >= args.size()) return fail("option " + a + " needs a value (or is unknown)\n" + kUsage);
    const std::string& v = args[++i];
    double num = 0;
    if (a == "--config") {
      configPath = v;
    } else if (a == "--json") {
      jsonPath = v;
    } else if (a == "--svg") {
      svgPath = v;
    } else if (a == "--players") {
      if (!parseCount(v, players) || players < 1 || players > 10000000) return fail("--players must be 1 to 10000000");
    } else if (a == "--seed") {
      if (!parseCount(v, seed)) return fail("--seed must be an unsigned integer");
    } else if (a == "--threads") {
      if (!parseCount(v, threads) || threads < 1 || threads > 1024) return fail("--threads must be 1 to 1024");
    } else if (a == "--hours") {
      if (!parseNumber(v, num) || num <= 0 || num > 1000) return fail("--hours must be above 0 and at most 1000");
      hours = num;
    } else if (a == "--seconds-per-spin") {
      if (!parseNumber(v, num) || num <= 0) return fail("--seconds-per-spin must be above 0");
      secondsPerSpin = num;
    } else {
      return fail("unknown option " + a + "\n" + kUsage);
    }
  }

  // One configuration per room: the shared tables and the room's own mini-game.
  std::string error;
  auto base = SimConfig::load(configPath, content + "/rm001/data/theme.plist", error);
  if (!base) return fail(error);
  std::vector<std::unique_ptr<SimConfig>> configs;
  std::vector<SimJourney::Room> rooms;
  for (int id = 1; id <= static_cast<int>(base->roomLevelRequired.size()); ++id) {
    // An id with a required level of 0 or less is treated as having no room.
    if (base->levelRequired(id) <= 0) continue;
    auto config = std::make_unique<SimConfig>(*base);
    char path[64];
    std::snprintf(path, sizeof path, "/rm%03d/data/miniGame.plist", id);
    // A mini-game file that does not load is no error here: the copy keeps the miniGame it got
    // from base.
    if (auto miniGame = SimMiniGame::load(content + path, error)) config->miniGame = *miniGame;
    // The room holds a raw pointer. Moving config into configs hands over ownership but leaves the
    // SimConfig where it is, so the pointer stays valid as long as configs lives.
    rooms.push_back({config.get(), id, base->levelRequired(id), base->defaultLineBet(id)});
    configs.push_back(std::move(config));
  }
  if (rooms.empty()) return fail("the configuration has no rooms");
  // Ordered by required level, not by id; the room table, the JSON list and the picture's marks
  // follow this order.
  std::sort(rooms.begin(), rooms.end(), [](const auto& a, const auto& b) { return a.levelRequired < b.levelRequired; });

  // With the defaults, 20 hours at 5 s a spin, maxPaidSpins is 14400, firstHourSpins is 720 and
  // sampleEvery is 14400 / 240 = 60. The lower bound of 1 on sampleEvery matters for runs of fewer
  // than 240 spins, where the division gives 0.
  SimJourney::Limits limits;
  limits.secondsPerSpin = secondsPerSpin;
  limits.maxPaidSpins = static_cast<std::uint64_t>(std::llround(hours * 3600.0 / secondsPerSpin));
  limits.firstHourSpins = static_cast<std::uint64_t>(std::llround(3600.0 / secondsPerSpin));
  limits.sampleEvery = std::max<std::uint64_t>(1, limits.maxPaidSpins / 240);
  limits.newbieCoins = base->bonusCoinNewbie;
  limits.firstEntranceBonus = base->bonusFirstEntrance;

  // Player k plays on stream k, whatever thread runs it.
  std::vector<SimJourney::Record> records(players);
  {
    // records has its full size before the threads start and no two workers write the same index,
    // so the results need no lock. With 4 workers, worker 1 plays players 1, 5, 9 and so on.
    std::vector<std::thread> workers;
    const std::uint64_t n = std::min(threads, players);
    // t is captured by value because the loop changes it while workers are running; what is
    // captured by reference lives until the join.
    for (std::uint64_t t = 0; t < n; ++t)
      workers.emplace_back([&, t] {
        for (std::uint64_t k = t; k < players; k += n) records[k] = SimJourney::play(rooms, limits, seed, k);
      });
    // Must happen before the block ends: the workers still use n, and destroying a joinable thread
    // terminates the program.
    for (std::thread& w : workers) w.join();
  }

  std::vector<std::uint64_t> lasted;
  std::vector<double> firstHour;
  std::size_t ranOut = 0;
  int topLevel = 1;
  for (const SimJourney::Record& r : records) {
    lasted.push_back(r.paidSpins);
    firstHour.push_back(r.coinsAfterFirstHour);
    ranOut += r.ranOut;
    topLevel = std::max(topLevel, r.finalLevel);
  }
  std::sort(lasted.begin(), lasted.end());
  std::sort(firstHour.begin(), firstHour.end());
  std::vector<Reached> levels, roomsReached;
  // The table runs from level 2 to the highest final level of the players, and is empty when none
  // got past level 1.
  for (int level = 2; level <= topLevel; ++level) levels.push_back(reached(records, level, false));
  for (const SimJourney::Room& room : rooms) roomsReached.push_back(reached(records, room.id, true));
  // players is at least 1, so front exists. The loop below reads index i of every record, which
  // requires play to give them all as many samples as the first.
  const std::size_t samples = records.front().balance.size();
  std::vector<std::vector<double>> bands(3, std::vector<double>(samples));
  // Each sample is sorted across the players on its own, so a band is not one player's course:
  // neighbouring points may come from different players.
  for (std::size_t i = 0; i < samples; ++i) {
    std::vector<double> at;
    for (const SimJourney::Record& r : records) at.push_back(r.balance[i]);
    std::sort(at.begin(), at.end());
    bands[0][i] = quantile(at, 0.1);
    bands[1][i] = quantile(at, 0.5);
    bands[2][i] = quantile(at, 0.9);
  }

  const double share = 100.0 * static_cast<double>(ranOut) / static_cast<double>(players);
  std::ostringstream o;
  o << "Lumora player journey\n";
  o << "  configuration      " << configPath << "\n";
  o << "  players            " << players << " new players, seed " << seed << ", at most " << fmt("%.1f", hours)
    << " hours at " << fmt("%.1f", secondsPerSpin) << " s a spin\n";
  o << "  start              " << fmt("%.0f", base->defaultUserCoin) << " coins, room 1, its default bet; the "
    << "highest open room at each level-up\n\n";
  o << "Spins the coins last  median " << quantile(lasted, 0.5) << ", 10th percentile " << quantile(lasted, 0.1)
    << "; " << fmt("%.1f", share) << " % ran out within the limit\n";
  o << "Coins after 1 hour    10th percentile " << fmt("%.0f", quantile(firstHour, 0.1)) << ", median "
    << fmt("%.0f", quantile(firstHour, 0.5)) << ", 90th percentile " << fmt("%.0f", quantile(firstHour, 0.9))
    << "\n\nRoom unlocks         players   median spins   10th pct   90th pct\n";
  // The percentage is over all players, the spin columns over those who got there: 250 of 1000
  // players print 25.0 %, and a row nobody reached prints 0.0 % and three times -1.
  auto row = [&](const char* what, const Reached& r) {
    char b[160];
    std::snprintf(b, sizeof b, "  %-5s %-12d %7.1f %%   %12lld %10lld %10lld\n", what, r.key,
                  100.0 * static_cast<double>(r.players) / static_cast<double>(players),
                  static_cast<long long>(r.median), static_cast<long long>(r.p10), static_cast<long long>(r.p90));
    o << b;
  };
  for (const Reached& r : roomsReached) row("room", r);
  o << "\nLevels               players   median spins   10th pct   90th pct\n";
  for (const Reached& r : levels) row("level", r);
  // Printed before the files are written, so a path that cannot be written still leaves the report
  // on out, with exit code 2.
  out << o.str();

  if (!jsonPath.empty()) {
    Json::Value j(Json::objectValue);
    j["players"] = static_cast<Json::UInt64>(players);
    j["seed"] = static_cast<Json::UInt64>(seed);
    j["hours"] = hours;
    j["secondsPerSpin"] = secondsPerSpin;
    j["startCoins"] = base->defaultUserCoin;
    j["spinsLasted"]["median"] = static_cast<Json::UInt64>(quantile(lasted, 0.5));
    j["spinsLasted"]["p10"] = static_cast<Json::UInt64>(quantile(lasted, 0.1));
    j["ranOutShare"] = share / 100.0;
    j["coinsAfterFirstHour"]["p10"] = quantile(firstHour, 0.1);
    j["coinsAfterFirstHour"]["median"] = quantile(firstHour, 0.5);
    j["coinsAfterFirstHour"]["p90"] = quantile(firstHour, 0.9);
    // key names the id member, "room" or "level". share is a fraction of all players, not a
    // percentage as in the text, and -1 again means that nobody got there.
    auto list = [&](const std::vector<Reached>& v, const char* key) {
      Json::Value a(Json::arrayValue);
      for (const Reached& r : v) {
        Json::Value e(Json::objectValue);
        e[key] = r.key;
        e["share"] = static_cast<double>(r.players) / static_cast<double>(players);
        e["median"] = static_cast<Json::Int64>(r.median);
        e["p10"] = static_cast<Json::Int64>(r.p10);
        e["p90"] = static_cast<Json::Int64>(r.p90);
        a.append(e);
      }
      return a;
    };
    j["rooms"] = list(roomsReached, "room");
    j["levels"] = list(levels, "level");
    Json::StreamWriterBuilder b;
    b["indentation"] = "  ";
    if (!writeFile(jsonPath, Json::writeString(b, j) + "\n", out)) return fail("cannot write " + jsonPath);
  }
  if (!svgPath.empty() &&
      !writeFile(svgPath, svgPicture(bands, limits.sampleEvery, secondsPerSpin, roomsReached), out))
    return fail("cannot write " + svgPath);
  return 0;
}
