#pragma once

#include <Poco/Net/HTTPServer.h>
#include <Poco/ThreadPool.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A small HTTP peer on a free loopback port for the client tests: records every request
// (method, path, header lines in arrival order, body) and answers through a handler the
// test sets (default: 200 with {"result":"OK","data":{}}). Its handler threads come from its
// own pool, which the destructor joins, so no handler still holds the server (or Poco's
// static buffers) when a test or the program ends; the recorded list is locked.
class LoopbackServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
  };
  struct Answer {
    int status = 200;
    std::string body = R"({"result":"OK","data":{}})";
    std::string contentType = "application/json";
    std::string redirect;  // a "Location" header when not empty
  };
  using Handler = std::function<Answer(const Request&)>;

  // port 0: any free port; a given port lets a test bring a peer back at the same address
  explicit LoopbackServer(int port = 0);
  ~LoopbackServer();

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void setHandler(Handler handler);
  // While held, requests are recorded but not answered; lets a test decide in which frame
  // an answer can arrive, however the threads are scheduled.
  void hold(bool held);
  std::vector<Request> requests() const;
  std::size_t requestCount() const;

  // Internal: called by the server threads.
  Answer handle(const Request& request);

 private:
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  Handler handler_;
  bool held_ = false;
  std::condition_variable released_;
  Poco::ThreadPool pool_{2, 8};  // outlives server_: declared first
  std::unique_ptr<Poco::Net::HTTPServer> server_;
  int port_ = 0;
};
