/*
 * Checks the device facts that CQMDeviceUtils fetches from the Java half and the values it derives
 * from them, such as digests, a version number and the user agent. Java properties stand in for
 * the device, and they and the cached facts are shared by the whole process, so a test that
 * changes a property puts it back for those that follow. The last test covers alert handlers,
 * which are registered under an id and must be called once at most and never after they are
 * forgotten or destroyed.
 */
#include <condition_variable>
#include <cstdlib>
#include <regex>
#include <set>

#include <sys/utsname.h>

#include "QMFoundation/QMDeviceUtils/CQMDeviceUtils.h"
#include "QMFoundation/QMDeviceUtils/CQMDeviceUtilsCpp2java.h"
#include "QMFoundation/QMDeviceUtils/CQMDeviceUtilsJava2Cpp.h"
#include "tests/java/support/JvmTestSupport.h"

using namespace QMFramework;

namespace {

class DeviceUtilsTest : public jvmtest::JvmTest {
protected:
    // New for each test, but facts cached per process outlive it.
    CQMDeviceUtils utils;
};

TEST_F(DeviceUtilsTest, StableFactsAreCachedAndChangingOnesAreNot) {
    // These first reads fill the cache and must come before the properties change; otherwise
    // "Other Phone" would be kept for the rest of the process.
    EXPECT_EQ(utils.GetDeviceModel(), "Test Phone");
    EXPECT_EQ(utils.GetOSVersion(), "4.2.2");
    EXPECT_EQ(utils.GetMACAddress(), "00:11:22:33:44:55");

    setJavaProperty("lumora.device.model", "Other Phone");
    setJavaProperty("lumora.device.osVersion", "9");
    setJavaProperty("lumora.device.macAddress", "AA:BB:CC:DD:EE:FF");
    EXPECT_EQ(utils.GetDeviceModel(), "Test Phone");
    EXPECT_EQ(CQMDeviceUtils().GetOSVersion(), "4.2.2");  // once per process, not per object
    EXPECT_EQ(utils.GetMACAddress(), "AA:BB:CC:DD:EE:FF");

    // The MAC address is read afresh on each call, so a value left behind would break the digest
    // test.
    setJavaProperty("lumora.device.model", "Test Phone");
    setJavaProperty("lumora.device.osVersion", "4.2.2");
    setJavaProperty("lumora.device.macAddress", "00:11:22:33:44:55");
}

TEST_F(DeviceUtilsTest, MacDigestsHashTheWholeAddressIncludingColons) {
    // Only this id drops the colons; the digests below are taken over all 17 characters. The
    // member functions give upper-case hex, the static ones lower-case.
    EXPECT_EQ(utils.GetMACID(), "001122334455");
    EXPECT_EQ(utils.GetMD5MacAddress(), "4A7074688EA4A32CD257F7C672D56365");
    EXPECT_EQ(utils.GetSHA1MacAddress(), "DC65C1338865EB1DD851D97295D29DE90CFD4756");
    EXPECT_EQ(CQMDeviceUtils::MD5String("00:11:22:33:44:55"), "4a7074688ea4a32cd257f7c672d56365");
    EXPECT_EQ(CQMDeviceUtils::SHA1String(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST_F(DeviceUtilsTest, OsVersionAsAnInteger) {
    EXPECT_EQ(utils.GetSystemVersionAsAnInteger(), 422);
    // The digits are joined without the dots: "4.2.2" gives 422. Reading stops at the first other
    // character, so "6.1.0-18-amd64" gives 610. Text without a leading digit gives 0, and a number
    // too large for an int is held at 2147483647.
    const std::pair<const char*, int> cases[] = {
        {"4.2.2", 422}, {"4.0", 40}, {"6.1.0-18-amd64", 610}, {"", 0}, {"null", 0},
        {"12", 12}, {"99999999999.1", 2147483647}};
    for (const auto& [version, expected] : cases) {
        EXPECT_EQ(CQMDeviceUtils::VersionAsInteger(version), expected) << version;
    }
}

TEST_F(DeviceUtilsTest, UserAgentNeedsTheAppCode) {
    // Without an app code the whole agent is empty, not just its first part.
    EXPECT_EQ(utils.GetUserAgent(), "");
    utils.SetUserAgentAppCode("lumora");
    EXPECT_EQ(utils.GetUserAgent(),
              "lumora/" + utils.GetAppVersion() + "(Google Test Phone; Android 4.2.2)");
    EXPECT_FALSE(utils.GetAppVersion().empty());
}

TEST_F(DeviceUtilsTest, FixedAnswersAndDeviceIds) {
    EXPECT_EQ(utils.GetDeviceOrientation(), 0);
    EXPECT_EQ(utils.GetDeviceName(), "Android Device");
    EXPECT_EQ(utils.GetSecureUDID(), "");
    EXPECT_EQ(utils.GetAdvertisingIdentifier(), "");
    EXPECT_TRUE(utils.IsEmailAvailable());
    EXPECT_FALSE(utils.IsJailBroken());

    const std::string id = utils.GetDeviceID();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << id;
    // The file holds the id alone, without a newline, and agrees with what the call returned.
    EXPECT_EQ(readFile(platformFile("device-id")), id);
    std::string openUdid, androidId;
    // The id is written into the argument and the result only tells whether that worked, so it is
    // asserted before the text is looked at.
    ASSERT_TRUE(utils.GetOpenUDID(openUdid));
    EXPECT_TRUE(std::regex_match(openUdid, std::regex("[0-9a-f]{40}"))) << openUdid;
    ASSERT_TRUE(utils.GetAndroidID(androidId));
    EXPECT_TRUE(std::regex_match(androidId, std::regex("[0-9a-f]{16}"))) << androidId;
    EXPECT_EQ(utils.GetPackageName(), "com.dalvoro.lumora");
}

TEST_F(DeviceUtilsTest, NetworkStatusFollowsTheForcedState) {
    const std::pair<const char*, int> cases[] = {
        {"offline", eQMNetworkNone}, {"mobile", eQMNetworkMobile}, {"wifi", eQMNetworkWifi}};
    for (const auto& [mode, expected] : cases) {
        setJavaProperty("lumora.network", mode);
        EXPECT_EQ(utils.GetNetworkStatus(), expected) << mode;
    }
    // Removes the forced state, for the check below and for the tests that follow.
    setJavaProperty("lumora.network", nullptr);
    // The machine's own state: this one has at least its loopback up.
    EXPECT_NE(utils.GetNetworkStatus(), eQMNetworkNone);
}

TEST_F(DeviceUtilsTest, RealFactsComeFromTheOperatingSystem) {
    // Straight from the Java half, without the fixed values of this program.
    setJavaProperty("lumora.device.macAddress", nullptr);
    setJavaProperty("lumora.device.osVersion", nullptr);
    // Goes past CQMDeviceUtils, whose cached OS version would still be "4.2.2".
    const std::string mac = CQMDeviceUtilsCpp2java::GetMACAddress();
    const std::string os = CQMDeviceUtilsCpp2java::GetOSVersion();
    // Put back before the first check, so a failed assertion cannot leave the real values to later
    // tests.
    setJavaProperty("lumora.device.macAddress", "00:11:22:33:44:55");
    setJavaProperty("lumora.device.osVersion", "4.2.2");

    std::set<std::string> known = {"02:00:00:00:00:00"};
    std::error_code error;
    // With an error code the iterator does not throw if the directory cannot be opened; the loop
    // then has nothing to visit.
    for (const auto& nif : std::filesystem::directory_iterator("/sys/class/net", error)) {
        std::string address = readFile(nif.path() / "address");
        // For an empty text the search gives npos, and npos + 1 wraps to 0, so the erase is still
        // valid.
        address.erase(address.find_last_not_of("\n") + 1);
        // The system lists addresses in lower case, while the Java half answers in upper case.
        for (auto& c : address) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        known.insert(address);
    }
    EXPECT_EQ(known.count(mac), 1u) << mac;

    utsname name{};
    ASSERT_EQ(uname(&name), 0);
    // The version must be the start of the kernel release, as "6.1.0" is of "6.1.0-18-amd64".
    EXPECT_EQ(std::string(name.release).rfind(os, 0), 0u) << os << " vs " << name.release;
    // An empty version would pass the prefix check above, but it gives 0 here.
    EXPECT_GT(CQMDeviceUtils::VersionAsInteger(os), 0);
}

TEST_F(DeviceUtilsTest, DirectoriesAndFiles) {
    const std::string writable = jvmtest::writableDir().string();
    EXPECT_EQ(utils.GetDirectory(eQMDeviceUtilDirCache, eQMDeviceUtilExternalNone), writable + "/cache/");
    EXPECT_EQ(utils.GetDirectory(eQMDeviceUtilDirDocument, eQMDeviceUtilExternalNone), writable + "/");
    // External storage has no path of its own: a kind such as pictures must be named.
    EXPECT_EQ(utils.GetDirectory(eQMDeviceUtilDirExternal, eQMDeviceUtilExternalNone), "");
    EXPECT_EQ(utils.GetDirectory(eQMDeviceUtilDirExternal, eQMDeviceUtilExternalPictures),
              writable + "/external/Pictures/");

    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is looked for.
    std::ofstream(writable + "/probe.txt") << "x";
    EXPECT_TRUE(utils.IsFileExisted(writable + "/probe.txt"));
    EXPECT_FALSE(utils.IsFileExisted(writable + "/no-such-file"));
    EXPECT_FALSE(utils.IsFileExisted(""));

    EXPECT_TRUE(utils.IsAssetExisted("configs/default.plist"));
    EXPECT_FALSE(utils.IsAssetExisted("configs/missing.plist"));
    EXPECT_FALSE(utils.IsAssetExisted(""));
    EXPECT_FALSE(utils.IsAssetExisted("configs/"));
    // Proves that the file is there, so the refusal below comes from leaving the asset folder and
    // not from a missing file.
    EXPECT_TRUE(std::filesystem::exists(LUMORA_SOURCE_DIR "/CMakeLists.txt"));
    EXPECT_FALSE(utils.IsAssetExisted("../CMakeLists.txt"));  // outside the assets
}

// The answer may come on another thread than the test's, so both methods take the lock, and
// taken() hands out a copy that can be compared without it.
class RecordingHandler : public IQMDeviceUtilsHandler {
public:
    void OnAlertViewEvent(int buttonIndex) override {
        std::lock_guard<std::mutex> lock(mutex);
        buttons.push_back(buttonIndex);
    }
    std::vector<int> taken() {
        std::lock_guard<std::mutex> lock(mutex);
        return buttons;
    }
    std::mutex mutex;
    std::vector<int> buttons;
};

TEST_F(DeviceUtilsTest, AlertViewAnswerReachesItsHandlerOnce) {
    RecordingHandler handler;
    setJavaProperty("lumora.alert.button", "2");
    utils.CreateAlertView("Gift", "Send a gift?", "Yes", "Later", "Never", &handler);
    // CreateAlertView does not wait for the answer, so the test has to.
    ASSERT_TRUE(eventually([&] { return !handler.taken().empty(); }));
    EXPECT_EQ(handler.taken(), std::vector<int>{2});
    setJavaProperty("lumora.alert.button", nullptr);

    // Unknown, spent and zero ids call nobody.
    CQMDeviceUtilsJava2Cpp::OnAlertViewEvent(0, 1);
    CQMDeviceUtilsJava2Cpp::OnAlertViewEvent(987654, 1);
    EXPECT_EQ(handler.taken().size(), 1u);

    // A handler forgotten before the answer is not called.
    const int id = CQMDeviceUtilsJava2Cpp::RegisterAlertHandler(&handler);
    // 0 is kept as the id that belongs to nobody.
    EXPECT_NE(id, 0);
    CQMDeviceUtilsJava2Cpp::ForgetAlertHandler(&handler);
    CQMDeviceUtilsJava2Cpp::OnAlertViewEvent(id, 0);
    EXPECT_EQ(handler.taken().size(), 1u);

    // A handler destroyed with its alert still open leaves nothing behind to call.
    int open = 0;
    {
        // The block ends this handler's life while its id is still open.
        RecordingHandler gone;
        open = CQMDeviceUtilsJava2Cpp::RegisterAlertHandler(&gone);
    }
    // The same storage now holds another handler: the old id must not reach it.
    RecordingHandler next;
    CQMDeviceUtilsJava2Cpp::OnAlertViewEvent(open, 1);
    EXPECT_TRUE(next.taken().empty());
}

}  // namespace
