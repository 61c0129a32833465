#pragma once

#include <Poco/Net/Context.h>
#include <Poco/Net/HTTPServer.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/ThreadPool.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// An HTTP (or, given a server TLS context, HTTPS) peer on a free loopback port whose handler
// writes the whole answer itself, so a test can send a short body, compress, redirect or
// hold an answer. Every request (method, target, headers, body as received) is recorded
// before the handler runs. Handler threads come from the peer's own pool, joined on
// destruction.
class TestPeer {
public:
    struct Request {
        std::string method;
        std::string target;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
        std::string header(const std::string& name) const;
    };
    using Handler = std::function<void(const Request&, Poco::Net::HTTPServerResponse&)>;

    explicit TestPeer(Handler handler, Poco::Net::Context::Ptr tls = nullptr);
    ~TestPeer();

    std::string url(const std::string& path) const;
    int port() const { return port_; }
    std::vector<Request> requests() const;
    std::size_t requestCount() const;

    // Answers `body` with `status`, the given extra headers and a "Content-Length".
    static void answer(Poco::Net::HTTPServerResponse& response, int status, const std::string& body,
                       const std::map<std::string, std::string>& headers = {});

    // Internal: called by the server threads.
    void handle(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response);

private:
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    Handler handler_;
    bool secure_;
    Poco::ThreadPool pool_{2, 8};
    std::unique_ptr<Poco::Net::HTTPServer> server_;
    int port_ = 0;
};

// A listening socket that accepts connections and never answers (the client times out), or
// closes each one at once (the connection breaks). Counts the connections.
class MutePeer {
public:
    explicit MutePeer(bool closeAtOnce);
    ~MutePeer();
    std::string url() const;
    int connections() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};
