#pragma once

#include <string>

namespace GameUtils {

class FileDownloaderPool;

// The callers' side of a package download, polled from the main thread: how far the named
// download is, counting it complete only once the package is unpacked and its zip file is
// gone (until then the progress is scaled by 0.98, and the first poll after unpacking
// removes the zip file). A download that reaches exactly 100 is taken out of the pool.
//
// Used by the loading scene and the lobby; stateless; main thread.
class PackageProgress {
 public:
  static constexpr float kUnfinishedFactor = 0.98f;

  struct Poll {
    bool found = false;     // the pool still had the download
    bool failed = false;    // it gave up (after its own retries); it stays in the pool
    float progress = 0.0f;  // 0 ... 100
    bool finished = false;  // exactly 100: unpacked, installed, zip gone, taken out of the pool
  };

  static Poll poll(FileDownloaderPool& pool, const std::string& name);
};

}  // namespace GameUtils
