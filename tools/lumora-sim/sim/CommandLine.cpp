/*
 * Accepts option text as a number only when the whole text converts, and sends a finished report
 * to a file or a stream.
 */
#include "tools/lumora-sim/sim/CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>

namespace CommandLine {

bool parseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

bool parseCount(const std::string& s, std::uint64_t& out) {
  // Nineteen digits reach at most 9999999999999999999, below the 64-bit limit of
  // 18446744073709551615, so stoull cannot throw here.
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 19) return false;
  out = std::stoull(s);
  return true;
}

bool writeFile(const std::string& path, const std::string& text, std::ostream& out) {
  if (path == "-") {
    out << text;
    return true;
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  return static_cast<bool>(f);
}

}  // namespace CommandLine
