/*
 * Turns C++ requests into calls of static Java methods. Each public method makes one DownCall,
 * which finds the Java method, builds the arguments and makes the call, and whose destructor
 * cleans up. A failure at any step switches that DownCall off, and the later steps then do
 * nothing, so the public methods need no checks of their own. Results of the requests that take a
 * callback number do not come back here: the number goes down with the request and identifies the
 * listener later.
 */
#include "QMFoundation/QMFacebook/CQMFBCpp2Java.h"

#include <jni.h>

#include "QMFoundation/QMJavaBridge/EngineJavaAccess.h"
#include "QMFoundation/QMJavaBridge/JavaMethodInfo.h"
#include "QMFoundation/QMJavaBridge/QMJavaBridge.h"
#include "QMFoundation/QMLogger/QMLog.h"

namespace QMFramework {

namespace {

constexpr const char* kUnit = "CQMFBCpp2Java";

// One call down: the method looked up inside a local frame, so the class reference a
// look-up by name may give and every object built for the arguments are dropped together
// at the end. The frame is popped before the thread is detached, while the environment
// is still valid.
class DownCall {
public:
    // Three members record how far the set-up got: env_ is set once there is a usable environment,
    // framed_ once there is a frame to pop, and ok_ once the Java method was found. The destructor
    // undoes just the stages that were reached. A failed look-up therefore still pops the frame
    // but makes no call.
    DownCall(const char* operation, const char* method, const char* signature) : operation_(operation) {
        QMLOG(kUnit, operation_, "CQMFBCpp2Java::%s()", operation_);
        if (!EngineJavaAccess::getEnv(&env_)) {
            env_ = nullptr;
            return;
        }
        // 16 is the number of local references the frame guarantees room for. A failed push leaves
        // an OutOfMemoryError pending, which must be cleared before other JNI calls are made.
        if (env_->PushLocalFrame(16) != 0) {
            EngineJavaAccess::clearException(env_);
            env_ = nullptr;
            return;
        }
        framed_ = true;
        // The look-up comes after the push, so that a class reference it creates belongs to the
        // frame. info_ must therefore not be used once this object is gone.
        ok_ = QMJavaBridge::getStaticMethodInfo(info_, CQMFBCpp2Java::kClassPath, method, signature);
    }

    ~DownCall() {
        if (framed_) {
            // Clears what a failed step may have left pending, so it does not surface in whatever
            // Java code runs next on this thread.
            EngineJavaAccess::clearException(env_);
            env_->PopLocalFrame(nullptr);
        }
        if (env_ != nullptr) QMJavaBridge::DetachJVMThread();
    }

    // A copy would pop the same frame a second time.
    DownCall(const DownCall&) = delete;
    DownCall& operator=(const DownCall&) = delete;

    bool ok() const { return ok_; }
    JNIEnv* env() const { return env_; }

    // A new java.util.ArrayList holding the texts in order; nullptr (and the call is off)
    // when it cannot be built.
    jobject list(const QMFacebook::StringList& texts, const char* addedSuffix) {
        // Skipped when an earlier step failed, so arguments can be built one after another without
        // tests in between.
        if (!ok_) return nullptr;
        jclass cls = env_->FindClass("java/util/ArrayList");
        jmethodID init = cls ? env_->GetMethodID(cls, "<init>", "()V") : nullptr;
        jmethodID add = cls ? env_->GetMethodID(cls, "add", "(Ljava/lang/Object;)Z") : nullptr;
        // NewObject must not be given a null method ID. If either method is missing, object stays
        // null and check() clears the error and turns the call off.
        jobject object = init && add ? env_->NewObject(cls, init) : nullptr;
        if (!check(object)) return nullptr;
        QMLOG(kUnit, operation_, "CQMFBCpp2Java::%s() - ArrayList object created", operation_);
        for (const std::string& text : texts) {
            jstring item = EngineJavaAccess::newString(env_, text);
            // On an early return the references still held are dropped with the frame.
            if (!check(item)) return nullptr;
            env_->CallBooleanMethod(object, add, item);
            // Deleted in each round, so the number of live references stays the same for 3 texts
            // or 3000 and does not outgrow the frame.
            env_->DeleteLocalRef(item);
            // object is known to be non-null here, so this only tests whether add threw.
            if (!check(object)) return nullptr;
            QMLOG(kUnit, operation_, "CQMFBCpp2Java::%s() - %s", operation_, text.c_str());
            QMLOG(kUnit, operation_, "CQMFBCpp2Java::%s() - %s", operation_, addedSuffix);
        }
        env_->DeleteLocalRef(cls);
        return object;
    }

