/*
 * Carries one package from its URL to unpacked files, recording each outcome in atomics that other
 * threads poll. download() opens a fresh session, sends a GET and passes a readable answer to
 * transfer(), which checks status and length before copying the body to the zip file. Only a run
 * that reaches Complete with all its bytes passes unpackPackage(), which leaves the install
 * pending until finishInstall() records it and sets Unpacked. The stop flag is never cleared once
 * set, and it overrides whatever state a transfer would otherwise end in.
 */
#include "libs/GameUtils/include/Utils/FileDownloader.h"

#include <Poco/Exception.h>
#include <Poco/File.h>
#include <Poco/Net/Context.h>
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPSClientSession.h>
#include <Poco/Net/NetException.h>
#include <Poco/Net/SSLException.h>
#include <Poco/Net/SSLManager.h>
#include <Poco/URI.h>

#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/platform/Console.h"
#include "libs/GameUtils/include/Utils/DownloadProfile.h"
#include "libs/GameUtils/include/Utils/PackageUnpacker.h"

namespace GameUtils {

namespace {

constexpr int kPieceSize = 8192;

// One TLS client context per extra trusted authority (usually only the system's). The
// server's certificate must chain to a trusted authority and name the host asked for,
// loopback included.
Poco::Net::Context::Ptr tlsContext(const std::string& trustedCertificateFile) {
  static std::mutex mutex;
  static std::map<std::string, Poco::Net::Context::Ptr> contexts;
  std::lock_guard<std::mutex> lock(mutex);
  // Looking up a file not seen before inserts a null pointer, which is filled below and reused by
  // later sessions. If building the context throws, the entry stays null and the next call tries
  // again.
  Poco::Net::Context::Ptr& context = contexts[trustedCertificateFile];
  if (!context) {
    Poco::Net::initializeSSL();
    Poco::Net::Context::Params params;
    params.verificationMode = Poco::Net::Context::VERIFY_STRICT;
    params.verificationDepth = 9;
    params.loadDefaultCAs = true;
    params.caLocation = trustedCertificateFile;
    context = new Poco::Net::Context(Poco::Net::Context::TLS_CLIENT_USE, params);
  }
  return context;
}

// "Content-Length" as a positive decimal number, -1 when missing or malformed.
long long parseContentLength(const Poco::Net::HTTPResponse& response) {
  if (!response.has(Poco::Net::HTTPMessage::CONTENT_LENGTH)) return -1;
  const std::string& text = response.get(Poco::Net::HTTPMessage::CONTENT_LENGTH);
  // Eighteen digits stay below the long long maximum of about 9.2e18, so the loop cannot overflow.
  // "512" builds up as 5, 51, 512; a sign, a space or a nineteenth digit gives -1. "0" does yield
  // 0, which transfer() refuses along with -1.
  if (text.empty() || text.size() > 18) return -1;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

// The user agent and limits are read here, on the creating thread, and stored, so download() never
// calls the profile or the settings. The paths are built from the parameters: base "/data" and
// file "a.zip" give "/data/a.zip", unpacked under "/data/games/resources". The "/" target is a
// placeholder that download() replaces.
FileDownloader::FileDownloader(const std::string& name, const std::string& url, const std::string& baseDirectory,
                               const std::string& fileName, int roomId)
    : name_(name),
      url_(url),
      baseDirectory_(baseDirectory),
      fileName_(fileName),
      roomId_(roomId),
      filePath_(baseDirectory + "/" + fileName),
      unzipDirectory_(baseDirectory + "/games/resources"),
      userAgent_(DownloadProfile::userAgent()),
      limits_(DownloadLimits::fromSettings()),
      request_(Poco::Net::HTTPRequest::HTTP_GET, "/", Poco::Net::HTTPMessage::HTTP_1_1) {}

FileDownloader::~FileDownloader() {
  closeSession();
  if (file_.is_open()) file_.close();
}

long long FileDownloader::GetCurrentFileSize() const { return currentSize_.load(); }

void FileDownloader::SetTotalFileSize(const long long& size) { totalSize_.store(size); }

long long FileDownloader::GetTotalFileSize() const { return totalSize_.load(); }

long long FileDownloader::GetTotalFileSize() { return totalSize_.load(); }

// Bytes are counted only after the stream accepted them, so the progress never includes a refused
// piece. The stream buffers, so a write error can also surface later, when download() closes the
// file.
bool FileDownloader::OnReceiveData(Poco::Buffer<char>* buffer, int count) {
  file_.write(buffer->begin(), count);
  if (!file_.good()) return false;
  currentSize_.fetch_add(count);
  return true;
}

double FileDownloader::GetCurrentProgress() const {
  const long long total = totalSize_.load();
  // The total stays 0 until transfer() has accepted the length, and this avoids dividing by it.
  // With 4096 of 16384 bytes the result is 25.0; the casts keep the fraction that integer division
  // would drop.
  if (total == 0) return 0.0;
  return static_cast<double>(currentSize_.load()) / static_cast<double>(total) * 100.0;
}

// Also true before any transfer, when both sizes are 0, which is why unpackPackage() checks for
// State::Complete as well.
bool FileDownloader::IsEndOfFile() const { return currentSize_.load() == totalSize_.load(); }

std::string FileDownloader::getErrorMessage() const {
  std::lock_guard<std::mutex> lock(errorMutex_);
  return error_;
}

// The state is stored last: a thread that polls and sees Failed then finds the matching reason and
// text already in place.
void FileDownloader::fail(Failure failure, const std::string& message) {
  {
    std::lock_guard<std::mutex> lock(errorMutex_);
    error_ = message;
  }
  failure_.store(failure);
  state_.store(State::Failed);
  // the name and the reason only: a package address may carry a token
  engine::Console::log("package \"%s\": %s: %s", name_.c_str(), failureName(failure), message.c_str());
}

const char* FileDownloader::failureName(Failure failure) {
  switch (failure) {
    case Failure::None: return "none";
    case Failure::Address: return "address";
    case Failure::Connection: return "connection";
    case Failure::Certificate: return "certificate";
    case Failure::Stalled: return "stalled";
    case Failure::HttpStatus: return "status";
    case Failure::BadLength: return "length";
    case Failure::TooLarge: return "too large";
    case Failure::ShortBody: return "short body";
    case Failure::Disk: return "disk";
    case Failure::Archive: return "archive";
  }
  return "unknown";
}

void FileDownloader::stopDownload() {
  // Set before the socket is shut, so that when the shutdown makes a read fail, download() already
  // sees the flag and does not report a lost connection.
  stop_.store(true);
  // wake a read that is waiting for the server; only the socket is shut, never closed, so
  // the download thread still owns the descriptor
  std::lock_guard<std::mutex> lock(sessionMutex_);
  if (session_) {
    const auto fd = session_->socket().impl()->sockfd();
    if (fd != POCO_INVALID_SOCKET) ::shutdown(fd, SHUT_RDWR);
  }
}

void FileDownloader::closeSession() {
  std::lock_guard<std::mutex> lock(sessionMutex_);
  if (session_) {
    // The destructor calls this too, and an exception leaving a destructor would end the program,
    // so errors while closing are swallowed.
    try {
      session_->reset();
    } catch (...) {
    }
    session_.reset();
  }
}

// Neither the stop flag nor the attempt count is reset: a stopped downloader stays stopped, and
// the count runs on across retries.
void FileDownloader::prepareRetry() {
  {
    std::lock_guard<std::mutex> lock(errorMutex_);
    error_.clear();
  }
  failure_.store(Failure::None);
  state_.store(State::Idle);
  totalSize_.store(0);
  currentSize_.store(0);
}

void FileDownloader::markStopped() { state_.store(State::Stopped); }

bool FileDownloader::download() {
  // DownloadThread calls download() repeatedly on the same object, so each attempt must start with
  // zero sizes and no old failure.
  prepareRetry();
  attempts_.fetch_add(1);
  state_.store(State::Transferring);

  Poco::URI uri;
  try {
    uri = Poco::URI(url_);
  } catch (const Poco::Exception& e) {
    fail(Failure::Address, "bad package address: " + e.displayText());
    return false;
  }
  const bool secure = uri.getScheme() == "https";
  if ((!secure && uri.getScheme() != "http") || uri.getHost().empty()) {
    fail(Failure::Address, "bad package address (scheme or host)");
    return false;
  }

  // Truncating makes every attempt start from byte 0. The file is created before the server is
  // contacted, so even a failed attempt can leave an empty one, which DownloadThread deletes.
  if (!file_.is_open()) file_.open(filePath_, std::ios::binary | std::ios::trunc);
  if (!file_.is_open()) {
    fail(Failure::Disk, "cannot write " + filePath_);
    return false;
  }

  bool received = false;
  try {
    {
      // The lock covers only the creation and setup of the session. Held through the request, it
      // would make stopDownload() wait for the very read it is meant to wake. The timeout set
      // below is in microseconds: 30000 ms becomes 30000000, or 30 seconds.
      std::lock_guard<std::mutex> lock(sessionMutex_);
      if (secure) {
        session_ = std::make_unique<Poco::Net::HTTPSClientSession>(uri.getHost(), uri.getPort(),
                                                                   tlsContext(limits_.trustedCertificateFile));
      } else {
        session_ = std::make_unique<Poco::Net::HTTPClientSession>(uri.getHost(), uri.getPort());
      }
      // no byte for this long, in connecting, sending or receiving, ends the transfer
      session_->setTimeout(Poco::Timespan(static_cast<Poco::Timespan::TimeDiff>(limits_.stallMilliseconds) * 1000));
      session_->setKeepAlive(false);
    }
    // A stop that came before the session existed found no socket to shut, so the flag is checked
    // again before anything is sent.
    if (!stop_.load()) {
      request_.setMethod(Poco::Net::HTTPRequest::HTTP_GET);
      request_.setVersion(Poco::Net::HTTPMessage::HTTP_1_1);
      // The origin form ("/path?query"): plain origin servers refuse the absolute form that
      // only proxies take.
      const std::string target = uri.getPathAndQuery();
      request_.setURI(target.empty() ? "/" : target);
      request_.set("User-Agent", userAgent_);
      request_.setContentLength(static_cast<std::streamsize>(requestBody_.size()));
      request_.setKeepAlive(false);
      session_->sendRequest(request_) << requestBody_;
      response_.clear();
      std::istream* body = nullptr;
      try {
        body = &session_->receiveResponse(response_);
      } catch (const Poco::SyntaxException& e) {
        // the header arrived but the library cannot size the body (a malformed length)
        if (!response_.has(Poco::Net::HTTPMessage::CONTENT_LENGTH)) throw;
      }
      // From here on an exception means a connection lost midway, not a missing answer; the
      // handlers below use this to choose the failure and its text.
      received = true;
      if (body) {
        transfer(*body);
      } else if (response_.getStatus() != Poco::Net::HTTPResponse::HTTP_OK) {
        fail(Failure::HttpStatus, "server answered " + std::to_string(response_.getStatus()) + " " +
                                      response_.getReason());
      } else {
        fail(Failure::BadLength, "answer with a malformed Content-Length");
      }
    }
  } catch (const Poco::TimeoutException& e) {
    // The handlers run from specific to general, because time-outs and TLS errors are Poco
    // exceptions too and would otherwise all count as Connection. The distinction matters:
    // DownloadThread retries Stalled and Connection but not Certificate.
    fail(Failure::Stalled, "no data from the server for " + std::to_string(limits_.stallMilliseconds / 1000) +
                               " s: " + e.displayText());
  } catch (const Poco::Net::SSLException& e) {
    // before the answer: the handshake refused the certificate (untrusted authority, another
    // host's name), which no retry mends; after it: a connection lost like any other
    if (!stop_.load()) {
      if (received) {
        fail(Failure::Connection, "connection lost: " + e.displayText());
      } else {
        fail(Failure::Certificate, "secure connection refused: " + e.displayText());
      }
    }
  } catch (const Poco::Exception& e) {
    if (!stop_.load()) fail(Failure::Connection, (received ? "connection lost: " : "no answer: ") + e.displayText());
  } catch (const std::exception& e) {
    if (!stop_.load()) fail(Failure::Connection, std::string("connection lost: ") + e.what());
  }

  response_.clear();
  closeSession();
  file_.close();
  // Closing flushes the last buffered bytes, so a full disk may show only now. The check on the
  // state keeps an earlier, more exact failure from being replaced.
  if (file_.fail() && state_.load() == State::Transferring) fail(Failure::Disk, "cannot write " + filePath_);
  file_.clear();

  // Tested first so that a stop wins even if a failure was recorded in the meantime.
  if (stop_.load()) {
    state_.store(State::Stopped);
  } else if (state_.load() == State::Transferring) {
    // every failure path set its own state; reaching here means all bytes arrived
    state_.store(State::Complete);
  }
  return received;
}

void FileDownloader::transfer(std::istream& body) {
  const int status = response_.getStatus();
  // Comes before the length check, since an error page has a length of its own and must not be
  // taken for the package.
  if (status != Poco::Net::HTTPResponse::HTTP_OK) {
    fail(Failure::HttpStatus, "server answered " + std::to_string(status) + " " + response_.getReason());
    return;
  }
  const long long length = parseContentLength(response_);
  if (length <= 0) {
    fail(Failure::BadLength, "answer without a usable Content-Length");
    return;
  }
  if (length > limits_.maxBytes) {
    fail(Failure::TooLarge, "package of " + std::to_string(length) + " bytes is over the limit of " +
                                std::to_string(limits_.maxBytes));
    return;
  }
  try {
    const auto free = static_cast<long long>(Poco::File(baseDirectory_).freeSpace());
    // A reading of 0 is not treated as a full disk; the transfer goes ahead and the write decides.
    if (free > 0 && free < length) {
      fail(Failure::Disk, "not enough free space for " + std::to_string(length) + " bytes");
      return;
    }
  } catch (const Poco::Exception&) {
    // the write itself will tell
  }
  // Set only after every check has passed, so a refused answer leaves the progress at 0.
  SetTotalFileSize(length);

  body.exceptions(std::ios::badbit);  // a time-out or reset reaches us as the library's exception
  Poco::Buffer<char> buffer(kPieceSize);
  while (!stop_.load()) {
    // Reading never goes past the announced length. A body of 20000 bytes arrives as pieces of
    // 8192, 8192 and 3616, after which nothing is left and the loop ends.
    const long long left = GetTotalFileSize() - GetCurrentFileSize();
    if (left == 0) break;
    const auto want = static_cast<std::streamsize>(std::min<long long>(kPieceSize, left));
    body.read(buffer.begin(), want);
    const auto got = static_cast<int>(body.gcount());
    if (got > 0 && !OnReceiveData(&buffer, got)) {
      fail(Failure::Disk, "cannot write " + filePath_);
      return;
    }
    // read() blocks until it has the wanted count or the stream ends, so a short piece means the
    // body is over. Its bytes are already written and counted, so the message gives the true
    // total. After a stop this is expected and not a failure.
    if (got < want) {
      if (!stop_.load()) {
        fail(Failure::ShortBody, "answer ended after " + std::to_string(GetCurrentFileSize()) + " of " +
                                     std::to_string(GetTotalFileSize()) + " bytes");
      }
      return;
    }
  }
}

bool FileDownloader::unpackPackage() {
  if (getState() != State::Complete || !IsEndOfFile()) {
    fail(Failure::Archive, "package is not complete");
    return false;
  }
  state_.store(State::Unpacking);
  const std::string stem = std::filesystem::path(fileName_).stem().string();
  // For "a.zip" the staging directory is "<base>/games/.unpack-a", next to the resources directory
  // and not inside it. The package name is used when the file name has no stem, so the suffix is
  // not blank.
  const std::string staging = baseDirectory_ + "/games/.unpack-" + (stem.empty() ? name_ : stem);
  PackageUnpacker unpacker(limits_.maxUnpackedBytes, limits_.maxEntries, &stop_);
  if (!unpacker.unpack(filePath_, unzipDirectory_, staging)) {
    if (stop_.load()) {
      state_.store(State::Stopped);
    } else {
      fail(Failure::Archive, unpacker.error());
    }
    return false;
  }
  // The state remains Unpacking until finishInstall() runs, so a poller sees Unpacked only after
  // the profile has been updated.
  installPending_.store(true);
  return true;
}

void FileDownloader::finishInstall() {
  // The exchange lets only one caller through, so the pool may call this on each lookup and again
  // on removal. A negative room id marks a package without a room: it is flagged as unpacked but
  // not recorded in the profile.
  if (!installPending_.exchange(false)) return;
  if (roomId_ >= 0) DownloadProfile::roomInstalled(roomId_);
  unzipped_.store(true);
  state_.store(State::Unpacked);
}

bool FileDownloader::unzip() {
  if (!unpackPackage()) return false;
  finishInstall();
  return true;
}

bool FileDownloader::deleteFile() {
  // With the error code the call does not throw; a removal that fails returns false, just like a
  // file that is not there.
  std::error_code ec;
  return std::filesystem::remove(filePath_, ec);
}

std::string FileDownloader::getUnzipFullPath() const {
  static const std::string extension = ".zip";
  // The size is checked first because for a shorter name the subtraction would wrap round and
  // compare() would throw. The match is case-sensitive: "a.zip" gives "<unpack directory>/a",
  // while "a.ZIP" gives an empty string.
  if (fileName_.size() < extension.size() ||
      fileName_.compare(fileName_.size() - extension.size(), extension.size(), extension) != 0) {
    return {};
  }
  return unzipDirectory_ + "/" + fileName_.substr(0, fileName_.size() - extension.size());
}

}  // namespace GameUtils
