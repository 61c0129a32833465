/*
 * Answers requests for test packages on a loopback port, correctly or with a chosen fault. The
 * test thread sets routes while handlers on the server's threads read them, so both sides work on
 * one State that they hold by shared pointer, with a mutex around the routes and the request log.
 * For each request the factory makes a handler, which copies the route under the lock and then
 * answers without it. Stalled and slow answers wait on the released event, which the destructor
 * sets before it stops the server.
 */
#include "PackageServer.h"

#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPRequestHandlerFactory.h>
#include <Poco/Net/HTTPServerParams.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerRequestImpl.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/Net/SecureServerSocket.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/Thread.h>
#include <Poco/URI.h>

#include <fstream>
#include <sstream>

struct PackageServer::State {
  mutable std::mutex mutex;
  std::map<std::string, Route> routes;
  std::vector<Seen> seen;
  Poco::Event released{false};  // manual reset: once set, every waiter passes
};

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Handler : public Poco::Net::HTTPRequestHandler {
 public:
  explicit Handler(std::shared_ptr<PackageServer::State> state) : state_(std::move(state)) {}

  void handleRequest(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) override {
    PackageServer::Route route;
    bool known = false;
    {
      // The lock covers only the log entry and the route lookup. Holding it while answering would
      // let one slow or stalled answer block other requests and the test's own calls.
      std::lock_guard<std::mutex> lock(state_->mutex);
      state_->seen.push_back({request.getURI(), request.get("User-Agent", "")});
      // Routes match on the path alone, so a query does not matter here, while the log keeps the
      // URI as it was sent.
      const auto it = state_->routes.find(Poco::URI(request.getURI()).getPath());
      if (it != state_->routes.end()) {
        known = true;
        route = it->second;
        if (route.failuresLeft > 0) {
          // Counts down in the shared map but changes the mode only in this request's copy. With
          // failuresLeft at 2 the first two requests are cut short and the third gets the route's
          // own mode.
          --it->second.failuresLeft;
          route.mode = PackageServer::Mode::ShortBody;
        }
      }
    }
    // Closes the connection after each answer, so a client waiting for the missing half of a short
    // body sees the end of the stream.
    response.setKeepAlive(false);
    if (!known || route.mode == PackageServer::Mode::NotFound) {
      response.setStatusAndReason(Poco::Net::HTTPResponse::HTTP_NOT_FOUND);
      response.send() << "not found";
      return;
    }
    const std::string body = readFile(route.file);
    try {
      switch (route.mode) {
        case PackageServer::Mode::Serve:
          response.setContentLength64(static_cast<Poco::UInt64>(body.size()));
          response.send().write(body.data(), static_cast<std::streamsize>(body.size()));
          break;
        case PackageServer::Mode::NoLength:
          response.setChunkedTransferEncoding(true);
          response.send().write(body.data(), static_cast<std::streamsize>(body.size()));
          break;
        case PackageServer::Mode::BadLength:
          raw(request, "HTTP/1.1 200 OK\r\nContent-Length: 12abc\r\nConnection: close\r\n\r\n" + body);
          break;
        case PackageServer::Mode::HugeLength:
          raw(request, "HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\nConnection: close\r\n\r\n" +
                           body.substr(0, 100));
          break;
        case PackageServer::Mode::ShortBody: {
          response.setContentLength64(static_cast<Poco::UInt64>(body.size()));
          response.send().write(body.data(), static_cast<std::streamsize>(body.size() / 2)).flush();
          break;
        }
        case PackageServer::Mode::Stall: {
          response.setContentLength64(static_cast<Poco::UInt64>(body.size()));
          response.send().write(body.data(), 1000).flush();
          // The wait ends after 20 seconds even if nobody releases the server, so a handler thread
          // cannot hang for good.
          state_->released.tryWait(20000);
          break;
        }
        case PackageServer::Mode::Slow: {
          response.setContentLength64(static_cast<Poco::UInt64>(body.size()));
          std::ostream& out = response.send();
          // released: the rest goes at full speed
          bool fast = false;
          // Stops early when the stream fails because the client has gone. A body of 1100 bytes
          // goes out as 512, 512 and 76.
          for (std::size_t at = 0; at < body.size() && out; at += 512) {
            out.write(body.data() + at, static_cast<std::streamsize>(std::min<std::size_t>(512, body.size() - at)));
            out.flush();
            // The wait is both the 50 ms pause and the check for release. Once it returns true, no
            // further pause is made.
            if (!fast) fast = state_->released.tryWait(50);
          }
          break;
        }
        case PackageServer::Mode::NotFound:
          break;
      }
    } catch (const Poco::Exception&) {
      // the client went away
    }
  }

 private:
  // Writes bytes the server library would refuse to produce, then closes.
  static void raw(Poco::Net::HTTPServerRequest& request, const std::string& bytes) {
    // Detaching the socket needs the implementation class. The connection then belongs to this
    // function, and the server library adds no headers of its own.
    auto& impl = static_cast<Poco::Net::HTTPServerRequestImpl&>(request);
    Poco::Net::StreamSocket socket = impl.detachSocket();
    socket.sendBytes(bytes.data(), static_cast<int>(bytes.size()));
    socket.shutdown();
    socket.close();
  }

  std::shared_ptr<PackageServer::State> state_;
};

class Factory : public Poco::Net::HTTPRequestHandlerFactory {
 public:
  explicit Factory(std::shared_ptr<PackageServer::State> state) : state_(std::move(state)) {}
  Poco::Net::HTTPRequestHandler* createRequestHandler(const Poco::Net::HTTPServerRequest&) override {
    // The server deletes the handler after the request, while the State it points to lives on
    // through the shared pointer.
    return new Handler(state_);
  }

 private:
  std::shared_ptr<PackageServer::State> state_;
};

}  // namespace

PackageServer::PackageServer(Poco::Net::Context::Ptr tls) : state_(std::make_shared<State>()), secure_(tls) {
  // Port 0 makes the system pick a free port, which is read back below for url. A null context
  // selects plain HTTP.
  Poco::Net::ServerSocket socket = tls ? Poco::Net::SecureServerSocket(Poco::Net::SocketAddress("127.0.0.1", 0), 64, tls)
                                       : Poco::Net::ServerSocket(Poco::Net::SocketAddress("127.0.0.1", 0));
  port_ = socket.address().port();
  auto* params = new Poco::Net::HTTPServerParams;
  params->setKeepAlive(false);
  params->setMaxThreads(16);
  server_ = std::make_unique<Poco::Net::HTTPServer>(new Factory(state_), socket, params);
  server_->start();
}

PackageServer::~PackageServer() {
  // Must come first: handlers waiting in Stall or Slow would otherwise hold up the shutdown.
  release();
  server_->stopAll(true);
}

void PackageServer::route(const std::string& path, Route route) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->routes[path] = std::move(route);
}

void PackageServer::setMode(const std::string& path, Mode mode) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  // An unknown path gets a new route here with this mode and no file name, so route is normally
  // called first.
  state_->routes[path].mode = mode;
}

void PackageServer::setFile(const std::string& path, const std::string& file) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->routes[path].file = file;
}

std::string PackageServer::url(const std::string& path) const {
  return std::string(secure_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<PackageServer::Seen> PackageServer::requests() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->seen;
}

// There is no way back: the event stays set, so later Stall and Slow answers do not wait either.
void PackageServer::release() { state_->released.set(); }
