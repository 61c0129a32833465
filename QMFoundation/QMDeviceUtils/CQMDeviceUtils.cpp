/*
 * Answers questions about the device, mostly by forwarding them to the Java half through
 * CQMDeviceUtilsCpp2java, and derives digests, a numeric version and a user agent from the answers
 * in C++. Facts that stay the same go through cached(), whose slots are globals behind one mutex,
 * so every CQMDeviceUtils object shares them. The app code for the user agent is kept per object
 * instead. Alerts take a second path: the handler is registered with CQMDeviceUtilsJava2Cpp, and
 * only its id travels to Java.
 */
#include "QMFoundation/QMDeviceUtils/CQMDeviceUtils.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>

#include "QMFoundation/QMDeviceUtils/CQMDeviceUtilsCpp2java.h"
#include "QMFoundation/QMDeviceUtils/CQMDeviceUtilsJava2Cpp.h"
#include "QMFoundation/QMLogger/QMLog.h"

namespace QMFramework {

namespace {

// Facts asked once per process.
std::mutex g_cacheMutex;

// Looks in the slot, asks if it is empty, then looks again before storing, because another thread
// may have filled it while the lock was released.
template <typename T>
T cached(std::optional<T>& slot, const std::function<T()>& ask) {
    {
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        if (slot) return *slot;
    }
    // Ask outside the lock: the Java call may take a while and may come back into native
    // code. Two first callers may both ask; the first answer stored wins.
    T value = ask();
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    // Returning the slot rather than the local value gives a caller that lost the race the same
    // answer as the winner.
    if (!slot) slot = value;
    return *slot;
}

// An empty optional means "not asked yet", which keeps a stored false or empty string from being
// asked for again.
std::optional<std::string> g_deviceId, g_model, g_osVersion, g_appVersion;
std::optional<bool> g_sms, g_email, g_camera, g_phone, g_jailBroken;

// Hashes the text in one call and writes two characters per digest byte: 32 for the 16 bytes of
// MD5, 40 for the 20 bytes of SHA-1. A digest failure gives an empty string.
std::string hexDigest(const EVP_MD* md, const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, md, nullptr) != 1) return {};
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so that the byte 0xa3 becomes "a3".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0x0f];
    }
    return out;
}

