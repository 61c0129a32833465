/*
 * Serves 32-bit numbers from a buffer of 64 and refills it from the kernel once all have been
 * handed out, which saves a system call per draw.
 */
#include "engine/platform/SystemRandomSource.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>

#include "engine/platform/Console.h"

namespace engine {

void SystemRandomSource::refill() {
  auto* out = reinterpret_cast<unsigned char*>(buffer_);
  std::size_t have = 0;
  // getrandom may return fewer bytes than asked, so the loop continues behind those already
  // received.
  while (have < sizeof buffer_) {
    ssize_t n = ::getrandom(out + have, sizeof buffer_ - have, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Without the OS source the game cannot draw fair outcomes at all.
      Console::log("SystemRandomSource: getrandom failed (errno %d)", errno);
      std::abort();
    }
    have += static_cast<std::size_t>(n);
  }
  next_ = 0;
}

std::uint32_t SystemRandomSource::next32() {
  std::lock_guard<std::mutex> lock(mutex_);
  // next_ starts at 64, so the first draw refills.
  if (next_ >= sizeof buffer_ / sizeof buffer_[0]) refill();
  return buffer_[next_++];
}

}  // namespace engine
