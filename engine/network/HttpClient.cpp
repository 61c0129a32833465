#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/ProductSettings.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

std::unique_ptr<HttpClient>& instanceSlot() {
  static std::unique_ptr<HttpClient> instance;
  return instance;
}

// Worker threads (the picture loader) reach the client through getInstance too.
std::mutex& instanceMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

// One transfer: the request, the answer being filled, and the curl handles. Created by
// `send`, driven by the network thread, delivered and destroyed on the main thread.
struct HttpClient::Job {
  RefPtr<HttpRequest> request;
  RefPtr<HttpResponse> response;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::size_t limit = 0;
  bool tooLarge = false;
  std::atomic<bool> dropped{false};
  char error[CURL_ERROR_SIZE] = {};

  ~Job() {
    if (headers != nullptr) curl_slist_free_all(headers);
    if (easy != nullptr) curl_easy_cleanup(easy);
  }
};

std::size_t HttpClient::onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* job = static_cast<Job*>(user);
  std::size_t n = size * count;
  auto& body = job->response->body_;
  if (body.size() + n > job->limit) {
    job->tooLarge = true;
    return 0;  // aborts the transfer with a write error
  }
  body.insert(body.end(), data, data + n);
  return n;
}

std::size_t HttpClient::onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* job = static_cast<Job*>(user);
  std::size_t n = size * count;
  std::string line(data, n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (!line.empty()) {
    auto& headers = job->response->headers_;
    // a redirect or a 100-continue starts a new header block; keep the last one only
    if (line.rfind("HTTP/", 0) == 0) headers.clear();
    headers.push_back(std::move(line));
  }
  return n;
}

HttpClient* HttpClient::getInstance() {
  std::lock_guard<std::mutex> lock(instanceMutex());
  auto& slot = instanceSlot();
  if (!slot) slot.reset(new HttpClient());
  return slot.get();
}

void HttpClient::destroyInstance() {
  std::unique_ptr<HttpClient> old;
  {
    std::lock_guard<std::mutex> lock(instanceMutex());
    old = std::move(instanceSlot());
  }
}

HttpClient::HttpClient()
    : connectTimeout_(ProductSettings::getInstance()->getInt("httpConnectTimeoutSeconds", 10)),
      readTimeout_(ProductSettings::getInstance()->getInt("httpTimeoutSeconds", 30)) {
  static std::once_flag curlInit;
  std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  thread_ = std::thread([this] { run(); });
  hookId_ = Director::getInstance().addFrameHook([this](float) { dispatchResponses(); });
}

HttpClient::~HttpClient() {
  Director::getInstance().removeFrameHook(hookId_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  if (thread_.joinable()) thread_.join();
  // The network thread has let go of every job; requests and targets die here, on the
  // thread that owns the client.
  for (auto& job : inFlight_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), job->easy);
  incoming_.clear();
  inFlight_.clear();
  completed_.clear();
  delivering_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::send(RefPtr<HttpRequest> request) {
  if (!request) return;
  auto job = std::make_shared<Job>();
  job->response = RefPtr<HttpResponse>::adopt(new HttpResponse(request));
  job->request = std::move(request);
  job->limit = maxResponseBytes_;
  if (const std::size_t own = job->request->getMaxResponseBytes(); own > 0 && own < job->limit) job->limit = own;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.push_back(std::move(job));
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::markDropped(std::vector<std::shared_ptr<Job>>& jobs, const Ref* target) {
  for (auto& job : jobs) {
    if (target == nullptr || job->request->getTarget() == target) {
      job->dropped = true;
      // the network thread never reads the target or handler, so this is safe mid-transfer
      job->request->clearResponseCallback();
    }
  }
}

void HttpClient::cancelForTarget(const Ref* target) {
  if (target == nullptr) return;
  std::vector<std::shared_ptr<Job>> released;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    markDropped(incoming_, target);
    markDropped(inFlight_, target);
    markDropped(completed_, target);
    markDropped(delivering_, target);
    auto keep = std::stable_partition(completed_.begin(), completed_.end(),
                                      [](const std::shared_ptr<Job>& j) { return !j->dropped; });
    released.assign(std::make_move_iterator(keep), std::make_move_iterator(completed_.end()));
    completed_.erase(keep, completed_.end());
  }
  // released (and with them requests and targets) outside the lock
}

void HttpClient::cancelAll() {
  std::vector<std::shared_ptr<Job>> released;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    markDropped(incoming_, nullptr);
    markDropped(inFlight_, nullptr);
    markDropped(delivering_, nullptr);
    released.swap(completed_);
  }
}