std::string upper(std::string s) {
    // The lambda takes an unsigned char because std::toupper is undefined for negative values
    // other than EOF, which a plain char may hold.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

std::string CQMDeviceUtils::MD5String(const std::string& text) { return hexDigest(EVP_md5(), text); }

std::string CQMDeviceUtils::SHA1String(const std::string& text) {
    return hexDigest(EVP_sha1(), text);
}

// Dots are skipped and the first other non-digit ends the number: "4.4.2" gives 442, "8.1-b2"
// gives 81, and the bridge's fallback "null" gives 0.
int CQMDeviceUtils::VersionAsInteger(const std::string& version) {
    long long value = 0;
    for (char c : version) {
        if (c == '.') continue;
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        value = value * 10 + (c - '0');
        // Checked after each digit, so value is at most INT_MAX before the next multiplication and
        // the long long cannot overflow. Longer versions saturate at INT_MAX.
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

std::string CQMDeviceUtils::GetDeviceModel() {
    return cached<std::string>(g_model, &CQMDeviceUtilsCpp2java::GetDeviceModel);
}

std::string CQMDeviceUtils::GetOSVersion() {
    return cached<std::string>(g_osVersion, &CQMDeviceUtilsCpp2java::GetOSVersion);
}

std::string CQMDeviceUtils::GetAppVersion() {
    return cached<std::string>(g_appVersion, &CQMDeviceUtilsCpp2java::GetAppVersion);
}

int CQMDeviceUtils::GetNetworkStatus() { return CQMDeviceUtilsCpp2java::GetNetworkStatus(); }

int CQMDeviceUtils::GetDeviceOrientation() { return 0; }

bool CQMDeviceUtils::IsSMSAvailable() {
    return cached<bool>(g_sms, &CQMDeviceUtilsCpp2java::IsSMSAvailable);
}

bool CQMDeviceUtils::IsEmailAvailable() {
    return cached<bool>(g_email, &CQMDeviceUtilsCpp2java::IsEmailAvailable);
}

bool CQMDeviceUtils::IsCameraAvailable() {
    return cached<bool>(g_camera, &CQMDeviceUtilsCpp2java::IsCameraAvailable);
}

bool CQMDeviceUtils::IsPhoneAvailable() {
    return cached<bool>(g_phone, &CQMDeviceUtilsCpp2java::IsPhoneAvailable);
}

float CQMDeviceUtils::GetDiskSpace() { return CQMDeviceUtilsCpp2java::GetDiskSpace(); }

float CQMDeviceUtils::GetCurrentBettery() { return CQMDeviceUtilsCpp2java::GetCurrentBettery(); }

std::string CQMDeviceUtils::GetCurrentDateAndTime() {
    return CQMDeviceUtilsCpp2java::GetCurrentDateAndTime();
}

bool CQMDeviceUtils::IsJailBroken() {
    return cached<bool>(g_jailBroken, &CQMDeviceUtilsCpp2java::IsJailBroken);
}

std::string CQMDeviceUtils::GetDeviceID() {
    return cached<std::string>(g_deviceId, &CQMDeviceUtilsCpp2java::GetDeviceID);
}

std::string CQMDeviceUtils::GetDeviceName() { return "Android Device"; }

void CQMDeviceUtils::Vibrate() { CQMDeviceUtilsCpp2java::Vibrate(); }

void CQMDeviceUtils::OpenUrl(const std::string& url) {
    if (url.empty()) {
        QMLOG("CQMDeviceUtils", "OpenUrl", "Empty URL");
        return;
    }
    CQMDeviceUtilsCpp2java::OpenUrl(url);
}

std::string CQMDeviceUtils::GetMACAddress() { return CQMDeviceUtilsCpp2java::GetMACAddress(); }

std::string CQMDeviceUtils::GetMACID() {
    std::string mac = GetMACAddress();
    // "02:00:5e" becomes "02005e"; a string without colons passes unchanged.
    mac.erase(std::remove(mac.begin(), mac.end(), ':'), mac.end());
    return mac;
}

// The digest covers the address as Java returned it, colons included, and not the GetMACID form.
// Only the hexadecimal result is upper-cased, so changing either step changes the identifier.
std::string CQMDeviceUtils::GetSHA1MacAddress() { return upper(SHA1String(GetMACAddress())); }

std::string CQMDeviceUtils::GetMD5MacAddress() { return upper(MD5String(GetMACAddress())); }

std::string CQMDeviceUtils::GetSecureUDID() { return std::string(); }

// Builds on the cached OS version, so Java is asked at most for the first calls.
int CQMDeviceUtils::GetSystemVersionAsAnInteger() { return VersionAsInteger(GetOSVersion()); }

std::string CQMDeviceUtils::GetAdvertisingIdentifier() { return std::string(); }

// externalType matters only for the external directory and is ignored for the other two. An
// external request without a kind answers an empty string and does not reach Java, whereas a Java
// call that cannot be made answers "null".
std::string CQMDeviceUtils::GetDirectory(eQMDeviceUtilDirType type,
                                         eQMDeviceUtilExternalDirType externalType) {
    switch (type) {
    case eQMDeviceUtilDirCache:
        return CQMDeviceUtilsCpp2java::GetCacheDirectory();
    case eQMDeviceUtilDirDocument:
        return CQMDeviceUtilsCpp2java::GetDocumentDirectory();
    case eQMDeviceUtilDirExternal:
        if (externalType != eQMDeviceUtilExternalNone) {
            return CQMDeviceUtilsCpp2java::GetExternalDirectory(externalType);
        }
        return std::string();
    }
    return std::string();
}

void CQMDeviceUtils::SetUserAgentAppCode(const std::string& appCode) { userAgentAppCode_ = appCode; }

std::string CQMDeviceUtils::GetUserAgent() {
    if (userAgentAppCode_.empty()) return std::string();
    // App code "Demo", version "1.2", model "X1" and OS version "9" give "Demo/1.2(Google X1;
    // Android 9)".
    return userAgentAppCode_ + "/" + GetAppVersion() + "(" + "Google" + " " + GetDeviceModel() +
           "; " + "Android" + " " + GetOSVersion() + ")";
}

std::string CQMDeviceUtils::GetPackageName() { return CQMDeviceUtilsCpp2java::GetPackageName(); }

bool CQMDeviceUtils::IsFileExisted(const std::string& path) {
    std::error_code error;
    // The error_code overload reports a failed lookup instead of throwing, and such a failure
    // counts as not existing. A directory counts as existing too.
    return !path.empty() && std::filesystem::exists(path, error) && !error;
}

// Splits the path at its last slash, since the Java method takes name and directory apart:
// "img/icons/a.png" asks for "a.png" in "img/icons", and "a.png" asks with an empty directory. A
// path ending in a slash has no file name and answers false without a Java call.
bool CQMDeviceUtils::IsAssetExisted(const std::string& path) {
    if (path.empty()) return false;
    std::string directory;
    std::string fileName = path;
    const auto slash = path.find_last_of('/');
    if (slash != std::string::npos) {
        directory = path.substr(0, slash);
        fileName = path.substr(slash + 1);
    }
    if (fileName.empty()) return false;
    return CQMDeviceUtilsCpp2java::IsResourceExisted(fileName, directory);
}

// Asks first whether the id is ready; if it is not, out keeps its old value.
bool CQMDeviceUtils::GetOpenUDID(std::string& out) {
    if (!CQMDeviceUtilsCpp2java::IsOpenUDIDInited()) return false;
    out = CQMDeviceUtilsCpp2java::GetOpenUDID();
    return true;
}

// Unlike GetOpenUDID, this writes out even when it answers false, so out may then hold "null" or
// nothing.
bool CQMDeviceUtils::GetAndroidID(std::string& out) {
    out = CQMDeviceUtilsCpp2java::GetAndroidID();
    return !out.empty() && out != "null";
}

void CQMDeviceUtils::CreateAlertView(const std::string& title, const std::string& message,
                                     const std::string& button1, const std::string& button2,
                                     const std::string& button3, IQMDeviceUtilsHandler* handler) {
    // Registered before the Java call, so that the id is already known however soon the answer
    // comes. A null handler gets id 0, which the answering side ignores.
    const int id = CQMDeviceUtilsJava2Cpp::RegisterAlertHandler(handler);
    CQMDeviceUtilsCpp2java::CreateAlertView(title, message, button1, button2, button3, id);
}

}  // namespace QMFramework
