#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace engine {

// The engine's asynchronous HTTP client.
//
// Owns one network thread that runs every transfer (libcurl's multi interface, so a slow
// answer does not hold back the others) and the queues between that thread and the main
// thread. `send` may be called from any thread. Answers are handed to their request's
// handler only on the main thread, from `dispatchResponses()`, which the director runs
// once per frame; they arrive in the order the transfers completed.
//
// Every failure — refused connection, time-out, an HTTP status outside 2xx, an answer
// larger than `maxResponseBytes()` — is delivered as an unsuccessful response with a
// readable error text. Time-outs come from the product settings "httpConnectTimeoutSeconds"
// and "httpTimeoutSeconds" (whole transfer) and can be changed at run time.
//
// Requests and their targets are released on the main thread only (when the answer has
// been delivered or dropped), so a node kept alive by a request is never destroyed on the
// network thread.
class HttpClient {
 public:
  static constexpr std::size_t kDefaultMaxResponseBytes = 16u * 1024u * 1024u;

  // Any thread; the first call must come from the main thread, because it registers the
  // per-frame delivery with the director (the game creates the client at start-up).
  static HttpClient* getInstance();
  // Stops the network thread and drops every pending request (main thread; tests).
  static void destroyInstance();

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  ~HttpClient();

  // Queues a request; any thread. A null request is ignored.
  void send(RefPtr<HttpRequest> request);

  // Drops every answer not yet delivered whose request targets `target`: queued, in
  // flight or completed. The transfers still run; their handlers are never called and the
  // requests release the target now. Main thread.
  void cancelForTarget(const Ref* target);
  // Drops every answer not yet delivered. Main thread.
  void cancelAll();

  // Delivers the completed answers to their handlers; returns how many were delivered.
  // Main thread (the director's per-frame hook).
  std::size_t dispatchResponses();

  // Requests queued or in flight, plus answers waiting for delivery.
  std::size_t pendingCount() const;
  // Answers completed and waiting for the next frame.
  std::size_t completedCount() const;

  void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
  int getTimeoutForConnect() const { return connectTimeout_; }
  void setTimeoutForRead(int seconds) { readTimeout_ = seconds; }
  int getTimeoutForRead() const { return readTimeout_; }
  void setMaxResponseBytes(std::size_t bytes) { maxResponseBytes_ = bytes; }
  std::size_t maxResponseBytes() const { return maxResponseBytes_; }

 private:
  struct Job;

  HttpClient();
  void run();
  void start(const std::shared_ptr<Job>& job);
  void finish(void* easy, int result);
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* job);
  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* job);
  static void markDropped(std::vector<std::shared_ptr<Job>>& jobs, const Ref* target);

  void* multi_ = nullptr;
  int hookId_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  bool stop_ = false;
  // Guarded by mutex_.
  std::vector<std::shared_ptr<Job>> incoming_;
  std::vector<std::shared_ptr<Job>> inFlight_;
  std::vector<std::shared_ptr<Job>> completed_;
  // Answers taken out of completed_ and being delivered right now; main thread only.
  std::vector<std::shared_ptr<Job>> delivering_;

  std::atomic<int> connectTimeout_;
  std::atomic<int> readTimeout_;
  std::atomic<std::size_t> maxResponseBytes_{kDefaultMaxResponseBytes};
};

}  // namespace engine
