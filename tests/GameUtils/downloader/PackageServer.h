#pragma once

#include <Poco/Event.h>
#include <Poco/Net/Context.h>
#include <Poco/Net/HTTPServer.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A real HTTP (or, given a server context, HTTPS) server on a loopback port (port 0, so tests may run side by side) serving
// package files, and able to misbehave in the ways a package server or network does.
//
// Created by a test on the test thread; answers on the server's threads.
class PackageServer {
 public:
  enum class Mode {
    Serve,       // 200 with Content-Length and the whole file
    NotFound,    // 404
    NoLength,    // 200, chunked, no Content-Length
    BadLength,   // 200 with "Content-Length: 12abc"
    HugeLength,  // 200 claiming a terabyte, then closes
    ShortBody,   // 200 with the full length, half the bytes, then closes
    Stall,       // 200 with the full length, some bytes, then silence until released
    Slow,        // the whole file, 512 bytes every 50 ms until released
  };

  struct Route {
    std::string file;  // path of the file served
    Mode mode = Mode::Serve;
    int failuresLeft = 0;  // with Serve: answer ShortBody this many times first
  };

  struct Seen {
    std::string uri;
    std::string userAgent;
  };

  explicit PackageServer(Poco::Net::Context::Ptr tls = nullptr);
  ~PackageServer();

  void route(const std::string& path, Route route);
  void setMode(const std::string& path, Mode mode);
  void setFile(const std::string& path, const std::string& file);
  // Full URL of a path on this server.
  std::string url(const std::string& path) const;
  std::vector<Seen> requests() const;
  // Ends every stalled answer and speeds up every slow one.
  void release();

  struct State;

 private:
  std::shared_ptr<State> state_;
  std::unique_ptr<Poco::Net::HTTPServer> server_;
  int port_ = 0;
  bool secure_ = false;
};
