#pragma once

#include <atomic>

#include "QMFoundation/QMLogger/IQMLogger.h"
#include "QMFoundation/QMLogger/Singleton.h"

namespace QMFramework {

// Holds the logger that framework log calls write to; none unless someone installs one.
// Reached through Singleton<QMLoggerUtil>::Instance(). The logger is not owned: whoever
// installs it keeps it alive until it is removed again (SetLogger(nullptr)). Read from any
// thread, hence the atomic.
class QMLoggerUtil {
public:
    QMLoggerUtil() = default;
    QMLoggerUtil(const QMLoggerUtil&) = delete;
    QMLoggerUtil& operator=(const QMLoggerUtil&) = delete;

    IQMLogger* GetLogger() const noexcept { return logger_.load(std::memory_order_acquire); }
    // Installs a logger and returns the one installed before (nullptr when none).
    IQMLogger* SetLogger(IQMLogger* logger) noexcept {
        return logger_.exchange(logger, std::memory_order_acq_rel);
    }

    // The logger of the process-wide holder, or nullptr.
    static IQMLogger* Current() noexcept { return Singleton<QMLoggerUtil>::Instance()->GetLogger(); }

private:
    std::atomic<IQMLogger*> logger_{nullptr};
};

}  // namespace QMFramework
