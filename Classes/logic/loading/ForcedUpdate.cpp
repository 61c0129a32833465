#include "Classes/logic/loading/ForcedUpdate.h"

#include <cstddef>

namespace {

// The part of `v` from `pos` to the next dot; moves `pos` past the dot.
std::string nextPart(const std::string& v, std::size_t& pos) {
  if (pos >= v.size()) return {};
  const std::size_t dot = v.find('.', pos);
  const std::string part = v.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
  pos = dot == std::string::npos ? v.size() : dot + 1;
  return part;
}

bool isNumber(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Numbers compared by value without converting (no overflow for long parts).
int compareNumbers(const std::string& a, const std::string& b) {
  std::size_t i = a.find_first_not_of('0'), j = b.find_first_not_of('0');
  const std::string x = i == std::string::npos ? std::string() : a.substr(i);
  const std::string y = j == std::string::npos ? std::string() : b.substr(j);
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  return x.compare(y);
}

}  // namespace

int ForcedUpdate::compareVersions(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    std::string x = nextPart(a, i), y = nextPart(b, j);
    if (x.empty()) x = "0";
    if (y.empty()) y = "0";
    const int c = isNumber(x) && isNumber(y) ? compareNumbers(x, y) : x.compare(y);
    if (c != 0) return c < 0 ? -1 : 1;
  }
  return 0;
}
