/*
 * Tests both directions of the social bridge. Results are sent up by calling the static natives of
 * the Java result class with a handle, and a recording listener shows which of them arrived and
 * how Java strings, maps, collections and JSON text were converted. Requests are sent down through
 * the component to the desktop network, which answers through the same listener. The handle ties
 * the two together: it names the listener registered last with a live component, and results for
 * any other handle are dropped.
 */
#include <memory>
#include <string>
#include <vector>

#include "QMFoundation/QMFacebook/CQMFBHandlerTable.h"
#include "QMFoundation/QMFacebook/CQMFacebook.h"
#include "QMFoundation/QMFacebook/IQMFacebookHandler.h"
#include "tests/java/social/SocialTestSupport.h"

using namespace QMFramework;
namespace FB = QMFramework::QMFacebook;

namespace {

// Uses the setup shared by the social tests, registered before the test run starts.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new jvmtest::JvmEnvironment(socialtest::vmSetup));

// Records every result the natives hand to it.
class RecordingHandler : public IQMFacebookHandler {
public:
    void OnSessionStateChanged(const FB::CQMFBResponseStatus& s, FB::EQMFBSessionState state) override {
        // The state goes into the word as a number, so a call with state 3 is recorded as
        // "session:3".
        calls.push_back("session:" + std::to_string(state));
        status = s;
    }
    void OnUserInfoReceived(const FB::CQMFBResponseStatus& s, const FB::StringMap& f) override {
        calls.push_back("user");
        status = s;
        fields = f;
    }
    void OnFriendListReceived(const FB::CQMFBResponseStatus& s, const FB::FriendList& f) override {
        calls.push_back("friends");
        status = s;
        friends = f;
    }
    void OnWallPosted(const FB::CQMFBResponseStatus&, const std::string&, const std::string&) override {
        calls.push_back("wall");
    }
    void OnRequestSent(const FB::CQMFBResponseStatus&, const std::string&, const std::string&) override {
        calls.push_back("request");
    }
    void OnOutstandingRequestsReceived(const FB::CQMFBResponseStatus&,
                                       const std::vector<FB::CQMFBAppRequest>& r) override {
        calls.push_back("outstanding");
        requests = r;
    }
    void OnRequestReceived(const FB::CQMFBResponseStatus&, const FB::CQMFBAppRequest& r) override {
        calls.push_back("one request");
        // A single request is kept as a list of one, so tests read it the same way as a whole
        // collection.
        requests = {r};
    }
    void OnRequestDeleted(const FB::CQMFBResponseStatus&) override { calls.push_back("deleted"); }
    void OnGraphDataReceived(const FB::CQMFBResponseStatus& s, const std::string& d) override {
        calls.push_back("graph");
        status = s;
        data = d;
    }
    void OnGraphDataPosted(const FB::CQMFBResponseStatus&, const std::string&) override { calls.push_back("posted"); }

    std::vector<std::string> calls;
    FB::CQMFBResponseStatus status;
    FB::StringMap fields;
    FB::FriendList friends;
    std::vector<FB::CQMFBAppRequest> requests;
    std::string data;
};

class SocialBridgeTest : public jvmtest::JvmTest {
protected:
    // Calls a static method of the result class, as the Java half does.
    template <typename... A>
    static void callNative(const char* method, const char* signature, A... args) {
        JNIEnv* e = env();
        jclass cls = e->FindClass("org/qmframework/qmfacebook/QMFBJava2Cpp");
        ASSERT_NE(cls, nullptr);
        jmethodID id = e->GetStaticMethodID(cls, method, signature);
        ASSERT_NE(id, nullptr) << method;
        e->CallStaticVoidMethod(cls, id, args...);
        // An exception raised inside the native shows up here; it must not stay pending while
        // further JNI calls are made.
        ASSERT_FALSE(e->ExceptionCheck());
        e->DeleteLocalRef(cls);
    }

    // Reports success with an empty message, so a test only has to vary the handle and the JSON
    // text.
    static void friendListText(int handle, const std::string& text) {
        JNIEnv* e = env();
        jstring message = e->NewStringUTF("");
        jstring json = e->NewStringUTF(text.c_str());
        callNative("OnFriendListReceived", "(IZILjava/lang/String;Ljava/lang/String;)V", static_cast<jint>(handle),
                   JNI_TRUE, static_cast<jint>(0), message, json);
        e->DeleteLocalRef(json);
        e->DeleteLocalRef(message);
    }

