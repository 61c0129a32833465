#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "libs/GameUtils/include/Utils/DownloadThread.h"
#include "libs/GameUtils/include/Utils/FileDownloader.h"

namespace GameUtils {

// The running package downloads by name, so that a scene created later finds a download
// started earlier and polls its progress.
//
// Process-wide through getDefaultPool() (created on first use; tests may make their own).
// Used from the main thread; a stopped download thread also hands itself back through
// releaseStopped. A removed download whose thread has not returned yet is stopped and
// parked until it has, so no thread ever runs on a deleted object; parked threads are
// joined by later pool calls and by the destructor.
class FileDownloaderPool {
 public:
  static FileDownloaderPool* getDefaultPool();

  FileDownloaderPool();
  ~FileDownloaderPool();
  FileDownloaderPool(const FileDownloaderPool&) = delete;
  FileDownloaderPool& operator=(const FileDownloaderPool&) = delete;

  // Records the downloader under its name and starts its thread. A name already in the
  // pool keeps its download; the new one is neither recorded nor started (false).
  bool start(std::shared_ptr<FileDownloader> downloader);
  // The downloader of that name; null when the name is unknown or the download was
  // stopped. A package unpacked since the last call has its installation recorded here,
  // on the calling thread, before it is handed out.
  std::shared_ptr<FileDownloader> getDownloader(const std::string& name);
  // Drops the download of that name (stopping it when still running); unknown names do nothing.
  void removeDownloader(const std::string& name);
  // Starts a failed download of that name again; false when there is none or it has not failed.
  bool retry(const std::string& name);

  // Names in the pool.
  std::size_t size() const;

 private:
  friend class DownloadThread;
  // From a download thread that was stopped: takes it out of the map if it is still the
  // entry of its name.
  void releaseStopped(DownloadThread* thread);
  // Joins and deletes the parked threads that have returned.
  void reap();

  mutable std::mutex mutex_;
  std::map<std::string, std::unique_ptr<DownloadThread>> threads_;
  std::vector<std::unique_ptr<DownloadThread>> parked_;
};

}  // namespace GameUtils
