// Send jobs and the dispatcher's life cycle, against peers on loopback.
#include <gtest/gtest.h>

#include <Poco/DeflatingStream.h>
#include <Poco/InflatingStream.h>
#include <Poco/Net/SSLManager.h>

#include <chrono>
#include <condition_variable>
#include <sstream>
#include <thread>

#include "HttpTestSupport.h"
#include "TestCertificate.h"
#include "TestPeer.h"
#include "engine/platform/ProductSettings.h"

using namespace QMFramework;

namespace {

// An upper bound, since Wait returns as soon as the job ends. Checks that a job does not finish
// use much shorter waits, because those always run to their full length.
constexpr long kWait = 10000;

// Echoes the target, so the body shows which request was answered.
void answerOk(const TestPeer::Request& request, Poco::Net::HTTPServerResponse& response) {
    TestPeer::answer(response, 200, "echo:" + request.target);
}

std::string gzip(const std::string& text) {
    std::ostringstream out;
    Poco::DeflatingOutputStream deflater(out, Poco::DeflatingStreamBuf::STREAM_GZIP);
    deflater << text;
    // Closing writes the remaining compressed data and the gzip trailer; reading the text before
    // that would give a cut-off stream.
    deflater.close();
    return out.str();
}

// The reverse of gzip, used to look into a request body that the client compressed.
std::string gunzip(const std::string& data) {
    std::istringstream in(data);
    Poco::InflatingInputStream inflater(in, Poco::InflatingStreamBuf::STREAM_GZIP);
    std::ostringstream out;
    Poco::StreamCopier::copyStream(inflater, out);
    return out.str();
}

}  // namespace

TEST(CQMHttpSend, JobQueuedBeforeStartRunsAfterItAndPostsItsFieldsAsAMultipartForm) {
    TestPeer peer(answerOk);
    Listener<QMHttpOutputParam> listener;
    CQMHttp http;
    // No worker runs yet, so the job only enters the queue.
    auto job = http.Send(peer.url("/r/list.php?x=1"), {{"data", "{\"app_id\":7}"}, {"b", "two words"}}, listener.event);

    EXPECT_FALSE(job.Wait(200));
    EXPECT_EQ(peer.requestCount(), 0u);
    // The result holds -1 until the job has ended, which tells "not finished" from 0 for success.
    EXPECT_EQ(job.output->result, -1);
    EXPECT_EQ(http.GetNumberOfPendingJobs(), 1u);

    http.Start();
    ASSERT_TRUE(job.Wait(kWait));
    EXPECT_TRUE(job.output->success);
    EXPECT_EQ(job.output->result, 0);
    EXPECT_EQ(job.output->httpStatus, 200);
    EXPECT_EQ(job.output->body, "echo:/r/list.php?x=1");
    EXPECT_EQ(job.output->requestId, 1u);
    EXPECT_EQ(job.output->retryCount, 0);
    EXPECT_LE(job.output->startTime, job.output->endTime);
    // A send job leaves the progress at 0 even when it succeeds, unlike downloads and uploads,
    // which end at 100.
    EXPECT_DOUBLE_EQ(job.tracker->GetProgress(), 0.0);

    ASSERT_EQ(peer.requestCount(), 1u);
    const auto request = peer.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Accept-Encoding"), "gzip,deflate");
    EXPECT_EQ(request.header("Content-Type"),
              std::string("multipart/form-data; boundary=\"") + CQMHttp::kBoundary + "\"");
    EXPECT_EQ(request.header("Content-Length"), std::to_string(request.body.size()));
    // Taking the form apart by the boundary in the header proves that header and body agree, and
    // that the JSON text and the space arrive unescaped.
    const ParsedForm form = ParsedForm::parse(request.header("Content-Type"), request.body);
    EXPECT_EQ(form.fields.at("data"), "{\"app_id\":7}");
    EXPECT_EQ(form.fields.at("b"), "two words");

    // the delegate ran once, on the worker, with the dispatcher as sender
    std::lock_guard<std::mutex> lock(listener.mutex);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.lastResult, 0);
    EXPECT_NE(listener.sender, nullptr);
    // Delegates run off the caller's thread, so whatever they share with it needs a lock, as the
    // listener has.
    EXPECT_NE(listener.thread, std::this_thread::get_id());
}

