/*
 * Runs HttpClient against a real HTTP server on the loopback interface and checks what its
 * callbacks receive. A test builds requests through the fixture, sends them, and ticks the
 * Director, which is when finished answers are delivered; the callback copies them into a shared
 * list that the assertions read. Since delivery needs a tick, a test can hold an answer in the
 * finished but undelivered state by waiting without ticking. The fixture recreates the client
 * around each test, so settings and leftover requests do not carry over.
 */
#include <gtest/gtest.h>

#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPRequestHandlerFactory.h>
#include <Poco/Net/HTTPServer.h>
#include <Poco/Net/HTTPServerParams.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/StreamCopier.h>
#include <Poco/URI.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Loopback server with a few behaviours chosen by path:
//   /echo            200, body = method, the X-Test header, whether Expect came, the body
//   /status/<n>      that status with a short body
//   /slow?ms=<n>     waits, then 200 "slow <n>"
//   /hang            waits until the test ends
//   /big, /bigchunked 16 MB + 1 byte, with and without Content-Length
//   /redirect        302 to /echo
class Server {
 public:
  // Port 0 lets the system pick a free port, so runs side by side do not collide; url() reads the
  // chosen port back from the socket.
  Server() : socket_(Poco::Net::SocketAddress("127.0.0.1", 0)) {
    auto* params = new Poco::Net::HTTPServerParams;
    // A waiting handler occupies its thread, so several threads are needed for /echo to answer
    // while /slow or /hang is still held.
    params->setMaxThreads(16);
    params->setMaxQueued(64);
    // The Poco server takes ownership of both the factory and the parameters, which is why neither
    // is deleted here.
    server_ = std::make_unique<Poco::Net::HTTPServer>(new Factory(*this), socket_, params);
    server_->start();
  }
  ~Server() {
    {
      // The flag changes under the mutex so that a handler between testing it and going to sleep
      // cannot miss the wake-up. Waking the handlers before stopping the server spares shutdown
      // the rest of a 20 s /hang.
      std::lock_guard<std::mutex> lock(mutex_);
      ending_ = true;
    }
    wake_.notify_all();
    server_->stopAll(true);
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(socket_.address().port()) + path;
  }
  // Sleeps up to `d`, returning early when the server shuts down.
  void wait(std::chrono::milliseconds d) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate covers spurious wake-ups and also a wait that starts after shutdown began,
    // which returns at once.
    wake_.wait_for(lock, d, [this] { return ending_; });
  }

 private:
  class Handler : public Poco::Net::HTTPRequestHandler {
   public:
    explicit Handler(Server& s) : server_(s) {}
    void handleRequest(Poco::Net::HTTPServerRequest& req, Poco::Net::HTTPServerResponse& res) override {
      Poco::URI uri(req.getURI());
      std::string path = uri.getPath();
      std::string body;
      Poco::StreamCopier::copyToString(req.stream(), body);
      if (path == "/echo") {
        res.setContentType("text/plain");
        // The reply has a fixed line order that the tests compare as one string; "-" stands for a
        // missing X-Test header.
        res.send() << req.getMethod() << "\n"
                   << req.get("X-Test", "-") << "\n"
                   << (req.has("Expect") ? "expect" : "no-expect") << "\n"
                   << body;
      } else if (path.rfind("/status/", 0) == 0) {
        // Eight is the length of "/status/", so "/status/404" leaves "404" to convert.
        res.setStatus(static_cast<Poco::Net::HTTPResponse::HTTPStatus>(std::stoi(path.substr(8))));
        res.send() << "status body";
      } else if (path == "/slow") {
        // Takes the value of the first query parameter whatever its name, so the URL must carry
        // one with a number.
        int ms = std::stoi(uri.getQueryParameters().at(0).second);
        server_.wait(std::chrono::milliseconds(ms));
        res.send() << "slow " << ms;
      } else if (path == "/hang") {
        server_.wait(20s);
        res.send() << "late";
      } else if (path == "/big" || path == "/bigchunked") {
        std::string chunk(1 << 20, 'x');
        if (path == "/big") {
          // With a declared length the client can know from the headers that the body is one byte
          // over its default limit. The chunked variant declares no length, so the excess shows
          // only as data arrives.
          res.setContentLength64(HttpClient::kDefaultMaxResponseBytes + 1);
        } else {
          res.setChunkedTransferEncoding(true);
        }
        std::ostream& out = res.send();
        // Sixteen chunks of 1 MB plus the final 'y' make 16 MB + 1 byte. Testing the stream ends
        // the loop early once the client has dropped the connection.
        for (int i = 0; i < 16 && out; ++i) out << chunk;
        out << 'y';
      } else if (path == "/redirect") {
        res.redirect("/echo");
      } else {
        res.setStatus(Poco::Net::HTTPResponse::HTTP_NOT_FOUND);
        res.send();
      }
    }

   private:
    Server& server_;
  };
  class Factory : public Poco::Net::HTTPRequestHandlerFactory {
   public:
    explicit Factory(Server& s) : server_(s) {}
    Poco::Net::HTTPRequestHandler* createRequestHandler(const Poco::Net::HTTPServerRequest&) override {
      // Poco deletes the handler after the request, so a new one is made per call; state that must
      // be shared lives in Server.
      return new Handler(server_);
    }

   private:
    Server& server_;
  };

  Poco::Net::ServerSocket socket_;
  std::unique_ptr<Poco::Net::HTTPServer> server_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool ending_ = false;
};

