/*
 * Runs real loopback servers inside the test process. For TestPeer, the Poco server asks the
 * factory for a handler per request, and that handler passes the request back to the peer, which
 * records it and then lets the test's callback write the answer. MutePeer uses a bare socket and
 * one thread that accepts connections without sending a response. Both bind to port 0, so the
 * system picks a free port that url() reports, and both join their threads on destruction.
 */
#include "TestPeer.h"

#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPRequestHandlerFactory.h>
#include <Poco/Net/HTTPServerParams.h>
#include <Poco/Net/SecureServerSocket.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/Net/StreamSocket.h>
#include <Poco/StreamCopier.h>
#include <Poco/String.h>

#include <atomic>
#include <sstream>
#include <thread>

namespace {

class PeerHandler : public Poco::Net::HTTPRequestHandler {
public:
    explicit PeerHandler(TestPeer* owner) : owner_(owner) {}
    void handleRequest(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) override {
        owner_->handle(request, response);
    }

private:
    TestPeer* owner_;
};

class PeerFactory : public Poco::Net::HTTPRequestHandlerFactory {
public:
    explicit PeerFactory(TestPeer* owner) : owner_(owner) {}
    // The server takes ownership of the returned handler and deletes it after the request.
    Poco::Net::HTTPRequestHandler* createRequestHandler(const Poco::Net::HTTPServerRequest&) override {
        return new PeerHandler(owner_);
    }

private:
    TestPeer* owner_;
};

}  // namespace

// Names are stored in lower case, so the lookup ignores case. A missing header and an empty one
// both give an empty string.
std::string TestPeer::Request::header(const std::string& name) const {
    auto it = headers.find(Poco::toLower(name));
    return it == headers.end() ? std::string() : it->second;
}

TestPeer::TestPeer(Handler handler, Poco::Net::Context::Ptr tls) : handler_(std::move(handler)), secure_(tls) {
    auto params = new Poco::Net::HTTPServerParams;
    params->setMaxThreads(8);
    // Without keep-alive a connection serves one request, so a client has to reconnect for the
    // next.
    params->setKeepAlive(false);
    std::unique_ptr<Poco::Net::ServerSocket> socket;
    if (tls) {
        socket = std::make_unique<Poco::Net::SecureServerSocket>(Poco::Net::SocketAddress("127.0.0.1", 0), 64, tls);
    } else {
        socket = std::make_unique<Poco::Net::ServerSocket>(Poco::Net::SocketAddress("127.0.0.1", 0));
    }
    port_ = socket->address().port();
    server_ = std::make_unique<Poco::Net::HTTPServer>(new PeerFactory(this), pool_, *socket, params);
    server_->start();
}

TestPeer::~TestPeer() {
    // Aborts open connections, then waits for the pool's threads, so none can call handle() on a
    // destroyed peer. A callback that is holding an answer must be released first, or joinAll()
    // keeps waiting.
    server_->stopAll(true);
    pool_.joinAll();
    server_.reset();
}

std::string TestPeer::url(const std::string& path) const {
    return std::string(secure_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<TestPeer::Request> TestPeer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::size_t TestPeer::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

void TestPeer::answer(Poco::Net::HTTPServerResponse& response, int status, const std::string& body,
                      const std::map<std::string, std::string>& headers) {
    response.setStatus(static_cast<Poco::Net::HTTPResponse::HTTPStatus>(status));
    for (const auto& [name, value] : headers) response.set(name, value);
    // Set after the extra headers, so it replaces a Content-Length among them. send() writes the
    // header block, so headers must be complete before it.
    response.setContentLength(static_cast<std::streamsize>(body.size()));
    response.send() << body;
}

void TestPeer::handle(Poco::Net::HTTPServerRequest& in, Poco::Net::HTTPServerResponse& out) {
    Request r;
    r.method = in.getMethod();
    r.target = in.getURI();
    for (const auto& [name, value] : in) r.headers[Poco::toLower(name)] = value;
    std::ostringstream body;
    Poco::StreamCopier::copyStream(in.stream(), body);
    r.body = body.str();
    {
        // The lock ends before the callback runs. A callback that blocks therefore does not stop
        // other requests from being recorded, and it may call requests() itself. Callbacks can run
        // on several threads at once.
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(r);
    }
    handler_(r, out);
}

struct MutePeer::State {
    Poco::Net::ServerSocket socket{Poco::Net::SocketAddress("127.0.0.1", 0)};
    std::atomic<bool> stop{false};
    std::atomic<int> connections{0};
    std::vector<Poco::Net::StreamSocket> open;
    std::thread thread;
};

MutePeer::MutePeer(bool closeAtOnce) : state_(std::make_shared<State>()) {
    State* s = state_.get();
    s->thread = std::thread([s, closeAtOnce] {
        while (!s->stop) {
            // Waits at most 20 ms per round, so the loop soon notices the stop flag even when no
            // client connects.
            if (!s->socket.poll(Poco::Timespan(0, 20000), Poco::Net::Socket::SELECT_READ)) continue;
            Poco::Net::StreamSocket connection = s->socket.acceptConnection();
            // Counted before the close, so a client that sees the break finds its connection
            // already counted.
            ++s->connections;
            if (closeAtOnce) {
                connection.close();
            } else {
                // Socket copies share one connection; keeping one here holds it open after the
                // local variable goes.
                s->open.push_back(connection);
            }
        }
    });
}

MutePeer::~MutePeer() {
    // The thread uses the state through a raw pointer, so it must end before the state is
    // released.
    state_->stop = true;
    state_->thread.join();
}

std::string MutePeer::url() const {
    return "http://127.0.0.1:" + std::to_string(state_->socket.address().port()) + "/mute";
}

int MutePeer::connections() const { return state_->connections; }
