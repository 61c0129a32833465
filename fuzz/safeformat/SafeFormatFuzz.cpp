// Message formats come from content packages and game data: any format text with any
// arguments must either print within the byte limit or be refused with a reason, and never
// read an argument of another type or past the last one.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "libs/GameUtils/include/SafeFormat.h"

using GameUtils::SafeFormat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first byte picks the kinds of up to four arguments, the second the byte limit.
  std::vector<SafeFormat::Arg> args;
  for (int i = 0; i < 4; ++i) {
    switch ((data[0] >> (2 * i)) & 3) {
      case 0: args.emplace_back(-1234567890123LL); break;
      case 1: args.emplace_back(18446744073709551615ULL); break;
      case 2: args.emplace_back(-1.5e300); break;
      default: args.emplace_back(std::string("text \xe2\x82\xac"));
    }
  }
  const std::size_t limit = 1 + static_cast<std::size_t>(data[1]) * 16;
  const std::string_view format(reinterpret_cast<const char*>(data + 2), size - 2);
  std::string why;
  const auto printed = SafeFormat::format(format, args, limit, &why);
  if (printed && printed->size() > limit) {
    std::fprintf(stderr, "printed %zu bytes over the limit of %zu\n", printed->size(), limit);
    std::abort();
  }
  if (!printed && why.empty()) {
    std::fprintf(stderr, "refused without a reason\n");
    std::abort();
  }
  return 0;
}
