#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "QMFoundation/QMLogger/QMLog.h"

using namespace QMFramework;

namespace {

class RecordingLogger : public IQMLogger {
public:
    struct Line {
        std::string file, function, text;
        int level;
    };
    std::vector<Line> lines;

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

int evaluations = 0;
const char* counted(const char* text) {
    ++evaluations;
    return text;
}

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
    EXPECT_EQ(QMLoggerUtil::Current(), nullptr);
}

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
    EXPECT_EQ(evaluations, 1);
    EXPECT_EQ(logger.lines[0].file, "CQMHttp");
    EXPECT_EQ(logger.lines[0].function, "Send");
    EXPECT_EQ(logger.lines[0].level, 7);
    EXPECT_EQ(logger.lines[0].text, "step 2 ok");
    EXPECT_EQ(logger.lines[1].level, 5);
    EXPECT_EQ(logger.lines[1].text, "BEGIN");
    EXPECT_EQ(logger.lines[2].file, "QMLogTest.cpp");
    EXPECT_EQ(logger.lines[2].function, "TestBody");
}

}  // namespace
