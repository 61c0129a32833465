/*
 * Runs HTTP and HTTPS sends, uploads and downloads as queued jobs. A public call packs its
 * arguments, an output and a tracker; Queue passes them to dispatcher_, and SendImpl, UploadImpl
 * or DownloadImpl makes one attempt when the job is run. Caller and job share the output and the
 * tracker, so results travel through the first and stop requests through the second. The output's
 * result reads -1 while queued, 0 when done, 1 timeout, 2 input that does not fit, 3 unusable
 * answer, 4 broken connection, 6 another error, 7 stopped. Jobs of one object share its TLS
 * context.
 */
#include "QMFoundation/QMHttp/CQMHttp.h"

#include <Poco/Exception.h>
#include <Poco/Net/HTMLForm.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/NetException.h>
#include <Poco/Net/SSLException.h>
#include <Poco/Net/SSLManager.h>
#include <Poco/NumberParser.h>
#include <Poco/RegularExpression.h>
#include <Poco/String.h>

#include <algorithm>
#include <csignal>
#include <signal.h>
#include <cstring>
#include <exception>
#include <sstream>
#include <vector>

#include "QMFoundation/QMHttp/CQMHttpClientSession.h"
#include "QMFoundation/QMHttp/CQMHttpsClientSession.h"
#include "QMFoundation/QMHttp/MemoryPartSource.h"
#include "QMFoundation/QMLogger/QMLog.h"
#include "engine/platform/ProductSettings.h"

namespace QMFramework {
namespace {

constexpr const char* kUnit = "CQMHttp";
// Characters URLEncode escapes on top of those Poco escapes by itself. The percent sign is among
// them, so text that is already encoded is encoded again: "%20" becomes "%2520".
constexpr const char* kReserved = " \"`<>@\\!#$%&'()*+,/:;=?[]^{|}";
// An OpenSSL cipher string: "!" removes a group for good and @STRENGTH sorts what is left by key
// length. Anonymous suites (ADH) carry no certificate, so they would leave the strict verification
// in TlsContext nothing to check.
constexpr const char* kCipherList = "ALL:!ADH:!LOW:!EXP:!MD5:@STRENGTH";

// Sets the flag and the code together. It does not leave the calling step, so callers return right
// after it.
void fail(QMHttpOutputParam& out, int result) {
    out.success = false;
    out.result = result;
}

// The URL of a job: an http or https URL with a host.
bool parseUrl(const std::string& url, Poco::URI& uri) {
    try {
        // The jobs parse their own URL outside runGuarded, so a parse error has to become false
        // here; they then report it as result 2.
        uri = Poco::URI(url);
    } catch (const Poco::Exception&) {
        return false;
    }
    // Text without a scheme or host, such as "/path", fails this test even though Poco parses it
    // as a relative reference.
    const std::string scheme = Poco::toLower(uri.getScheme());
    return (scheme == "http" || scheme == "https") && !uri.getHost().empty();
}

// The flag can raise an http URL to TLS, but leaving it off does not lower an https one.
bool isSecure(const QMHttpReqConfig& config, const Poco::URI& uri) {
    return config.secure || Poco::icompare(uri.getScheme(), "https") == 0;
}

// Decides where the fields of a request travel: in a multipart body for POST and PUT, in the query
// string for other methods. PrepareRequest and FollowHttpRedirection both rely on it, so they
// agree on whether a body follows the headers.
bool carriesBody(const std::string& method) {
    return Poco::icompare(method, Poco::Net::HTTPRequest::HTTP_POST) == 0 ||
           Poco::icompare(method, Poco::Net::HTTPRequest::HTTP_PUT) == 0;
}

// The boundary announced here has to be the one given to form.write, otherwise the server cannot
// find where the parts begin and end.
std::string multipartContentType() {
    return std::string(Poco::Net::HTMLForm::ENCODING_MULTIPART) + "; boundary=\"" + CQMHttp::kBoundary + "\"";
}

// Runs the network steps of one attempt and turns what they throw into a result code.
template <typename Steps>
void runGuarded(const char* operation, QMHttpOutputParam& out, Steps&& steps) {
    // The order of the handlers matters. In Poco the closed-connection exception derives from
    // SSLException, which itself derives from IOException, so the narrow types have to come first;
    // with IOException on top, a rejected certificate would be reported as 4, a broken connection,
    // instead of 6.
    try {
        steps();
    } catch (const Poco::TimeoutException& e) {
        fail(out, 1);
        QMLOG_L(kUnit, operation, 3, "END. exception = Time Out, %s", e.displayText().c_str());
    } catch (const Poco::Net::SSLConnectionUnexpectedlyClosedException& e) {
        fail(out, 4);
        QMLOG_L(kUnit, operation, 3, "END. exception = Connection Broken, %s", e.displayText().c_str());
    } catch (const Poco::Net::SSLException& e) {
        // a certificate that does not verify or a failed handshake: retrying cannot help
        fail(out, 6);
        QMLOG_L(kUnit, operation, 3, "END. exception = Unknown error, %s", e.displayText().c_str());
    } catch (const Poco::IOException& e) {
        // Takes in Poco's network exceptions as well, for example a refused connection or a server
        // that closes without answering.
        fail(out, 4);
        QMLOG_L(kUnit, operation, 3, "END. exception = Connection Broken, %s", e.displayText().c_str());
    } catch (const Poco::NotFoundException& e) {
        // Raised by response->get when a header is missing, so a download answer without
        // Content-Length, or a redirect without Location, ends here with 6.
        fail(out, 6);
        QMLOG_L(kUnit, operation, 3, "END. exception = Poco Not Found Exception: %s", e.displayText().c_str());
    } catch (const Poco::SyntaxException& e) {
        fail(out, 6);
        QMLOG_L(kUnit, operation, 3, "END. exception = Syntax Exception: %s", e.displayText().c_str());
    } catch (const Poco::RangeException&) {
        fail(out, 6);
        QMLOG_L(kUnit, operation, 3, "END. exception = Range Exception (Content-Length)");
    } catch (const Poco::RegularExpressionException& e) {
        fail(out, 6);
        QMLOG_L(kUnit, operation, 3, "END. exception = Regex Exception (Content-Length): %s", e.displayText().c_str());
    } catch (const Poco::Exception& e) {
        fail(out, 6);
        QMLOG_L(kUnit, operation, 3, "END. exception = Unknown error, %s", e.displayText().c_str());
    } catch (const std::exception& e) {
        // Catches errors from outside Poco, such as std::bad_alloc when the download buffer cannot
        // be allocated.
        fail(out, 6);
        QMLOG_L(kUnit, operation, 3, "END. throw std::exception msg %s", e.what());
    }
}

// Surrounding blanks are dropped, so " 500" gives 500. Text that is not a number throws instead of
// giving 0, because a length of 0 would look like an empty download that has already finished.
std::uint64_t parseLength(const std::string& text) { return Poco::NumberParser::parseUnsigned64(Poco::trim(text)); }

}  // namespace

CQMHttp::CQMHttp() : CQMHttp(kDefaultTimeoutSeconds, kDefaultRetryLimit) {}

// The size limit is read from the settings once, here. It is raised to at least 0 before the cast
// to unsigned: a setting of -1 would otherwise turn into the largest 64-bit number and lift the
// limit, while 0 refuses every answer that has content.
CQMHttp::CQMHttp(unsigned timeoutSeconds, unsigned retryLimit)
    : timeout_(timeoutSeconds),
      retryLimit_(retryLimit),
      maxAnswerBytes_(static_cast<std::uint64_t>(std::max<std::int64_t>(
          0, engine::ProductSettings::getInstance()->getInt64(kMaxAnswerBytesSetting, kDefaultMaxAnswerBytes)))) {
    // a peer that closes its socket must surface as an I/O error, not end the process; a
    // handler someone installed already (the Java VM's) is left alone
    struct sigaction current {};
    // With SA_SIGINFO set, the handler is stored in sa_sigaction and sa_handler has no meaning of
    // its own, so both are tested before the signal counts as being at its default. The change
    // applies to the whole process.
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
        !(current.sa_flags & SA_SIGINFO)) {
        std::signal(SIGPIPE, SIG_IGN);
    }
    // Poco counts these calls; the matching uninitializeSSL is in the destructor.
    Poco::Net::initializeSSL();
}

