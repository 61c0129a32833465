#pragma once

#include <cstdarg>
#include <string>

#include "QMFoundation/QMLogger/IQMLogger.h"

namespace QMFramework {

// A framework logger that writes to the engine's console log. The level it honours is the
// level of the POCO logger named "FileLogger" (lines above it are dropped). Each line is
// formatted in a buffer of its own call (3072 bytes, longer text is cut), so it may be used
// from several threads at once. Created and installed by whoever wants framework logging.
class CConsoleLogger : public IQMLogger {
public:
    static constexpr const char* kLoggerName = "FileLogger";
    static constexpr std::size_t kBufferSize = 3072;

    void Log(const int& level, const char* format, ...) override
        __attribute__((format(printf, 3, 4)));
    void Log(const char* file, const char* function, const int& level, const char* format,
             ...) override __attribute__((format(printf, 5, 6)));
    int SetPath(const char* path) override;
    // Sets the "FileLogger" level; returns the one before.
    int SetLevel(const ELogLevel& level) override;
    int SetRotation(ELogRotateType type, const int& value) override;

private:
    static bool enabled(int level);
    static void write(const std::string& prefix, int level, const char* format, va_list args);
};

}  // namespace QMFramework