TEST(CQMHttpSend, RequestIdsCountUpAndJobsRunInQueueOrder) {
    TestPeer peer(answerOk);
    CQMHttp http;
    std::vector<JobOutput<QMHttpOutputParam>> jobs;
    // All three are queued before Start, so their order comes from the queue and not from the
    // timing of the worker.
    for (int i = 0; i < 3; ++i) jobs.push_back(http.Send(peer.url("/job" + std::to_string(i)), {}, nullptr));
    http.Start();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        ASSERT_TRUE(jobs[i].Wait(kWait));
        EXPECT_EQ(jobs[i].output->requestId, i + 1);
        // Waiting for job i first makes sure that the peer has already recorded request i.
        EXPECT_EQ(peer.requests()[i].target, "/job" + std::to_string(i));
    }
}

TEST(CQMHttpSend, ConfiguredMethodHeadersAndGetQuery) {
    TestPeer peer(answerOk);
    CQMHttp http;
    http.Start();
    QMHttpReqConfig config;
    config.method = "GET";
    // With acceptCompressed off, the caller's own Accept-Encoding goes out in place of
    // "gzip,deflate".
    config.headers = {{"X-Token-Kind", "test"}, {"Accept-Encoding", "identity"}};
    config.acceptCompressed = false;
    auto job = http.Send(peer.url("/q?a=1"), {{"b", "x y"}}, nullptr, config, QMHttpProxySetting());
    ASSERT_TRUE(job.Wait(kWait));
    EXPECT_EQ(job.output->result, 0);
    const auto request = peer.requests().at(0);
    EXPECT_EQ(request.method, "GET");
    // For GET the fields move into the query. The URL already has one, so they are joined with an
    // ampersand, and the space becomes %20.
    EXPECT_EQ(request.target, "/q?a=1&b=x%20y");
    EXPECT_EQ(request.header("X-Token-Kind"), "test");
    EXPECT_EQ(request.header("Accept-Encoding"), "identity");
    EXPECT_TRUE(request.body.empty());
}

TEST(CQMHttpSend, GzipBothWays) {
    const std::string answer(5000, 'a');
    TestPeer peer([&](const TestPeer::Request& request, Poco::Net::HTTPServerResponse& response) {
        // Compresses only if the client offered gzip, as a real server would.
        const bool gzipped = request.header("Accept-Encoding").find("gzip") != std::string::npos;
        // The header value has outer spaces and a first entry that merely begins like a known
        // encoding. The client has to split the list and trim each entry to find gzip.
        TestPeer::answer(response, 200, gzipped ? gzip(answer) : answer,
                         gzipped ? std::map<std::string, std::string>{{"Content-Encoding", " deflate-not, gzip "}}
                                 : std::map<std::string, std::string>{});
    });
    CQMHttp http;
    http.Start();
    QMHttpReqConfig config;
    config.compressRequest = true;
    auto job = http.Send(peer.url("/z"), {{"data", std::string(3000, 'q')}}, nullptr, config, QMHttpProxySetting());
    ASSERT_TRUE(job.Wait(kWait));
    EXPECT_EQ(job.output->result, 0);
    EXPECT_EQ(job.output->body, answer);

    const auto request = peer.requests().at(0);
    EXPECT_EQ(request.header("Content-Encoding"), "gzip");
    // The 3000 equal letters plus the form framing would exceed 3000 bytes uncompressed, so a
    // smaller body shows that compression really took place.
    EXPECT_LT(request.body.size(), 3000u);
    const ParsedForm form = ParsedForm::parse(request.header("Content-Type"), gunzip(request.body));
    EXPECT_EQ(form.fields.at("data"), std::string(3000, 'q'));
}

