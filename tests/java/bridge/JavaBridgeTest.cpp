/*
 * Checks the native half of the Java bridge against a real VM that runs the desktop jar: class
 * registration, method look-ups, string conversion and the attaching of threads. The global
 * environment sets the VM up before the first test, and the tests share it. The thread tests read
 * the attachment state around a bridge call, because what the bridge does after the call depends
 * on the kind of thread that made it. Values gathered on a worker are compared on the main thread
 * after the join.
 */
#include <Poco/Thread.h>

#include <atomic>
#include <thread>

#include "Classes/platform/JniStrings.h"
#include "QMFoundation/QMDeviceUtils/CQMDeviceUtils.h"
#include "QMFoundation/QMDeviceUtils/CQMDeviceUtilsCpp2java.h"
#include "QMFoundation/QMJavaBridge/QMJavaBridge.h"
#include "QMFoundation/QMJavaBridge/TaskJavaBridge.h"
#include "tests/java/support/JvmTestSupport.h"

using QMFramework::CQMDeviceUtils;
using QMFramework::QMJavaBridge;

namespace {

const char* const kDeviceUtilsClass = "org/framework/qmdeviceutil/CQMDeviceUtilsCpp2java";

// The VM of this program: the desktop jar, a few device facts fixed so results are known,
// nothing opened on the desktop, alerts answered with the positive button.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new jvmtest::JvmEnvironment([] {
    jvmtest::VmSetup setup;
    setup.jar = LUMORA_JAR_FILE;
    setup.properties = {{"device.model", "Test Phone"},
                        {"device.osVersion", "4.2.2"},
                        {"device.macAddress", "00:11:22:33:44:55"},
                        {"url.opener", "none"},
                        {"mail", "save"},
                        {"alert.answer", "positive"},
                        {"assets.dir", LUMORA_SOURCE_DIR "/content"}};
    return setup;
}));

class JavaBridgeTest : public jvmtest::JvmTest {
protected:
    // GetEnv only reports and never attaches the calling thread, so the state can be read before
    // and after a bridge call without changing it. The result is JNI_OK on an attached thread and
    // JNI_EDETACHED on any other.
    static jint envState() {
        void* e = nullptr;
        return EngineJavaAccess::getJavaVM()->GetEnv(&e, JNI_VERSION_1_4);
    }
};

TEST_F(JavaBridgeTest, LoadRegistersTheDeviceUtilitiesClassAsAGlobalReference) {
    jclass cls = QMJavaBridge::GetJClass(kDeviceUtilsClass);
    ASSERT_NE(cls, nullptr);
    // The reference must be global, because a local one is valid only on the thread that made it
    // and worker threads use this class too.
    EXPECT_EQ(env()->GetObjectRefType(cls), JNIGlobalRefType);
    EXPECT_EQ(QMJavaBridge::GetJClassObj(kDeviceUtilsClass), nullptr);
    EXPECT_EQ(QMJavaBridge::GetJClass("no/such/Class"), nullptr);

    // Registering again keeps the first reference.
    QMJavaBridge::AddJClass(kDeviceUtilsClass, false);
    EXPECT_EQ(QMJavaBridge::GetJClass(kDeviceUtilsClass), cls);
    // A class that is not there registers nothing (and leaves no exception pending).
    QMJavaBridge::AddJClass("no/such/Class", true);
    EXPECT_EQ(QMJavaBridge::GetJClass("no/such/Class"), nullptr);
    EXPECT_FALSE(env()->ExceptionCheck());
}

// A Poco thread stands for the framework's own workers here. The bridge attaches it for the length
// of one call, so it is detached on both sides of the call; the next test shows the contrast with
// a std::thread.
TEST_F(JavaBridgeTest, AFrameworkWorkerThreadIsAttachedForACallAndDetachedAfterIt) {
    struct Probe : Poco::Runnable {
        jint before = 0, after = 0;
        jclass seen = nullptr;
        std::string model;
        void run() override {
            before = envState();
            seen = QMJavaBridge::GetJClass(kDeviceUtilsClass);
            model = QMFramework::CQMDeviceUtilsCpp2java::GetDeviceModel();
            after = envState();
        }
    } probe;
    Poco::Thread worker("qm-worker");
    worker.start(probe);
    worker.join();

    EXPECT_EQ(probe.before, JNI_EDETACHED);
    // The worker got the very reference the main thread holds, not a second look-up of the class.
    EXPECT_EQ(probe.seen, QMJavaBridge::GetJClass(kDeviceUtilsClass));
    EXPECT_EQ(probe.model, "Test Phone");
    EXPECT_EQ(probe.after, JNI_EDETACHED);
}

