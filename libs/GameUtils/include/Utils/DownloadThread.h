#pragma once

#include <Poco/Runnable.h>
#include <Poco/Thread.h>

#include <memory>

#include "libs/GameUtils/include/Utils/FileDownloader.h"

namespace GameUtils {

class FileDownloaderPool;

// Runs one FileDownloader on a thread of its own: the transfer (with the automatic retries
// of a transfer that broke off), then the unpacking of a complete package and the removal
// of its zip file. A stopped download hands itself back to its pool for removal.
//
// Created and owned by FileDownloaderPool (main thread). It shares the downloader with
// callers of FileDownloaderPool::getDownloader, so a downloader stays valid for as long as
// anyone holds it. It is destroyed only after its thread has returned: the destructor
// joins, and the pool parks removed threads until they have ended.
class DownloadThread : public Poco::Runnable {
 public:
  explicit DownloadThread(std::shared_ptr<FileDownloader> downloader, FileDownloaderPool* pool = nullptr);
  ~DownloadThread() override;
  DownloadThread(const DownloadThread&) = delete;
  DownloadThread& operator=(const DownloadThread&) = delete;

  // Starts run() on the thread; does nothing while a run is under way.
  void SelfStart();
  void run() override;

  FileDownloader* getDownloader() const { return downloader_.get(); }
  const std::shared_ptr<FileDownloader>& sharedDownloader() const { return downloader_; }

  // True from SelfStart until run() has returned.
  bool isRunning() const { return downloader_->isActive(); }
  // Waits for the thread to end (never call from the thread itself).
  void join();

 private:
  void runOnce();
  static bool worthRetrying(FileDownloader::Failure failure);

  std::shared_ptr<FileDownloader> downloader_;
  FileDownloaderPool* pool_;
  Poco::Thread thread_;
  bool started_ = false;
};

}  // namespace GameUtils
