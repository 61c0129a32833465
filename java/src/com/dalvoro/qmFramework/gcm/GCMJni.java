package com.dalvoro.qmFramework.gcm;

/**
 * Natives of the game for push notifications: the registration with the push service and
 * launches from a notification. The desktop has no push service; a host that simulates one
 * calls these.
 */
public final class GCMJni {
    private GCMJni() {}

    public static native void Register(String registrationId, String uuid);

    public static native void SetNotificationId(String id);

    public static native void TrackNotification(int nid, int mid);

    public static native void TrackLaunch();
}
