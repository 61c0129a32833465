/*
 * Answers a script's questions about the running game. A condition comes in through holds, which
 * gets the node, popup or value concerned through find, profileValue or roomValue, then passes
 * values and label text to compare with the step's operator. Profile and room values come from two
 * tables that map a script name to a small reading function; the same tables back the name checks
 * and the name lists, so a new entry shows up in all of them. Nodes are looked up afresh in the
 * director's running scene on every call, and no node pointer is kept between calls.
 */
#include "host/script/ScriptProbe.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "Classes/layers/FooterFrameLayer.h"
#include "Classes/layers/OverlayLayer.h"
#include "Classes/model/data/UserData.h"
#include "Classes/scenes/GameScene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/services/PopupPilot.h"

namespace {

// Text form of a value, with at most two decimals. The zeros go first and the point after them, so
// 100 becomes "100.00", then "100.", then "100": the point keeps the zeros of the whole part from
// being stripped. A tiny negative such as -0.001 ends as "-0" and is given as "0".
std::string number(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", v);
  std::string s = text;
  // 12.50 -> 12.5, 3.00 -> 3
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// Takes the string only when the whole of it is a number: "12.5" parses, while "12.5x", " 12" and
// "+12" do not, since from_chars skips no leading space and accepts no plus sign. The decimal
// point does not depend on the locale.
std::optional<double> parseNumber(const std::string& s) {
  if (s.empty()) return std::nullopt;
  double v = 0.0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

// Profile values; those of a room take an optional "@ROOM" suffix (room 1 without one).
using ProfileRead = std::function<std::string(UserData*, int room)>;
// Built on the first call and kept. A reader that uses its room argument must also be named in
// perRoom(), or isProfileName refuses it with an "@ROOM" suffix.
const std::map<std::string, ProfileRead>& profileTable() {
  static const std::map<std::string, ProfileRead> table = {
      {"coins", [](UserData* u, int) { return number(u->getTotalCoin()); }},
      {"exp", [](UserData* u, int) { return number(u->getExp()); }},
      {"expPercent", [](UserData* u, int) { return number(u->getExpPercentage()); }},
      {"level", [](UserData* u, int) { return number(u->getUserLevel()); }},
      {"spins", [](UserData* u, int) { return number(u->getSpinTimes()); }},
      {"launchSpins", [](UserData* u, int) { return number(u->getLaunchGameSpinTimes()); }},
      {"launches", [](UserData* u, int) { return number(u->getLaunchTimes()); }},
      {"freeSpins", [](UserData* u, int) { return number(u->getFreeSpin()); }},
      {"music", [](UserData* u, int) { return number(u->getSettingMusic() ? 1 : 0); }},
      {"sound", [](UserData* u, int) { return number(u->getSettingSound() ? 1 : 0); }},
      {"newbieBonus", [](UserData* u, int) { return number(u->getHasNewbieBonus() ? 1 : 0); }},
      {"roomLevel", [](UserData* u, int r) { return number(u->getRoomLevel(r)); }},
      {"roomExp", [](UserData* u, int r) { return number(u->getRoomExperience(r)); }},
      {"roomStatus", [](UserData* u, int r) { return u->getRoomStatus(r); }},
      {"roomDownloaded", [](UserData* u, int r) { return number(u->getRoomDownloaded(r) ? 1 : 0); }},
      {"jackpot", [](UserData* u, int r) { return number(u->getRoomJackpot(r)); }},
      {"jackpotTriggered", [](UserData* u, int r) { return number(u->getRoomJackpotHasTriggered(r) ? 1 : 0); }},
      {"bonusPoolCount", [](UserData* u, int r) { return number(u->getRoomBonusPoolCount(r)); }},
      {"lastBetLine", [](UserData* u, int r) { return number(u->getRoomLastBetLine(r)); }},
      {"lastBetCoin", [](UserData* u, int r) { return number(u->getRoomLastBetCoin(r)); }},
  };
  return table;
}

// The profile values that belong to one room.
const std::set<std::string>& perRoom() {
  static const std::set<std::string> names = {"roomLevel", "roomExp", "roomStatus", "roomDownloaded", "jackpot",
                                              "jackpotTriggered", "bonusPoolCount", "lastBetLine", "lastBetCoin"};
  return names;
}

// The round is over and the room takes the next press: reels stopped, no popup, the spin
// button enabled.
bool roundOver(GameScene* g) {
  // The footer is checked here because the next line goes through it without another test.
  if (g->getIsSpinning() || OverlayLayer::getPopupCount() > 0 || !g->getFooter()) return false;
  engine::MenuItemImage* spin = g->getFooter()->getButton("btnSpin");
  return spin && spin->isEnabled() && spin->isVisibleInTree();
}

using RoomRead = std::function<std::string(GameScene*)>;
// The readers use the scene pointer unchecked; roomValue calls them only after its cast to
// GameScene has succeeded.
const std::map<std::string, RoomRead>& roomTable() {
  static const std::map<std::string, RoomRead> table = {
      {"id", [](GameScene* g) { return number(g->getGameRoomId()); }},
      {"lines", [](GameScene* g) { return number(g->getBetLines()); }},
      {"coinsPerLine", [](GameScene* g) { return number(g->getBetCoins()); }},
      {"totalBet", [](GameScene* g) { return number(g->getBetCoinTotal()); }},
      {"lastWin", [](GameScene* g) { return number(g->getlastWin()); }},
      {"spinning", [](GameScene* g) { return number(g->getIsSpinning() ? 1 : 0); }},
      {"autoSpin", [](GameScene* g) { return number(g->isAutoSpinMode() ? 1 : 0); }},
      {"freeSpinMode", [](GameScene* g) { return number(g->isFreeSpinMode() ? 1 : 0); }},
      {"freeSpinsLeft", [](GameScene* g) { return number(g->getFreeSpinLeft()); }},
      {"autoSpinsLeft", [](GameScene* g) { return number(g->getAutoSpinLeft()); }},
      {"ready", [](GameScene* g) { return number(roundOver(g) ? 1 : 0); }},
      {"winningLines",
       [](GameScene* g) { return number(g->getGameResult() ? g->getGameResult()->getLineObject().size() : 0); }},
  };
  return table;
}

// "roomLevel@3" -> ("roomLevel", 3); a name without a suffix is room 1's.
std::pair<std::string, int> splitRoom(const std::string& name) {
  const auto at = name.find('@');
  if (at == std::string::npos) return {name, 1};
  const std::optional<double> room = parseNumber(name.substr(at + 1));
  // -1 marks a bad suffix, which callers turn down with room < 1: "roomLevel@", "roomLevel@x" and
  // "roomLevel@0" all give it. A fraction is cut off, so "@2.7" means room 2.
  return {name.substr(0, at), room && *room >= 1 ? static_cast<int>(*room) : -1};
}

// The last match in drawing order below `node` (itself excluded when `skipSelf`), among
// running nodes visible from there down.
void collect(engine::Node* node, const ScriptTarget::Part& part, bool skipSelf, engine::Node*& last) {
  // An invisible node hides its whole subtree, so nothing below it can match.
  if (!node->isVisible()) return;
  // Children of negative z are drawn first, then the node, then the others.
  const auto& children = node->getChildren();
  // The index carries over from the first loop to the second, so each child is visited once. This
  // counts on the children being sorted by z: the first loop stops at the first child whose z is
  // not negative. With z of -1, 0 and 2 the order is child -1, the node itself, child 0, child 2.
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    collect(children[i].get(), part, false, last);
  const bool match = part.byTag ? node->getTag() == part.tag : node->getName() == part.name;
  // Each later match overwrites the earlier one, which leaves the node drawn on top. A match that
  // is not running is passed over, but its children are still searched.
  if (!skipSelf && match && node->isRunning()) last = node;
  for (; i < children.size(); ++i) collect(children[i].get(), part, false, last);
}

// A node of another type reads as empty text, the same as a label with nothing in it.
std::string labelText(engine::Node* node) {
  if (auto* l = dynamic_cast<engine::Label*>(node)) return l->getString();
  if (auto* b = dynamic_cast<engine::LabelBMFont*>(node)) return b->getString();
  return {};
}

}  // namespace

engine::Node* ScriptProbe::find(const ScriptTarget& target) {
  if (target.kind == ScriptTarget::Kind::At || target.path.empty()) return nullptr;
  engine::Node* within = engine::Director::getInstance().getRunningScene();
  // collect looks only from the scene downwards, so what lies above it is checked here once.
  if (!within || !within->isVisibleInTree()) return nullptr;
  bool first = true;
  // Each part is searched below the node the part before it chose. Only that topmost match is
  // followed: for "name:lines/tag:5", if the topmost "lines" holds no tag 5 the result is null,
  // even if another "lines" does. The first part may match the scene itself, but later ones skip
  // their starting node, so "name:a/name:a" needs one "a" inside another.
  for (const ScriptTarget::Part& part : target.path) {
    engine::Node* found = nullptr;
    collect(within, part, !first, found);
    if (!found) return nullptr;
    within = found;
    first = false;
  }
  return within;
}

std::optional<engine::Vec2> ScriptProbe::locate(const ScriptTarget& target, std::string* why) {
  // A point is returned as it stands, without looking at what is there.
  if (target.kind == ScriptTarget::Kind::At) return target.at;
  engine::Node* node = find(target);
  if (!node) {
    if (why) *why = "no visible node " + target.describe() + " in the running scene";
    return std::nullopt;
  }
  return node->getWorldBoundingBox().getCenter();
}

bool ScriptProbe::isOperator(const std::string& op) {
  return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

bool ScriptProbe::isProfileName(const std::string& name) {
  // At least one character must follow the four of "key:". The rest is not split at '@', so a key
  // may contain one.
  if (name.rfind("key:", 0) == 0) return name.size() > 4;
  const auto [base, room] = splitRoom(name);
  if (room < 1 || profileTable().count(base) == 0) return false;
  // Only room values may carry a suffix: "roomLevel@3" and "roomLevel" pass, "coins@2" does not.
  return name.find('@') == std::string::npos || perRoom().count(base) > 0;
}

bool ScriptProbe::isRoomName(const std::string& name) { return roomTable().count(name) > 0; }

std::vector<std::string> ScriptProbe::profileNames() {
  std::vector<std::string> names;
  // The table is a sorted map, so the names come out in alphabetical order.
  for (const auto& [name, read] : profileTable()) names.push_back(name);
  return names;
}

std::vector<std::string> ScriptProbe::roomNames() {
  std::vector<std::string> names;
  for (const auto& [name, read] : roomTable()) names.push_back(name);
  return names;
}

std::optional<std::string> ScriptProbe::profileValue(const std::string& name, std::string* why) {
  // Stored keys bypass the table and are returned as the stored text, without number formatting.
  if (name.rfind("key:", 0) == 0) return engine::UserDefault::getInstance()->getStringForKey(name.substr(4));
  const auto [base, room] = splitRoom(name);
  const auto it = profileTable().find(base);
  // An unknown name and a bad room suffix end in the same message, which quotes the name as the
  // script wrote it.
  if (it == profileTable().end() || room < 1) {
    if (why) *why = "the profile has no value " + name;
    return std::nullopt;
  }
  return it->second(UserData::getInstance(), room);
}

std::optional<std::string> ScriptProbe::roomValue(const std::string& name, std::string* why) {
  // The cast gives null both when no scene is running and when the running one is not a room.
  auto* room = dynamic_cast<GameScene*>(engine::Director::getInstance().getRunningScene());
  if (!room) {
    if (why) *why = "no room is on screen";
    return std::nullopt;
  }
  const auto it = roomTable().find(name);
  if (it == roomTable().end()) {
    if (why) *why = "the room has no value " + name;
    return std::nullopt;
  }
  return it->second(room);
}

bool ScriptProbe::compare(const std::string& observed, const std::string& op, const std::string& expected) {
  const std::optional<double> a = parseNumber(observed);
  const std::optional<double> b = parseNumber(expected);
  if (a && b) {
    const double d = *a - *b;
    // Observed values are rounded to two decimals by number(), so a script may give more digits
    // than are kept. With "33.33" observed and "33.333" expected, d is about -0.003: "==", "<="
    // and ">=" hold, while "<" and ">" do not, because the strict operators leave out whatever
    // counts as equal.
    const bool equal = std::abs(d) <= 0.005;
    if (op == "==") return equal;
    if (op == "!=") return !equal;
    if (op == "<") return d < 0 && !equal;
    if (op == "<=") return d < 0 || equal;
    if (op == ">") return d > 0 && !equal;
    if (op == ">=") return d > 0 || equal;
    return false;
  }
  // Reached when either side is not a number, for example "" or "12 coins". Ordering has no
  // meaning for text here, so "<" and its kin are false whatever the two sides are.
  if (op == "==") return observed == expected;
  if (op == "!=") return observed != expected;
  return false;
}

bool ScriptProbe::holds(const ScriptCondition& c, std::string* observed) {
  std::string seen;
  bool result = false;
  switch (c.kind) {
    case ScriptCondition::Kind::Visible:
    case ScriptCondition::Kind::Hidden: {
      // Hidden is the plain opposite of Visible: it also holds when no such node exists at all.
      const bool visible = find(c.target) != nullptr;
      seen = visible ? c.target.describe() + " is visible" : c.target.describe() + " is not visible";
      result = visible == (c.kind == ScriptCondition::Kind::Visible);
      break;
    }
    case ScriptCondition::Kind::Popup:
    case ScriptCondition::Kind::NoPopup: {
      OverlayLayer* front = OverlayLayer::getFrontPopup();
      // Called with null too when no popup is showing; the name it then returns is not used.
      const std::string name = PopupPilot::describe(front);
      seen = front ? "popup " + name + " is showing" : "no popup is showing";
      if (c.kind == ScriptCondition::Kind::NoPopup) {
        result = front == nullptr;
      } else {
        // "system" also matches "system:reward" and the like.
        result = front && (c.name == "any" || name == c.name || name.rfind(c.name + ":", 0) == 0);
      }
      break;
    }
    case ScriptCondition::Kind::Profile:
    case ScriptCondition::Kind::Room: {
      std::string why;
      const std::optional<std::string> value =
          c.kind == ScriptCondition::Kind::Profile ? profileValue(c.name, &why) : roomValue(c.name, &why);
      // A value that cannot be read leaves the result false for every operator, so even "room id
      // != 3" fails when no room is on screen, and the reason takes the place of the observed
      // value.
      if (!value) {
        seen = why;
        break;
      }
      // An empty value is shown as a pair of quotes, so the message does not end in nothing.
      seen = c.name + " is " + (value->empty() ? "\"\"" : *value);
      result = compare(*value, c.op, c.value);
      break;
    }
    case ScriptCondition::Kind::Text: {
      engine::Node* node = find(c.target);
      // As with values, a missing label fails the condition whichever operator is used.
      if (!node) {
        seen = "no visible node " + c.target.describe();
        break;
      }
      const std::string text = labelText(node);
      seen = c.target.describe() + " reads \"" + text + "\"";
      result = compare(text, c.op, c.value);
      break;
    }
  }
  if (observed) *observed = seen;
  return result;
}