// The order matters: the dispatcher is stopped first because its jobs call back into this object
// and use the TLS context, and the context is released before the SSL library it was built with is
// shut down.
CQMHttp::~CQMHttp() {
    dispatcher_.Stop();
    tlsContext_.reset();
    Poco::Net::uninitializeSSL();
}

void CQMHttp::Start() {
    QMLOG_L(kUnit, "Start", 5, "BEGIN");
    dispatcher_.Start();
    QMLOG_L(kUnit, "Start", 6, "END. rc = 0");
}

void CQMHttp::Pause() { dispatcher_.Pause(); }
void CQMHttp::Resume() { dispatcher_.Resume(); }
void CQMHttp::Stop() { dispatcher_.Stop(); }
void CQMHttp::clearPendingJob() { dispatcher_.ClearPendingJobs(); }

// Supplies the timeout and retry limit given to the constructor; everything else keeps the
// defaults of QMHttpReqConfig. The short overloads of Send, Upload and Download use it.
QMHttpReqConfig CQMHttp::DefaultConfig() const {
    QMHttpReqConfig config;
    config.timeout = static_cast<int>(timeout_);
    config.retryLimit = static_cast<int>(retryLimit_);
    return config;
}

// The common last step of the public calls. The output is filled in completely before addJob,
// since from then on the job may run and write to the same object. The function pointer selects
// which of the Impl methods the job will call on this object.
void CQMHttp::Queue(const std::shared_ptr<JobTracker>& tracker, const std::shared_ptr<QMHttpInputParam>& input,
                    const std::shared_ptr<QMHttpOutputParam>& output, void (CQMHttp::*function)(JobParamSet&)) {
    // Stays in place until an Impl method records an outcome, so a caller can tell a waiting job
    // from a finished one.
    output->result = -1;
    output->retryCount = 0;
    output->jobType = input->jobType;
    output->requestId = GetRequestID();
    auto job = std::make_shared<JobQueueParam<CQMHttp>>();
    job->owner = this;
    job->function = function;
    job->params = JobParamSet{tracker, input, output};
    dispatcher_.addJob(job);
}

JobOutput<QMHttpOutputParam> CQMHttp::Send(const std::string& url, const QMHttpFields& fields,
                                           std::shared_ptr<QMHttpSendEvent> event) {
    QMLOG_L(kUnit, "Send", 8, "Add to queue : sUrl=%s", url.c_str());
    return Send(url, fields, std::move(event), DefaultConfig(), QMHttpProxySetting());
}

