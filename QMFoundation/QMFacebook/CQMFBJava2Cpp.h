#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "QMFoundation/QMFacebook/CQMFBAppRequest.h"
#include "QMFoundation/QMFacebook/QMFBTypes.h"

namespace QMFramework {

// The conversions the result natives of org/qmframework/qmfacebook/QMFBJava2Cpp use to turn
// the Java half's values into native ones (the natives themselves are exported C functions
// in CQMFBJava2Cpp.cpp). They run on the thread the Java half answers on, with the
// environment the VM passed in, and delete each local reference they make before the next
// element, so a long list does not fill the native frame.
namespace CQMFBJava2Cpp {

// A Java map's entries, keys and values as texts (a later equal key replaces the earlier).
QMFacebook::StringMap jobjectToMap(JNIEnv* env, jobject map);
// A request map with the keys "strRequestId" ... "strCreatedTime"; a missing key gives "".
QMFacebook::CQMFBAppRequest jobjectToAppRequest(JNIEnv* env, jobject request);
// Every request of a Java collection, in its iteration order.
std::vector<QMFacebook::CQMFBAppRequest> jobjectToVectorOfAppRequest(JNIEnv* env, jobject collection);
// The friend list text: a JSON array of objects, each made a map of texts ("picture" as
// its data.url, objects and arrays as compact JSON). Not JSON: an empty list.
QMFacebook::FriendList parseFriendList(const std::string& text);
// Any Java object as text: a string's UTF-8, anything else its toString(), null as "".
std::string jobjectToString(JNIEnv* env, jobject object);

}  // namespace CQMFBJava2Cpp

}  // namespace QMFramework
