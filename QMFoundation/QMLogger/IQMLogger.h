#pragma once

namespace QMFramework {

// Priorities of framework log lines; the same numbers as the POCO logger's priorities.
enum ELogLevel {
    eLogLevelNone = 0,
    eLogLevelFatal = 1,
    eLogLevelCritical = 2,
    eLogLevelError = 3,
    eLogLevelWarning = 4,
    eLogLevelNotice = 5,
    eLogLevelInformation = 6,
    eLogLevelDebug = 7,
    eLogLevelTrace = 8,
};

enum ELogRotateType {
    eLogRotateNone = 0,
    eLogRotateBySize = 1,
    eLogRotateByTime = 2,
};

// A sink for framework log lines. Installed in the process-wide QMLoggerUtil by whoever
// wants framework logging (the application installs none); called from any thread that runs
// framework code, so an implementation says itself whether it is thread-safe.
class IQMLogger {
public:
    virtual ~IQMLogger() = default;
    virtual void Log(const int& level, const char* format, ...)
        __attribute__((format(printf, 3, 4))) = 0;
    virtual void Log(const char* file, const char* function, const int& level, const char* format,
                     ...) __attribute__((format(printf, 5, 6))) = 0;
    virtual int SetPath(const char* path) = 0;
    virtual int SetLevel(const ELogLevel& level) = 0;
    virtual int SetRotation(ELogRotateType type, const int& value) = 0;
};

}  // namespace QMFramework