JobOutput<QMHttpOutputParam> CQMHttp::Send(const std::string& url, const QMHttpFields& fields,
                                           std::shared_ptr<QMHttpSendEvent> event, const QMHttpReqConfig& config,
                                           const QMHttpProxySetting& proxy) {
    QMLOG_L(kUnit, "Send", 5, "BEGIN");
    auto tracker = std::make_shared<JobTracker>();
    auto input = std::make_shared<QMHttpInputParam>();
    input->url = url;
    input->fields = fields;
    input->sendEvent = std::move(event);
    input->config = config;
    input->proxy = proxy;
    auto output = std::make_shared<QMHttpOutputParam>();
    QMLOG_L(kUnit, "Send", 7, "sUrl=%s - %s Method - Add to queue", url.c_str(), config.method.c_str());
    Queue(tracker, input, output, &CQMHttp::SendImpl);
    QMLOG_L(kUnit, "Send", 6, "END. rc = 0");
    // The queued job holds these two pointers as well, so the result outlives whichever side lets
    // go first.
    return {tracker, output};
}

JobOutput<QMHttpUploadOutputParam> CQMHttp::Upload(const std::string& url, std::shared_ptr<std::uint8_t[]> data,
                                                   std::uint64_t size, const std::string& fileName,
                                                   std::shared_ptr<QMHttpUploadEvent> event,
                                                   const std::string& partName) {
    return Upload(url, std::move(data), size, fileName, std::move(event), DefaultConfig(), QMHttpProxySetting(),
                  partName);
}

// The bytes are handed over as a shared pointer and read when the job runs, not here. The caller
// may drop its own pointer after the call but must not change the contents before the job has
// finished.
JobOutput<QMHttpUploadOutputParam> CQMHttp::Upload(const std::string& url, std::shared_ptr<std::uint8_t[]> data,
                                                   std::uint64_t size, const std::string& fileName,
                                                   std::shared_ptr<QMHttpUploadEvent> event,
                                                   const QMHttpReqConfig& config, const QMHttpProxySetting& proxy,
                                                   const std::string& partName) {
    QMLOG_L(kUnit, "Upload", 5, "BEGIN");
    auto tracker = std::make_shared<JobTracker>();
    auto input = std::make_shared<QMHttpUploadInputParam>();
    input->url = url;
    input->data = std::move(data);
    input->size = size;
    input->fileName = fileName;
    input->partName = partName;
    input->uploadEvent = std::move(event);
    input->config = config;
    input->proxy = proxy;
    auto output = std::make_shared<QMHttpUploadOutputParam>();
    QMLOG_L(kUnit, "Upload", 7, "Add Job to Queue");
    Queue(tracker, input, output, &CQMHttp::UploadImpl);
    QMLOG_L(kUnit, "Upload", 6, "END. rc = 0");
    return {tracker, output};
}

JobOutput<QMHttpDownloadOutputParam> CQMHttp::Download(const std::string& url, const QMHttpFields& fields,
                                                       std::shared_ptr<QMHttpDownloadEvent> event) {
    return Download(url, fields, std::move(event), DefaultConfig(), QMHttpProxySetting());
}

JobOutput<QMHttpDownloadOutputParam> CQMHttp::Download(const std::string& url, const QMHttpFields& fields,
                                                       std::shared_ptr<QMHttpDownloadEvent> event,
                                                       const QMHttpReqConfig& config,
                                                       const QMHttpProxySetting& proxy) {
    QMLOG_L(kUnit, "Download", 5, "BEGIN");
    auto tracker = std::make_shared<JobTracker>();
    auto input = std::make_shared<QMHttpDownloadInputParam>();
    input->url = url;
    input->fields = fields;
    input->downloadEvent = std::move(event);
    input->config = config;
    input->proxy = proxy;
    auto output = std::make_shared<QMHttpDownloadOutputParam>();
    Queue(tracker, input, output, &CQMHttp::DownloadImpl);
    // The ID is assigned inside Queue, so it can be read only after that call.
    QMLOG_L(kUnit, "Download", 7, "Add Job to Queue, ID = %d", static_cast<int>(output->requestId));
    QMLOG_L(kUnit, "Download", 6, "END. rc = 0");
    return {tracker, output};
}

// Meant for a single value, not a whole URL, because separators are escaped too: "a b&c" becomes
// "a%20b%26c".
std::string CQMHttp::URLEncode(const std::string& text) {
    std::string encoded;
    Poco::URI::encode(text, kReserved, encoded);
    return encoded;
}

// Turns "a%20b+c" into "a b+c": a plus sign is kept as it is. A broken escape such as "%2" makes
// Poco throw, and as this runs outside runGuarded the exception reaches the caller.
std::string CQMHttp::URLDecode(const std::string& text) {
    std::string decoded;
    Poco::URI::decode(text, decoded);
    return decoded;
}

// Negative limits count as 0, which makes a download fail at its first redirect. The value is
// atomic and read again at each redirect, so a change also reaches a download that is already
// running.
void CQMHttp::SetHttpRedirectLimit(int limit) {
    redirectLimit_ = std::max(limit, 0);
    QMLOG_L(kUnit, "SetHttpRedirectLimit", 7, "Setting Redirect Limit[%i]", redirectLimit_.load());
}

// Consulted by downloads alone. Sends and uploads do not follow redirects; they return such an
// answer with its status and body.
bool CQMHttp::NeedRedirect(int status) { return (status >= 300 && status <= 305) || status == 307; }

// Built on first use and then shared by the secure sessions of this object. The lock keeps two
// jobs that start together from each building one. The certificate setting is read at that moment,
// so a later change to it has no effect on this object.
Poco::Net::Context::Ptr CQMHttp::TlsContext() {
    std::lock_guard<std::mutex> lock(contextMutex_);
    if (!tlsContext_) {
        Poco::Net::Context::Params params;
        // strict: the host name is checked on loopback too
        params.verificationMode = Poco::Net::Context::VERIFY_STRICT;
        params.verificationDepth = 9;
        // The system's certificates are loaded besides those at caLocation.
        params.loadDefaultCAs = true;
        params.cipherList = kCipherList;
        params.caLocation = engine::ProductSettings::getInstance()->getString(kTrustedCertificateSetting);
        tlsContext_ = new Poco::Net::Context(Poco::Net::Context::TLS_CLIENT_USE, params);
    }
    return tlsContext_;
}

