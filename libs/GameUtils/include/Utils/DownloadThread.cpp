#include "libs/GameUtils/include/Utils/DownloadThread.h"

#include <algorithm>

#include "libs/GameUtils/include/Utils/FileDownloaderPool.h"

namespace GameUtils {

DownloadThread::DownloadThread(std::shared_ptr<FileDownloader> downloader, FileDownloaderPool* pool)
    : downloader_(std::move(downloader)), pool_(pool), thread_("package download") {}

DownloadThread::~DownloadThread() {
  if (isRunning()) downloader_->stopDownload();
  join();
}

void DownloadThread::SelfStart() {
  if (isRunning()) return;
  join();  // the previous run has returned; reap its thread before starting another
  downloader_->setActive(true);
  started_ = true;
  thread_.start(*this);
}

void DownloadThread::join() {
  if (started_) {
    thread_.join();
    started_ = false;
  }
}

bool DownloadThread::worthRetrying(FileDownloader::Failure failure) {
  // a broken transfer may succeed the next time; a refusal by the server or a bad
  // archive will not
  return failure == FileDownloader::Failure::Connection || failure == FileDownloader::Failure::Stalled ||
         failure == FileDownloader::Failure::ShortBody;
}

void DownloadThread::runOnce() {
  FileDownloader& d = *downloader_;
  const DownloadLimits& limits = d.getLimits();
  for (int attempt = 0;; ++attempt) {
    d.download();
    if (d.getIsStop() || d.getState() != FileDownloader::State::Failed || !worthRetrying(d.getFailure()) || attempt >= limits.retries) break;
    d.deleteFile();
    for (int waited = 0; waited < limits.retryDelayMilliseconds && !d.getIsStop(); waited += 50) {
      Poco::Thread::sleep(std::min(50, limits.retryDelayMilliseconds - waited));
    }
    if (d.getIsStop()) break;
  }

  if (d.getIsStop()) {
    d.markStopped();
    d.deleteFile();
    if (pool_) pool_->releaseStopped(this);
    return;
  }
  if (d.getState() == FileDownloader::State::Failed) {
    // nothing resumes a partial file; a retry fetches the package again
    d.deleteFile();
    return;
  }
  if (d.GetCurrentProgress() >= 100.0) {
    d.unpackPackage();
    d.deleteFile();
    if (d.getIsStop()) {
      d.markStopped();
      if (pool_) pool_->releaseStopped(this);
    }
  }
}

void DownloadThread::run() {
  try {
    runOnce();
  } catch (const std::exception& e) {
    downloader_->fail(FileDownloader::Failure::Disk, e.what());
  } catch (...) {
    downloader_->fail(FileDownloader::Failure::Disk, "unexpected error");
  }
  downloader_->setActive(false);  // last touch of either object on the thread
}

}  // namespace GameUtils
