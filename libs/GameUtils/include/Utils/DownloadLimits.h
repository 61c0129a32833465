#pragma once

namespace GameUtils {

// Bounds that keep a package download from filling the disk or hanging for ever: the
// largest answer accepted, the largest unpacked size and entry count of an archive, how
// long the transfer may go without a byte, and the automatic retries of a transfer that
// broke off.
//
// A plain value: `fromSettings()` reads the product settings ("packageMaxBytes",
// "packageMaxUnpackedBytes", "packageMaxEntries", "packageStallSeconds",
// "packageRetries", "packageRetryDelayMilliseconds"); each FileDownloader takes a copy
// when it is created, so a download never reads settings from its own thread.
struct DownloadLimits {
  long long maxBytes = 512LL * 1024 * 1024;
  long long maxUnpackedBytes = 2048LL * 1024 * 1024;
  long long maxEntries = 50000;
  int stallMilliseconds = 30000;
  int retries = 2;
  int retryDelayMilliseconds = 2000;

  static DownloadLimits fromSettings();
};

}  // namespace GameUtils
