#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace GameUtils {

// One blocking HTTP transfer on the calling thread, outside the game-server dispatcher:
// the billing bridge's purchase check (a worker thread) and the offer popup's image (the
// main thread). HTTP/1.1, no signals raised; doGet follows redirects, doPost sends the body
// as it is and does not. The transport result is kept (0 on success, else the transfer
// library's error code); the HTTP status is not. Connecting is bounded by the product setting
// "httpConnectTimeoutSeconds", the whole transfer by "httpTimeoutSeconds".
//
// A plain value object owned by its caller; one transfer at a time.
class HttpRequest {
 public:
  void setUrl(const std::string& url) { url_ = url; }
  void setPostData(const std::string& body) { postData_ = body; }
  // Appends one whole header line; the lines are dropped after each transfer.
  void addHeaders(const std::string& line) { headers_.push_back(line); }

  // Both return the transport result (also kept for getResponseCode).
  int doGet();
  int doPost();

  // The answer body; each transfer appends to it.
  const std::string& getResponse() const { return response_; }
  int getResponseCode() const { return responseCode_; }

  // Whole-transfer limit in seconds (0: none). Defaults to the product setting
  // "httpTimeoutSeconds".
  void setTimeoutSeconds(long seconds) { timeoutSeconds_ = seconds; }
  // Largest answer body kept; a longer answer fails the transfer (CURLE_WRITE_ERROR), so a
  // hostile or broken server cannot fill the memory. Answers of the game's servers are a
  // few kilobytes.
  static constexpr std::size_t kDefaultMaxResponseBytes = 1024u * 1024u;
  void setMaxResponseBytes(std::size_t bytes) { maxResponseBytes_ = bytes; }

 private:
  int perform(bool post);

  std::string url_;
  std::string postData_;
  std::vector<std::string> headers_;
  std::string response_;
  int responseCode_ = 0;
  long timeoutSeconds_ = -1;
  std::size_t maxResponseBytes_ = kDefaultMaxResponseBytes;
};

}  // namespace GameUtils