std::size_t HttpClient::dispatchResponses() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (completed_.empty()) return 0;
    delivering_.swap(completed_);
  }
  std::size_t delivered = 0;
  // Index loop: a handler may cancel a target, which marks later entries dropped.
  for (std::size_t i = 0; i < delivering_.size(); ++i) {
    std::shared_ptr<Job> job = delivering_[i];
    if (job->dropped) continue;
    HttpRequest::Callback callback = job->request->getCallback();
    RefPtr<Ref> target(job->request->getTarget());  // alive for the call
    if (callback) {
      callback(this, job->response.get());
      ++delivered;
    }
  }
  std::vector<std::shared_ptr<Job>> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done.swap(delivering_);
  }
  return delivered;
}

std::size_t HttpClient::pendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return incoming_.size() + inFlight_.size() + completed_.size();
}

std::size_t HttpClient::completedCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return completed_.size();
}

void HttpClient::start(const std::shared_ptr<Job>& job) {
  CURL* easy = curl_easy_init();
  job->easy = easy;
  const HttpRequest& req = *job->request;
  curl_easy_setopt(easy, CURLOPT_URL, req.getUrl().c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->error);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, job.get());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout_));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(readTimeout_));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->limit));
  // URLs can come from server answers (icons, pictures): web schemes only, never file://
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  switch (req.getRequestType()) {
    case HttpRequest::Type::Get:
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      // picture addresses commonly answer with a redirect to the file
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
      break;
    case HttpRequest::Type::Post:
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      break;
    case HttpRequest::Type::Put:
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
      break;
    case HttpRequest::Type::Delete:
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
      break;
  }
  if (req.getRequestType() != HttpRequest::Type::Get) {
    const auto& body = req.getRequestData();
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
  }
  for (const auto& line : req.getHeaders()) job->headers = curl_slist_append(job->headers, line.c_str());
  if (job->headers != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->headers);
  curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
}

void HttpClient::finish(void* easyHandle, int resultCode) {
  CURL* easy = static_cast<CURL*>(easyHandle);
  // The job stays in inFlight_ until it is in completed_ (one lock for both), so it is always
  // counted as pending and a cancel from the main thread always finds it.
  std::shared_ptr<Job> job;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find_if(inFlight_.begin(), inFlight_.end(),
                           [easy](const std::shared_ptr<Job>& j) { return j->easy == easy; });
    if (it == inFlight_.end()) return;
    job = *it;
  }
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
  auto result = static_cast<CURLcode>(resultCode);
  HttpResponse& res = *job->response;
  long code = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
  res.code_ = code;
  if (job->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    res.succeed_ = false;
    res.body_.clear();
    res.error_ = "answer larger than " + std::to_string(job->limit) + " bytes";
  } else if (result != CURLE_OK) {
    res.succeed_ = false;
    res.error_ = job->error[0] != '\0' ? std::string(job->error) : curl_easy_strerror(result);
  } else if (code < 200 || code > 299) {
    res.succeed_ = false;
    res.error_ = "HTTP status " + std::to_string(code);
  } else {
    res.succeed_ = true;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  inFlight_.erase(std::find(inFlight_.begin(), inFlight_.end(), job));
  completed_.push_back(std::move(job));  // the last reference leaves this thread here
}

void HttpClient::run() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (;;) {
    std::vector<std::shared_ptr<Job>> fresh;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) return;
      fresh.swap(incoming_);
      for (auto& job : fresh) inFlight_.push_back(job);
    }
    for (auto& job : fresh) {
      if (job->dropped) {
        // nobody wants the answer any more: skip the transfer, release on the main thread
        std::lock_guard<std::mutex> lock(mutex_);
        inFlight_.erase(std::find(inFlight_.begin(), inFlight_.end(), job));
        completed_.push_back(std::move(job));  // no copy stays on this thread
      } else {
        start(job);
      }
    }
    fresh.clear();
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
}

}  // namespace engine
