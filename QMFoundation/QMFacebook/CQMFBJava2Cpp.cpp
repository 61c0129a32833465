/*
 * Receives results from the Java half and delivers them to the listener registered for the
 * request. Each native first asks resultListener for the listener, then converts the status and
 * any payload to plain C++ values, and calls the listener directly on the thread Java came in on.
 * Missing or unreadable payloads become empty texts, maps or lists, so the listener has to judge
 * success by the status. The conversion helpers clear Java exceptions as they go, because most JNI
 * calls are not allowed while one is pending.
 */
#include "QMFoundation/QMFacebook/CQMFBJava2Cpp.h"

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <memory>
#include <sstream>

#include "QMFoundation/QMFacebook/CQMFBHandlerTable.h"
#include "QMFoundation/QMFacebook/CQMFBResponseStatus.h"
#include "QMFoundation/QMFacebook/IQMFacebookHandler.h"
#include "QMFoundation/QMJavaBridge/EngineJavaAccess.h"
#include "QMFoundation/QMLogger/QMLog.h"

namespace QMFramework {

namespace CQMFBJava2Cpp {

namespace {

constexpr const char* kUnit = "CQMFBJava2Cpp";

// Calls a no-argument object method; nullptr when it is missing or threw.
jobject callObject(JNIEnv* env, jobject target, const char* method, const char* signature) {
    // Accepting null lets callers pass on the result of an earlier look-up untested. A non-null
    // result is a new local reference that the caller must delete.
    if (target == nullptr) return nullptr;
    jclass cls = env->GetObjectClass(target);
    jmethodID id = env->GetMethodID(cls, method, signature);
    env->DeleteLocalRef(cls);
    // A missing method gives a null ID together with a pending NoSuchMethodError, so the exception
    // is cleared before giving up.
    if (EngineJavaAccess::clearException(env) || id == nullptr) return nullptr;
    jobject result = env->CallObjectMethod(target, id);
    if (EngineJavaAccess::clearException(env)) return nullptr;
    return result;
}

bool callHasNext(JNIEnv* env, jobject iterator, jmethodID hasNext) {
    const jboolean more = env->CallBooleanMethod(iterator, hasNext);
    // A throwing hasNext counts as the end, which keeps the walk from looping on a broken
    // iterator.
    return !EngineJavaAccess::clearException(env) && more == JNI_TRUE;
}

// Walks a Java iterator, handing each element (a local reference deleted afterwards) on.
template <typename Visit>
void forEach(JNIEnv* env, jobject iterable, Visit visit) {
    // A null iterable, or an object without iterator(), yields null here and is treated as empty.
    jobject iterator = callObject(env, iterable, "iterator", "()Ljava/util/Iterator;");
    if (iterator == nullptr) return;
    jclass cls = env->GetObjectClass(iterator);
    jmethodID hasNext = env->GetMethodID(cls, "hasNext", "()Z");
    jmethodID next = env->GetMethodID(cls, "next", "()Ljava/lang/Object;");
    env->DeleteLocalRef(cls);
    if (!EngineJavaAccess::clearException(env) && hasNext != nullptr && next != nullptr) {
        // Each element is released before the next is fetched, so a long collection does not pile
        // up local references. visit must not keep the element beyond its own call.
        while (callHasNext(env, iterator, hasNext)) {
            jobject element = env->CallObjectMethod(iterator, next);
            // A throwing next ends the walk early; the elements visited so far keep their effect.
            if (EngineJavaAccess::clearException(env)) break;
            visit(element);
            env->DeleteLocalRef(element);
        }
    }
    env->DeleteLocalRef(iterator);
}

std::string compactJson(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    // Without indentation the writer puts no line breaks or spaces between tokens: an object with
    // id 1 becomes {"id":1}.
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

std::string memberText(const std::string& name, const Json::Value& value) {
    // A picture is reduced to its address: {"data":{"url":"u"}} gives "u". Any other shape, even a
    // plain string, gives an empty text.
    if (name == "picture") {
        // find takes the start and end of the key, so "data" + 4 points just past the last letter.
        // Unlike operator[], it answers null for a missing member.
        const Json::Value* data = value.isObject() ? value.find("data", "data" + 4) : nullptr;
        const Json::Value* url = data != nullptr && data->isObject() ? data->find("url", "url" + 3) : nullptr;
        return url != nullptr && url->isString() ? url->asString() : std::string();
    }
    // asString throws for objects and arrays, so they are written out as JSON and must be handled
    // first. Simple values fall through: 5 gives "5" and true gives "true".
    if (value.isObject() || value.isArray()) return compactJson(value);
    if (value.isNull()) return std::string();
    return value.asString();
}

}  // namespace

std::string jobjectToString(JNIEnv* env, jobject object) {
    if (object == nullptr) return std::string();
    jclass stringClass = env->FindClass("java/lang/String");
    // Strings are converted directly; anything else goes through its toString(), so a boxed
    // Integer 5 becomes "5". The caller keeps its reference to object in either case.
    const bool isString = stringClass != nullptr && env->IsInstanceOf(object, stringClass) == JNI_TRUE;
    env->DeleteLocalRef(stringClass);
    if (isString) return EngineJavaAccess::jstring2string(static_cast<jstring>(object));
    jobject text = callObject(env, object, "toString", "()Ljava/lang/String;");
    std::string out = EngineJavaAccess::jstring2string(static_cast<jstring>(text));
    env->DeleteLocalRef(text);
    return out;
}

// Works for any Java object with an entrySet(), and a null map gives an empty result. Keys and
// values are turned into text, so a null value becomes an empty text. If two keys have the same
// text, such as the Integer 1 and the String "1", the one visited later wins.
QMFacebook::StringMap jobjectToMap(JNIEnv* env, jobject map) {
    QMFacebook::StringMap out;
    jobject entries = callObject(env, map, "entrySet", "()Ljava/util/Set;");
    if (entries == nullptr) return out;
    forEach(env, entries, [&](jobject entry) {
        jobject key = callObject(env, entry, "getKey", "()Ljava/lang/Object;");
        jobject value = callObject(env, entry, "getValue", "()Ljava/lang/Object;");
        out[jobjectToString(env, key)] = jobjectToString(env, value);
        // Released only after both were converted above; the entry itself is released by forEach.
        env->DeleteLocalRef(key);
        env->DeleteLocalRef(value);
    });
    env->DeleteLocalRef(entries);
    return out;
}

// Reads the request through a get(Object) method, as a java.util.Map has, not through Java fields.
// An absent key answers null and leaves its text empty.
QMFacebook::CQMFBAppRequest jobjectToAppRequest(JNIEnv* env, jobject request) {
    QMFacebook::CQMFBAppRequest out;
    if (request == nullptr) return out;
    jclass cls = env->GetObjectClass(request);
    jmethodID get = env->GetMethodID(cls, "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
    env->DeleteLocalRef(cls);
    if (EngineJavaAccess::clearException(env) || get == nullptr) return out;
    // Pairs each Java key with the address of the text it fills in out. A member added to
    // CQMFBAppRequest stays empty until it has a pair here, and the key must match what the Java
    // half puts in the map.
    const std::pair<const char*, std::string*> fields[] = {
        {"strRequestId", &out.strRequestId}, {"strSenderId", &out.strSenderId},
        {"strSenderName", &out.strSenderName}, {"strData", &out.strData},
        {"strMessage", &out.strMessage}, {"strCreatedTime", &out.strCreatedTime}};
    for (const auto& [key, field] : fields) {
        jstring jkey = EngineJavaAccess::newString(env, key);
        if (jkey == nullptr) {
            EngineJavaAccess::clearException(env);
            // One key that fails costs only its own field; the others are still read.
            continue;
        }
        jobject value = env->CallObjectMethod(request, get, jkey);
        if (!EngineJavaAccess::clearException(env)) *field = jobjectToString(env, value);
        env->DeleteLocalRef(value);
        env->DeleteLocalRef(jkey);
    }
    return out;
}

std::vector<QMFacebook::CQMFBAppRequest> jobjectToVectorOfAppRequest(JNIEnv* env, jobject collection) {
    std::vector<QMFacebook::CQMFBAppRequest> out;
    // Keeps the order of the collection. A null element becomes a request with empty texts, so it
    // still takes up its place.
    forEach(env, collection, [&](jobject element) { out.push_back(jobjectToAppRequest(env, element)); });
    return out;
}

// Takes a JSON array and gives one map per element: [{"id":"7","picture":{"data":{"url":"u"}}},3]
// gives {id: "7", picture: "u"} and then an empty map. Text that does not parse gives an empty
// list.
QMFacebook::FriendList parseFriendList(const std::string& text) {
    QMFacebook::FriendList out;
    Json::CharReaderBuilder builder;
    // newCharReader passes ownership to the caller, hence the unique_ptr.
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
        QMLOG(kUnit, "OnFriendListReceived", "CQMFBJava2Cpp::OnFriendListReceived() - no Json");
        return out;
    }
    QMLOG(kUnit, "OnFriendListReceived", "CQMFBJava2Cpp::OnFriendListReceived() - parsing Json, cnt: %i",
          root.isArray() ? static_cast<int>(root.size()) : 0);
    // An object at the top, such as {"data":[]}, is not unwrapped and counts as no friends.
    if (!root.isArray()) return out;
    for (Json::ArrayIndex i = 0; i < root.size(); ++i) {
        const Json::Value& element = root[i];
        QMFacebook::StringMap friendFields;
        if (element.isObject()) {
            for (const std::string& name : element.getMemberNames()) {
                friendFields[name] = memberText(name, element[name]);
                QMLOG(kUnit, "OnFriendListReceived", "CQMFBJava2Cpp::OnFriendListReceived() -  i: %i, key: %s, value: %s",
                      static_cast<int>(i), name.c_str(), friendFields[name].c_str());
            }
        }
        // Pushed even when the element was not an object, so positions in the list match those in
        // the array.
        out.push_back(std::move(friendFields));
    }
    return out;
}

}  // namespace CQMFBJava2Cpp

}  // namespace QMFramework

namespace {

using QMFramework::CQMFBHandlerTable;
using QMFramework::IQMFacebookHandler;
namespace FB = QMFramework::QMFacebook;

// The first steps every result native shares: its name logged; no listener (handle 0, or
// one no longer or never registered) ends it there, before anything is converted.
IQMFacebookHandler* resultListener(const char* name, jint callback) {
    QMLOG("CQMFBJava2Cpp", name, "CQMFBJava2Cpp::%s()", name);
    // 0 is the normal way to ask for no result, so it ends without the log line an unknown handle
    // gets.
    if (callback == 0) return nullptr;
    // The table's lock is already released when the pointer comes back, so the listener is later
    // called without it.
    IQMFacebookHandler* handler = CQMFBHandlerTable::Find(static_cast<int>(callback));
    if (handler == nullptr) {
        QMLOG("CQMFBJava2Cpp", name, "CQMFBJava2Cpp::%s() - no listener for %d", name, static_cast<int>(callback));
        return nullptr;
    }
    QMLOG("CQMFBJava2Cpp", name, "CQMFBJava2Cpp::%s() - begin", name);
    return handler;
}

void resultDone(const char* name) { QMLOG("CQMFBJava2Cpp", name, "CQMFBJava2Cpp::%s() - end", name); }

// Gathers the three status arguments the natives share. errorCode and errorMessage are filled
// whatever success says.
FB::CQMFBResponseStatus status(jboolean success, jint errorCode, jstring errorMessage) {
    FB::CQMFBResponseStatus out;
    out.success = success == JNI_TRUE;
    out.errorCode = static_cast<int>(errorCode);
    out.errorMessage = EngineJavaAccess::jstring2string(errorMessage);
    return out;
}

std::string text(jstring value) { return EngineJavaAccess::jstring2string(value); }

}  // namespace

// The VM finds a native by its exported name, built from package, class and method:
// QMFB_NATIVE(OnWallPosted) becomes Java_org_qmframework_qmfacebook_QMFBJava2Cpp_OnWallPosted.
// Renaming any part on one side alone leaves the Java method unlinked.
#define QMFB_NATIVE(name) Java_org_qmframework_qmfacebook_QMFBJava2Cpp_##name
// These parameters come first in each native, in this order, and must agree with the Java
// declaration. The function bodies use the names given here.
#define QMFB_STATUS_ARGS jint callback, jboolean success, jint errorCode, jstring errorMessage

extern "C" {

JNIEXPORT void JNICALL QMFB_NATIVE(OnSessionStateChanged)(JNIEnv*, jclass, QMFB_STATUS_ARGS, jint state) {
    if (IQMFacebookHandler* h = resultListener("OnSessionStateChanged", callback)) {
        // The state goes on as the bare number Java sent, without a range check.
        h->OnSessionStateChanged(status(success, errorCode, errorMessage), static_cast<int>(state));
        resultDone("OnSessionStateChanged");
    }
}

JNIEXPORT void JNICALL QMFB_NATIVE(OnUserInfoReceived)(JNIEnv* env, jclass, QMFB_STATUS_ARGS, jobject fields) {
    if (IQMFacebookHandler* h = resultListener("OnUserInfoReceived", callback)) {
        // The compiler may evaluate the two conversions in either order; neither depends on the
        // other.
        h->OnUserInfoReceived(status(success, errorCode, errorMessage),
                              QMFramework::CQMFBJava2Cpp::jobjectToMap(env, fields));
        resultDone("OnUserInfoReceived");
    }
}

// Friends arrive as one JSON text rather than as a Java collection, so no environment is needed to
// walk them.
JNIEXPORT void JNICALL QMFB_NATIVE(OnFriendListReceived)(JNIEnv*, jclass, QMFB_STATUS_ARGS, jstring friends) {
    if (IQMFacebookHandler* h = resultListener("OnFriendListReceived", callback)) {
        h->OnFriendListReceived(status(success, errorCode, errorMessage),
                                QMFramework::CQMFBJava2Cpp::parseFriendList(text(friends)));
        resultDone("OnFriendListReceived");
    }
}

JNIEXPORT void JNICALL QMFB_NATIVE(OnWallPosted)(JNIEnv*, jclass, QMFB_STATUS_ARGS, jstring first, jstring second) {
    if (IQMFacebookHandler* h = resultListener("OnWallPosted", callback)) {
        // The two texts are passed on in the order Java gave them, as in OnRequestSent.
        h->OnWallPosted(status(success, errorCode, errorMessage), text(first), text(second));
        resultDone("OnWallPosted");
    }
}

JNIEXPORT void JNICALL QMFB_NATIVE(OnRequestSent)(JNIEnv*, jclass, QMFB_STATUS_ARGS, jstring first, jstring second) {
    if (IQMFacebookHandler* h = resultListener("OnRequestSent", callback)) {
        h->OnRequestSent(status(success, errorCode, errorMessage), text(first), text(second));
        resultDone("OnRequestSent");
    }
}

JNIEXPORT void JNICALL QMFB_NATIVE(OnOutstandingRequestsReceived)(JNIEnv* env, jclass, QMFB_STATUS_ARGS,
                                                                  jobject requests) {
    if (IQMFacebookHandler* h = resultListener("OnOutstandingRequestsReceived", callback)) {
        // The vector is built in full before the listener runs, so the listener deals with no Java
        // references.
        h->OnOutstandingRequestsReceived(status(success, errorCode, errorMessage),
                                         QMFramework::CQMFBJava2Cpp::jobjectToVectorOfAppRequest(env, requests));
        resultDone("OnOutstandingRequestsReceived");
    }
}

JNIEXPORT void JNICALL QMFB_NATIVE(OnRequestReceived)(JNIEnv* env, jclass, QMFB_STATUS_ARGS, jobject request) {
    if (IQMFacebookHandler* h = resultListener("OnRequestReceived", callback)) {
        // A null request still reaches the listener, as a value with empty texts.
        h->OnRequestReceived(status(success, errorCode, errorMessage),
                             QMFramework::CQMFBJava2Cpp::jobjectToAppRequest(env, request));
        resultDone("OnRequestReceived");
    }
}

JNIEXPORT void JNICALL QMFB_NATIVE(OnRequestDeleted)(JNIEnv*, jclass, QMFB_STATUS_ARGS) {
    if (IQMFacebookHandler* h = resultListener("OnRequestDeleted", callback)) {
        // The status is the whole result; there is no payload to convert.
        h->OnRequestDeleted(status(success, errorCode, errorMessage));
        resultDone("OnRequestDeleted");
    }
}

JNIEXPORT void JNICALL QMFB_NATIVE(OnGraphDataReceived)(JNIEnv*, jclass, QMFB_STATUS_ARGS, jstring data) {
    if (IQMFacebookHandler* h = resultListener("OnGraphDataReceived", callback)) {
        // The data is handed over as received; any parsing is left to the listener.
        h->OnGraphDataReceived(status(success, errorCode, errorMessage), text(data));
        resultDone("OnGraphDataReceived");
    }
}

JNIEXPORT void JNICALL QMFB_NATIVE(OnGraphDataPosted)(JNIEnv*, jclass, QMFB_STATUS_ARGS, jstring data) {
    if (IQMFacebookHandler* h = resultListener("OnGraphDataPosted", callback)) {
        // As with OnGraphDataReceived, the answer is passed on unparsed.
        h->OnGraphDataPosted(status(success, errorCode, errorMessage), text(data));
        resultDone("OnGraphDataPosted");
    }
}

}  // extern "C"