// Makes a new session for one request, plain or TLS. The compression flags are fixed at
// construction, and downloads pass false for acceptCompressed because they compare the bytes they
// receive with Content-Length. The proxy has to be set here, before sendRequest opens the
// connection.
CQMHttp::SessionPtr CQMHttp::CreateSession(bool secure, const Poco::URI& uri, int timeoutSeconds,
                                           const QMHttpProxySetting& proxy, bool acceptCompressed,
                                           bool compressRequest) {
    SessionPtr session;
    if (secure) {
        session = std::make_unique<CQMHttpsClientSession>(uri.getHost(), uri.getPort(), TlsContext(), acceptCompressed,
                                                          compressRequest);
    } else {
        session = std::make_unique<CQMHttpClientSession>(uri.getHost(), uri.getPort(), acceptCompressed, compressRequest);
    }
    session->setTimeout(Poco::Timespan(timeoutSeconds, 0));
    if (proxy.mode != 0) ApplyProxySetting(*session, proxy);
    return session;
}

// Mode 1 is the one that changes the session; with other modes it keeps its own proxy
// configuration. An empty user name means no credentials are set, even if a password is given.
void CQMHttp::ApplyProxySetting(Poco::Net::HTTPClientSession& session, const QMHttpProxySetting& proxy) {
    if (proxy.mode != 1) return;
    if (!proxy.userName.empty()) {
        session.setProxyCredentials(proxy.userName, proxy.password);
        QMLOG_L(kUnit, "ApplyProxySetting", 7, "proxy username : %s", proxy.userName.c_str());
    } else {
        QMLOG_L(kUnit, "ApplyProxySetting", 7, "proxy empty username");
    }
    // A port of 0 means none was given: just the host is set and the session keeps the proxy port
    // it already has.
    if (proxy.port == 0) {
        session.setProxyHost(proxy.host);
        QMLOG_L(kUnit, "ApplyProxySetting", 7, "Proxy host : %s ", proxy.host.c_str());
    } else {
        session.setProxy(proxy.host, static_cast<Poco::UInt16>(proxy.port));
        QMLOG_L(kUnit, "ApplyProxySetting", 7, "Proxy host : %s ; Proxy Port : %d ", proxy.host.c_str(), proxy.port);
    }
}

// Fills in the request and, for POST and PUT, the body the caller has to write after sendRequest;
// the return value says whether there is one. Sends, downloads and redirects share it. It works on
// a copy of the URI, so the caller's stays without the fields and can serve as the base of a
// redirect.
bool CQMHttp::PrepareRequest(const QMHttpInputParam& input, const Poco::URI& uri, Poco::Net::HTTPRequest& request,
                             std::string& body, const char* operation) {
    const bool withBody = carriesBody(input.config.method);
    Poco::URI target(uri);
    body.clear();
    if (withBody) {
        Poco::Net::HTMLForm form;
        form.setEncoding(Poco::Net::HTMLForm::ENCODING_MULTIPART);
        for (const auto& [key, value] : input.fields) {
            QMLOG_L(kUnit, operation, 7, "Data Tag %s - %s", key.c_str(), value.c_str());
            form.add(key, value);
        }
        // The form is written to memory first because its length has to stand in the headers,
        // which go out before it.
        std::ostringstream stream;
        form.write(stream, kBoundary);
        body = stream.str();
    } else {
        for (const auto& [key, value] : input.fields) {
            QMLOG_L(kUnit, operation, 7, "Data Tag %s - %s", key.c_str(), value.c_str());
            // Poco escapes the value: the field q = "x y" on the path /p gives /p?q=x%20y.
            target.addQueryParameter(key, value);
        }
    }
    std::string pathAndQuery = target.getPathAndQuery();
    // A URL with just a host has an empty path, but the HTTP request line needs at least "/".
    if (pathAndQuery.empty()) pathAndQuery = "/";
    request.setMethod(input.config.method);
    request.setURI(pathAndQuery);
    request.setVersion(Poco::Net::HTTPMessage::HTTP_1_1);
    request.setChunkedTransferEncoding(false);
    if (withBody) {
        request.setContentLength(static_cast<std::streamsize>(body.size()));
        request.setContentType(multipartContentType());
    }
    // Applied last, so a configured header replaces one of the same name set above, Content-Type
    // included.
    for (const auto& [name, value] : input.config.headers) request.set(name, value);
    return withBody;
}

// Collects the whole answer in out and returns 0, 3 when it exceeds the size limit, or 4 when the
// connection broke or bytes are missing. On failure, out keeps what was gathered up to that point.
int CQMHttp::CopyAnswer(std::istream& answer, const Poco::Net::HTTPResponse& response, std::string& out) {
    out.clear();
    const std::uint64_t limit = maxAnswerBytes_;
    char buffer[kCopyBufferSize];
    // The final read usually comes up short and sets the fail bit; the gcount test lets that last
    // piece in. An answer of two and a half buffers gives two full reads and a half one, and the
    // next read yields 0 and ends the loop.
    while (answer.read(buffer, sizeof buffer) || answer.gcount() > 0) {
        const auto n = static_cast<std::size_t>(answer.gcount());
        // Tested before appending, so out stays within the limit: with a limit of 1000, 900 bytes
        // held and 200 just read, the result is 3 and out still has 900.
        if (out.size() + n > limit) return 3;
        out.append(buffer, n);
    }
    // For these encodings Content-Length counts the compressed bytes, so it cannot be compared
    // with the size of the inflated text in out.
    const bool inflated = CQMHttpClientSessionHelper::GZipEncoded(response) ||
                          CQMHttpClientSessionHelper::DeflateEncoded(response);
    if (answer.bad()) return 4;
    // A connection that closes early can look like a normal end of stream. With 500 bytes
    // announced and 300 received, this comparison is what turns it into 4. An answer without
    // Content-Length skips the test.
    if (!inflated && response.hasContentLength() &&
        static_cast<std::uint64_t>(response.getContentLength64()) != out.size()) {
        return 4;
    }
    return 0;
}

