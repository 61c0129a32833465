/*
 * Runs a real HTTP server on the loopback interface that records what a client sends and gives
 * back answers chosen by the test. Poco asks the factory for a handler per request; on a pool
 * thread it copies the request, passes it to LoopbackServer::handle and writes out the returned
 * Answer. Test and pool threads share the request list, the handler and the hold flag, all guarded
 * by one mutex.
 */
#include "LoopbackServer.h"

#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPRequestHandlerFactory.h>
#include <Poco/Net/HTTPServerParams.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/StreamCopier.h>
#include <Poco/String.h>

#include <sstream>

namespace {

class RecordingHandler : public Poco::Net::HTTPRequestHandler {
 public:
  explicit RecordingHandler(LoopbackServer* owner) : owner_(owner) {}
  void handleRequest(Poco::Net::HTTPServerRequest& in, Poco::Net::HTTPServerResponse& out) override {
    LoopbackServer::Request r;
    r.method = in.getMethod();
    r.path = in.getURI();
    // A list, not a map, so header order and repeated names survive for the tests.
    for (const auto& [k, v] : in) r.headers.emplace_back(k, v);
    std::ostringstream body;
    Poco::StreamCopier::copyStream(in.stream(), body);
    r.body = body.str();
    // Blocks this pool thread while the server is held.
    LoopbackServer::Answer a = owner_->handle(r);
    out.setStatus(static_cast<Poco::Net::HTTPResponse::HTTPStatus>(a.status));
    out.setContentType(a.contentType);
    if (!a.redirect.empty()) out.set("Location", a.redirect);
    out.setContentLength(static_cast<std::streamsize>(a.body.size()));
    out.send() << a.body;
  }

 private:
  LoopbackServer* owner_;
};

class Factory : public Poco::Net::HTTPRequestHandlerFactory {
 public:
  explicit Factory(LoopbackServer* owner) : owner_(owner) {}
  Poco::Net::HTTPRequestHandler* createRequestHandler(const Poco::Net::HTTPServerRequest&) override {
    // Poco takes ownership and deletes the handler after the request.
    return new RecordingHandler(owner_);
  }

 private:
  LoopbackServer* owner_;
};

}  // namespace

std::string LoopbackServer::Request::header(const std::string& name) const {
  for (const auto& [k, v] : headers)
    if (Poco::icompare(k, name) == 0) return v;
  return {};
}

bool LoopbackServer::Request::hasHeader(const std::string& name) const {
  for (const auto& [k, v] : headers)
    if (Poco::icompare(k, name) == 0) return true;
  return false;
}

LoopbackServer::LoopbackServer(int port) {
  Poco::Net::ServerSocket socket;
  socket.bind(Poco::Net::SocketAddress("127.0.0.1", static_cast<Poco::UInt16>(port)), true);
  socket.listen(64);
  // With port 0 the system picks a free one, so the real number is read back.
  port_ = socket.address().port();
  auto* params = new Poco::Net::HTTPServerParams();
  params->setMaxThreads(8);
  params->setKeepAlive(true);
  server_ = std::make_unique<Poco::Net::HTTPServer>(new Factory(this), pool_, socket, params);
  server_->start();
}

LoopbackServer::~LoopbackServer() {
  // Must come first: a handler still waiting in handle() would make joinAll wait forever.
  hold(false);
  // stopAll only shuts the sockets; a handler may still be sending or unwinding, so wait
  // for every pool thread before the server and this object go.
  server_->stopAll(true);
  pool_.joinAll();
  server_.reset();
}

void LoopbackServer::hold(bool held) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = held;
  }
  released_.notify_all();
}

void LoopbackServer::setHandler(Handler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  handler_ = std::move(handler);
}

// Returns a copy, which stays valid while further requests arrive.
std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::size_t LoopbackServer::requestCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_.size();
}

LoopbackServer::Answer LoopbackServer::handle(const Request& request) {
  Handler handler;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // Recorded before the wait, so a test can count requests that are still held.
    requests_.push_back(request);
    released_.wait(lock, [this] { return !held_; });
    // Copied after the wait, so a handler set during the hold applies, and called without the
    // lock, so it may use requests() itself.
    handler = handler_;
  }
  return handler ? handler(request) : Answer{};
}
