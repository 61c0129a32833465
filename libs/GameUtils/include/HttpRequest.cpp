/*
 * Runs one blocking libcurl transfer per call, with doGet and doPost sharing perform. Each run
 * creates its own handle, streams the answer through append into response_, and ends by clearing
 * the headers, so they must be added again before the next transfer. URL, body, limits and earlier
 * answer text stay in the object.
 */
#include "libs/GameUtils/include/HttpRequest.h"

#include <curl/curl.h>

#include "engine/platform/ProductSettings.h"

namespace GameUtils {

namespace {

struct Sink {
  std::string* body;
  std::size_t limit;
};

// Returning less than was given makes the transfer fail (CURLE_WRITE_ERROR).
std::size_t append(char* data, std::size_t size, std::size_t count, void* target) {
  Sink* sink = static_cast<Sink*>(target);
  const std::size_t n = size * count;
  // The limit counts text left from earlier transfers too. With a limit of 1000 and 900 bytes
  // held, a block of 200 is refused whole and the 900 stay.
  if (sink->body->size() + n > sink->limit) return 0;
  sink->body->append(data, n);
  return n;
}

// curl_global_init is not thread-safe; run it once before the first handle.
void globalInit() {
  // A function-local static is initialised once, and threads arriving meanwhile wait for it.
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

}  // namespace

int HttpRequest::doGet() { return perform(false); }
int HttpRequest::doPost() { return perform(true); }

int HttpRequest::perform(bool post) {
  globalInit();
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    headers_.clear();
    responseCode_ = CURLE_FAILED_INIT;
    return responseCode_;
  }
  curl_slist* list = nullptr;
  // The call copies the line and returns the list head.
  for (const std::string& line : headers_) list = curl_slist_append(list, line.c_str());

  long timeout = timeoutSeconds_;
  // Negative means not set; 0 goes through to curl as no limit.
  if (timeout < 0) timeout = engine::ProductSettings::getInstance()->getInt("httpTimeoutSeconds", 30);
  curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &append);
  // curl keeps only the address, so the sink must outlive curl_easy_perform.
  Sink sink{&response_, maxResponseBytes_};
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT,
                   static_cast<long>(engine::ProductSettings::getInstance()->getInt("httpConnectTimeoutSeconds", 10)));
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  if (list) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  if (post) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // curl does not copy this body. The explicit size lets it contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postData_.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postData_.size()));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  }
  // An HTTP error status such as 404 still gives 0 here.
  responseCode_ = static_cast<int>(curl_easy_perform(curl));
  curl_easy_cleanup(curl);
  curl_slist_free_all(list);
  headers_.clear();
  return responseCode_;
}

}  // namespace GameUtils