// One attempt of a send. Input that cannot be used ends it with 2 before a connection is made. The
// HTTP status does not decide the outcome: a 404 whose body arrives completely gives result 0 with
// httpStatus 404, so callers have to look at both.
void CQMHttp::SendImpl(JobParamSet& set) {
    QMLOG_L(kUnit, "SendImpl", 5, "BEGIN");
    QMLOG_L(kUnit, "SendImpl", 7, "Trying to unpack ParamSet BEGIN");
    // The set carries the parameters as their common types; a cast to the wrong kind gives null,
    // which the test below rejects.
    auto input = std::dynamic_pointer_cast<QMHttpInputParam>(set.input);
    auto output = std::dynamic_pointer_cast<QMHttpOutputParam>(set.output);
    Poco::URI uri;
    if (!set.tracker || !input || !output || !parseUrl(input->url, uri)) {
        if (output) fail(*output, 2);
        QMLOG_L(kUnit, "SendImpl", 3, "END. exception = Invalid Input Param");
        return;
    }
    QMLOG_L(kUnit, "SendImpl", 7, "Trying to unpack ParamSet END. rc = 0");
    output->startTime.update();
    // The output may still hold the body and status of an earlier attempt, so both are cleared
    // before a new one.
    output->body.clear();
    output->httpStatus = 0;
    QMLOG_L(kUnit, "SendImpl", 7, input->sendEvent ? "delegate event is set" : "no delegate event is set");

    runGuarded("SendImpl", *output, [&] {
        QMLOG_L(kUnit, "SendImpl", 7, "Create Http Client Session BEGIN");
        SessionPtr session = CreateSession(isSecure(input->config, uri), uri, input->config.timeout, input->proxy,
                                           input->config.acceptCompressed, input->config.compressRequest);
        QMLOG_L(kUnit, "SendImpl", 7, "Create Http Client Session END. rc = 0");

        QMLOG_L(kUnit, "SendImpl", 7, "Prepare Http Form Data BEGIN");
        Poco::Net::HTTPRequest request;
        std::string body;
        const bool withBody = PrepareRequest(*input, uri, request, body, "SendImpl");
        QMLOG_L(kUnit, "SendImpl", 7, "Prepare Http Form Data END. rc = 0");
        QMLOG_L(kUnit, "SendImpl", 7, "Send Http Request : %s", input->url.c_str());

        // The last point at which a stop request is noticed in a send; once the request goes out,
        // the attempt runs to its end or its timeout.
        if (!set.tracker->GetState().isContinue()) {
            fail(*output, 7);
            return;
        }
        std::ostream& requestStream = session->sendRequest(request);
        if (withBody) requestStream << body;
        QMLOG_L(kUnit, "SendImpl", 7, "Receive Http Response : %s", input->url.c_str());
        Poco::Net::HTTPResponse response;
        std::istream& answer = session->receiveResponse(response);
        if (answer.bad()) {
            fail(*output, 3);
            QMLOG_L(kUnit, "SendImpl", 3, "END. exception = Invaild Output Param");
            return;
        }
        // Recorded before the body is copied, so the status is known even if the copy fails.
        output->httpStatus = static_cast<int>(response.getStatus());
        QMLOG_L(kUnit, "SendImpl", 7, "Copy Response String BEGIN");
        const int copied = CopyAnswer(answer, response, output->body);
        if (copied != 0) {
            fail(*output, copied);
            if (copied == 3) {
                QMLOG_L(kUnit, "SendImpl", 3, "END. exception = Invaild Output Param");
            } else {
                QMLOG_L(kUnit, "SendImpl", 3, "END. exception = Connection Broken, %s", "answer shorter than announced");
            }
            return;
        }
        output->result = 0;
        QMLOG_L(kUnit, "SendImpl", 7, "HTTP Result code %d", output->httpStatus);
        QMLOG_L(kUnit, "SendImpl", 7, "Copy Response String END. rc = 0");
        output->endTime.update();
        QMLOG_L(kUnit, "SendImpl", 6, "END. rc = 0");
    });
}

