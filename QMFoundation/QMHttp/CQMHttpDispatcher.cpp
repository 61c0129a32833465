/*
 * Maps the result code that a job's run left in its output record to the number the dispatcher
 * base acts on, and raises the caller's event for final results only. JobPostExecute reads the
 * code, Notify picks the event by job type and notifyEvent raises it. The base signals completion
 * after JobPostExecute returns, so a caller waiting on the tracker wakes once its event has run.
 * The output record carries the retry count from one run to the next.
 */
#include "QMFoundation/QMHttp/CQMHttpDispatcher.h"

#include <Poco/Exception.h>

#include <exception>

#include "QMFoundation/QMHttp/CQMHttp.h"
#include "QMFoundation/QMLogger/QMLog.h"

namespace QMFramework {
namespace {

constexpr const char* kUnit = "CQMHttpDispatcher";

// Notifies one event kind; a throwing delegate is logged and does not stop the worker.
template <typename TEvent, typename TOutput>
void notifyEvent(const void* sender, const std::shared_ptr<TEvent>& event, TOutput& output, const char* kind) {
    if (!event) {
        QMLOG_L(kUnit, "JobPostExecute", 7, "no delegateEvent is set");
        return;
    }
    QMLOG_L(kUnit, "JobPostExecute", 8, "Begin %s Call Back, delegateEvent address: %p", kind,
            static_cast<const void*>(event.get()));
    // An exception that got out would skip the base's completion signal and leave the worker's
    // thread function, which ends the process through std::terminate.
    try {
        event->notify(sender, output);
    } catch (const Poco::Exception& e) {
        // Poco::Exception derives from std::exception, so it has to be caught first for
        // displayText() to be used.
        QMLOG_L(kUnit, "JobPostExecute", 3, "Call Back Error: %s", e.displayText().c_str());
    } catch (const std::exception& e) {
        QMLOG_L(kUnit, "JobPostExecute", 3, "Call Back Error: %s", e.what());
    } catch (...) {
        QMLOG_L(kUnit, "JobPostExecute", 3, "Call Back Error: %s", "unknown exception");
    }
    QMLOG_L(kUnit, "JobPostExecute", 8, "End %s Call Back", kind);
}

}  // namespace

CQMHttpDispatcher::~CQMHttpDispatcher() { StopAndWait(); }

int CQMHttpDispatcher::JobPreExecute(JobParamSet& /*set*/) {
    QMLOG_L(kUnit, "JobPreExecute", 6, "END WITH SUCCESS");
    return 0;
}

int CQMHttpDispatcher::JobPostExecute(JobParamSet& set) {
    QMLOG_L(kUnit, "JobPostExecute", 5, "BEGIN");
    auto input = std::dynamic_pointer_cast<QMHttpInputParam>(set.input);
    auto output = std::dynamic_pointer_cast<QMHttpOutputParam>(set.output);
    // Notify dereferences both records without a check and relies on this one. No event is raised
    // here, but the base still signals completion on 1.
    if (!input || !output) {
        QMLOG_L(kUnit, "JobPostExecute", 3, "END. exception = Invalid Input Param");
        return 1;
    }
    switch (output->result) {
        case 1:
        case 4:
            // With retryLimit 2 the runs that end with counts 0 and 1 are queued again and the
            // third, at 2, ends with result 5. A negative limit counts as 0, so the first time-out
            // is final.
            if (output->retryCount >= static_cast<unsigned>(std::max(input->config.retryLimit, 0))) {
                output->result = 5;
                output->success = false;
                Notify(set);
                QMLOG_L(kUnit, "JobPostExecute", 3, "END. exception = Max Retry Reach");
                return 0;
            }
            ++output->retryCount;
            QMLOG_L(kUnit, "JobPostExecute", 8, "Retry Count = %d", static_cast<int>(output->retryCount));
            // A retry raises no event and signals no completion, so the caller's tracker stays
            // pending across runs.
            return 2;
        case 7:
            output->success = false;
            Notify(set);
            QMLOG_L(kUnit, "JobPostExecute", 3, "END. exception = Interrupted");
            return 4;
        case 0:
            output->success = true;
            Notify(set);
            QMLOG_L(kUnit, "JobPostExecute", 6, "END");
            return 0;
        // Also takes a result still at -1, when the run set none.
        default:
            output->success = false;
            Notify(set);
            QMLOG_L(kUnit, "JobPostExecute", 3, "END. exception = error");
            return 1;
    }
}

void CQMHttpDispatcher::Notify(JobParamSet& set) {
    auto input = std::dynamic_pointer_cast<QMHttpInputParam>(set.input);
    // Upload and download records that don't match the job type cast to null, and then no event is
    // raised.
    switch (input->jobType) {
        case eQMHttpJobUpload: {
            auto in = std::dynamic_pointer_cast<QMHttpUploadInputParam>(set.input);
            auto out = std::dynamic_pointer_cast<QMHttpUploadOutputParam>(set.output);
            if (in && out) notifyEvent(this, in->uploadEvent, *out, "Upload");
            break;
        }
        case eQMHttpJobDownload: {
            auto in = std::dynamic_pointer_cast<QMHttpDownloadInputParam>(set.input);
            auto out = std::dynamic_pointer_cast<QMHttpDownloadOutputParam>(set.output);
            if (in && out) notifyEvent(this, in->downloadEvent, *out, "Download");
            break;
        }
        default: {
            auto out = std::dynamic_pointer_cast<QMHttpOutputParam>(set.output);
            notifyEvent(this, input->sendEvent, *out, "Send");
            break;
        }
    }
}

}  // namespace QMFramework
