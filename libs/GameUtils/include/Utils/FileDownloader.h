#pragma once

#include <Poco/Buffer.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "libs/GameUtils/include/Utils/DownloadLimits.h"

namespace Poco::Net {
class HTTPClientSession;
}

namespace GameUtils {

// Fetches one content package (a zip archive) over HTTP or HTTPS into a file under the
// base directory, and unpacks it into "<base>/games/resources".
//
// Created by the caller on the main thread (which also reads the user agent and the
// limits then), handed to FileDownloaderPool::start, and owned from then on by its
// DownloadThread, which runs download() and the unpacking on its own thread. The main
// thread polls the progress, the state and the flags, which are atomics; the error text
// is locked. stopDownload() may be called from any thread.
//
// A failure is a state, not silence: the answer refused, lost or stalled, a status other
// than 200, a server certificate that is not trusted or names another host, a missing, malformed or too large "Content-Length", a body that ends early, a
// write error or a refused archive all end in State::Failed with a Failure and a text, and
// FileDownloaderPool::retry starts the package again.
class FileDownloader {
 public:
  enum class State { Idle, Transferring, Complete, Unpacking, Unpacked, Failed, Stopped };
  enum class Failure { None, Address, Connection, Certificate, Stalled, HttpStatus, BadLength, TooLarge, ShortBody, Disk, Archive };

  FileDownloader(const std::string& name, const std::string& url, const std::string& baseDirectory,
                 const std::string& fileName, int roomId);
  virtual ~FileDownloader();
  FileDownloader(const FileDownloader&) = delete;
  FileDownloader& operator=(const FileDownloader&) = delete;

  // Fetches the package into the file, in pieces of at most 8192 bytes. True when an
  // answer was received (the transfer may still have failed: see getState()), false when
  // none could be had. Never throws.
  bool download();

  virtual long long GetCurrentFileSize() const;
  virtual void SetTotalFileSize(const long long& size);
  virtual long long GetTotalFileSize() const;
  virtual long long GetTotalFileSize();
  // Appends count bytes to the file; true while the file stream is good.
  virtual bool OnReceiveData(Poco::Buffer<char>* buffer, int count);

  // 0 while the total size is unknown, else current / total x 100.
  double GetCurrentProgress() const;
  bool IsEndOfFile() const;

  // Unpacks the downloaded file and records the installation (see finishInstall) on the
  // calling thread. False when the archive was refused; the resources are then untouched.
  bool unzip();
  // Removes the zip file; whether it existed.
  bool deleteFile();

  const std::string& getName() const { return name_; }
  const std::string& getUrl() const { return url_; }
  const std::string& getFilePath() const { return filePath_; }
  const std::string& getUnzipDirectory() const { return unzipDirectory_; }
  int getRoomId() const { return roomId_; }
  // True once the package is unpacked and its installation recorded in the profile.
  bool getUnziped() const { return unzipped_.load(); }
  bool getIsStop() const { return stop_.load(); }
  void stopDownload();
  // "<unpack directory>/<file name without .zip>", empty for a file name not ending in ".zip".
  std::string getUnzipFullPath() const;

  State getState() const { return state_.load(); }
  Failure getFailure() const { return failure_.load(); }
  // The final word on failure: getState() may show Failed while an automatic retry is
  // still to come, hasFailed() only once the download thread has given up.
  bool hasFailed() const { return state_.load() == State::Failed && !active_.load(); }
  std::string getErrorMessage() const;
  // Transfers started so far (automatic retries included).
  int getAttempts() const { return attempts_.load(); }

  // Limits are copied at construction from the product settings; set others before start.
  void setLimits(const DownloadLimits& limits) { limits_ = limits; }
  const DownloadLimits& getLimits() const { return limits_; }

  // Download-thread side of the unpacking: unpacks without touching the profile and leaves
  // the installation pending for finishInstall.
  bool unpackPackage();
  bool isInstallPending() const { return installPending_.load(); }
  // Main thread: records a pending installation (for a room package, the room is marked
  // downloaded with its newest announced version) and only then sets the unpacked flag, so
  // the version is never stored for a package that is not on disk. Runs once.
  void finishInstall();

  // Set by the DownloadThread for as long as a run is under way.
  bool isActive() const { return active_.load(); }
  void setActive(bool active) { active_.store(active); }

  // Clears the outcome of a failed run so the package can be fetched again.
  void prepareRetry();
  // Marks the end of a run that was stopped.
  void markStopped();
  // Records a failure (also used by the thread for errors outside the transfer).
  void fail(Failure failure, const std::string& message);

  static const char* failureName(Failure failure);

 private:
  void transfer(std::istream& body);
  void closeSession();

  std::string name_;
  std::string url_;
  std::string baseDirectory_;
  std::string fileName_;
  int roomId_;
  std::string filePath_;
  std::string unzipDirectory_;
  std::string userAgent_;
  DownloadLimits limits_;

  std::atomic<long long> totalSize_{0};
  std::atomic<long long> currentSize_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> unzipped_{false};
  std::atomic<bool> installPending_{false};
  std::atomic<bool> active_{false};
  std::atomic<State> state_{State::Idle};
  std::atomic<Failure> failure_{Failure::None};
  std::atomic<int> attempts_{0};
  mutable std::mutex errorMutex_;
  std::string error_;

  std::ofstream file_;
  // the session lives under this lock so stopDownload can shut its socket from another thread
  std::mutex sessionMutex_;
  std::unique_ptr<Poco::Net::HTTPClientSession> session_;
  Poco::Net::HTTPRequest request_;
  Poco::Net::HTTPResponse response_;
  std::string requestBody_;
};

}  // namespace GameUtils
