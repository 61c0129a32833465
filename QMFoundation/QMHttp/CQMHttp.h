#pragma once

#include <Poco/Net/Context.h>
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/URI.h>

#include <atomic>
#include <cstdint>
#include <istream>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

#include "QMFoundation/QMHttp/CQMHttpDispatcher.h"
#include "QMFoundation/QMHttp/IQMHttp.h"

namespace QMFramework {

// The framework's HTTP client (see IQMHttp). Owns its dispatcher, whose worker runs the jobs
// in queue order: each attempt opens its own plain or TLS session (server certificates are
// always verified; the product setting "httpTrustedCertificateFile" may name one more
// trusted certificate in PEM), posts a multipart form, reads the answer and sets the output
// record; the dispatcher then retries or notifies. Created by its user (the cross-sell
// engine), any thread; queueing is thread-safe, delegates run on the worker.
//
// One client per kind of transfer: answers wanted on the main thread (game server, pictures,
// ad publisher) go through the engine's HTTP client; one blocking call on a thread of the
// caller's (the purchase check) through GameUtils::HttpRequest; content packages through
// FileDownloader; queued form posts with retries on a worker of their own (the cross-sell
// service) through this client.
class CQMHttp : public IQMHttp {
public:
    static constexpr unsigned kDefaultTimeoutSeconds = 60;
    static constexpr unsigned kDefaultRetryLimit = 5;
    static constexpr int kDefaultRedirectLimit = 5;
    // One boundary for every multipart body.
    static constexpr const char* kBoundary = "sfbt1y7wimr2ao3bgf50b61wdncxlnxxsuf4l42kll8u7mhfg1crrvgxs8";
    static constexpr std::size_t kChunkSize = 1024;
    static constexpr std::size_t kCopyBufferSize = 8192;
    static constexpr const char* kTrustedCertificateSetting = "httpTrustedCertificateFile";
    static constexpr const char* kMaxAnswerBytesSetting = "httpMaxAnswerBytes";
    static constexpr std::int64_t kDefaultMaxAnswerBytes = 64 * 1024 * 1024;

    CQMHttp();
    CQMHttp(unsigned timeoutSeconds, unsigned retryLimit);
    ~CQMHttp() override;
    CQMHttp(const CQMHttp&) = delete;
    CQMHttp& operator=(const CQMHttp&) = delete;

    void Start() override;
    void Pause() override;
    void Resume() override;
    // Waits for the running job to end; queued jobs stay queued and are not notified.
    void Stop() override;
    // Drops the queued jobs (never notified); a running job goes on.
    void clearPendingJob() override;

    JobOutput<QMHttpOutputParam> Send(const std::string& url, const QMHttpFields& fields,
                                      std::shared_ptr<QMHttpSendEvent> event) override;
    JobOutput<QMHttpOutputParam> Send(const std::string& url, const QMHttpFields& fields,
                                      std::shared_ptr<QMHttpSendEvent> event, const QMHttpReqConfig& config,
                                      const QMHttpProxySetting& proxy) override;

    std::string URLEncode(const std::string& text) override;
    std::string URLDecode(const std::string& text) override;

    JobOutput<QMHttpUploadOutputParam> Upload(const std::string& url, std::shared_ptr<std::uint8_t[]> data,
                                              std::uint64_t size, const std::string& fileName,
                                              std::shared_ptr<QMHttpUploadEvent> event,
                                              const std::string& partName) override;
    JobOutput<QMHttpUploadOutputParam> Upload(const std::string& url, std::shared_ptr<std::uint8_t[]> data,
                                              std::uint64_t size, const std::string& fileName,
                                              std::shared_ptr<QMHttpUploadEvent> event, const QMHttpReqConfig& config,
                                              const QMHttpProxySetting& proxy, const std::string& partName) override;

