/*
 * Turns the text of a script into a list of steps, or into one error message that names the script
 * and the line. Each line passes through the same stages: it is split into words, its first word
 * picks the kind of step, and the remaining words are read as targets, seconds or a condition. The
 * helpers report failure by returning false after filling in an error text, and the first failure
 * ends the parse, so a caller gets either a whole script or none. Names and operators in
 * conditions are checked against ScriptProbe here, so a misspelt one is refused before any step
 * exists.
 */
#include "host/script/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "host/script/ScriptProbe.h"

namespace {

constexpr float kDefaultWaitForSeconds = 60.0f;
constexpr float kDefaultDragSeconds = 0.3f;
// Longer waits are surely a typing mistake (a wait in frames, or milliseconds).
constexpr float kLongestWait = 3600.0f;

// The quoted flag outlives the quotes themselves because a target must be written bare, and the
// text alone no longer shows how it was written. A quoted word may be empty; a bare one holds at
// least one character.
struct Token {
  std::string text;
  bool quoted = false;
};

// Words split on blanks; "double quotes" keep blanks (\" and \\ inside), and a word that
// begins with # outside quotes starts a comment.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string* error) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    // Tested only where a word begins, so a#b stays one word while a #b drops the rest of the
    // line.
    if (line[i] == '#') break;
    Token t;
    if (line[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          t.text += line[i++];
          continue;
        }
        t.text += c;
      }
      if (!closed) {
        *error = "a quoted text is not closed";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
    }
    out.push_back(std::move(t));
  }
  return true;
}

// The whole word must be the number: from_chars stops at the first character it can't use, so 3s
// leaves p short of end and is refused. It also accepts inf and nan, which isfinite turns away.
bool toFloat(const std::string& s, float& v) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  return ec == std::errc() && p == end && std::isfinite(v);
}

bool toInt(const std::string& s, long long& v) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  return ec == std::errc() && p == end;
}

bool seconds(const std::string& s, float& v, std::string* error) {
  if (!toFloat(s, v) || v < 0.0f || v > kLongestWait) {
    *error = "\"" + s + "\" is not a number of seconds from 0 to " + std::to_string(static_cast<int>(kLongestWait));
    return false;
  }
  return true;
}

