/*
 * Declares the calling side of the client: one group of methods controls the worker, the other
 * queues jobs. A queued job is followed through the returned JobOutput, through its event, or
 * both. The output record belongs to the worker until the tracker reports the end.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "QMFoundation/QMHttp/JobOutput.h"
#include "QMFoundation/QMHttp/QMHttpDownloadInputParam.h"
#include "QMFoundation/QMHttp/QMHttpInputParam.h"
#include "QMFoundation/QMHttp/QMHttpProxySetting.h"
#include "QMFoundation/QMHttp/QMHttpReqConfig.h"
#include "QMFoundation/QMHttp/QMHttpUploadInputParam.h"

namespace QMFramework {

using QMHttpFields = std::map<std::string, std::string>;

// The framework's asynchronous HTTP client: send (form post, answer as text), upload (one
// part of raw bytes) and download (answer into a memory buffer) jobs, run one at a time on
// the client's own worker thread. The caller's event is notified on that worker thread.
class IQMHttp {
public:
    virtual ~IQMHttp() = default;

    virtual void Start() = 0;
    // In JobDispatcher this takes effect between jobs; a job already running is paused through its
    // own tracker's JobState.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // JobDispatcher's Stop doesn't cancel the running job but waits for it, except when called
    // from the worker itself, as in an event delegate.
    virtual void Stop() = 0;
    // JobDispatcher never signals completion for a dropped job, so a Wait on its JobOutput runs
    // out its full time.
    virtual void clearPendingJob() = 0;

    // The event may be null; the output is then read after Wait has returned true. After false the
    // worker may still be writing it.
    virtual JobOutput<QMHttpOutputParam> Send(const std::string& url, const QMHttpFields& fields,
                                              std::shared_ptr<QMHttpSendEvent> event) = 0;
    virtual JobOutput<QMHttpOutputParam> Send(const std::string& url, const QMHttpFields& fields,
                                              std::shared_ptr<QMHttpSendEvent> event, const QMHttpReqConfig& config,
                                              const QMHttpProxySetting& proxy) = 0;

    virtual std::string URLEncode(const std::string& text) = 0;
    virtual std::string URLDecode(const std::string& text) = 0;

    // MemoryPartSource reads such an array in place and can't check `size` against it, so `size`
    // must not exceed the allocation, and the bytes should stay unchanged until the job ends,
    // retries included.
    virtual JobOutput<QMHttpUploadOutputParam> Upload(const std::string& url, std::shared_ptr<std::uint8_t[]> data,
                                                      std::uint64_t size, const std::string& fileName,
                                                      std::shared_ptr<QMHttpUploadEvent> event,
                                                      const std::string& partName) = 0;
    virtual JobOutput<QMHttpUploadOutputParam> Upload(const std::string& url, std::shared_ptr<std::uint8_t[]> data,
                                                      std::uint64_t size, const std::string& fileName,
                                                      std::shared_ptr<QMHttpUploadEvent> event,
                                                      const QMHttpReqConfig& config, const QMHttpProxySetting& proxy,
                                                      const std::string& partName) = 0;

    // Until the job ends the buffer may be partly filled, as a retry continues after the bytes
    // already received.
    virtual JobOutput<QMHttpDownloadOutputParam> Download(const std::string& url, const QMHttpFields& fields,
                                                          std::shared_ptr<QMHttpDownloadEvent> event) = 0;
    virtual JobOutput<QMHttpDownloadOutputParam> Download(const std::string& url, const QMHttpFields& fields,
                                                          std::shared_ptr<QMHttpDownloadEvent> event,
                                                          const QMHttpReqConfig& config,
                                                          const QMHttpProxySetting& proxy) = 0;

    // A job that reaches the limit ends with result 3, which the dispatcher doesn't retry.
    virtual void SetHttpRedirectLimit(int limit) = 0;
};

}  // namespace QMFramework