TEST_F(JavaBridgeTest, OtherThreadsStayAttached) {
    // The main thread (the one that created the VM).
    EXPECT_EQ(QMJavaBridge::DetachJVMThread(), -1);
    EXPECT_EQ(envState(), JNI_OK);

    // A thread that is not the framework's: attached by the call, left attached after it.
    jint afterCall = 0, afterDetach = 0;
    int detached = 0;
    std::thread host([&] {
        QMFramework::CQMDeviceUtilsCpp2java::GetNetworkStatus();
        afterCall = envState();
        detached = QMJavaBridge::DetachJVMThread();
        afterDetach = envState();
    });
    host.join();
    EXPECT_EQ(afterCall, JNI_OK);
    EXPECT_EQ(detached, -1);
    EXPECT_EQ(afterDetach, JNI_OK);
}

// A look-up fills env, class and method together or returns false. A wrong return type, an
// instance look-up of a static method and an unknown class all count as failures, and none may
// leave an exception pending, since most JNI calls are not allowed while one is.
TEST_F(JavaBridgeTest, MethodLookUpsFillTheRecordOrFail) {
    JavaMethodInfo info;
    ASSERT_TRUE(QMJavaBridge::getStaticMethodInfo(info, kDeviceUtilsClass, "GetOSVersion",
                                                  "()Ljava/lang/String;"));
    EXPECT_EQ(info.env, env());
    EXPECT_EQ(info.classID, QMJavaBridge::GetJClass(kDeviceUtilsClass));
    EXPECT_NE(info.methodID, nullptr);

    JavaMethodInfo wrong;
    EXPECT_FALSE(QMJavaBridge::getStaticMethodInfo(wrong, kDeviceUtilsClass, "GetOSVersion", "()I"));
    EXPECT_FALSE(QMJavaBridge::getMethodInfo(wrong, kDeviceUtilsClass, "GetOSVersion",
                                             "()Ljava/lang/String;"));  // it is static
    EXPECT_FALSE(EngineJavaAccess::getStaticMethodInfo(wrong, "no/such/Class", "x", "()V"));
    EXPECT_FALSE(env()->ExceptionCheck());

    // A class never registered is found by name on this thread.
    ASSERT_TRUE(QMJavaBridge::getMethodInfo(info, "java/lang/Object", "hashCode", "()I"));
    // This class came from a look-up by name, so the record holds a local reference that the
    // caller must release. The registered class above is a shared global reference and must not be
    // deleted this way.
    env()->DeleteLocalRef(info.classID);
}

TEST_F(JavaBridgeTest, StringsConvertBothWaysAndNullBecomesEmpty) {
    EXPECT_EQ(EngineJavaAccess::jstring2string(nullptr), "");
    EXPECT_EQ(jstring2stringold(env(), nullptr), "");
    EXPECT_EQ(convertJstring(env(), nullptr), "");
    EXPECT_EQ(convertJstring(nullptr, nullptr), "");

    // Outside the basic plane, where the VM's modified UTF-8 differs from UTF-8.
    const std::string text = "Lumora \xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xB0 slots";
    jstring j = EngineJavaAccess::newString(env(), text);
    ASSERT_NE(j, nullptr);
    // Java counts UTF-16 units: 7 for "Lumora " with its space, 3 for the accented word, 1 for a
    // space, 2 for the emoji as a surrogate pair, 1 for a space and 5 for "slots", 19 in all.
    EXPECT_EQ(env()->GetStringLength(j), 19);
    EXPECT_EQ(EngineJavaAccess::jstring2string(j), text);
    EXPECT_EQ(jstring2stringold(env(), j), text);
    env()->DeleteLocalRef(j);
}

TEST_F(JavaBridgeTest, TaskBridgeHoldsItsObjectForWorkersThatAttachAndDetachThemselves) {
    // Built on the main thread, the holder takes the billing bridge object of the jar.
    TaskJavaBridge billing;
    ASSERT_NE(billing.getObject(), nullptr);
    EXPECT_EQ(env()->GetObjectRefType(billing.getObject()), JNIGlobalRefType);
    EXPECT_FALSE(env()->ExceptionCheck());

    jstring local = EngineJavaAccess::newString(env(), "bridge object");
    TaskJavaBridge bridge(EngineJavaAccess::getJavaVM(), local);
    // Dropping the local reference before the holder is used proves that the holder keeps a global
    // reference of its own.
    env()->DeleteLocalRef(local);
    ASSERT_NE(bridge.getObject(), nullptr);
    EXPECT_EQ(env()->GetObjectRefType(bridge.getObject()), JNIGlobalRefType);

    std::string seen;
    // Both start values differ from the expected ones, so the checks below pass only if the worker
    // really ran to its end.
    int detached = -1;
    jint after = JNI_OK;
    std::thread worker([&] {
        // Unlike the bridge calls above, the holder leaves attaching and detaching to the worker,
        // which must attach before it touches the object. A failed ASSERT here leaves only the
        // lambda.
        ASSERT_TRUE(bridge.AttachJVMThread());
        seen = EngineJavaAccess::jstring2string(static_cast<jstring>(bridge.getObject()));
        detached = bridge.DetachJVMThread();
        after = envState();
    });
    worker.join();
    EXPECT_EQ(seen, "bridge object");
    EXPECT_EQ(detached, JNI_OK);
    EXPECT_EQ(after, JNI_EDETACHED);
}

}  // namespace
