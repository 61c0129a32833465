/*
 * Runs the native wrappers against a stub jar that lacks nearly all the Java methods and classes
 * they call, and checks that each wrapper falls back to a fixed default instead of failing. The
 * defaults differ by wrapper: the device utilities answer the text "null", the game helpers an
 * empty string, and numbers and flags come back as zero and false. The pending exception is
 * checked after the calls, because a failed JNI look-up raises one that would spoil later calls.
 */
#include "Classes/platform/AlertHelper.h"
#include "Classes/platform/AndroidUtils.h"
#include "Classes/platform/MessageUtils.h"
#include "Classes/social/FacebookHelper.h"
#include "QMFoundation/QMDeviceUtils/CQMDeviceUtils.h"
#include "QMFoundation/QMDeviceUtils/CQMDeviceUtilsCpp2java.h"
#include "QMFoundation/QMJavaBridge/QMJavaBridge.h"
#include "tests/java/support/JvmTestSupport.h"

using namespace QMFramework;

namespace {

// Registered during static initialisation, so the environment is known before the test program
// starts its run; the stub jar takes the place of the full one.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new jvmtest::JvmEnvironment([] {
    jvmtest::VmSetup setup;
    setup.jar = LUMORA_STUB_JAR_FILE;
    return setup;
}));

class MissingJavaTest : public jvmtest::JvmTest {};

TEST_F(MissingJavaTest, MissingFrameworkMethodsGiveTheDefaults) {
    // The class itself is in the stub jar, so the defaults below come from failed method look-ups
    // and not from a failed class look-up.
    ASSERT_NE(QMJavaBridge::GetJClass("org/framework/qmdeviceutil/CQMDeviceUtilsCpp2java"), nullptr);
    CQMDeviceUtils utils;
    EXPECT_EQ(utils.GetDeviceModel(), "Stub Model");  // the one method that is there

    EXPECT_EQ(utils.GetOSVersion(), "null");
    EXPECT_EQ(utils.GetAppVersion(), "null");
    EXPECT_EQ(utils.GetDeviceID(), "null");
    EXPECT_EQ(utils.GetMACAddress(), "null");
    EXPECT_EQ(utils.GetMACID(), "null");
    EXPECT_EQ(utils.GetCurrentDateAndTime(), "null");
    EXPECT_EQ(utils.GetPackageName(), "null");
    EXPECT_EQ(utils.GetDirectory(eQMDeviceUtilDirCache, eQMDeviceUtilExternalNone), "null");
    EXPECT_EQ(utils.GetDirectory(eQMDeviceUtilDirExternal, eQMDeviceUtilExternalMusic), "null");
    EXPECT_EQ(utils.GetNetworkStatus(), 0);
    EXPECT_EQ(utils.GetSystemVersionAsAnInteger(), 0);
    EXPECT_FALSE(utils.IsSMSAvailable());
    EXPECT_FALSE(utils.IsEmailAvailable());
    EXPECT_FALSE(utils.IsCameraAvailable());
    EXPECT_FALSE(utils.IsPhoneAvailable());
    EXPECT_FALSE(utils.IsJailBroken());
    EXPECT_FALSE(utils.IsAssetExisted("configs/default.plist"));
    EXPECT_EQ(utils.GetDiskSpace(), 0.0f);
    EXPECT_EQ(utils.GetCurrentBettery(), 0.0f);
    // The text is filled beforehand to show that a failed call returns false and leaves the
    // caller's string as it was.
    std::string udid = "unchanged";
    EXPECT_FALSE(utils.GetOpenUDID(udid));
    EXPECT_EQ(udid, "unchanged");
    std::string androidId;
    EXPECT_FALSE(utils.GetAndroidID(androidId));

    utils.SetUserAgentAppCode("lumora");
    // The agent is built from the parts above: the app code just set, the version "null", the
    // model "Stub Model" and the system version "null". A default is put in like any other text.
    EXPECT_EQ(utils.GetUserAgent(), "lumora/null(Google Stub Model; Android null)");

    // Actions without a method do nothing (and leave no exception pending).
    utils.Vibrate();
    utils.OpenUrl("http://127.0.0.1/");
    utils.OpenUrl("");
    utils.CreateAlertView("t", "m", "a", "b", "c", nullptr);
    EXPECT_FALSE(env()->ExceptionCheck());
}

// Here the result is an empty string, where the device utilities give "null"; callers that test
// for a value must know which of the two they are using.
TEST_F(MissingJavaTest, MissingGameClassesGiveEmptyAndFalse) {
    EXPECT_EQ(AndroidUtils::getUUID(), "");
    EXPECT_EQ(AndroidUtils::getAppVersion(), "");
    EXPECT_EQ(AndroidUtils::getTrackingParameter(), "");
    EXPECT_EQ(AndroidUtils::getOsVersion(), "");
    EXPECT_EQ(AndroidUtils::getDeviceName(), "");
    EXPECT_FALSE(AndroidUtils::isInternetConnected());
    EXPECT_FALSE(AndroidUtils::isWifiConnected());
    AndroidUtils::openUrl("http://127.0.0.1/");
    AndroidUtils::sendPixel("http://127.0.0.1/trans/add", "{}", "ua");
    MessageUtils::sendEmail("s", "b", "r");
    MessageUtils::sendSms("t");
    AlertHelper::getInstance()->purchaseFailAlert();
    // The tag is kept on the native side, so it is set even though no alert could be shown.
    EXPECT_EQ(AlertHelper::getInstance()->getTag(), "purchasefail");
    EXPECT_FALSE(env()->ExceptionCheck());
}

// A worker has to be attached before the look-up can fail, so this covers attaching and falling
// back in one call.
TEST_F(MissingJavaTest, CallsFromAWorkerThreadGetTheDefaultsToo) {
    std::string os, uuid;
    std::thread worker([&] {
        os = CQMDeviceUtilsCpp2java::GetOSVersion();
        uuid = AndroidUtils::getUUID();
    });
    worker.join();
    EXPECT_EQ(os, "null");
    EXPECT_EQ(uuid, "");
}

TEST_F(MissingJavaTest, AMissingSocialNetworkClassIsNoSession) {
    FacebookHelper* social = FacebookHelper::getInstance();
    // -1 stands for no session at all, and the login check and the token follow from it: false and
    // an empty text.
    EXPECT_EQ(social->GetActiveSessionState(), -1);
    EXPECT_FALSE(social->isLoggedIn());
    EXPECT_EQ(social->GetAccessToken(), "");
    social->Login(nullptr, nullptr);  // nothing to call, nothing answers
    EXPECT_FALSE(env()->ExceptionCheck());
}

}  // namespace
