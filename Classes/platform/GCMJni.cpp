// Push-notification natives of com.dalvoro.qmFramework.gcm.GCMJni. They run on whatever
// thread the Java half calls from; the profile and the tracking are main-thread objects, so
// the work itself is handed to the main-thread task dispatcher.
#include <jni.h>

#include <functional>
#include <string>

#include "Classes/model/data/UserData.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/platform/JniStrings.h"
#include "Classes/tracking/TrackingHelper.h"
#include "QMFoundation/QMThread/GLDispatcher.h"
#include "QMFoundation/QMThread/GLFunctionTask.h"
#include "engine/platform/Console.h"

namespace {

// The function may run after the calling native has returned, so it must own what it captures. JNI
// local references and env are valid only during the native call and on its thread, and must not
// be captured.
void onMainThread(std::function<void()> fn) {
    qmthread::GLDispatcher::sharedGLDispatcher()->AddTask(qmthread::GLFunctionTask::make(std::move(fn)));
}

}  // namespace

extern "C" {

// Passes a new registration id to the game server helper. The uuid goes to the log and no further.
JNIEXPORT void JNICALL Java_com_dalvoro_qmFramework_gcm_GCMJni_Register(JNIEnv* env, jclass,
                                                                        jstring registrationId,
                                                                        jstring uuid) {
    engine::Console::log("GCMNotificationJni::Register");
    // Converted here, while env and the jstring are still valid; the task below captures this
    // copy, not the Java string.
    const std::string regId = jstring2stringold(env, registrationId);
    engine::Console::log("GCMNotificationJni::Register; regId=%s", regId.c_str());
    engine::Console::log("GCMNotificationJni::Register; uuid=%s", jstring2stringold(env, uuid).c_str());
    // The token the platform gave: sent now when the player has an id, else with the sign-up.
    onMainThread([regId] { GameServerHelper::getInstance()->pushTokenReceived(regId); });
    // Reached once the task is handed over, which does not tell whether the token has been sent
    // yet.
    engine::Console::log("GCMNotificationJni::Register; sending notification, regId:%s", regId.c_str());
}

JNIEXPORT void JNICALL Java_com_dalvoro_qmFramework_gcm_GCMJni_SetNotificationId(JNIEnv* env, jclass,
                                                                                 jstring id) {
    engine::Console::log("GCMNotificationJni::SetNotificationId");
    engine::Console::log("GCMNotificationJni::SetNotificationId; setting game data, regId=%s",
                         jstring2stringold(env, id).c_str());
}

// Reports a launch from a notification, with both ids packed into the event's label. The ids are
// plain integers, so env is not needed.
JNIEXPORT void JNICALL Java_com_dalvoro_qmFramework_gcm_GCMJni_TrackNotification(JNIEnv*, jclass,
                                                                                 jint nid, jint mid) {
    engine::Console::log("GCMNotificationJni::TrackNotification");
    engine::Console::log("GCMNotificationJni::TrackNotification; nid=%d, mid=%d", static_cast<int>(nid),
                         static_cast<int>(mid));
    // With nid 12 and mid 7 the label is "mid:7nid:12": mid comes first, although it is the second
    // argument.
    const std::string label = "mid:" + std::to_string(mid) + "nid:" + std::to_string(nid);
    onMainThread([label] {
        TrackingHelper::getInstance()->track("notification", "remote-notification-launch", label, 0, 2, "");
    });
}

// Sends the same category and action as TrackNotification but with an empty label, for a launch
// that brings no ids. Only the label tells the two apart in the tracking data, so a change to the
// other arguments belongs in both.
JNIEXPORT void JNICALL Java_com_dalvoro_qmFramework_gcm_GCMJni_TrackLaunch(JNIEnv*, jclass) {
    engine::Console::log("GCMNotificationJni::TrackLaunch");
    onMainThread([] {
        TrackingHelper::getInstance()->track("notification", "remote-notification-launch", "", 0, 2, "");
    });
}

}  // extern "C"
