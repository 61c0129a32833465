// The blocking HTTP request of the utility library against a loopback peer: the body and
// header lines as given, the header list dropped after each transfer, the answer appended,
// redirects followed only by GET, and the transport result in place of the HTTP status.
#include <gtest/gtest.h>

#include <string>

#include "LoopbackServer.h"
#include "libs/GameUtils/include/HttpRequest.h"

#include <curl/curl.h>

namespace {

class HttpRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.setHandler([](const LoopbackServer::Request& r) {
      LoopbackServer::Answer a;
      if (r.path == "/moved") {
        a.status = 302;
        a.body = "moved";
        a.redirect = "/final";
      } else if (r.path == "/final") {
        a.body = "final";
      } else if (r.path == "/large") {
        a.body = std::string(100000, 'x');
      } else if (r.path == "/huge") {
        a.body = std::string(GameUtils::HttpRequest::kDefaultMaxResponseBytes + 1, 'x');
      } else if (r.path == "/missing") {
        a.status = 404;
        a.body = "no such page";
      } else {
        a.body = "echo:" + r.body;
      }
      return a;
    });
  }
  LoopbackServer server;
};

TEST_F(HttpRequestTest, PostSendsBodyAndHeaderLinesOnce) {
  GameUtils::HttpRequest request;
  request.setUrl(server.url() + "/purchase");
  request.setPostData("{\n   \"a\" : 1\n}\n");
  request.addHeaders("Content-Type: application/json; charset=utf-8");
  request.addHeaders("Expect:");
  request.addHeaders("User-Agent: LumoraTest/1");
  EXPECT_EQ(request.doPost(), 0);
  EXPECT_EQ(request.getResponseCode(), 0);
  EXPECT_EQ(request.getResponse(), "echo:{\n   \"a\" : 1\n}\n");

  // the header lines went with that transfer only; the answer keeps growing
  EXPECT_EQ(request.doPost(), 0);
  EXPECT_EQ(request.getResponse(), "echo:{\n   \"a\" : 1\n}\necho:{\n   \"a\" : 1\n}\n");

  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/purchase");
  EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8");
  EXPECT_EQ(requests[0].header("User-Agent"), "LumoraTest/1");
  EXPECT_FALSE(requests[0].hasHeader("Expect"));
  EXPECT_NE(requests[1].header("Content-Type"), "application/json; charset=utf-8");
  EXPECT_NE(requests[1].header("User-Agent"), "LumoraTest/1");
}

TEST_F(HttpRequestTest, GetFollowsRedirectsAndPostDoesNot) {
  GameUtils::HttpRequest get;
  get.setUrl(server.url() + "/moved");
  EXPECT_EQ(get.doGet(), 0);
  EXPECT_EQ(get.getResponse(), "final");

  GameUtils::HttpRequest post;
  post.setUrl(server.url() + "/moved");
  post.setPostData("x");
  EXPECT_EQ(post.doPost(), 0);
  EXPECT_EQ(post.getResponse(), "moved");
  ASSERT_EQ(server.requestCount(), 3u);
  EXPECT_EQ(server.requests()[1].method, "GET");
  EXPECT_EQ(server.requests()[1].path, "/final");
}

TEST_F(HttpRequestTest, TransportResultNotHttpStatus) {
  GameUtils::HttpRequest missing;
  missing.setUrl(server.url() + "/missing");
  EXPECT_EQ(missing.doGet(), 0);  // the status is not kept: a 404 is a completed transfer
  EXPECT_EQ(missing.getResponse(), "no such page");

  int closedPort = 0;
  {
    LoopbackServer gone;
    closedPort = gone.port();
  }
  GameUtils::HttpRequest refused;
  refused.setUrl("http://127.0.0.1:" + std::to_string(closedPort) + "/purchase");
  refused.setPostData("x");
  EXPECT_EQ(refused.doPost(), CURLE_COULDNT_CONNECT);
  EXPECT_EQ(refused.getResponseCode(), CURLE_COULDNT_CONNECT);
  EXPECT_TRUE(refused.getResponse().empty());

  GameUtils::HttpRequest otherScheme;
  otherScheme.setUrl("file:///etc/hostname");
  EXPECT_NE(otherScheme.doGet(), 0);  // only HTTP and HTTPS are spoken
  EXPECT_TRUE(otherScheme.getResponse().empty());
}

TEST_F(HttpRequestTest, AnswerLargerThanTheLimitFailsTheTransfer) {
  GameUtils::HttpRequest capped;
  capped.setUrl(server.url() + "/large");
  capped.setMaxResponseBytes(64 * 1024);
  EXPECT_EQ(capped.doGet(), CURLE_WRITE_ERROR);
  EXPECT_LE(capped.getResponse().size(), 64u * 1024u);

  // without a limit of its own a request keeps at most the default
  GameUtils::HttpRequest plain;
  plain.setUrl(server.url() + "/huge");
  EXPECT_EQ(plain.doGet(), CURLE_WRITE_ERROR);
  EXPECT_LE(plain.getResponse().size(), GameUtils::HttpRequest::kDefaultMaxResponseBytes);

  GameUtils::HttpRequest roomy;
  roomy.setUrl(server.url() + "/large");
  roomy.setMaxResponseBytes(100000);
  EXPECT_EQ(roomy.doGet(), 0);
  EXPECT_EQ(roomy.getResponse().size(), 100000u);
}

}  // namespace
