/*
 * Keeps one DownloadThread per package name and takes care that none is destroyed while the pool's
 * lock is held. A running or finished download stays in threads_; a removed or stopped one moves
 * to parked_, and reap() destroys it once its run has ended. start(), getDownloader() and
 * removeDownloader() call reap(), so parked threads are cleared in passing.
 */
#include "libs/GameUtils/include/Utils/FileDownloaderPool.h"

namespace GameUtils {

FileDownloaderPool* FileDownloaderPool::getDefaultPool() {
  static FileDownloaderPool pool;
  return &pool;
}

FileDownloaderPool::FileDownloaderPool() = default;

FileDownloaderPool::~FileDownloaderPool() {
  std::vector<std::unique_ptr<DownloadThread>> all;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [name, thread] : threads_) all.push_back(std::move(thread));
    threads_.clear();
    for (auto& thread : parked_) all.push_back(std::move(thread));
    parked_.clear();
  }
  // All are told to stop before any is joined, so they wind down side by side. One that calls
  // releaseStopped() meanwhile finds the map empty and simply returns.
  for (auto& thread : all) thread->getDownloader()->stopDownload();
  // joined outside the lock: a stopping thread takes it to hand itself back
  all.clear();
}

bool FileDownloaderPool::start(std::shared_ptr<FileDownloader> downloader) {
  if (!downloader) return false;
  reap();
  DownloadThread* started = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto [it, inserted] = threads_.try_emplace(downloader->getName());
    // A finished or failed download still holds its name, so it must be removed or retried before
    // the name can be started again.
    if (!inserted) return false;
    it->second = std::make_unique<DownloadThread>(std::move(downloader), this);
    started = it->second.get();
    // started under the lock, so a removal on another thread cannot delete it in between
    started->SelfStart();
  }
  return started != nullptr;
}

std::shared_ptr<FileDownloader> FileDownloaderPool::getDownloader(const std::string& name) {
  reap();
  std::shared_ptr<FileDownloader> downloader;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = threads_.find(name);
    if (it == threads_.end()) return nullptr;
    downloader = it->second->sharedDownloader();
  }
  // A stopped download stays in the map until its thread hands it back; callers are told it is
  // gone already.
  if (downloader->getIsStop()) return nullptr;
  // Called after the lock is released, so an install hook may use the pool.
  downloader->finishInstall();
  return downloader;
}

void FileDownloaderPool::removeDownloader(const std::string& name) {
  std::shared_ptr<FileDownloader> finished;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = threads_.find(name);
    if (it == threads_.end()) return;
    std::unique_ptr<DownloadThread> thread = std::move(it->second);
    threads_.erase(it);
    if (thread->isRunning()) {
      thread->getDownloader()->stopDownload();
    } else {
      finished = thread->sharedDownloader();
    }
    // Parked even when idle, because destroying it here would join under the lock that a stopping
    // thread needs in releaseStopped().
    parked_.push_back(std::move(thread));
  }
  // unpacked but not handed out since: the files are in place, so record them
  if (finished) finished->finishInstall();
  reap();
}

bool FileDownloaderPool::retry(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = threads_.find(name);
  if (it == threads_.end()) return false;
  DownloadThread& thread = *it->second;
  FileDownloader& downloader = *thread.getDownloader();
  // Only a download that has given up qualifies; one that is still waiting between automatic
  // retries is active and gives false.
  if (thread.isRunning() || !downloader.hasFailed() || downloader.getIsStop()) return false;
  downloader.prepareRetry();
  thread.SelfStart();
  return true;
}

std::size_t FileDownloaderPool::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return threads_.size();
}

// Runs on the download thread itself, so the object is parked and not destroyed: its destructor
// would join its own thread. The search goes by pointer because the name may belong to a newer
// download by now.
void FileDownloaderPool::releaseStopped(DownloadThread* thread) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = threads_.begin(); it != threads_.end(); ++it) {
    if (it->second.get() == thread) {
      parked_.push_back(std::move(it->second));
      threads_.erase(it);
      return;
    }
  }
}

void FileDownloaderPool::reap() {
  std::vector<std::unique_ptr<DownloadThread>> ended;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = parked_.begin(); it != parked_.end();) {
      // Once the run is marked inactive the thread no longer touches the pool or the downloader,
      // so it can be taken out for joining.
      if (!(*it)->isRunning()) {
        ended.push_back(std::move(*it));
        it = parked_.erase(it);
      } else {
        ++it;
      }
    }
  }
  ended.clear();  // joins, which is immediate for a thread past run()
}

}  // namespace GameUtils