    // A new java.util.HashMap with one put per entry, in key order.
    jobject map(const QMFacebook::StringMap& entries) {
        if (!ok_) return nullptr;
        jclass cls = env_->FindClass("java/util/HashMap");
        jmethodID init = cls ? env_->GetMethodID(cls, "<init>", "()V") : nullptr;
        // The signature has to name Object for both parameters and the result, as HashMap's
        // generic types are erased.
        jmethodID put =
            cls ? env_->GetMethodID(cls, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;") : nullptr;
        jobject object = init && put ? env_->NewObject(cls, init) : nullptr;
        if (!check(object)) return nullptr;
        QMLOG(kUnit, operation_, "CQMFBCpp2Java::%s() - HashMap object created", operation_);
        for (const auto& [key, value] : entries) {
            jstring jkey = EngineJavaAccess::newString(env_, key);
            // The value is only made when the key was, because no string may be created with an
            // exception pending. A null jvalue thus stands for a failure of either one, and a
            // single check covers both.
            jstring jvalue = jkey ? EngineJavaAccess::newString(env_, value) : nullptr;
            if (!check(jvalue)) return nullptr;
            // put returns the value formerly held under the key as a local reference of its own,
            // so it is released along with the key and the value.
            jobject previous = env_->CallObjectMethod(object, put, jkey, jvalue);
            env_->DeleteLocalRef(previous);
            env_->DeleteLocalRef(jkey);
            env_->DeleteLocalRef(jvalue);
            if (!check(object)) return nullptr;
            QMLOG(kUnit, operation_, "CQMFBCpp2Java::%s() - %s", operation_, key.c_str());
            QMLOG(kUnit, operation_, "CQMFBCpp2Java::%s() - param added", operation_);
        }
        env_->DeleteLocalRef(cls);
        return object;
    }

    jstring string(const std::string& text) {
        // A text that cannot be created turns the call off through check(), so Java is not handed
        // a null in its place.
        if (!ok_) return nullptr;
        jstring object = EngineJavaAccess::newString(env_, text);
        check(object);
        return object;
    }

    template <typename... A>
    void callVoid(A... args) {
        // The arguments travel as C varargs, which the compiler does not compare with the Java
        // signature. Callers must pass exact JNI types in signature order, hence their casts to
        // jint and the use of toJava().
        if (!ok_) return;
        QMLOG(kUnit, operation_, "CQMFBCpp2Java::%s() - begin", operation_);
        env_->CallStaticVoidMethod(info_.classID, info_.methodID, args...);
        // An exception thrown by the Java method ends here; the C++ caller is not told.
        EngineJavaAccess::clearException(env_);
        QMLOG(kUnit, operation_, "CQMFBCpp2Java::%s() - end", operation_);
    }

    int callInt(int fallback) {
        if (!ok_) return fallback;
        QMLOG(kUnit, operation_, "CQMFBCpp2Java::%s() - begin", operation_);
        jint value = env_->CallStaticIntMethod(info_.classID, info_.methodID);
        // After a throw the returned number means nothing, so the fallback is answered instead.
        const bool threw = EngineJavaAccess::clearException(env_);
        QMLOG(kUnit, operation_, "CQMFBCpp2Java::%s() - end", operation_);
        return threw ? fallback : static_cast<int>(value);
    }

    std::string callString() {
        if (!ok_) return std::string();
        QMLOG(kUnit, operation_, "CQMFBCpp2Java::%s() - begin", operation_);
        jobject value = env_->CallStaticObjectMethod(info_.classID, info_.methodID);
        const bool threw = EngineJavaAccess::clearException(env_);
        QMLOG(kUnit, operation_, "CQMFBCpp2Java::%s() - end", operation_);
        // The text is copied into a std::string while the frame still holds the Java string. After
        // a throw value is not looked at.
        return threw ? std::string() : EngineJavaAccess::jstring2string(static_cast<jstring>(value));
    }

private:
    // False, and the call is off, when the object is missing or Java threw.
    bool check(jobject object) {
        // clearException stands first so that it runs even when object is null, as a failed
        // creation usually leaves both a null and an exception. ok_ is only ever lowered here, so
        // a later success cannot revive the call.
        if (EngineJavaAccess::clearException(env_) || object == nullptr) ok_ = false;
        return ok_;
    }

    const char* operation_;
    JNIEnv* env_ = nullptr;
    JavaMethodInfo info_;
    bool framed_ = false;
    bool ok_ = false;
};

// Gives varargs a real jboolean, matching the Z in the signature.
jboolean toJava(bool flag) { return flag ? JNI_TRUE : JNI_FALSE; }

}  // namespace

// For callback 7, permissions {"email"} and true, Java receives login(7, ["email"], true). If the
// list cannot be built, call is already off when callVoid is reached, so login is not run with a
// null list.
void CQMFBCpp2Java::Login(int callback, const QMFacebook::StringList& permissions, bool flag) {
    DownCall call("Login", "login", "(ILjava/util/List;Z)V");
    QMLOG(kUnit, "Login", "CQMFBCpp2Java::Login() - iCallbackAddr : %d", callback);
    jobject list = call.list(permissions, "permission added");
    call.callVoid(static_cast<jint>(callback), list, toJava(flag));
}

// The temporary DownCall lives until the end of the full expression, so its frame is popped and
// the thread detached only after the call has returned.
void CQMFBCpp2Java::Logout() { DownCall("Logout", "logout", "()V").callVoid(); }

void CQMFBCpp2Java::PublishInstall() { DownCall("PublishInstall", "publishInstall", "()V").callVoid(); }

QMFacebook::EQMFBSessionState CQMFBCpp2Java::GetActiveSessionState() {
    // The fallback covers both a method that was not found and one that threw, so callers cannot
    // tell the two apart.
    return DownCall("GetActiveSessionState", "getActiveSessionState", "()I")
        .callInt(QMFacebook::kSessionStateUnreachable);
}

std::string CQMFBCpp2Java::GetAccessToken() {
    // The std::string is complete before the temporary pops its frame, so it does not depend on
    // any Java reference.
    return DownCall("GetAccessToken", "getAccessToken", "()Ljava/lang/String;").callString();
}

// An empty field list still reaches Java as an empty ArrayList, not as null.
void CQMFBCpp2Java::GetUserInfo(int callback, const QMFacebook::StringList& fields) {
    DownCall call("GetUserInfo", "getUserInfo", "(ILjava/util/List;)V");
    jobject list = call.list(fields, "field added");
    call.callVoid(static_cast<jint>(callback), list);
}

void CQMFBCpp2Java::GetFriendList(int callback, const QMFacebook::StringList& fields) {
    DownCall call("GetFriendList", "getFriendList", "(ILjava/util/List;)V");
    jobject list = call.list(fields, "field added");
    call.callVoid(static_cast<jint>(callback), list);
}

// {"link": "a", "name": "b"} becomes a HashMap filled by two puts.
void CQMFBCpp2Java::PostToWall(int callback, const QMFacebook::StringMap& parameters) {
    DownCall call("PostToWall", "postToWall", "(ILjava/util/Map;)V");
    jobject map = call.map(parameters);
    call.callVoid(static_cast<jint>(callback), map);
}

void CQMFBCpp2Java::SendRequest(int callback, const QMFacebook::StringMap& parameters) {
    DownCall call("SendRequest", "sendRequest", "(ILjava/util/Map;)V");
    jobject map = call.map(parameters);
    call.callVoid(static_cast<jint>(callback), map);
}

// A callback of 0 is sent down like any other; it is when the result comes back that it finds no
// listener.
void CQMFBCpp2Java::GetOutstandingRequests(int callback) {
    DownCall("GetOutstandingRequests", "getOutstandingRequests", "(I)V").callVoid(static_cast<jint>(callback));
}

void CQMFBCpp2Java::GetRequest(int callback, const std::string& requestId) {
    DownCall call("GetRequest", "getRequest", "(ILjava/lang/String;)V");
    jstring id = call.string(requestId);
    call.callVoid(static_cast<jint>(callback), id);
}

void CQMFBCpp2Java::DeleteRequest(int callback, const std::string& requestId) {
    DownCall call("DeleteRequest", "deleteRequest", "(ILjava/lang/String;)V");
    jstring id = call.string(requestId);
    call.callVoid(static_cast<jint>(callback), id);
}

void CQMFBCpp2Java::GetDataWithGraphPath(int callback, const std::string& path) {
    DownCall call("GetDataWithGraphPath", "getDataWithGraphPath", "(ILjava/lang/String;)V");
    jstring text = call.string(path);
    call.callVoid(static_cast<jint>(callback), text);
}

void CQMFBCpp2Java::PostWithGraphPath(int callback, const std::string& path,
                                      const QMFacebook::StringMap& parameters) {
    DownCall call("PostWithGraphPath", "postWithGraphPath", "(ILjava/lang/String;Ljava/util/Map;)V");
    // If the path fails, map() returns at once and the call is skipped; if the map fails, the
    // finished path is dropped with the frame.
    jstring text = call.string(path);
    jobject map = call.map(parameters);
    call.callVoid(static_cast<jint>(callback), text, map);
}

}  // namespace QMFramework
