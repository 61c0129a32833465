#include "libs/GameUtils/include/Utils/PackageProgress.h"

#include "libs/GameUtils/include/Utils/FileDownloaderPool.h"

namespace GameUtils {

PackageProgress::Poll PackageProgress::poll(FileDownloaderPool& pool, const std::string& name) {
  Poll out;
  std::shared_ptr<FileDownloader> downloader = pool.getDownloader(name);
  if (!downloader) return out;
  out.found = true;
  float factor = kUnfinishedFactor;
  // Once unpacked, the zip file goes; the download counts as complete on the poll that finds
  // it already gone.
  if (downloader->getUnziped()) factor = downloader->deleteFile() ? kUnfinishedFactor : 1.0f;
  out.progress = static_cast<float>(downloader->GetCurrentProgress()) * factor;
  out.failed = downloader->hasFailed();
  if (out.progress == 100.0f) {
    out.finished = true;
    pool.removeDownloader(name);
  }
  return out;
}

}  // namespace GameUtils
