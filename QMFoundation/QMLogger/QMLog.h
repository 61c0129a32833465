#pragma once

// The framework log call, used at every framework log site:
//   QMLOG_L(unit, operation, level, format, ...)  e.g. QMLOG_L("CQMHttp", "Send", 5, "BEGIN")
//   QMLOG(unit, operation, format, ...)           the detail level 7
// With no logger installed this is one atomic load: the arguments are not evaluated and
// nothing is formatted.

#include "QMFoundation/QMLogger/QMLoggerUtil.h"

#define QMLOG_L(unit, operation, level, ...)                                                \
    do {                                                                                    \
        if (::QMFramework::IQMLogger* qmLogger_ = ::QMFramework::QMLoggerUtil::Current()) { \
            const int qmLevel_ = (level);                                                   \
            qmLogger_->Log((unit), (operation), qmLevel_, __VA_ARGS__);                     \
        }                                                                                   \
    } while (0)

#define QMLOG(unit, operation, ...) QMLOG_L(unit, operation, 7, __VA_ARGS__)

// The same with this file's name and the enclosing function as unit and operation.
#define QMLOG_HERE(level, ...) QMLOG_L(__FILE_NAME__, __func__, level, __VA_ARGS__)