TEST(CQMHttpSend, AnswerLargerThanAllowedEndsWithResult3) {
    TestPeer peer([](const TestPeer::Request&, Poco::Net::HTTPServerResponse& response) {
        // Twice the limit of 10000 set below.
        TestPeer::answer(response, 200, std::string(20000, 'x'));
    });
    CQMHttp http;
    http.SetMaxAnswerBytes(10000);
    http.Start();
    auto job = http.Send(peer.url("/big"), {}, nullptr);
    ASSERT_TRUE(job.Wait(kWait));
    EXPECT_FALSE(job.output->success);
    EXPECT_EQ(job.output->result, 3);
}

// Queues three jobs that fail in different ways and a fourth behind them, all before Start. No
// later Send wakes the worker, so the fourth runs only if the worker goes on to the next job after
// each kind of failure.
TEST(CQMHttpSend, JobsQueuedBehindFailedOnesRunWithoutANewJob) {
    TestPeer peer([](const TestPeer::Request& request, Poco::Net::HTTPServerResponse& response) {
        if (request.target == "/chunked") {  // no "Content-Length" for the download to size by
            response.setChunkedTransferEncoding(true);
            response.send() << "abc";
            return;
        }
        TestPeer::answer(response, 200, std::string(200, 'x'));
    });
    Listener<QMHttpOutputParam> listener;
    Listener<QMHttpDownloadOutputParam> downloads;
    CQMHttp http;
    http.SetMaxAnswerBytes(100);
    // The scheme is not HTTP, so this job ends without reaching the peer.
    auto invalid = http.Send("ftp://127.0.0.1/x", {}, listener.event);    // 2
    auto tooLarge = http.Send(peer.url("/large"), {}, listener.event);    // 3
    auto unsized = http.Download(peer.url("/chunked"), {}, downloads.event);  // 6
    auto last = http.Send(peer.url("/last"), {}, listener.event);
    http.Start();
    ASSERT_TRUE(invalid.Wait(kWait) && tooLarge.Wait(kWait) && unsized.Wait(kWait) && last.Wait(kWait));
    EXPECT_EQ(invalid.output->result, 2);
    EXPECT_EQ(tooLarge.output->result, 3);
    EXPECT_EQ(unsized.output->result, 6);
    EXPECT_EQ(last.output->result, 3);  // 200 bytes, over the limit too, but it ran
    // The download's output derives from the send output; the cast gives the list a single element
    // type.
    for (const QMHttpOutputParam* out : {invalid.output.get(), tooLarge.output.get(),
                                         static_cast<QMHttpOutputParam*>(unsized.output.get())}) {
        EXPECT_FALSE(out->success);
        // None of these failures counts as temporary, so none is tried again.
        EXPECT_EQ(out->retryCount, 0);
    }
    // The listener is shared by the invalid, the too large and the last job, which makes three
    // calls.
    EXPECT_EQ(listener.calls, 3);
    EXPECT_EQ(downloads.calls, 1);
}

// Time-outs and broken connections are retried up to the limit, then reported as 5.
struct RetryCase {
    // Chooses the failure: true expects a broken connection, false a time-out.
    bool closeAtOnce;
    int retryLimit;
    // Always one more than the limit, because the first try is not a retry: a limit of 5 gives 6
    // connections, a limit of 0 gives 1.
    int attempts;
};

class CQMHttpRetry : public testing::TestWithParam<RetryCase> {};

TEST_P(CQMHttpRetry, RunsLimitPlusOneAttemptsThenReportsMaxRetry) {
    const RetryCase c = GetParam();
    MutePeer peer(c.closeAtOnce);
    LineLogger log;
    Listener<QMHttpOutputParam> listener;
    CQMHttp http(1, static_cast<unsigned>(c.retryLimit));
    http.Start();
    auto job = http.Send(peer.url(), {{"k", "v"}}, listener.event);
    // Longer than kWait, because with a limit of 5 the job has to sit through six time-outs in a
    // row.
    ASSERT_TRUE(job.Wait(30000));
    EXPECT_FALSE(job.output->success);
    EXPECT_EQ(job.output->result, 5);
    // Counts only the repeats, so it equals the limit and not the number of connections.
    EXPECT_EQ(job.output->retryCount, c.retryLimit);
    EXPECT_EQ(peer.connections(), c.attempts);
    EXPECT_EQ(listener.calls, 1);  // notified once, at the end
    // Both lines are expected: one for the cause of an attempt, one for giving up at the end.
    EXPECT_TRUE(log.contains("END. exception = Max Retry Reach"));
    EXPECT_TRUE(log.contains(c.closeAtOnce ? "END. exception = Connection Broken" : "END. exception = Time Out"));
}

