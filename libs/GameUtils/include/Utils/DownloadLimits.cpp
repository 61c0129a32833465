/*
 * Builds a set of download limits from the product settings. A default-constructed DownloadLimits
 * supplies the defaults, which are registered once per process and also passed as the fallback of
 * each numeric read, and the numbers are then forced into usable ranges.
 */
#include "libs/GameUtils/include/Utils/DownloadLimits.h"

#include <algorithm>
#include <climits>
#include <mutex>

#include "engine/platform/ProductSettings.h"

namespace GameUtils {

namespace {

void registerDefaults(engine::ProductSettings* s) {
  static std::once_flag once;
  std::call_once(once, [s] {
    const DownloadLimits d;
    s->registerDefault("packageMaxBytes", engine::Value(d.maxBytes));
    s->registerDefault("packageMaxUnpackedBytes", engine::Value(d.maxUnpackedBytes));
    s->registerDefault("packageMaxEntries", engine::Value(d.maxEntries));
    // The setting is in whole seconds but the field in milliseconds, hence the division here and
    // the multiplication in fromSettings.
    s->registerDefault("packageStallSeconds", engine::Value(d.stallMilliseconds / 1000));
    s->registerDefault("packageRetries", engine::Value(d.retries));
    s->registerDefault("packageRetryDelayMilliseconds", engine::Value(d.retryDelayMilliseconds));
  });
}

}  // namespace

DownloadLimits DownloadLimits::fromSettings() {
  engine::ProductSettings* s = engine::ProductSettings::getInstance();
  registerDefaults(s);
  const DownloadLimits d;
  DownloadLimits l;
  l.maxBytes = std::max<long long>(1, s->getInt64("packageMaxBytes", d.maxBytes));
  l.maxUnpackedBytes = std::max<long long>(1, s->getInt64("packageMaxUnpackedBytes", d.maxUnpackedBytes));
  l.maxEntries = std::max<long long>(1, s->getInt64("packageMaxEntries", d.maxEntries));
  // a zero or negative stall time would mean "wait for ever", which is what this guards against
  const int stallSeconds = s->getInt("packageStallSeconds", d.stallMilliseconds / 1000);
  // Clamping comes before multiplying so the product fits an int: INT_MAX / 1000 is 2147483,
  // giving 2147483000. A setting of 0 becomes 1000.
  l.stallMilliseconds = std::clamp(stallSeconds, 1, INT_MAX / 1000) * 1000;
  // Zero is a valid value for the retry settings, so only negatives are raised.
  l.retries = std::max(0, s->getInt("packageRetries", d.retries));
  l.retryDelayMilliseconds = std::max(0, s->getInt("packageRetryDelayMilliseconds", d.retryDelayMilliseconds));
  l.trustedCertificateFile = s->getString("httpTrustedCertificateFile");
  return l;
}

}  // namespace GameUtils
