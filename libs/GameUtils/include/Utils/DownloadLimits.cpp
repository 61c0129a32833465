#include "libs/GameUtils/include/Utils/DownloadLimits.h"

#include <algorithm>

#include "engine/platform/ProductSettings.h"

namespace GameUtils {

DownloadLimits DownloadLimits::fromSettings() {
  const engine::ProductSettings* s = engine::ProductSettings::getInstance();
  DownloadLimits d;
  DownloadLimits l;
  l.maxBytes = std::max<long long>(1, s->getInt64("packageMaxBytes", d.maxBytes));
  l.maxUnpackedBytes = std::max<long long>(1, s->getInt64("packageMaxUnpackedBytes", d.maxUnpackedBytes));
  l.maxEntries = std::max<long long>(1, s->getInt64("packageMaxEntries", d.maxEntries));
  // a zero or negative stall time would mean "wait for ever", which is what this guards against
  const int stallSeconds = s->getInt("packageStallSeconds", d.stallMilliseconds / 1000);
  l.stallMilliseconds = std::max(1, stallSeconds) * 1000;
  l.retries = std::max(0, s->getInt("packageRetries", d.retries));
  l.retryDelayMilliseconds = std::max(0, s->getInt("packageRetryDelayMilliseconds", d.retryDelayMilliseconds));
  return l;
}

}  // namespace GameUtils
