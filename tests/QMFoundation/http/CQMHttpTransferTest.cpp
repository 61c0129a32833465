// Download and upload jobs: redirects, resumed ranges, exact sizes, limits.
#include <gtest/gtest.h>

#include <Poco/NumberParser.h>

#include <atomic>
#include <cstring>
#include <numeric>

#include "HttpTestSupport.h"
#include "TestPeer.h"

using namespace QMFramework;

namespace {

constexpr long kWait = 10000;

// Makes repeatable letters whose pattern shifts by one every 256 bytes: index 0 gives 'a', index 1
// 'h', index 256 'z'. A block written at the wrong 256-byte offset therefore no longer matches.
std::string resource(std::size_t size) {
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>('a' + (i * 7 + i / 256) % 26);
    return data;
}

// The length comes from dataCapacity, because the buffer is raw bytes without an end mark.
std::string bufferText(const QMHttpDownloadOutputParam& out) {
    return std::string(reinterpret_cast<const char*>(out.data.get()), static_cast<std::size_t>(out.dataCapacity));
}

QMHttpReqConfig getConfig() {
    QMHttpReqConfig config;
    // Downloads send POST unless told otherwise, as the redirect chain test shows.
    config.method = "GET";
    config.timeout = 5;
    return config;
}

}  // namespace

// 300 to 305 and 307 are followed; 306 and 308 are taken as the answer itself.
class CQMHttpRedirectStatus : public testing::TestWithParam<int> {};

TEST_P(CQMHttpRedirectStatus, FollowedOnlyForTheRedirectStatuses) {
    const int status = GetParam();
    // The expectation comes from the same function the client offers, so this test ties the
    // behaviour of a download to NeedRedirect for every listed status.
    const bool followed = CQMHttp::NeedRedirect(status);
    TestPeer peer([&](const TestPeer::Request& request, Poco::Net::HTTPServerResponse& response) {
        if (request.target == "/start") {
            // HTTP allows no body in a 304 answer, so that one is left empty.
            TestPeer::answer(response, status, status == 304 ? "" : "moved", {{"Location", "/final"}});
        } else {
            TestPeer::answer(response, 200, "final body");
        }
    });
    CQMHttp http;
    http.Start();
    auto job = http.Download(peer.url("/start"), {}, nullptr, getConfig(), QMHttpProxySetting());
    ASSERT_TRUE(job.Wait(kWait));
    EXPECT_EQ(job.output->result, 0);
    if (followed) {
        EXPECT_EQ(peer.requestCount(), 2u);
        EXPECT_EQ(job.output->httpStatus, 200);
        EXPECT_EQ(bufferText(*job.output), "final body");
    } else {
        EXPECT_EQ(peer.requestCount(), 1u);
        // A status that is not followed still ends the job with result 0, so callers have to look
        // at httpStatus to notice it.
        EXPECT_EQ(job.output->httpStatus, status);
        EXPECT_EQ(bufferText(*job.output), "moved");
    }
}

INSTANTIATE_TEST_SUITE_P(Statuses, CQMHttpRedirectStatus, testing::Values(300, 301, 302, 303, 304, 305, 306, 307, 308));

TEST(CQMHttpRedirect, ChainPastTheLimitEndsWith3AndNegativeLimitFollowsNone) {
    // Atomic because the handler runs on the peer's threads.
    std::atomic<int> hop{0};
    TestPeer peer([&](const TestPeer::Request&, Poco::Net::HTTPServerResponse& response) {
        // relative locations resolve against the URL of the answer
        TestPeer::answer(response, 302, "", {{"Location", "hop" + std::to_string(++hop)}});
    });
    LineLogger log;
    Listener<QMHttpDownloadOutputParam> listener;
    CQMHttp http;
    http.Start();
    auto job = http.Download(peer.url("/chain/start"), {{"f", "1"}}, listener.event);
    ASSERT_TRUE(job.Wait(kWait));
    EXPECT_EQ(job.output->result, 3);
    EXPECT_FALSE(job.output->success);
    EXPECT_EQ(peer.requestCount(), 6u);  // the first request and 5 redirects
    // "hop1" replaces the last part of "/chain/start", which gives "/chain/hop1", and so on. The
    // sixth answer names hop6, which is no longer requested.
    EXPECT_EQ(peer.requests()[5].target, "/chain/hop5");
    EXPECT_EQ(peer.requests()[5].method, "POST");  // same method and fields on every hop
    EXPECT_EQ(ParsedForm::parse(peer.requests()[5].header("Content-Type"), peer.requests()[5].body).fields.at("f"),
              "1");
    EXPECT_TRUE(log.contains("END. Max Redirection Count Reached"));
    EXPECT_EQ(listener.calls, 1);

    // A negative limit is stored as 0. The next job sends one request, raising the total from 6 to
    // 7, and its redirect is already one too many.
    http.SetHttpRedirectLimit(-1);
    EXPECT_EQ(http.GetHttpRedirectLimit(), 0);
    auto none = http.Download(peer.url("/chain/start"), {}, nullptr);
    ASSERT_TRUE(none.Wait(kWait));
    EXPECT_EQ(none.output->result, 3);
    EXPECT_EQ(peer.requestCount(), 7u);
}

