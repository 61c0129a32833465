/*
 * Calls the static natives of the Java push class through JNI and checks what they log, store and
 * track. Each native logs at once on the calling thread, while its lasting effect, the stored
 * token or the tracked event, shows only after the main loop has ticked. The tests therefore read
 * the early log lines first, run the ticks, and only then check the effect.
 */
#include "Classes/model/data/UserData.h"
#include "QMFoundation/QMThread/GLDispatcher.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/scene/Director.h"
#include "tests/java/support/JvmTestSupport.h"

namespace {

// The natives are called the way the Java half calls them: static methods of GCMJni.
class PushNotificationTest : public jvmtest::JvmTest {
protected:
    // The director and the dispatcher are shared by the whole process, so work queued by an
    // earlier test is cleared before the dispatcher is initialised again.
    void SetUp() override {
        JvmTest::SetUp();
        engine::Director::getInstance().resetForTesting();
        qmthread::GLDispatcher::sharedGLDispatcher()->Clear();
        qmthread::GLDispatcher::sharedGLDispatcher()->Initialize();
        cls_ = env()->FindClass("com/dalvoro/qmFramework/gcm/GCMJni");
        ASSERT_NE(cls_, nullptr);
    }
    void TearDown() override {
        env()->DeleteLocalRef(cls_);
        JvmTest::TearDown();
    }
    // The variadic arguments must match the JNI signature in number and type, because nothing
    // checks them: "(II)V" takes two ints, as in 5, 7. The signature is the last named parameter,
    // which va_start needs.
    void call(const char* method, const char* signature, ...) {
        jmethodID id = env()->GetStaticMethodID(cls_, method, signature);
        ASSERT_NE(id, nullptr) << method;
        va_list args;
        va_start(args, signature);
        env()->CallStaticVoidMethodV(cls_, id, args);
        va_end(args);
        ASSERT_FALSE(env()->ExceptionCheck()) << method;
    }
    static void runMainThreadTasks() {
        // Ten ticks of 0.1 s give the queued tasks one second of game time.
        for (int i = 0; i < 10; ++i) engine::Director::getInstance().tick(0.1f);
    }
    jclass cls_ = nullptr;
};

TEST_F(PushNotificationTest, RegistrationIsLoggedAndKeptAsTheNewPushToken) {
    engine::ConsoleCapture console;
    jstring regId = EngineJavaAccess::newString(env(), "reg-123");
    jstring uuid = EngineJavaAccess::newString(env(), "uuid-9");
    call("Register", "(Ljava/lang/String;Ljava/lang/String;)V", regId, uuid);
    env()->DeleteLocalRef(regId);
    env()->DeleteLocalRef(uuid);
    EXPECT_TRUE(console.contains("GCMNotificationJni::Register; regId=reg-123"));
    EXPECT_TRUE(console.contains("GCMNotificationJni::Register; uuid=uuid-9"));
    EXPECT_TRUE(console.contains("GCMNotificationJni::Register; sending notification, regId:reg-123"));

    runMainThreadTasks();
    EXPECT_EQ(UserData::getInstance()->getNewPushToken(), "reg-123");
}

TEST_F(PushNotificationTest, LaunchesFromANotificationAreTracked) {
    engine::ConsoleCapture console;
    call("TrackNotification", "(II)V", 5, 7);
    call("TrackLaunch", "()V");
    jstring id = EngineJavaAccess::newString(env(), "n-1");
    call("SetNotificationId", "(Ljava/lang/String;)V", id);
    env()->DeleteLocalRef(id);
    EXPECT_TRUE(console.contains("GCMNotificationJni::TrackNotification; nid=5, mid=7"));
    EXPECT_TRUE(console.contains("GCMNotificationJni::SetNotificationId; setting game data, regId=n-1"));

    runMainThreadTasks();
    // The native takes nid first and mid second, but the label is written with mid in front: 5, 7
    // becomes "mid:7nid:5".
    EXPECT_TRUE(console.contains("notification / remote-notification-launch / mid:7nid:5 / 0 (type 2)"));
    // TrackLaunch takes no ids, so its event has an empty label between the slashes.
    EXPECT_TRUE(console.contains("notification / remote-notification-launch /  / 0 (type 2)"));
}

}  // namespace