// Sends a prepared body piece by piece, so that progress can be reported and a stop request
// noticed on the way. Returns 0, 7 when stopped, 4 when the connection fails, or 2 when the body
// ends before its measured length.
int CQMHttp::UploadData(JobTracker& tracker, std::istream& body, std::ostream& request) {
    body.seekg(0, std::ios::end);
    const auto length = static_cast<std::uint64_t>(body.tellg());
    body.seekg(0, std::ios::beg);
    std::uint64_t sent = 0;
    char chunk[kChunkSize];
    for (;;) {
        if (!tracker.GetState().isContinue()) return 7;
        if (!request.good()) {
            QMLOG_L(kUnit, "UploadData", 3, "exception = Connect Broken");
            return 4;
        }
        body.read(chunk, sizeof chunk);
        const auto n = static_cast<std::uint64_t>(body.gcount());
        request.write(chunk, static_cast<std::streamsize>(n));
        // Pushes the piece out of the stream's buffer, so a broken connection shows in the stream
        // state and the progress counts bytes already passed on.
        request.flush();
        sent += n;
        // A body of two and a half chunks reports 40, 80 and 100. An empty one reports 100, which
        // avoids a division by zero.
        tracker.SetProgressAndContinue(0, 100, length ? static_cast<double>(sent) / length * 100.0 : 100.0);
        if (sent == length) {
            // The loop's own test runs before a write, so the last piece needs this extra look.
            if (!request.good()) return 4;
            QMLOG_L(kUnit, "UploadData", 7, "Upload Success");
            return 0;
        }
        // A read that brings nothing while bytes are still due would otherwise repeat forever.
        if (sent > length || n == 0) {
            QMLOG_L(kUnit, "UploadData", 3, "Invalid Input Param");
            return 2;
        }
    }
}

// One attempt of an upload: the file becomes the single part of a multipart form, UploadData sends
// it, and the answer is read as in SendImpl, with an HTTP error status again leaving the result at
// 0.
void CQMHttp::UploadImpl(JobParamSet& set) {
    QMLOG_L(kUnit, "UploadImpl", 5, "BEGIN");
    auto input = std::dynamic_pointer_cast<QMHttpUploadInputParam>(set.input);
    auto output = std::dynamic_pointer_cast<QMHttpUploadOutputParam>(set.output);
    Poco::URI uri;
    // Null data is accepted when the size is 0, which uploads an empty file.
    if (!set.tracker || !input || !output || !parseUrl(input->url, uri) || (!input->data && input->size > 0)) {
        if (output) fail(*output, 2);
        QMLOG_L(kUnit, "UploadImpl", 3, "END. exception = Invlid input Param");
        return;
    }
    output->startTime.update();
    output->body.clear();
    output->httpStatus = 0;
    QMLOG_L(kUnit, "UploadImpl", 7, input->uploadEvent ? "delegate event is set" : "no delegate event is set");

    runGuarded("UploadImpl", *output, [&] {
        SessionPtr session = CreateSession(isSecure(input->config, uri), uri, input->config.timeout, input->proxy,
                                           input->config.acceptCompressed, input->config.compressRequest);
        std::string path = uri.getPathAndQuery();
        Poco::Net::HTTPRequest request(input->config.method, path.empty() ? "/" : path,
                                       Poco::Net::HTTPMessage::HTTP_1_1);
        QMLOG_L(kUnit, "UploadImpl", 7, "Add From Multipart Data BEGIN");
        Poco::Net::HTMLForm form;
        form.setEncoding(Poco::Net::HTMLForm::ENCODING_MULTIPART);
        // The form takes ownership of the part source and deletes it, so there is no matching
        // delete here.
        form.addPart(input->partName,
                     new MemoryPartSource(input->data, static_cast<std::size_t>(input->size), input->fileName));
        std::stringstream body;
        form.write(body, kBoundary);
        QMLOG_L(kUnit, "UploadImpl", 7, "Add From Multipart Data END. rc = 0");
        request.setChunkedTransferEncoding(false);
        body.seekg(0, std::ios::end);
        // Measured on the finished form, because the boundaries and part headers add to the size
        // of the file itself.
        request.setContentLength(static_cast<std::streamsize>(body.tellg()));
        body.seekg(0, std::ios::beg);
        request.setContentType(multipartContentType());
        for (const auto& [name, value] : input->config.headers) request.set(name, value);

        if (!set.tracker->GetState().isContinue()) {
            fail(*output, 7);
            return;
        }
        std::ostream& requestStream = session->sendRequest(request);
        QMLOG_L(kUnit, "UploadImpl", 7, "%s sendRequst", input->url.c_str());
        const int uploaded = UploadData(*set.tracker, body, requestStream);
        // A body cut short would not match the announced Content-Length, so the answer is not
        // waited for.
        if (uploaded != 0) {
            fail(*output, uploaded);
            return;
        }
        QMLOG_L(kUnit, "UploadImpl", 7, "%s receive response", input->url.c_str());
        Poco::Net::HTTPResponse response;
        std::istream& answer = session->receiveResponse(response);
        if (answer.bad()) {
            fail(*output, 3);
            QMLOG_L(kUnit, "UploadImpl", 3, "END. exception = Invaild Output Param");
            return;
        }
        output->httpStatus = static_cast<int>(response.getStatus());
        const int copied = CopyAnswer(answer, response, output->body);
        if (copied != 0) {
            fail(*output, copied);
            return;
        }
        output->result = 0;
        output->endTime.update();
        QMLOG_L(kUnit, "UploadImpl", 6, "END WITH SUCCESS");
    });
}

void CQMHttp::PrepareRedirectRequest(const QMHttpInputParam& input, const Poco::URI& uri,
                                     Poco::Net::HTTPRequest& request, std::string& body, const std::string& range) {
    QMLOG_L(kUnit, "PrepareRedirectRequest", 7, "Prepare Request with URI[%s]", uri.toString().c_str());
    PrepareRequest(input, uri, request, body, "PrepareRedirectRequest");
    // Set after PrepareRequest, so it replaces a Range header from the configuration. Without it a
    // redirected resume would start again from the first byte.
    if (!range.empty()) request.set("Range", range);
}