// A plain engine object standing for a screen that waits for answers.
class Target : public Ref {
 public:
  // Adopting takes over the reference the new object starts with, so a fresh target has a count of
  // 1. The cancel tests depend on that number.
  static RefPtr<Target> create() { return RefPtr<Target>::adopt(new Target()); }
};

// Holds copies of the response fields, so assertions can read them after the callback has
// returned. The thread id is taken inside the callback to show where delivery happened.
struct Answer {
  std::string tag;
  bool succeed = false;
  long code = 0;
  std::string body;
  std::string error;
  std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance().resetForTesting();
    HttpClient::destroyInstance();
    client_ = HttpClient::getInstance();
  }
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so the client is gone while the server and
    // the answer list its callbacks write to still exist.
    HttpClient::destroyInstance();
    Director::getInstance().resetForTesting();
  }

  RefPtr<HttpRequest> request(const std::string& url, const std::string& tag, Ref* target,
                              HttpRequest::Type type = HttpRequest::Type::Get) {
    RefPtr<HttpRequest> r = HttpRequest::create();
    r->setRequestType(type);
    r->setUrl(url);
    r->setTag(tag);
    // The callback captures the fixture, so it must not run after the test ends. The target may be
    // null, as in the tests that do not cancel.
    r->setResponseCallback(target, [this](HttpClient*, HttpResponse* res) {
      answers_.push_back({res->getHttpRequest()->getTag(), res->isSucceed(), res->getResponseCode(),
                          res->getResponseDataString(), res->getErrorBuffer(), std::this_thread::get_id()});
    });
    return r;
  }

  // Ticks the director like the main loop until `n` answers arrived.
  bool tickUntil(std::size_t n, std::chrono::milliseconds limit = 10s) {
    auto end = std::chrono::steady_clock::now() + limit;
    // Stops at n answers or at the time limit. It can return true with more than n if one tick
    // delivers several, so tests that need an exact number check the size as well.
    while (answers_.size() < n && std::chrono::steady_clock::now() < end) {
      Director::getInstance().tick(1.0f / 60);
      std::this_thread::sleep_for(2ms);
    }
    return answers_.size() >= n;
  }
  // Waits, without ticking, until `n` answers wait for delivery.
  void waitCompleted(std::size_t n) {
    auto end = std::chrono::steady_clock::now() + 10s;
    while (client_->completedCount() < n && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(2ms);
  }

  Server server_;
  HttpClient* client_ = nullptr;
  std::vector<Answer> answers_;
};

TEST_F(HttpClientTest, PostCarriesHeaderLinesBodyTagAndUserDataAndAnswersDuringATick) {
  RefPtr<Target> target = Target::create();
  RefPtr<HttpRequest> post = request(server_.url("/echo"), "USER__LOGIN", target.get(), HttpRequest::Type::Post);
  // The bare "Expect:" line must result in no such header being sent, which the echo reports as
  // "no-expect".
  post->setHeaders({"Content-Type: application/json; charset=utf-8", "Expect:", "X-Test: abc"});
  post->setRequestData(std::string("{\"a\":1}"));
  RefPtr<Target> record = Target::create();
  post->setUserData(record);
  Ref* seenUserData = nullptr;
  // The fixture's recording callback is kept and called from the new one, so the answer is still
  // logged while the user data pointer is captured.
  auto inner = post->getCallback();
  post->setResponseCallback(target.get(), [&](HttpClient* c, HttpResponse* r) {
    seenUserData = r->getHttpRequest()->getUserData();
    inner(c, r);
  });
  client_->send(post);
  // Once this returns the answer is ready, so an empty list afterwards shows that delivery waits
  // for a tick and not for the network.
  waitCompleted(1);
  EXPECT_TRUE(answers_.empty()) << "nothing is delivered outside a frame";

  ASSERT_TRUE(tickUntil(1));
  const Answer& a = answers_[0];
  EXPECT_EQ(a.tag, "USER__LOGIN");
  EXPECT_TRUE(a.succeed) << a.error;
  EXPECT_EQ(a.code, 200);
  EXPECT_EQ(a.body, "POST\nabc\nno-expect\n{\"a\":1}");
  EXPECT_EQ(a.thread, std::this_thread::get_id());
  EXPECT_EQ(seenUserData, record.get());
}