// The first answer breaks after part of the body; the retry asks for the rest. A server that
// honours the range answers 206 and the bytes land after the received ones; one that sends
// the whole resource again (200) starts over at offset 0.
class CQMHttpResume : public testing::TestWithParam<bool> {};

// Traces one break and one retry: 2000 of 4096 bytes arrive, the client asks for "bytes=2000-",
// and either the remaining 2096 bytes are added or all 4096 are written again from the start. Both
// ways must end with the same buffer.
TEST_P(CQMHttpResume, RetryAfterAPartialBodyCompletesTheResource) {
    const bool honourRange = GetParam();
    const std::string file = resource(4096);
    TestPeer peer([&](const TestPeer::Request& request, Poco::Net::HTTPServerResponse& response) {
        const std::string range = request.header("Range");
        // No Range header marks the first attempt, as nothing has been received yet.
        if (range.empty()) {
            // announces everything, sends 2000 bytes and closes
            response.setContentLength(4096);
            // Closing the connection is what makes the short body visible; on a kept connection
            // the client would go on waiting for the other 2096 bytes.
            response.setKeepAlive(false);
            response.send() << file.substr(0, 2000);
            return;
        }
        if (!honourRange) {
            TestPeer::answer(response, 200, file);
            return;
        }
        // Cuts the number out of "bytes=2000-": 6 characters before it and 1 dash after it, so 11
        // - 7 = 4 digits remain.
        const std::uint64_t from = Poco::NumberParser::parseUnsigned64(range.substr(6, range.size() - 7));
        TestPeer::answer(response, 206, file.substr(from),
                         {{"Content-Range", "bytes " + std::to_string(from) + "-4095/4096"}});
    });
    CQMHttp http(5, 3);
    http.Start();
    auto job = http.Download(peer.url("/content/file.bin"), {}, nullptr, getConfig(), QMHttpProxySetting());
    ASSERT_TRUE(job.Wait(kWait));
    ASSERT_EQ(job.output->result, 0);
    EXPECT_EQ(job.output->retryCount, 1);
    ASSERT_EQ(peer.requestCount(), 2u);
    EXPECT_EQ(peer.requests()[1].header("Range"), "bytes=2000-");
    EXPECT_EQ(job.output->httpStatus, honourRange ? 206 : 200);
    EXPECT_EQ(job.output->totalSize, 4096u);
    // contentLength describes the last answer only, while totalSize and dataCapacity describe the
    // whole resource.
    EXPECT_EQ(job.output->contentLength, honourRange ? 2096u : 4096u);
    EXPECT_EQ(job.output->dataCapacity, 4096u);
    // Comparing the content, not just the size, catches a second part that was written at the
    // wrong offset.
    EXPECT_EQ(bufferText(*job.output), file);
    EXPECT_DOUBLE_EQ(job.tracker->GetProgress(), 100.0);
}

INSTANTIATE_TEST_SUITE_P(Answers, CQMHttpResume, testing::Bool());

