#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One HTTP request for the engine's HTTP client: method, URL, header lines, body, a tag
// the answer handler switches on, a user-data slot, and the target and handler that
// receive the answer on the main thread.
//
// Built by the caller (usually on the main thread; the picture loader builds them on its
// dispatch thread) and handed to `HttpClient::send`. From then on the network thread reads
// the method, URL, headers and body, so those must not change; the target and handler are
// only touched on the main thread.
class HttpRequest : public Ref {
 public:
  enum class Type { Get, Post, Put, Delete };
  // Called on the main thread with the client and the answer.
  using Callback = std::function<void(HttpClient*, HttpResponse*)>;

  static RefPtr<HttpRequest> create() { return RefPtr<HttpRequest>::adopt(new HttpRequest()); }

  void setRequestType(Type type) { type_ = type; }
  Type getRequestType() const { return type_; }
  void setUrl(std::string url) { url_ = std::move(url); }
  const std::string& getUrl() const { return url_; }
  // Whole header lines ("Name: value"); "Name:" with nothing after the colon suppresses a
  // header the transfer library would otherwise add (e.g. "Expect:").
  void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
  void addHeader(std::string line) { headers_.push_back(std::move(line)); }
  const std::vector<std::string>& getHeaders() const { return headers_; }
  void setRequestData(const char* data, std::size_t size) { body_.assign(data, data + size); }
  void setRequestData(const std::string& body) { body_.assign(body.begin(), body.end()); }
  const std::vector<char>& getRequestData() const { return body_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  // The largest answer body this request accepts, below the client's own limit (0: the
  // client's limit alone). A larger answer fails like any other too large answer.
  void setMaxResponseBytes(std::size_t bytes) { maxResponseBytes_ = bytes; }
  std::size_t getMaxResponseBytes() const { return maxResponseBytes_; }
  const std::string& getTag() const { return tag_; }
  // Any engine object the caller wants back with the answer; owned by the request.
  void setUserData(RefPtr<Ref> data) { userData_ = std::move(data); }
  Ref* getUserData() const { return userData_.get(); }

  // The target is retained until the answer is delivered or dropped, so it outlives the
  // transfer; `HttpClient::cancelForTarget(target)` drops the answer and the reference.
  void setResponseCallback(Ref* target, Callback callback) {
    target_ = RefPtr<Ref>(target);
    callback_ = std::move(callback);
  }
  Ref* getTarget() const { return target_.get(); }
  const Callback& getCallback() const { return callback_; }

 private:
  HttpRequest() = default;
  friend class HttpClient;
  void clearResponseCallback() {
    target_.reset();
    callback_ = nullptr;
  }

  Type type_ = Type::Get;
  std::string url_;
  std::vector<std::string> headers_;
  std::vector<char> body_;
  std::string tag_;
  std::size_t maxResponseBytes_ = 0;
  RefPtr<Ref> userData_;
  RefPtr<Ref> target_;
  Callback callback_;
};

}  // namespace engine