// Fills out with either a point or a path of nodes. The at: form is tried first and takes the
// entire word, so it can't be a part of a path.
bool target(const Token& t, ScriptTarget& out, std::string* error) {
  const std::string& s = t.text;
  auto bad = [&] {
    *error = "\"" + s + "\" is not a target (name:NAME, tag:N, a path of them joined by /, or at:X,Y)";
    return false;
  };
  if (t.quoted) return bad();
  if (s.rfind("at:", 0) == 0) {
    const std::string xy = s.substr(3);
    const auto comma = xy.find(',');
    float x = 0, y = 0;
    // Splits at the first comma, so at:10,20 gives 10 and 20, while at:1,2,3 fails because 2,3 is
    // not one number.
    if (comma == std::string::npos || !toFloat(xy.substr(0, comma), x) || !toFloat(xy.substr(comma + 1), y))
      return bad();
    out.kind = ScriptTarget::Kind::At;
    out.at = engine::Vec2(x, y);
    return true;
  }
  out.kind = ScriptTarget::Kind::Node;
  out.path.clear();
  std::size_t from = 0;
  // The bound includes s.size() so that a trailing slash yields one more, empty part, which is
  // then refused. For name:a/tag:3 the slash is at 6, the first part is name:a, and from becomes 7
  // for tag:3.
  while (from <= s.size()) {
    const auto slash = s.find('/', from);
    const std::string part = s.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    ScriptTarget::Part p;
    long long tag = 0;
    // The size test refuses a bare name: with nothing after it. A tag is read as a long long
    // first, so that the range can be checked before it is narrowed to int.
    if (part.rfind("name:", 0) == 0 && part.size() > 5) {
      p.name = part.substr(5);
    } else if (part.rfind("tag:", 0) == 0 && toInt(part.substr(4), tag) && tag >= INT32_MIN && tag <= INT32_MAX) {
      p.byTag = true;
      p.tag = static_cast<int>(tag);
    } else {
      return bad();
    }
    out.path.push_back(std::move(p));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return true;
}

std::string joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

// Reads the condition that starts at word from and runs to the end of w; the caller must already
// have removed any trailing words of its own. Conditions without a comparison return from their
// own branch, while profile, room and text go on to the shared operator check at the end.
bool condition(const std::vector<Token>& w, std::size_t from, ScriptCondition& c, std::string* error) {
  // Counts the condition's own words, its kind included, so popup NAME has an arity of 2. From
  // must not exceed w.size(), or this unsigned subtraction would wrap.
  const std::size_t n = w.size() - from;
  if (n == 0) {
    *error = "what to check is missing (visible, hidden, popup, no-popup, profile, room, text)";
    return false;
  }
  const std::string& kind = w[from].text;
  auto arity = [&](std::size_t wanted, const char* usage) {
    if (n == wanted) return true;
    *error = std::string("usage: ") + usage;
    return false;
  };
  if (kind == "visible" || kind == "hidden") {
    if (!arity(2, "visible|hidden TARGET")) return false;
    c.kind = kind == "visible" ? ScriptCondition::Kind::Visible : ScriptCondition::Kind::Hidden;
    return target(w[from + 1], c.target, error);
  }
  if (kind == "popup") {
    if (!arity(2, "popup NAME|any")) return false;
    c.kind = ScriptCondition::Kind::Popup;
    c.name = w[from + 1].text;
    return true;
  }
  if (kind == "no-popup") {
    if (!arity(1, "no-popup")) return false;
    c.kind = ScriptCondition::Kind::NoPopup;
    return true;
  }
  if (kind == "profile" || kind == "room") {
    if (!arity(4, kind == "profile" ? "profile NAME OP VALUE" : "room NAME OP VALUE")) return false;
    c.kind = kind == "profile" ? ScriptCondition::Kind::Profile : ScriptCondition::Kind::Room;
    c.name = w[from + 1].text;
    c.op = w[from + 2].text;
    c.value = w[from + 3].text;
    const bool known = kind == "profile" ? ScriptProbe::isProfileName(c.name) : ScriptProbe::isRoomName(c.name);
    if (!known) {
      *error = "the " + kind + " has no value \"" + c.name + "\"; it has " +
               joined(kind == "profile" ? ScriptProbe::profileNames() : ScriptProbe::roomNames()) +
               (kind == "profile" ? " (room values take @ROOM), and key:STOREKEY" : "");
      return false;
    }
  } else if (kind == "text") {
    if (!arity(4, "text TARGET OP \"TEXT\"")) return false;
    c.kind = ScriptCondition::Kind::Text;
    if (!target(w[from + 1], c.target, error)) return false;
    c.op = w[from + 2].text;
    c.value = w[from + 3].text;
  } else {
    *error = "\"" + kind + "\" cannot be checked (visible, hidden, popup, no-popup, profile, room, text)";
    return false;
  }
  if (!ScriptProbe::isOperator(c.op)) {
    *error = "\"" + c.op + "\" is not a comparison (== != < <= > >=)";
    return false;
  }
  return true;
}

// Needs at least one word, which parse ensures by skipping lines that yield none. The usage helper
// returns false every time, so args == 0 || usage(...) is true only for a verb without arguments.
bool step(const std::vector<Token>& w, ScriptStep& s, std::string* error) {
  const std::string& verb = w[0].text;
  const std::size_t args = w.size() - 1;
  auto usage = [&](const char* text) {
    *error = std::string("usage: ") + text;
    return false;
  };
  if (verb == "tap") {
    s.kind = ScriptStep::Kind::Tap;
    if (args != 1) return usage("tap TARGET");
    return target(w[1], s.target, error);
  }
  if (verb == "drag") {
    s.kind = ScriptStep::Kind::Drag;
    if (args != 2 && args != 3) return usage("drag FROM TO [SECONDS]");
    s.seconds = kDefaultDragSeconds;
    if (args == 3 && !seconds(w[3].text, s.seconds, error)) return false;
    return target(w[1], s.target, error) && target(w[2], s.to, error);
  }
  if (verb == "back") {
    s.kind = ScriptStep::Kind::Back;
    return args == 0 || usage("back");
  }
  if (verb == "wait") {
    s.kind = ScriptStep::Kind::Wait;
    if (args != 1) return usage("wait SECONDS");
    return seconds(w[1].text, s.seconds, error);
  }
  if (verb == "wait-for" || verb == "dismiss-until") {
    s.kind = verb == "wait-for" ? ScriptStep::Kind::WaitFor : ScriptStep::Kind::DismissUntil;
    std::vector<Token> rest = w;
    s.seconds = kDefaultWaitForSeconds;
    // The limit is cut off before the condition is read, as the arity checks would count it. With
    // wait-for within 5 the three words shrink to one, and condition then reports that what to
    // check is missing.
    if (rest.size() >= 3 && rest[rest.size() - 2].text == "within") {
      if (!seconds(rest.back().text, s.seconds, error)) return false;
      rest.resize(rest.size() - 2);
    }
    return condition(rest, 1, s.condition, error);
  }
  if (verb == "expect") {
    s.kind = ScriptStep::Kind::Expect;
    return condition(w, 1, s.condition, error);
  }
  if (verb == "type") {
    s.kind = ScriptStep::Kind::Type;
    if (args == 2) {
      s.hasTarget = true;
      if (!target(w[1], s.target, error)) return false;
    } else if (args != 1) {
      return usage("type [TARGET] \"TEXT\"");
    }
    // The text is the last word in both forms, with or without a target before it.
    s.text = w.back().text;
    return true;
  }
  if (verb == "key") {
    s.kind = ScriptStep::Kind::Key;
    if (args != 1 || (w[1].text != "return" && w[1].text != "backspace")) return usage("key return|backspace");
    s.text = w[1].text;
    return true;
  }
  if (verb == "screenshot") {
    s.kind = ScriptStep::Kind::Screenshot;
    if (args != 1 || w[1].text.empty()) return usage("screenshot FILE.png");
    s.text = w[1].text;
    return true;
  }
  if (verb == "dismiss") {
    s.kind = ScriptStep::Kind::Dismiss;
    return args == 0 || usage("dismiss");
  }
  if (verb == "seed") {
    s.kind = ScriptStep::Kind::Seed;
    long long seed = 0;
    // Parsed as a long long so that negative and too large values are still visible here, before
    // the cast to unsigned could wrap them.
    if (args != 1 || !toInt(w[1].text, seed) || seed < 0 || seed > 0xffffffffLL) return usage("seed N (0 to 4294967295)");
    s.seed = static_cast<unsigned>(seed);
    return true;
  }
  if (verb == "say") {
    s.kind = ScriptStep::Kind::Say;
    // Words are joined again with single blanks, so runs of blanks survive only inside quotes. A
    // lone say gives an empty text.
    for (std::size_t i = 1; i < w.size(); ++i) s.text += (i > 1 ? " " : "") + w[i].text;
    return true;
  }
  *error = "unknown step \"" + verb +
           "\" (tap, drag, back, wait, wait-for, dismiss-until, type, key, screenshot, expect, dismiss, seed, say)";
  return false;
}

std::string trimmed(const std::string& line) {
  const auto b = line.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = line.find_last_not_of(" \t\r");
  return line.substr(b, e - b + 1);
}

}  // namespace

std::optional<Script> Script::parse(const std::string& text, const std::string& name, std::string* error) {
  Script script;
  script.name_ = name;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number in an error matches the line in the file.
    ++number;
    std::vector<Token> words;
    // The helpers write their message without a null check, so they get this local string; the
    // caller's error may be null and is tested before use.
    std::string why;
    if (!tokenize(line, words, &why)) {
      if (error) *error = name + ":" + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
    if (words.empty()) continue;
    ScriptStep s;
    s.line = number;
    s.source = trimmed(line);
    if (!step(words, s, &why)) {
      if (error) *error = name + ":" + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
    script.steps_.push_back(std::move(s));
  }
  return script;
}

std::optional<Script> Script::load(const std::string& path, std::string* error) {
  // Binary mode leaves line endings as they are; a carriage return before the newline is then
  // treated as a blank by tokenize and trimmed.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the script " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The path serves as the script's name, so parse errors begin with it. An empty file gives a
  // script with no steps, not an error.
  return parse(text.str(), path, error);
}
