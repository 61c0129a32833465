#pragma once

// A real Java VM for the JNI tests, started once per test program with -Xcheck:jni, every
// line the VM prints captured, and each test failing when a JNI check warned during it.
// Header-only, shared by the programs under tests/java/.

#include <gtest/gtest.h>
#include <jni.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "Classes/platform/JavaRuntime.h"
#include "QMFoundation/QMJavaBridge/EngineJavaAccess.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace jvmtest {

inline std::mutex& outputMutex() {
    static std::mutex m;
    return m;
}

inline std::string& vmOutput() {
    static std::string text;
    return text;
}

inline std::string takeVmOutput() {
    std::lock_guard<std::mutex> lock(outputMutex());
    std::string text;
    text.swap(vmOutput());
    return text;
}

inline std::filesystem::path& writableDir() {
    static std::filesystem::path dir;
    return dir;
}

// What the program's VM is started with.
struct VmSetup {
    std::string jar;
    std::map<std::string, std::string> properties;
};

class JvmEnvironment : public ::testing::Environment {
public:
    explicit JvmEnvironment(std::function<VmSetup()> setup) : setup_(std::move(setup)) {}

    void SetUp() override {
        // A program started by another test to play one part of a scenario (a game run that
        // is killed, then its restart) works in the folder it is given and leaves it.
        const char* given = std::getenv("LUMORA_JVM_TEST_DIR");
        keepDir_ = given != nullptr && *given != '\0';
        std::string pattern = keepDir_ ? std::string(given)
                                       : (std::filesystem::temp_directory_path() / "lumora-jvm-XXXXXX").string();
        if (keepDir_)
            std::filesystem::create_directories(pattern);
        else
            ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        writableDir() = pattern;
        engine::FileUtils::getInstance()->setWritablePath(pattern + "/");
        engine::UserDefault::getInstance()->setFilePath(pattern + "/keyvalue.plist");

        VmSetup setup = setup_();
        JavaRuntime::Options options;
        options.classPath = setup.jar;
        options.vmOptions = {"-Xcheck:jni"};
        options.properties = setup.properties;
        options.properties["writable.dir"] = pattern + "/";
        options.vmOutput = [](const std::string& text) {
            std::lock_guard<std::mutex> lock(outputMutex());
            vmOutput() += text;
            std::cerr << text;
        };
        ASSERT_TRUE(JavaRuntime::start(options)) << "the Java VM did not start";
    }

    void TearDown() override {
        const std::string rest = takeVmOutput();
        EXPECT_EQ(rest.find("WARNING"), std::string::npos) << rest;
        std::error_code ignored;
        if (!keepDir_) std::filesystem::remove_all(writableDir(), ignored);
    }

private:
    std::function<VmSetup()> setup_;
    bool keepDir_ = false;
};

// Base of every JVM test: fails the test when the VM printed a JNI warning during it.
class JvmTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(JavaRuntime::isStarted());
        takeVmOutput();
    }
    void TearDown() override {
        const std::string text = takeVmOutput();
        EXPECT_EQ(text.find("WARNING"), std::string::npos) << "JNI check warned:\n" << text;
    }

    static JNIEnv* env() {
        JNIEnv* e = nullptr;
        EXPECT_TRUE(EngineJavaAccess::getEnv(&e));
        return e;
    }

    // System.setProperty / clearProperty (value nullptr) in the running VM.
    static void setJavaProperty(const std::string& key, const char* value) {
        JNIEnv* e = env();
        jclass system = e->FindClass("java/lang/System");
        ASSERT_NE(system, nullptr);
        jstring jkey = e->NewStringUTF(key.c_str());
        if (value != nullptr) {
            jmethodID set = e->GetStaticMethodID(system, "setProperty",
                                                 "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
            jstring jvalue = e->NewStringUTF(value);
            jobject old = e->CallStaticObjectMethod(system, set, jkey, jvalue);
            ASSERT_FALSE(e->ExceptionCheck());
            e->DeleteLocalRef(old);
            e->DeleteLocalRef(jvalue);
        } else {
            jmethodID clear =
                e->GetStaticMethodID(system, "clearProperty", "(Ljava/lang/String;)Ljava/lang/String;");
            jobject old = e->CallStaticObjectMethod(system, clear, jkey);
            ASSERT_FALSE(e->ExceptionCheck());
            e->DeleteLocalRef(old);
        }
        e->DeleteLocalRef(jkey);
        e->DeleteLocalRef(system);
    }

    static std::filesystem::path platformFile(const std::string& name) {
        return writableDir() / "platform" / name;
    }

    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Waits (for an answer coming from a Java thread) until the condition holds; false when
    // it still does not after a generous limit.
    static bool eventually(const std::function<bool()>& condition) {
        for (int i = 0; i < 1000; ++i) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condition();
    }
};

}  // namespace jvmtest
