#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"

namespace engine {

// The answer to one `HttpRequest`: whether it succeeded (the transfer completed and the
// status is 2xx), the HTTP status (0 when no answer came), the body, the header lines and,
// on failure, a readable error text.
//
// Filled by the HTTP client's network thread, then handed to the request's handler on the
// main thread; read-only for the handler.
class HttpResponse : public Ref {
 public:
  // A successful answer made outside the client, to hand straight to a request's handler
  // (fuzz targets and tools that replay recorded answers).
  static RefPtr<HttpResponse> createAnswered(RefPtr<HttpRequest> request, long code, const std::string& body) {
    auto response = RefPtr<HttpResponse>::adopt(new HttpResponse(std::move(request)));
    response->succeed_ = true;
    response->code_ = code;
    response->body_.assign(body.begin(), body.end());
    return response;
  }

  HttpRequest* getHttpRequest() const { return request_.get(); }
  bool isSucceed() const { return succeed_; }
  long getResponseCode() const { return code_; }
  const std::vector<char>& getResponseData() const { return body_; }
  std::string getResponseDataString() const { return std::string(body_.begin(), body_.end()); }
  const std::vector<std::string>& getResponseHeaders() const { return headers_; }
  const std::string& getErrorBuffer() const { return error_; }

 private:
  friend class HttpClient;
  explicit HttpResponse(RefPtr<HttpRequest> request) : request_(std::move(request)) {}

  RefPtr<HttpRequest> request_;
  bool succeed_ = false;
  long code_ = 0;
  std::vector<char> body_;
  std::vector<std::string> headers_;
  std::string error_;
};

}  // namespace engine
