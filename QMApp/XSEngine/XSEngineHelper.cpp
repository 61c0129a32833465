/*
 * Sends the engine's requests, each through an HTTP client of its own, and passes the answers back
 * tagged with their request type. sendRequestToServerWithType picks the handler, starts the client
 * and files it in requests_; the handler later runs on the client's worker thread and calls the
 * engine. Finished clients stay in the list until the next request or StopAll takes them out. The
 * mutex guards only that list, and clients are stopped or released outside it. The settings store
 * is separate and may be absent.
 */
#include "QMApp/XSEngine/XSEngineHelper.h"

#include <Poco/Delegate.h>

#include "QMApp/XSEngine/XSEConnectType.h"
#include "QMApp/XSEngine/XSEngine_android.h"
#include "QMFoundation/QMException/QMException.h"
#include "QMFoundation/QMLogger/QMLog.h"

namespace QMFramework {
namespace {

constexpr const char* kUnit = "XSEngineHelper";

}  // namespace

XSEngineHelper::XSEngineHelper(XSEngine_android* engine) : engine_(engine) {}

// The delegates and handlers use this object and engine_ through plain pointers, so all clients
// must have stopped before the members go; the engine has to outlive this call.
XSEngineHelper::~XSEngineHelper() { StopAll(); }

void XSEngineHelper::StopAll() {
    std::vector<Request> all;
    {
        // The list is emptied under the lock but stopped after it. Stop waits for a running
        // answer, and a handler that needed this mutex meanwhile would deadlock.
        std::lock_guard<std::mutex> lock(requestsMutex_);
        all.swap(requests_);
    }
    for (Request& r : all) r.client->Stop();  // waits for a running job and its answer
}

void XSEngineHelper::initXGUserDefault(const std::string& directory) {
    // Trailing slashes are cut, so "/data/files//" gives "/data/files/app.db"; a lone "/" is kept.
    std::string folder = directory;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const std::string path = folder + "/" + kStoreFile;
    try {
        store_ = std::make_unique<CQMUserDefault>(path, "");
    } catch (const QMException& e) {
        QMLOG_L(kUnit, "initXGUserDefault", 3, "Database cannot create - exception : %s", e.displayText().c_str());
        QMLOG_L(kUnit, "initXGUserDefault", 3, "Db path : %s \nDB name : %s", folder.c_str(), kStoreFile);
        // Also drops a store opened by an earlier call, so GetUserDefault returns null after a
        // failure and its callers have to check for that.
        store_.reset();
    }
}

// Only moves finished requests over to the caller; destroying them here would happen under the
// lock. erase returns the next element, so the iterator advances only in the other branch.
void XSEngineHelper::ReleaseFinished(std::vector<Request>& released) {
    std::lock_guard<std::mutex> lock(requestsMutex_);
    for (auto it = requests_.begin(); it != requests_.end();) {
        if (it->job.tracker->IsCompleted()) {
            released.push_back(std::move(*it));
            it = requests_.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t XSEngineHelper::GetPendingRequests() {
    std::lock_guard<std::mutex> lock(requestsMutex_);
    std::size_t pending = 0;
    // The list's size would count too many, as finished requests remain in it until they are
    // released.
    for (const Request& r : requests_) pending += r.job.tracker->IsCompleted() ? 0 : 1;
    return pending;
}

// The answer event carries no request type, so the type is fixed by which handler is attached. A
// new type needs a case here and a handler of its own; an unknown one returns before a client is
// made.
bool XSEngineHelper::sendRequestToServerWithType(int type, const std::string& url, const std::string& jsonText) {
    using Handler = void (XSEngineHelper::*)(const void*, QMHttpOutputParam&);
    Handler handler = nullptr;
    switch (type) {
        case XSE_CONNECT_TYPE_CONNECT: handler = &XSEngineHelper::OnReceiveResponseWithType_XSE_CONNECT_TYPE_CONNECT; break;
        case XSE_CONNECT_TYPE_GET_REWARD_CAMPAIGNS:
            handler = &XSEngineHelper::OnReceiveResponseWithType_XSE_CONNECT_TYPE_GET_REWARD_CAMPAIGNS;
            break;
        case XSE_CONNECT_TYPE_GET_XS_CAMPAIGNS:
            handler = &XSEngineHelper::OnReceiveResponseWithType_XSE_CONNECT_TYPE_GET_XS_CAMPAIGNS;
            break;
        case XSE_CONNECT_TYPE_RECEIVE_CAMPAIGN:
            handler = &XSEngineHelper::OnReceiveResponseWithType_XSE_CONNECT_TYPE_RECEIVE_CAMPAIGN;
            break;
        case XSE_CONNECT_TYPE_CLICK: handler = &XSEngineHelper::OnReceiveResponseWithType_XSE_CONNECT_TYPE_CLICK; break;
        default:
            QMLOG_L(kUnit, "sendRequestToServerWithType", 3, "not match any connect type");
            return false;
    }
    // released outside the lock: stopping a client waits for its worker
    std::vector<Request> finished;
    ReleaseFinished(finished);
    // Destroys the finished clients now, before the new one is started, instead of at the end of
    // the function.
    finished.clear();

    QMLOG(kUnit, "sendRequestToServerWithType", "Data - %s", jsonText.c_str());
    Request request;
    request.client = std::make_shared<CQMHttp>(kTimeoutSeconds, kRetryLimit);
    request.client->SetMaxAnswerBytes(kMaxAnswerBytes);
    // Kept in the Request along with the client, so the event and its delegate last as long as the
    // job's entry.
    request.event = std::make_shared<QMHttpSendEvent>();
    *request.event += Poco::delegate(this, handler);
    QMHttpReqConfig config;
    config.timeout = static_cast<int>(kTimeoutSeconds);
    config.retryLimit = static_cast<int>(kRetryLimit);
    config.secure = false;
    config.method = "POST";
    config.headers = {{"User-Agent", kUserAgent}};
    config.compressRequest = false;
    config.acceptCompressed = true;
    request.client->Start();
    request.job = request.client->Send(url, {{"data", jsonText}}, request.event, config, QMHttpProxySetting());
    // The answer may already have been handled by now. That does no harm: handlers do not look in
    // requests_, and the entry is simply found completed by the next request.
    std::lock_guard<std::mutex> lock(requestsMutex_);
    requests_.push_back(std::move(request));
    return true;
}

// This handler and the four after it run on a client's worker thread and differ only in the type
// they pass on; what the engine does with an answer therefore runs on that thread too.
void XSEngineHelper::OnReceiveResponseWithType_XSE_CONNECT_TYPE_CONNECT(const void*, QMHttpOutputParam& output) {
    engine_->OnReceiveHelpMsg(XSE_CONNECT_TYPE_CONNECT, output);
}

void XSEngineHelper::OnReceiveResponseWithType_XSE_CONNECT_TYPE_GET_REWARD_CAMPAIGNS(const void*,
                                                                                     QMHttpOutputParam& output) {
    engine_->OnReceiveHelpMsg(XSE_CONNECT_TYPE_GET_REWARD_CAMPAIGNS, output);
}

void XSEngineHelper::OnReceiveResponseWithType_XSE_CONNECT_TYPE_GET_XS_CAMPAIGNS(const void*,
                                                                                 QMHttpOutputParam& output) {
    engine_->OnReceiveHelpMsg(XSE_CONNECT_TYPE_GET_XS_CAMPAIGNS, output);
}

void XSEngineHelper::OnReceiveResponseWithType_XSE_CONNECT_TYPE_RECEIVE_CAMPAIGN(const void*,
                                                                                 QMHttpOutputParam& output) {
    engine_->OnReceiveHelpMsg(XSE_CONNECT_TYPE_RECEIVE_CAMPAIGN, output);
}

void XSEngineHelper::OnReceiveResponseWithType_XSE_CONNECT_TYPE_CLICK(const void*, QMHttpOutputParam& output) {
    engine_->OnReceiveHelpMsg(XSE_CONNECT_TYPE_CLICK, output);
}

}  // namespace QMFramework
