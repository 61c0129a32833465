/*
 * Checks the logging macros and the console logger behind them. The macros look up one
 * process-wide holder and pass the call to whatever logger is installed there, so the tests swap
 * loggers through a scope guard that puts the former one back. A recording logger shows what
 * arguments arrive, a counter shows whether they were evaluated, and captured console output shows
 * the final line layout.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "QMFoundation/QMLogger/CConsoleLogger.h"
#include "QMFoundation/QMLogger/QMLog.h"
#include "engine/platform/ConsoleCapture.h"

using namespace QMFramework;

namespace {

class RecordingLogger : public IQMLogger {
public:
    struct Line {
        std::string file, function, text;
        int level;
    };
    std::vector<Line> lines;

    // This overload has no names to record, so file and function stay empty.
    void Log(const int& level, const char* format, ...) override {
        va_list args;
        va_start(args, format);
        lines.push_back({"", "", vformat(format, args), level});
        va_end(args);
    }
    void Log(const char* file, const char* function, const int& level, const char* format,
             ...) override {
        va_list args;
        va_start(args, format);
        lines.push_back({file, function, vformat(format, args), level});
        va_end(args);
    }
    int SetPath(const char*) override { return 1; }
    int SetLevel(const ELogLevel&) override { return 0; }
    int SetRotation(ELogRotateType, const int&) override { return 1; }

private:
    static std::string vformat(const char* format, va_list args) {
        char buffer[256];
        std::vsnprintf(buffer, sizeof buffer, format, args);
        return buffer;
    }
};

// Shared by the tests, so a test sets it to zero before counting.
int evaluations = 0;
const char* counted(const char* text) {
    ++evaluations;
    return text;
}

// Declare it after the logger it installs: locals are destroyed in reverse order, so the holder
// lets go of the logger before that logger dies.
class ScopedLogger {
public:
    explicit ScopedLogger(IQMLogger* logger)
        : previous_(Singleton<QMLoggerUtil>::Instance()->SetLogger(logger)) {}
    ~ScopedLogger() { Singleton<QMLoggerUtil>::Instance()->SetLogger(previous_); }

private:
    IQMLogger* previous_;
};

TEST(QMLog, HolderIsOneProcessWideInstanceWithoutALogger) {
    EXPECT_EQ(Singleton<QMLoggerUtil>::Instance(), Singleton<QMLoggerUtil>::Instance());
    // Holds as long as no earlier test leaves a logger installed.
    EXPECT_EQ(QMLoggerUtil::Current(), nullptr);
}

// The macros test for a logger before they touch the arguments, so costly arguments cost nothing
// while logging is off. A function call in their place would evaluate them first.
TEST(QMLog, WithoutALoggerTheArgumentsAreNotEvaluated) {
    evaluations = 0;
    QMLOG("CQMHttp", "Send", "%s", counted("x"));
    QMLOG_L("CQMHttp", "Send", 3, "END. exception = %s", counted("y"));
    EXPECT_EQ(evaluations, 0);
}

TEST(QMLog, AnInstalledLoggerGetsUnitOperationLevelAndText) {
    RecordingLogger logger;
    ScopedLogger scope(&logger);
    evaluations = 0;
    QMLOG("CQMHttp", "Send", "step %d %s", 2, counted("ok"));
    QMLOG_L("CQMHttp", "Send", 5, "BEGIN");
    QMLOG_HERE(8, "trace");
    ASSERT_EQ(logger.lines.size(), 3u);
    // One call to counted() gives exactly one evaluation, so the macro does not expand its
    // arguments twice.
    EXPECT_EQ(evaluations, 1);
    EXPECT_EQ(logger.lines[0].file, "CQMHttp");
    EXPECT_EQ(logger.lines[0].function, "Send");
    // QMLOG takes no level and logs at 7; QMLOG_L passes its own.
    EXPECT_EQ(logger.lines[0].level, 7);
    EXPECT_EQ(logger.lines[0].text, "step 2 ok");
    EXPECT_EQ(logger.lines[1].level, 5);
    EXPECT_EQ(logger.lines[1].text, "BEGIN");
    // QMLOG_HERE fills in the source file without its folders and the enclosing function, which
    // GoogleTest names TestBody.
    EXPECT_EQ(logger.lines[2].file, "QMLogTest.cpp");
    EXPECT_EQ(logger.lines[2].function, "TestBody");
}

}  // namespace

namespace {

class ConsoleLoggerTest : public ::testing::Test {
protected:
    // SetLevel returns the level it replaces, which TearDown puts back after a test has changed
    // it.
    void SetUp() override { previous_ = logger_.SetLevel(eLogLevelDebug); }
    void TearDown() override { logger_.SetLevel(static_cast<ELogLevel>(previous_)); }

    CConsoleLogger logger_;
    int previous_ = 0;
};

TEST_F(ConsoleLoggerTest, WritesIndentedLinesUpToTheFileLoggerLevel) {
    engine::ConsoleCapture console;
    logger_.Log("CQMHttp", "Send", 3, "END. rc = %d", 0);
    logger_.Log(2, "plain %s", "line");
    logger_.Log("CQMHttp", "Send", 8, "trace is above the level");
    const auto lines = console.lines();
    ASSERT_EQ(lines.size(), 2u);
    // The level sets the number of leading tabs: 3 gives three, 2 gives two. Without names, " - "
    // follows the tabs directly. Level 8 lies above debug, so that line is dropped until the level
    // is raised to trace.
    EXPECT_EQ(lines[0], "\t\t\tCQMHttp::Send - END. rc = 0");
    EXPECT_EQ(lines[1], "\t\t - plain line");

    EXPECT_EQ(logger_.SetLevel(eLogLevelTrace), eLogLevelDebug);
    logger_.Log("CQMHttp", "Send", 8, "now shown");
    EXPECT_EQ(console.lines().size(), 3u);
    EXPECT_EQ(logger_.SetPath("/tmp/x"), 1);
    EXPECT_EQ(logger_.SetRotation(eLogRotateBySize, 10), 1);
}

TEST_F(ConsoleLoggerTest, LongTextIsCutToTheBuffer) {
    engine::ConsoleCapture console;
    const std::string longText(5000, 'x');
    logger_.Log(0, "%s", longText.c_str());
    ASSERT_EQ(console.lines().size(), 1u);
    // One byte of the buffer goes to the terminator. The " - " prefix is not counted against it,
    // and level 0 adds no tabs.
    EXPECT_EQ(console.lines()[0], " - " + longText.substr(0, CConsoleLogger::kBufferSize - 1));
}

TEST_F(ConsoleLoggerTest, ServesFrameworkLogCallsOnceInstalled) {
    engine::ConsoleCapture console;
    ScopedLogger scope(&logger_);
    QMLOG("QMJavaBridge", "AddJClass", "class %s not found", "a/B");
    ASSERT_EQ(console.lines().size(), 1u);
    // Seven tabs, because QMLOG logs at level 7, which the debug level still lets through.
    EXPECT_EQ(console.lines()[0], "\t\t\t\t\t\t\tQMJavaBridge::AddJClass - class a/B not found");
}

}  // namespace