// Repeats the request at the new address, with its body and range, and returns the answer's
// stream. That stream belongs to the session stored in the caller's pointer, so it is valid as
// long as that session is kept.
std::istream& CQMHttp::FollowHttpRedirection(const QMHttpInputParam& input, const Poco::URI& uri,
                                             const std::string& range, SessionPtr& session,
                                             Poco::Net::HTTPResponse& response) {
    QMLOG_L(kUnit, "FollowHttpRedirection", 7, "Follow Redirection BEGIN");
    QMLOG_L(kUnit, "FollowHttpRedirection", 7, "Creating New Sessions");
    // Replacing the session destroys the old one together with its answer stream, so the caller
    // must have taken what it needs from the previous answer.
    session = CreateSession(isSecure(input.config, uri), uri, input.config.timeout, input.proxy, false,
                            input.config.compressRequest);
    QMLOG_L(kUnit, "FollowHttpRedirection", 7, "Preparing Reqeust");
    Poco::Net::HTTPRequest request;
    std::string body;
    PrepareRedirectRequest(input, uri, request, body, range);
    QMLOG_L(kUnit, "FollowHttpRedirection", 7, "Sending Request");
    std::ostream& requestStream = session->sendRequest(request);
    if (carriesBody(input.config.method)) requestStream << body;
    QMLOG_L(kUnit, "FollowHttpRedirection", 8, "REQUEST DATA:[%s]", body.c_str());
    return session->receiveResponse(response);
}

// Copies one answer into the buffer behind the bytes already there. Two counts run side by side:
// thisAnswer says when this answer is complete, while received is the write position in the whole
// resource. The latter is a reference, so after a failure it still tells how far the data reaches.
// Returns 0, 7 when stopped, 4 when the stream ends early, or 2 when more arrives than fits.
int CQMHttp::DownloadData(JobTracker& tracker, std::istream& answer, std::uint64_t& received,
                          std::uint64_t contentLength, std::uint64_t totalSize, std::uint8_t* buffer,
                          std::uint64_t capacity) {
    std::uint64_t thisAnswer = 0;
    char chunk[kChunkSize];
    for (;;) {
        if (!tracker.GetState().isContinue()) return 7;
        if (!answer) {
            QMLOG_L(kUnit, "DownloadData", 3, "exception = Connect Broken");
            return 4;
        }
        answer.read(chunk, sizeof chunk);
        const auto n = static_cast<std::uint64_t>(answer.gcount());
        // Checked before the copy. The second test matters when the headers disagree: with 4096 of
        // 10000 bytes held and 8000 announced, the first test would let the data run past the end
        // of the buffer.
        if (thisAnswer + n > contentLength || received + n > capacity) {
            QMLOG_L(kUnit, "DownloadData", 3, "exception = Invalid Input param");
            return 2;
        }
        if (n > 0) std::memcpy(buffer + received, chunk, static_cast<std::size_t>(n));
        received += n;
        thisAnswer += n;
        // Measured against the whole resource, so a resume does not begin at zero: holding 4096 of
        // 10000 bytes, it reports 50 once another 904 have arrived.
        tracker.SetProgressAndContinue(0, 100, totalSize ? static_cast<double>(received) / totalSize * 100.0 : 100.0);
        // Comes before the stream is tested again, because the read that reaches the end may set
        // the fail bit although everything has arrived.
        if (thisAnswer == contentLength) {
            QMLOG_L(kUnit, "DownloadData", 7, "download SUCCESS");
            return 0;
        }
    }
}