    // Builds a java.util.HashMap and returns it as a local reference, which the caller has to
    // delete.
    static jobject javaMap(const std::vector<std::pair<std::string, std::string>>& entries) {
        JNIEnv* e = env();
        jclass cls = e->FindClass("java/util/HashMap");
        jobject map = e->NewObject(cls, e->GetMethodID(cls, "<init>", "()V"));
        jmethodID put = e->GetMethodID(cls, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
        for (const auto& [k, v] : entries) {
            jstring key = e->NewStringUTF(k.c_str());
            jstring value = e->NewStringUTF(v.c_str());
            // put returns the value formerly held under the key as another local reference, null
            // for a new key, so it is released along with the key and the value.
            e->DeleteLocalRef(e->CallObjectMethod(map, put, key, value));
            EXPECT_FALSE(e->ExceptionCheck());
            e->DeleteLocalRef(key);
            e->DeleteLocalRef(value);
        }
        e->DeleteLocalRef(cls);
        return map;
    }
};

TEST_F(SocialBridgeTest, ResultsReachOnlyTheListenerTheirHandleNames) {
    RecordingHandler handler;
    auto facebook = std::make_unique<CQMFacebook>();
    facebook->RegisterFacebookHandler(&handler);
    const int handle = facebook->GetCallbackHandle();
    // 0 means no listener, so a registered one must have another handle.
    ASSERT_NE(handle, 0);
    JNIEnv* e = env();
    jstring none = e->NewStringUTF("");
    const char* signature = "(IZILjava/lang/String;I)V";

    callNative("OnSessionStateChanged", signature, static_cast<jint>(handle), JNI_TRUE, 0, none, 3);
    EXPECT_EQ(handler.calls, std::vector<std::string>{"session:3"});

    // Covers the three ways a handle can be wrong: none at all, a number never given out, and a
    // negative one.
    for (jint other : {0, handle + 1000, -handle}) {
        callNative("OnSessionStateChanged", signature, other, JNI_TRUE, 0, none, 3);
    }
    // The same rule holds for the native that carries a friend list, not just for the session one.
    friendListText(0, "[{\"id\":\"1\"}]");
    EXPECT_EQ(handler.calls.size(), 1u) << "no listener behind 0 or an unknown handle";

    // A listener replaced, or a component gone, leaves its old handle stale.
    RecordingHandler second;
    facebook->RegisterFacebookHandler(&second);
    // The old handle reaches nobody now: neither the listener it once named nor the one that took
    // its place.
    callNative("OnSessionStateChanged", signature, static_cast<jint>(handle), JNI_TRUE, 0, none, 1);
    // Read before the component is destroyed, because the number is needed afterwards to show that
    // it has gone stale.
    const int secondHandle = facebook->GetCallbackHandle();
    facebook.reset();
    callNative("OnSessionStateChanged", signature, static_cast<jint>(secondHandle), JNI_TRUE, 0, none, 1);
    EXPECT_EQ(handler.calls.size(), 1u);
    EXPECT_TRUE(second.calls.empty());
    EXPECT_EQ(CQMFBHandlerTable::Find(secondHandle), nullptr);
    e->DeleteLocalRef(none);
}

// Each friend becomes a flat map of texts, whatever the JSON type of a value. The three entries
// cover a plain friend, null and incomplete values, and nested values.
TEST_F(SocialBridgeTest, FriendListTextBecomesMapsOfTexts) {
    RecordingHandler handler;
    CQMFacebook facebook;
    facebook.RegisterFacebookHandler(&handler);
    friendListText(facebook.GetCallbackHandle(),
                   R"([{"id":"100004000000002","name":"Mara","installed":true},)"
                   R"({"id":"3","name":null,"picture":{"data":{}}},)"
                   R"({"id":"4","picture":{"data":{"url":"http://p/4.png"}},"tags":["a",{"b":1}],"n":7}])");
    ASSERT_EQ(handler.friends.size(), 3u);
    EXPECT_EQ(handler.friends[0].at("installed"), "true");
    EXPECT_EQ(handler.friends[0].at("id"), "100004000000002");
    // A key that is not in the JSON stays out of the map, while a null value, as for the name
    // below, is kept as an empty text.
    EXPECT_EQ(handler.friends[1].count("installed"), 0u);
    EXPECT_EQ(handler.friends[1].at("name"), "");
    EXPECT_EQ(handler.friends[1].at("picture"), "");
    EXPECT_EQ(handler.friends[2].at("picture"), "http://p/4.png");
    // Other nested values are kept as compact JSON text, and the number 7 becomes "7".
    EXPECT_EQ(handler.friends[2].at("tags"), R"(["a",{"b":1}])");
    EXPECT_EQ(handler.friends[2].at("n"), "7");

    // Text that cannot be parsed still produces a call, the second one, with an empty list that
    // replaces the three friends from before.
    friendListText(facebook.GetCallbackHandle(), "not json [");
    EXPECT_EQ(handler.calls.size(), 2u);
    EXPECT_TRUE(handler.friends.empty());
    EXPECT_TRUE(handler.status.success) << "the status is the Java half's";
}

TEST_F(SocialBridgeTest, MapsAndRequestsConvertEntryByEntry) {
    RecordingHandler handler;
    CQMFacebook facebook;
    facebook.RegisterFacebookHandler(&handler);
    const jint handle = facebook.GetCallbackHandle();
    JNIEnv* e = env();
    jstring message = e->NewStringUTF("partial");

    jobject fields = javaMap({{"name", "Zoë"}, {"id", "7"}});
    // Sends a failure with code 5 together with fields, to show that the status and the payload
    // are passed on independently of each other.
    callNative("OnUserInfoReceived", "(IZILjava/lang/String;Ljava/util/Map;)V", handle, JNI_FALSE,
               static_cast<jint>(5), message, fields);
    EXPECT_EQ(handler.fields, (FB::StringMap{{"id", "7"}, {"name", "Zoë"}}));
    EXPECT_FALSE(handler.status.success);
    EXPECT_EQ(handler.status.errorCode, 5);
    EXPECT_EQ(handler.status.errorMessage, "partial");

    jclass listClass = e->FindClass("java/util/ArrayList");
    jobject list = e->NewObject(listClass, e->GetMethodID(listClass, "<init>", "()V"));
    jmethodID add = e->GetMethodID(listClass, "add", "(Ljava/lang/Object;)Z");
    jobject first = javaMap({{"strRequestId", "r1"}, {"strSenderId", "9"}, {"strSenderName", "Ann"},
                             {"strData", "gift"}, {"strMessage", "hi"}, {"strCreatedTime", "t"}});
    // Only the id is given, so the other fields of this request must come out empty.
    jobject second = javaMap({{"strRequestId", "r2"}});
    e->CallBooleanMethod(list, add, first);
    EXPECT_FALSE(e->ExceptionCheck());
    e->CallBooleanMethod(list, add, second);
    EXPECT_FALSE(e->ExceptionCheck());
    callNative("OnOutstandingRequestsReceived", "(IZILjava/lang/String;Ljava/util/Collection;)V", handle, JNI_TRUE,
               static_cast<jint>(0), message, list);
    ASSERT_EQ(handler.requests.size(), 2u);
    EXPECT_EQ(handler.requests[0].strSenderName, "Ann");
    EXPECT_EQ(handler.requests[0].strCreatedTime, "t");
    EXPECT_EQ(handler.requests[1].strRequestId, "r2");
    EXPECT_EQ(handler.requests[1].strMessage, "") << "a missing key gives an empty field";

    // Null strings anywhere are empty texts.
    callNative("OnGraphDataReceived", "(IZILjava/lang/String;Ljava/lang/String;)V", handle, JNI_TRUE,
               static_cast<jint>(0), static_cast<jstring>(nullptr), static_cast<jstring>(nullptr));
    EXPECT_EQ(handler.data, "");
    EXPECT_EQ(handler.status.errorMessage, "");
    // The list holds its own references to the two maps on the Java side; these are just the local
    // ones made in this test.
    for (jobject o : {fields, first, second, list}) e->DeleteLocalRef(o);
    e->DeleteLocalRef(listClass);
    e->DeleteLocalRef(message);
}

// Goes the other way, from the component down into Java. The answers arrive before each call
// returns, so the handler can be read on the next line.
TEST_F(SocialBridgeTest, CallsDownReachTheDesktopNetworkAndAnswer) {
    RecordingHandler handler;
    CQMFacebook facebook;
    facebook.RegisterFacebookHandler(&handler);
    // Nothing has signed in yet, so the state is not an open one and there is no token.
    EXPECT_FALSE(FB::IsOpenSessionState(facebook.GetActiveSessionState()));
    EXPECT_EQ(facebook.GetAccessToken(), "");

    facebook.Login({}, true);  // an empty permission list still goes down as a list
    ASSERT_EQ(handler.calls, std::vector<std::string>{"session:3"});
    EXPECT_TRUE(handler.status.success);
    EXPECT_EQ(facebook.GetActiveSessionState(), 3);
    EXPECT_GT(facebook.GetAccessToken().size(), 20u);

    facebook.GetUserInfo({"id", "name"});
    EXPECT_EQ(handler.fields, (FB::StringMap{{"id", "100004000000001"}, {"name", "Robin Vale"}}));

    facebook.GetFriendList({"id", "installed"});
    // The first friend has the app and carries the "installed" key; the second does not, and for
    // that friend the key is left out and not set to "false".
    ASSERT_EQ(handler.friends.size(), 12u);
    EXPECT_EQ(handler.friends[0].at("installed"), "true");
    EXPECT_EQ(handler.friends[1].count("installed"), 0u);
    EXPECT_EQ(handler.friends[1].count("name"), 0u) << "only the fields asked for";

    facebook.GetDataWithGraphPath("/me/likes");
    // The refusal comes through the listener as a failed status, not as a return value of the
    // call.
    EXPECT_FALSE(handler.status.success) << "a path that is not the friend search is refused";

    facebook.Logout();
    EXPECT_EQ(facebook.GetActiveSessionState(), 6);
    // After the sign-out the request still gets an answer, a failed status with the reason in its
    // message.
    facebook.GetFriendList({"id"});
    EXPECT_FALSE(handler.status.success);
    EXPECT_EQ(handler.status.errorMessage, "no session");
}

}  // namespace