INSTANTIATE_TEST_SUITE_P(Attempts, CQMHttpRetry,
                         testing::Values(RetryCase{false, 5, 6}, RetryCase{false, 0, 1}, RetryCase{true, 2, 3}));

TEST(CQMHttpDelegates, EmptyEventCompletesAndThrowingDelegateLeavesTheWorkerRunning) {
    TestPeer peer(answerOk);
    // Created before the dispatcher, so it is there for whatever the worker logs and is destroyed
    // after it.
    LineLogger log;
    CQMHttp http;
    http.Start();

    // A null event is allowed: the job still completes and only a log line notes that nobody was
    // told.
    auto silent = http.Send(peer.url("/a"), {}, nullptr);
    ASSERT_TRUE(silent.Wait(kWait));
    EXPECT_EQ(silent.output->result, 0);
    EXPECT_TRUE(log.contains("no delegateEvent is set"));

    struct Thrower {
        // Thrown on the worker thread. If it got out of the callback, neither this job's Wait nor
        // the job queued behind it could succeed.
        void onDone(const void*, QMHttpOutputParam&) { throw Poco::RuntimeException("delegate failed"); }
    } thrower;
    auto event = std::make_shared<QMHttpSendEvent>();
    *event += Poco::delegate(&thrower, &Thrower::onDone);
    auto throwing = http.Send(peer.url("/b"), {}, event);
    auto after = http.Send(peer.url("/c"), {}, nullptr);
    ASSERT_TRUE(throwing.Wait(kWait));
    // Jobs run in order, so once this one is done the worker has left the failing callback, and
    // its log line can be looked for.
    ASSERT_TRUE(after.Wait(kWait));
    EXPECT_EQ(after.output->result, 0);
    EXPECT_TRUE(log.contains("Call Back Error: Runtime exception: delegate failed"));
    *event -= Poco::delegate(&thrower, &Thrower::onDone);
}

TEST(CQMHttpDispatcherLife, PauseWhileIdleHoldsANewJobUntilResume) {
    TestPeer peer(answerOk);
    CQMHttp http;
    http.Start();
    http.Pause();
    // Pause only asks for the halt, shown as 3. The status becomes 4 when the worker has noticed,
    // and Resume sets it back to 1.
    EXPECT_EQ(http.GetStatus(), 3);
    auto job = http.Send(peer.url("/p"), {}, nullptr);
    // The wait also gives the worker time to reach the paused state that is checked next.
    EXPECT_FALSE(job.Wait(300));
    EXPECT_EQ(peer.requestCount(), 0u);
    EXPECT_EQ(http.GetStatus(), 4);  // the worker saw the pause
    http.Resume();
    EXPECT_EQ(http.GetStatus(), 1);
    ASSERT_TRUE(job.Wait(kWait));
    EXPECT_EQ(job.output->result, 0);
}

