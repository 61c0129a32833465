#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "QMFoundation/QMHttp/CQMHttp.h"
#include "QMFoundation/QMUserDefault/CQMUserDefault.h"

namespace QMFramework {

class XSEngine_android;

// The cross-sell engine's transport and settings: one HTTP job client per request (a form
// post of the field "data", 30 s time-out, one retry), whose answer goes back to the engine
// on that client's worker thread; and the framework settings store "app.db" with the
// engine's entries. Owned by the engine.
//
// A client lives until its job has ended and been handled: finished clients are released by
// the next request (on the requesting thread) or when the helper goes.
class XSEngineHelper {
public:
    static constexpr unsigned kTimeoutSeconds = 30;
    static constexpr unsigned kRetryLimit = 1;
    // Campaign lists are a few kilobytes; a longer answer fails its request.
    static constexpr std::uint64_t kMaxAnswerBytes = 1024 * 1024;
    static constexpr const char* kUserAgent = "RUROZU";
    static constexpr const char* kStoreFile = "app.db";
    // Settings store entries.
    static constexpr int kRewardStopFlagKey = 1;   // bool: stop asking for reward campaigns
    static constexpr int kRewardStopUntilKey = 2;  // double: seconds since the epoch
    static constexpr int kRegisteredKey = 3;       // bool: the device is registered

    explicit XSEngineHelper(XSEngine_android* engine);
    ~XSEngineHelper();
    XSEngineHelper(const XSEngineHelper&) = delete;
    XSEngineHelper& operator=(const XSEngineHelper&) = delete;

    // Opens "<directory>/app.db"; a failure is logged and leaves the helper without a store.
    void initXGUserDefault(const std::string& directory);
    CQMUserDefault* GetUserDefault() const { return store_.get(); }

    // Queues the request; false (logged) for an unknown type.
    bool sendRequestToServerWithType(int type, const std::string& url, const std::string& jsonText);

    void OnReceiveResponseWithType_XSE_CONNECT_TYPE_CONNECT(const void* sender, QMHttpOutputParam& output);
    void OnReceiveResponseWithType_XSE_CONNECT_TYPE_GET_REWARD_CAMPAIGNS(const void* sender,
                                                                         QMHttpOutputParam& output);
    void OnReceiveResponseWithType_XSE_CONNECT_TYPE_GET_XS_CAMPAIGNS(const void* sender, QMHttpOutputParam& output);
    void OnReceiveResponseWithType_XSE_CONNECT_TYPE_RECEIVE_CAMPAIGN(const void* sender, QMHttpOutputParam& output);
    void OnReceiveResponseWithType_XSE_CONNECT_TYPE_CLICK(const void* sender, QMHttpOutputParam& output);

    // Stops every client (a running job ends first); queued answers are dropped.
    void StopAll();
    // Requests whose answer has not been handled yet.
    std::size_t GetPendingRequests();

private:
    struct Request {
        std::shared_ptr<CQMHttp> client;
        std::shared_ptr<QMHttpSendEvent> event;
        JobOutput<QMHttpOutputParam> job;
    };
    void ReleaseFinished(std::vector<Request>& released);

    XSEngine_android* engine_;
    std::unique_ptr<CQMUserDefault> store_;
    std::mutex requestsMutex_;
    std::vector<Request> requests_;
};

}  // namespace QMFramework
