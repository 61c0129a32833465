/*
 * Formats a log line on the caller's stack and passes it to the engine console. Both Log forms
 * test the level before any formatting and then share write().
 */
#include "QMFoundation/QMLogger/CConsoleLogger.h"

#include <Poco/Logger.h>

#include <algorithm>
#include <cstdio>

#include "engine/platform/Console.h"

namespace QMFramework {

bool CConsoleLogger::enabled(int level) {
    // Higher numbers mean more detail: with the logger at 6, a line of level 5 passes and one of
    // level 7 is dropped.
    return Poco::Logger::get(kLoggerName).getLevel() >= level;
}

void CConsoleLogger::write(const std::string& prefix, int level, const char* format,
                           va_list args) {
    char text[kBufferSize];
    std::vsnprintf(text, sizeof text, format, args);
    // One tab per level, so level 3 indents by three; the clamp keeps a negative level from
    // becoming a huge count.
    std::string line(static_cast<std::size_t>(std::clamp(level, 0, 16)), '\t');
    line += prefix;
    line += " - ";
    line += text;
    // Passed as an argument, so a percent sign in the finished line is not read as a format again.
    engine::Console::log("%s", line.c_str());
}

void CConsoleLogger::Log(const int& level, const char* format, ...) {
    if (!enabled(level)) return;
    va_list args;
    va_start(args, format);
    write(std::string(), level, format, args);
    va_end(args);
}

void CConsoleLogger::Log(const char* file, const char* function, const int& level,
                         const char* format, ...) {
    if (!enabled(level)) return;
    va_list args;
    va_start(args, format);
    write(std::string(file != nullptr ? file : "") + "::" + (function != nullptr ? function : ""),
          level, format, args);
    va_end(args);
}

int CConsoleLogger::SetPath(const char*) { return 1; }

int CConsoleLogger::SetLevel(const ELogLevel& level) {
    Poco::Logger& logger = Poco::Logger::get(kLoggerName);
    const int previous = logger.getLevel();
    logger.setLevel(static_cast<int>(level));
    return previous;
}

int CConsoleLogger::SetRotation(ELogRotateType, const int&) { return 1; }

}  // namespace QMFramework