TEST(CQMHttpDownload, BadAnswersEndWithTheirCodes) {
    TestPeer peer([](const TestPeer::Request& request, Poco::Net::HTTPServerResponse& response) {
        if (request.target == "/missing") {
            TestPeer::answer(response, 404, "not here");
        } else if (request.target == "/huge") {
            TestPeer::answer(response, 200, std::string(3000, 'h'));
        } else {  // a range the client did not ask for, starting after byte 0
            TestPeer::answer(response, 206, "tail", {{"Content-Range", "bytes 10-13/14"}});
        }
    });
    CQMHttp http;
    // Below the 3000 bytes of "/huge" but far above the other two answers, so only that one meets
    // the limit.
    http.SetMaxAnswerBytes(2048);
    http.Start();
    auto missing = http.Download(peer.url("/missing"), {}, nullptr, getConfig(), QMHttpProxySetting());
    auto huge = http.Download(peer.url("/huge"), {}, nullptr, getConfig(), QMHttpProxySetting());
    auto range = http.Download(peer.url("/range"), {}, nullptr, getConfig(), QMHttpProxySetting());
    ASSERT_TRUE(missing.Wait(kWait) && huge.Wait(kWait) && range.Wait(kWait));
    // A 404 and a body over the limit both end with 3; httpStatus tells them apart.
    EXPECT_EQ(missing.output->result, 3);
    EXPECT_EQ(missing.output->httpStatus, 404);
    EXPECT_EQ(huge.output->result, 3);
    // The refused body leaves no buffer, so data must be checked before use.
    EXPECT_EQ(huge.output->data, nullptr);
    // The range 10-13 fits the four bytes of "tail", so the start offset is the only thing wrong
    // with it.
    EXPECT_EQ(range.output->result, 2);
    for (const auto* out : {missing.output.get(), huge.output.get(), range.output.get()}) EXPECT_FALSE(out->success);
}

TEST(CQMHttpUpload, SendsExactlyTheGivenSizeAsOneFilePart) {
    TestPeer peer([](const TestPeer::Request&, Poco::Net::HTTPServerResponse& response) {
        TestPeer::answer(response, 201, "stored");
    });
    // The buffer is larger than the part to send, so reading by capacity would add 1096 bytes to
    // the upload.
    const std::size_t capacity = 4096;
    // Two full chunks and one of 952 bytes.
    const std::size_t size = 3000;  // not a multiple of the 1024-byte chunks
    std::shared_ptr<std::uint8_t[]> data(new std::uint8_t[capacity]);
    // The bytes past size are filled too, so sending them would show in the received part.
    for (std::size_t i = 0; i < capacity; ++i) data[i] = static_cast<std::uint8_t>(i * 31 + 7);
    Listener<QMHttpUploadOutputParam> listener;
    CQMHttp http;
    http.Start();
    auto job = http.Upload(peer.url("/upload"), data, size, "shot.png", listener.event, "picture");
    ASSERT_TRUE(job.Wait(kWait));
    EXPECT_TRUE(job.output->success);
    EXPECT_EQ(job.output->result, 0);
    EXPECT_EQ(job.output->jobType, 1);
    // 201 counts as success just like 200.
    EXPECT_EQ(job.output->httpStatus, 201);
    EXPECT_EQ(job.output->body, "stored");
    EXPECT_DOUBLE_EQ(job.tracker->GetProgress(), 100.0);
    EXPECT_EQ(listener.calls, 1);

    const auto request = peer.requests().at(0);
    EXPECT_EQ(request.header("Content-Length"), std::to_string(request.body.size()));
    const ParsedForm form = ParsedForm::parse(request.header("Content-Type"), request.body);
    // The file is the only part; no form fields are added to it.
    ASSERT_EQ(form.parts.size(), 1u);
    EXPECT_EQ(form.parts[0].name, "picture");
    EXPECT_EQ(form.parts[0].fileName, "shot.png");
    ASSERT_EQ(form.parts[0].content.size(), size);
    EXPECT_EQ(std::memcmp(form.parts[0].content.data(), data.get(), size), 0);
}

TEST(CQMHttpUpload, MissingDataEndsWith2) {
    CQMHttp http;
    http.Start();
    // The size says 10 but there is no buffer. The job still goes through the queue and completes
    // with 2, the same code as an unusable URL.
    auto job = http.Upload("http://127.0.0.1:9/upload", nullptr, 10, "x", nullptr, "part");
    ASSERT_TRUE(job.Wait(kWait));
    EXPECT_EQ(job.output->result, 2);
}