TEST(CQMHttpDispatcherLife, ClearPendingJobDropsOnlyTheQueuedOnes) {
    // These three form a gate that keeps the first answer back, so the worker stays busy while
    // more jobs are queued. They are declared before the peer because its handler refers to them
    // until the peer is gone.
    std::mutex mutex;
    std::condition_variable cv;
    bool release = false;
    TestPeer peer([&](const TestPeer::Request& request, Poco::Net::HTTPServerResponse& response) {
        std::unique_lock<std::mutex> lock(mutex);
        // The wait is limited, so a test that fails before opening the gate does not hang the peer
        // for ever.
        cv.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
        answerOk(request, response);
    });
    Listener<QMHttpOutputParam> listener;
    CQMHttp http;
    http.Start();
    auto running = http.Send(peer.url("/running"), {}, listener.event);
    // Polls for up to a second (50 times 20 ms) until the request has arrived. Without this the
    // first job might still be in the queue and be cleared with the others.
    for (int i = 0; i < 50 && peer.requestCount() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(peer.requestCount(), 1u);
    auto queued1 = http.Send(peer.url("/queued1"), {}, listener.event);
    auto queued2 = http.Send(peer.url("/queued2"), {}, listener.event);
    EXPECT_EQ(http.GetNumberOfPendingJobs(), 2u);
    http.clearPendingJob();
    EXPECT_EQ(http.GetNumberOfPendingJobs(), 0u);
    {
        // The flag is changed under the mutex, so the handler cannot miss the notification between
        // testing the flag and going to sleep.
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    cv.notify_all();
    ASSERT_TRUE(running.Wait(kWait));
    EXPECT_EQ(running.output->result, 0);
    // A cleared job is never signalled: its Wait runs out and its listener stays silent. Code that
    // waits for a job without a limit must not have it cleared.
    EXPECT_FALSE(queued1.Wait(300));
    EXPECT_FALSE(queued2.Wait(0));
    EXPECT_EQ(peer.requestCount(), 1u);
    EXPECT_EQ(listener.calls, 1);

    // the worker still takes new jobs
    auto later = http.Send(peer.url("/later"), {}, nullptr);
    ASSERT_TRUE(later.Wait(kWait));
    EXPECT_EQ(later.output->result, 0);
}

TEST(CQMHttpDispatcherLife, CancellingOneJobEndsItWith7AndLeavesTheOthers) {
    TestPeer peer(answerOk);
    Listener<QMHttpOutputParam> listener;
    CQMHttp http;
    auto cancelled = http.Send(peer.url("/cancelled"), {}, listener.event);
    auto kept = http.Send(peer.url("/kept"), {}, nullptr);
    // Cancelled while still in the queue. Unlike a cleared job it is completed by the worker, with
    // result 7 and a call to its listener, but no request is sent.
    cancelled.Cancel();
    http.Start();
    ASSERT_TRUE(cancelled.Wait(kWait));
    ASSERT_TRUE(kept.Wait(kWait));
    EXPECT_EQ(cancelled.output->result, 7);
    EXPECT_FALSE(cancelled.output->success);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(kept.output->result, 0);
    ASSERT_EQ(peer.requestCount(), 1u);
    EXPECT_EQ(peer.requests()[0].target, "/kept");
}

TEST(CQMHttpDispatcherLife, StopLeavesQueuedJobsAndStartRunsThem) {
    TestPeer peer(answerOk);
    CQMHttp http;
    http.Start();
    // Stop ends the worker but not the object: status 0 means stopped, Send still accepts jobs,
    // and a later Start picks them up.
    http.Stop();
    EXPECT_EQ(http.GetStatus(), 0);
    auto job = http.Send(peer.url("/after-stop"), {}, nullptr);
    EXPECT_FALSE(job.Wait(200));
    http.Start();
    ASSERT_TRUE(job.Wait(kWait));
    EXPECT_EQ(job.output->result, 0);
}

TEST(CQMHttpUrl, EncodeTreatsTheListedCharactersAsReservedAndDecodeReverses) {
    CQMHttp http;
    // Holds each character that must be escaped, and then "-_.~", which must pass unchanged. The
    // space turns into %20 and the plus into %2B, so decoding can tell them apart.
    const std::string text = "a b\"`<>@\\!#$%&'()*+,/:;=?[]^{|}-_.~z";
    const std::string encoded = http.URLEncode(text);
    EXPECT_EQ(encoded,
              "a%20b%22%60%3C%3E%40%5C%21%23%24%25%26%27%28%29%2A%2B%2C%2F%3A%3B%3D%3F%5B%5D%5E%7B%7C%7D-_.~z");
    EXPECT_EQ(http.URLDecode(encoded), text);
}

// HTTPS with a certificate the test makes: trusted through the product setting, refused
// without it.
class CQMHttpTls : public testing::Test {
protected:
    void SetUp() override {
        // Paired with uninitializeSSL in TearDown, so each test sets up and closes Poco's SSL
        // support.
        Poco::Net::initializeSSL();
        certificate_ = TestCertificate::make("localhost");
        Poco::Net::Context::Params params;
        params.privateKeyFile = certificate_.keyFile;
        params.certificateFile = certificate_.certificateFile;
        // This is the server's side only: it asks the client for no certificate. Whether the
        // client checks the server is what the tests are about.
        params.verificationMode = Poco::Net::Context::VERIFY_NONE;
        params.loadDefaultCAs = false;
        serverContext_ = new Poco::Net::Context(Poco::Net::Context::TLS_SERVER_USE, params);
    }
    void TearDown() override {
        // The setting outlives the test, so it is emptied here; otherwise the next test would
        // start with a certificate already trusted.
        engine::ProductSettings::getInstance()->registerDefault(CQMHttp::kTrustedCertificateSetting, std::string());
        certificate_.remove();
        // The context is released while the SSL library is still initialised.
        serverContext_.reset();
        Poco::Net::uninitializeSSL();
    }
    TestCertificate certificate_;
    Poco::Net::Context::Ptr serverContext_;
};

TEST_F(CQMHttpTls, TrustedCertificateIsAcceptedUntrustedOneRefusedWithoutRetry) {
    TestPeer peer(answerOk, serverContext_);
    {
        CQMHttp http;
        http.Start();
        auto job = http.Send(peer.url("/tls"), {}, nullptr);
        ASSERT_TRUE(job.Wait(kWait));
        // Nothing is trusted yet. The handshake fails, which is reported as 6 and not retried, and
        // the peer sees no HTTP request at all.
        EXPECT_EQ(job.output->result, 6);
        EXPECT_EQ(job.output->retryCount, 0);
        EXPECT_EQ(peer.requestCount(), 0u);
    }
    engine::ProductSettings::getInstance()->registerDefault(CQMHttp::kTrustedCertificateSetting,
                                                            certificate_.certificateFile);
    // A new dispatcher is made after the setting has changed, so the result does not depend on
    // when the setting is read.
    CQMHttp http;
    http.Start();
    QMHttpReqConfig config;
    config.secure = true;
    auto job = http.Send(peer.url("/tls"), {{"f", "1"}}, nullptr, config, QMHttpProxySetting());
    ASSERT_TRUE(job.Wait(kWait));
    EXPECT_EQ(job.output->result, 0);
    EXPECT_EQ(job.output->body, "echo:/tls");
    EXPECT_EQ(peer.requestCount(), 1u);
}

TEST_F(CQMHttpTls, CertificateForAnotherNameIsRefused) {
    TestCertificate other = TestCertificate::make("other.example");
    Poco::Net::Context::Params params;
    params.privateKeyFile = other.keyFile;
    params.certificateFile = other.certificateFile;
    params.verificationMode = Poco::Net::Context::VERIFY_NONE;
    params.loadDefaultCAs = false;
    // Needs its own context, since the one in the fixture presents the certificate for localhost.
    TestPeer peer(answerOk, new Poco::Net::Context(Poco::Net::Context::TLS_SERVER_USE, params));
    // With the certificate itself trusted, the wrong name is the only reason left for a refusal.
    engine::ProductSettings::getInstance()->registerDefault(CQMHttp::kTrustedCertificateSetting, other.certificateFile);
    CQMHttp http;
    http.Start();
    // the chain verifies but the name does not: the host is reached as "localhost"
    auto job = http.Send("https://localhost:" + std::to_string(peer.port()) + "/tls", {}, nullptr);
    ASSERT_TRUE(job.Wait(kWait));
    EXPECT_EQ(job.output->result, 6);
    EXPECT_EQ(peer.requestCount(), 0u);
    // The fixture removes only its own certificate, so these files are removed here.
    other.remove();
}
