#pragma once

#include <string>

namespace GameUtils {

// Bounds that keep a package download from filling the disk or hanging for ever: the
// largest answer accepted, the largest unpacked size and entry count of an archive, how
// long the transfer may go without a byte, and the automatic retries of a transfer that
// broke off.
//
// A plain value: `fromSettings()` reads the product settings ("packageMaxBytes",
// "packageMaxUnpackedBytes", "packageMaxEntries", "packageStallSeconds",
// "packageRetries", "packageRetryDelayMilliseconds", and "httpTrustedCertificateFile", the
// one extra certificate authority the framework's HTTP client trusts too); each FileDownloader takes a copy
// when it is created, so a download never reads settings from its own thread.
struct DownloadLimits {
  long long maxBytes = 512LL * 1024 * 1024;
  long long maxUnpackedBytes = 2048LL * 1024 * 1024;
  long long maxEntries = 50000;
  int stallMilliseconds = 30000;
  int retries = 2;
  int retryDelayMilliseconds = 2000;
  // A PEM file of one more certificate authority trusted for HTTPS packages, besides the
  // system's (a test-made one); empty for none. Verification itself is never turned off.
  std::string trustedCertificateFile;

  static DownloadLimits fromSettings();
};

}  // namespace GameUtils