// One attempt of a download, able to continue an earlier one. input->received and output->data
// carry over between attempts that use the same parameters: the first gives the range to ask for,
// the second holds the bytes before it. Redirects are followed first, then the headers are checked
// against those held bytes, and DownloadData fills in the rest.
void CQMHttp::DownloadImpl(JobParamSet& set) {
    QMLOG_L(kUnit, "DownloadImpl", 5, "BEGIN");
    auto input = std::dynamic_pointer_cast<QMHttpDownloadInputParam>(set.input);
    auto output = std::dynamic_pointer_cast<QMHttpDownloadOutputParam>(set.output);
    Poco::URI uri;
    if (!set.tracker || !input || !output || !parseUrl(input->url, uri)) {
        if (output) fail(*output, 2);
        QMLOG_L(kUnit, "DownloadImpl", 3, "END. exception = Invalid input param");
        return;
    }
    // The data buffer is left alone here, unlike the body in a send, because a resume builds on
    // it.
    output->startTime.update();
    output->httpStatus = 0;
    QMLOG_L(kUnit, "DownloadImpl", 7, input->downloadEvent ? "delegate event is set" : "no delegate event is set");
    if (!set.tracker->GetState().isContinue()) {
        fail(*output, 7);
        return;
    }

    runGuarded("DownloadImpl", *output, [&] {
        SessionPtr session = CreateSession(isSecure(input->config, uri), uri, input->config.timeout, input->proxy,
                                           false, input->config.compressRequest);
        Poco::Net::HTTPRequest request;
        std::string body;
        const bool withBody = PrepareRequest(*input, uri, request, body, "DownloadImpl");
        std::string range;
        if (input->received > 0) {
            // With 4096 bytes held this asks for "bytes=4096-", everything from the byte at offset
            // 4096. The text is kept in a variable so that redirected requests can carry it too.
            range = "bytes=" + std::to_string(input->received) + "-";
            request.set("Range", range);
        }
        QMLOG_L(kUnit, "DownloadImpl", 7, "%s send request", input->url.c_str());
        std::ostream& requestStream = session->sendRequest(request);
        if (withBody) requestStream << body;
        QMLOG_L(kUnit, "DownloadImpl", 7, "%s receive response", input->url.c_str());
        auto response = std::make_unique<Poco::Net::HTTPResponse>();
        std::istream* answer = &session->receiveResponse(*response);
        if (answer->bad()) {
            fail(*output, 3);
            QMLOG_L(kUnit, "DownloadImpl", 3, "END. exception = Invaild Output Param");
            return;
        }

        int redirects = 0;
        while (NeedRedirect(static_cast<int>(response->getStatus()))) {
            QMLOG_L(kUnit, "DownloadImpl", 7, "HTTP Response has Status[%d]", static_cast<int>(response->getStatus()));
            output->httpStatus = static_cast<int>(response->getStatus());
            // With a limit of 2, two redirects are followed and a third such answer ends the job
            // with 3.
            if (redirects >= redirectLimit_) {
                fail(*output, 3);
                QMLOG_L(kUnit, "DownloadImpl", 3, "END. Max Redirection Count Reached");
                return;
            }
            // A relative Location is resolved against the address that sent it: from /a/b, "c"
            // leads to /a/c. Built before the response and session are replaced below.
            const Poco::URI next(uri, response->get("Location"));
            QMLOG_L(kUnit, "DownloadImpl", 7, "Redirecting to URL[%s]", next.toString().c_str());
            // On success this also moves uri to the new address, which then serves as the base for
            // the next redirect. The security test looks at the job's original URL, so it holds
            // over a whole chain of redirects.
            if (!parseUrl(next.toString(), uri) || (isSecure(input->config, Poco::URI(input->url)) &&
                                                     Poco::icompare(uri.getScheme(), "https") != 0)) {
                // never from TLS to a plain connection
                fail(*output, 3);
                QMLOG_L(kUnit, "DownloadImpl", 3, "END. exception = Invaild Output Param");
                return;
            }
            response = std::make_unique<Poco::Net::HTTPResponse>();
            answer = &FollowHttpRedirection(*input, uri, range, session, *response);
            ++redirects;
        }

        const int status = static_cast<int>(response->getStatus());
        output->httpStatus = status;
        QMLOG_L(kUnit, "DownloadImpl", 7, "Download File BEGIN");
        // Unlike a send, a download treats an error status as a failure, so that an error page
        // does not end up in the buffer as file content.
        if (status >= 400) {
            fail(*output, 3);
            QMLOG_L(kUnit, "DownloadImpl", 3, "END. exception = Invaild Output Param");
            return;
        }
        std::uint64_t contentLength = 0;
        std::uint64_t totalSize = 0;
        if (status == Poco::Net::HTTPResponse::HTTP_PARTIAL_CONTENT) {
            QMLOG_L(kUnit, "DownloadImpl", 7, "PARTIAL file will be downloaded");
            Poco::RegularExpression pattern("bytes ([0-9]+)-([0-9]+)/([0-9]+)");
            std::vector<std::string> groups;
            // The whole match and its three numbers make four groups. Fewer means the header has
            // another form, for example "*" in place of the total, and the exception becomes
            // result 6.
            if (pattern.split(response->get("Content-Range"), groups) < 4) {
                throw Poco::SyntaxException("Content-Range", response->get("Content-Range"));
            }
            const std::uint64_t first = parseLength(groups[1]);
            // Content-Length counts the bytes of this part and the last number of Content-Range
            // those of the whole resource: "bytes 4096-9999/10000" brings 5904 bytes out of 10000.
            contentLength = parseLength(response->get("Content-Length"));
            totalSize = parseLength(groups[3]);
            // the bytes before the range must be the ones already held
            if (first > input->received ||
                (first > 0 && (!output->data || output->dataCapacity != totalSize))) {
                fail(*output, 2);
                QMLOG_L(kUnit, "DownloadImpl", 3, "END. exception = Invalid Input Param");
                return;
            }
            // The server may start earlier than asked. If 4096 bytes are held and the part begins
            // at 4000, writing moves back to 4000 and the 96 overlapping bytes are written again.
            input->received = first;
        } else {
            QMLOG_L(kUnit, "DownloadImpl", 7, "FULL file will be downloaded");
            contentLength = parseLength(response->get("Content-Length"));
            totalSize = contentLength;
            // a server that ignored the range sends the whole resource again
            input->received = 0;
        }
        QMLOG_L(kUnit, "DownloadImpl", 7, "content-length:%llu", static_cast<unsigned long long>(contentLength));
        // Tested on the announced size, before memory is reserved for it; a size equal to the
        // limit is still accepted.
        if (totalSize > maxAnswerBytes_) {
            fail(*output, 3);
            QMLOG_L(kUnit, "DownloadImpl", 3, "END. exception = Invaild Output Param");
            return;
        }
        // A buffer of the right size is reused with its contents, which a resume depends on. A new
        // one is made just when writing starts at 0, since a part starting later was refused above
        // unless the sizes matched.
        if (!output->data || output->dataCapacity != totalSize) {
            output->data = std::make_shared<std::uint8_t[]>(static_cast<std::size_t>(totalSize));
            output->dataCapacity = totalSize;
        }
        output->contentLength = contentLength;
        output->totalSize = totalSize;

        // input->received is passed by reference, so if this attempt breaks off, a later one with
        // the same parameters can ask for the remaining bytes.
        const int rc = DownloadData(*set.tracker, *answer, input->received, contentLength, totalSize,
                                    output->data.get(), output->dataCapacity);
        if (rc == 0) {
            output->result = 0;
            output->endTime.update();
            QMLOG_L(kUnit, "DownloadImpl", 6, "END. rc = 0");
        } else {
            fail(*output, rc);
            QMLOG_L(kUnit, "DownloadImpl", 3, "Download File END with ERROR");
            QMLOG_L(kUnit, "DownloadImpl", 6, "END. rc = %d", rc);
        }
    });
}

}  // namespace QMFramework