    // Downloads never ask for a compressed answer: the received bytes must match the
    // announced length and a resumed range.
    JobOutput<QMHttpDownloadOutputParam> Download(const std::string& url, const QMHttpFields& fields,
                                                  std::shared_ptr<QMHttpDownloadEvent> event) override;
    JobOutput<QMHttpDownloadOutputParam> Download(const std::string& url, const QMHttpFields& fields,
                                                  std::shared_ptr<QMHttpDownloadEvent> event,
                                                  const QMHttpReqConfig& config,
                                                  const QMHttpProxySetting& proxy) override;

    // A negative limit is stored as 0 (no redirect followed).
    void SetHttpRedirectLimit(int limit) override;
    int GetHttpRedirectLimit() const { return redirectLimit_; }

    // Largest answer body (send, upload) or resource (download) accepted; larger ones end
    // with result 3. Defaults to the product setting "httpMaxAnswerBytes".
    void SetMaxAnswerBytes(std::uint64_t bytes) { maxAnswerBytes_ = bytes; }

    static bool NeedRedirect(int status);
    std::uint64_t GetRequestID() { return ++requestCounter_; }

    std::size_t GetNumberOfPendingJobs() { return dispatcher_.getNumberOfPendingJobs(); }
    int GetStatus() { return dispatcher_.getStatus(); }

private:
    using SessionPtr = std::unique_ptr<Poco::Net::HTTPClientSession>;

    void SendImpl(JobParamSet& set);
    void UploadImpl(JobParamSet& set);
    void DownloadImpl(JobParamSet& set);

    QMHttpReqConfig DefaultConfig() const;
    void Queue(const std::shared_ptr<JobTracker>& tracker, const std::shared_ptr<QMHttpInputParam>& input,
               const std::shared_ptr<QMHttpOutputParam>& output, void (CQMHttp::*function)(JobParamSet&));

    SessionPtr CreateSession(bool secure, const Poco::URI& uri, int timeoutSeconds, const QMHttpProxySetting& proxy,
                             bool acceptCompressed, bool compressRequest);
    static void ApplyProxySetting(Poco::Net::HTTPClientSession& session, const QMHttpProxySetting& proxy);
    Poco::Net::Context::Ptr TlsContext();

    // The request for `uri` with the job's method, form fields and headers. Methods that carry
    // a body (POST, PUT) get the fields as a multipart body in `body`; others in the query.
    static bool PrepareRequest(const QMHttpInputParam& input, const Poco::URI& uri,
                               Poco::Net::HTTPRequest& request, std::string& body, const char* operation);
    void PrepareRedirectRequest(const QMHttpInputParam& input, const Poco::URI& uri, Poco::Net::HTTPRequest& request,
                                std::string& body, const std::string& range);
    // Opens a session for `uri`, sends the job's request again and receives the answer.
    std::istream& FollowHttpRedirection(const QMHttpInputParam& input, const Poco::URI& uri, const std::string& range,
                                        SessionPtr& session, Poco::Net::HTTPResponse& response);

    int UploadData(JobTracker& tracker, std::istream& body, std::ostream& request);
    int DownloadData(JobTracker& tracker, std::istream& answer, std::uint64_t& received, std::uint64_t contentLength,
                     std::uint64_t totalSize, std::uint8_t* buffer, std::uint64_t capacity);
    // Copies the answer body into `out`; 0, 3 when it is larger than allowed, 4 when fewer
    // bytes came than announced.
    int CopyAnswer(std::istream& answer, const Poco::Net::HTTPResponse& response, std::string& out);

    CQMHttpDispatcher dispatcher_;
    unsigned timeout_;
    unsigned retryLimit_;
    std::atomic<std::uint64_t> requestCounter_{0};
    std::atomic<int> redirectLimit_{kDefaultRedirectLimit};
    std::atomic<std::uint64_t> maxAnswerBytes_;
    std::mutex contextMutex_;
    Poco::Net::Context::Ptr tlsContext_;
};

}  // namespace QMFramework
