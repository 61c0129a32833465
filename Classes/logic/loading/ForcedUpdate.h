#pragma once

#include <string>

// Whether the server's announced version blocks this build. Versions are compared part by
// part between the dots, numerically where both parts are numbers ("1.10" is newer than
// "1.9"), byte-wise otherwise; a missing part counts as 0 ("1.2" equals "1.2.0"). An empty
// announcement never blocks, nor does any announcement when this build does not know its
// own version. Pure; any thread.
class ForcedUpdate {
 public:
  // < 0, 0, > 0 as `a` is older than, the same as or newer than `b`.
  static int compareVersions(const std::string& a, const std::string& b);
  static bool isRequired(const std::string& announced, const std::string& running) {
    return !announced.empty() && !running.empty() && compareVersions(announced, running) > 0;
  }
};