TEST_F(HttpClientTest, GetFollowsRedirects) {
  client_->send(request(server_.url("/redirect"), "icon", nullptr));
  ASSERT_TRUE(tickUntil(1));
  EXPECT_TRUE(answers_[0].succeed);
  // The echo sees GET again after the 302, with no X-Test header and an empty body.
  EXPECT_EQ(answers_[0].body, "GET\n-\nno-expect\n");
}

TEST_F(HttpClientTest, AnswersArriveInCompletionOrderOnlyOnTheMainThread) {
  // Delays of 400 ms, 150 ms and none make the requests finish in the reverse of the order they
  // were sent.
  client_->send(request(server_.url("/slow?ms=400"), "first-sent", nullptr));
  client_->send(request(server_.url("/slow?ms=150"), "second-sent", nullptr));
  client_->send(request(server_.url("/echo"), "third-sent", nullptr));
  ASSERT_TRUE(tickUntil(3));
  ASSERT_EQ(answers_.size(), 3u);
  EXPECT_EQ(answers_[0].tag, "third-sent");
  EXPECT_EQ(answers_[1].tag, "second-sent");
  EXPECT_EQ(answers_[2].tag, "first-sent");
  for (const Answer& a : answers_) EXPECT_EQ(a.thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, RequestsMaySendFromAnyThread) {
  std::thread worker([&] { client_->send(request(server_.url("/echo"), "from-worker", nullptr)); });
  // Joining first ensures the send has happened and that the worker is gone, so the callback must
  // come from the ticking thread.
  worker.join();
  ASSERT_TRUE(tickUntil(1));
  EXPECT_EQ(answers_[0].tag, "from-worker");
  EXPECT_EQ(answers_[0].thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, EveryFailureIsDeliveredAsAFailureValue) {
  // The short read timeout makes /hang, which holds for up to 20 s, fail inside tickUntil's 10 s
  // limit. It is set before the requests are sent.
  client_->setTimeoutForRead(1);
  // A port that was free a moment ago: nothing listens there now.
  std::uint16_t closedPort;
  {
    // Binding reserves a free port number; the socket closes at the end of the block, so a
    // connection to that port is refused.
    Poco::Net::ServerSocket probe(Poco::Net::SocketAddress("127.0.0.1", 0));
    closedPort = probe.address().port();
  }
  struct Case {
    std::string tag, url;
    // The expected code is 0 where no HTTP status was received. Oversized answers keep 200,
    // because the status arrives before the body is refused.
    long code;
  };
  std::vector<Case> cases = {
      {"404", server_.url("/status/404"), 404},
      {"500", server_.url("/status/500"), 500},
      {"timeout", server_.url("/hang"), 0},
      {"big", server_.url("/big"), 200},
      {"bigchunked", server_.url("/bigchunked"), 200},
      {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/echo", 0},
      {"file-scheme", "file:///etc/hostname", 0},
  };
  for (const Case& c : cases) client_->send(request(c.url, c.tag, nullptr));
  // A request's own limit below the client's: the echo's few bytes are already too many.
  RefPtr<HttpRequest> capped = request(server_.url("/echo"), "big-own-limit", nullptr);
  // The echo of a plain GET is 16 bytes ("GET", "-" and "no-expect" with their newlines), well
  // over 4.
  capped->setMaxResponseBytes(4);
  client_->send(capped);
  // Added after the sending loop because this request has already gone out; the URL is not used
  // again, only the tag and code.
  cases.push_back({"big-own-limit", "", 200});
  ASSERT_TRUE(tickUntil(cases.size()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // The requests run side by side and finish in no fixed order, so answers are looked up by tag.
    auto it = std::find_if(answers_.begin(), answers_.end(), [&](const Answer& a) { return a.tag == c.tag; });
    ASSERT_NE(it, answers_.end());
    EXPECT_FALSE(it->succeed);
    EXPECT_EQ(it->code, c.code);
    EXPECT_FALSE(it->error.empty());
    if (c.tag.rfind("big", 0) == 0) {
      EXPECT_TRUE(it->body.empty()) << "a refused answer carries no partial body";
      EXPECT_NE(it->error.find("larger than"), std::string::npos) << it->error;
    }
  }
  // the client keeps working after all of that
  client_->send(request(server_.url("/echo"), "after", nullptr));
  ASSERT_TRUE(tickUntil(cases.size() + 1));
  EXPECT_TRUE(answers_.back().succeed);
}

TEST_F(HttpClientTest, DroppedTargetIsNeverCalledBackAndIsReleased) {
  RefPtr<Target> leaving = Target::create();
  RefPtr<Target> staying = Target::create();
  // one answer completes before the cancel, one is still in flight, one for another target
  client_->send(request(server_.url("/echo"), "done-before-cancel", leaving.get()));
  // Without this wait the first request might still be in flight at the cancel, and the finished
  // but undelivered case would go untested.
  waitCompleted(1);
  client_->send(request(server_.url("/slow?ms=200"), "in-flight", leaving.get()));
  client_->send(request(server_.url("/slow?ms=250"), "other", staying.get()));
  EXPECT_GT(leaving->referenceCount(), 1u) << "requests keep their target alive";

  client_->cancelForTarget(leaving.get());
  // The one remaining reference is the test's own pointer, so neither the finished nor the running
  // request holds the target any more.
  EXPECT_EQ(leaving->referenceCount(), 1u) << "the cancel lets go of the target at once";
  ASSERT_TRUE(tickUntil(1));
  auto end = std::chrono::steady_clock::now() + 10s;
  // Keeps ticking until nothing is pending, so a cancelled transfer that finishes late gets its
  // chance to be delivered wrongly before the answers are counted.
  while (client_->pendingCount() > 0 && std::chrono::steady_clock::now() < end) {
    Director::getInstance().tick(1.0f / 60);
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_EQ(client_->pendingCount(), 0u);
  ASSERT_EQ(answers_.size(), 1u);
  EXPECT_EQ(answers_[0].tag, "other");
}

TEST_F(HttpClientTest, CancelInsideAHandlerDropsLaterAnswersOfTheSameFrame) {
  RefPtr<Target> target = Target::create();
  for (const char* tag : {"a", "b"}) {
    RefPtr<HttpRequest> r = request(server_.url("/echo"), tag, target.get());
    auto record = r->getCallback();
    // Either request may finish first; whichever is delivered first records itself and cancels the
    // other. The recording callback is captured by value because it is a local of the loop body,
    // while the target outlives both requests.
    r->setResponseCallback(target.get(), [&, record](HttpClient* c, HttpResponse* res) {
      record(c, res);
      c->cancelForTarget(target.get());
    });
    client_->send(r);
  }
  // Both answers must be waiting before the tick, otherwise they might not fall in the same frame.
  waitCompleted(2);
  Director::getInstance().tick(1.0f / 60);
  // A second tick shows that the other answer was dropped and not merely put off to the next
  // frame.
  Director::getInstance().tick(1.0f / 60);
  EXPECT_EQ(answers_.size(), 1u);
  EXPECT_EQ(target->referenceCount(), 1u);
}

// A transfer moves from "in flight" to "waiting for delivery" in one step: a caller that waits
// for pendingCount() == completedCount() (as the game-server tests do) never sees a finished
// answer that is in neither list, and a cancel in that moment cannot miss it.
TEST_F(HttpClientTest, AFinishedTransferIsPendingUntilItsAnswerWaitsForDelivery) {
  const auto end = std::chrono::steady_clock::now() + 20s;
  for (int i = 0; i < 300 && std::chrono::steady_clock::now() < end; ++i) {
    client_->send(request(server_.url("/echo"), "n" + std::to_string(i), nullptr));
    // Spins without sleeping to catch a very short gap. After the send the counts are 1 pending
    // and 0 completed, and the loop should end at 1 and 1; a transfer missing from both would end
    // it at 0 and 0, and the assertion below would fail.
    while (client_->pendingCount() != client_->completedCount() && std::chrono::steady_clock::now() < end) {
    }
    ASSERT_EQ(client_->completedCount(), 1u) << "round " << i;
    Director::getInstance().tick(1.0f / 60);
    ASSERT_EQ(answers_.size(), static_cast<std::size_t>(i + 1));
  }
}

}  // namespace
