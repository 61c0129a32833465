package org.qmframework.qmfacebook;

import java.util.Collection;
import java.util.Map;

/**
 * The results of the social network, handed to the native side. Each takes the callback
 * handle that came with the request (0: nobody is waiting), the success flag, the error code
 * and message, then its own values.
 */
public final class QMFBJava2Cpp {
    private QMFBJava2Cpp() {}

    public static native void OnSessionStateChanged(int callback, boolean success, int errorCode,
            String errorMessage, int state);

    public static native void OnUserInfoReceived(int callback, boolean success, int errorCode,
            String errorMessage, Map<String, String> fields);

    /** The friends as a JSON array of objects. */
    public static native void OnFriendListReceived(int callback, boolean success, int errorCode,
            String errorMessage, String friends);

    public static native void OnWallPosted(int callback, boolean success, int errorCode,
            String errorMessage, String first, String second);

    public static native void OnRequestSent(int callback, boolean success, int errorCode,
            String errorMessage, String first, String second);

    public static native void OnOutstandingRequestsReceived(int callback, boolean success, int errorCode,
            String errorMessage, Collection<Map<String, String>> requests);

    public static native void OnRequestReceived(int callback, boolean success, int errorCode,
            String errorMessage, Map<String, String> request);

    public static native void OnRequestDeleted(int callback, boolean success, int errorCode,
            String errorMessage);

    public static native void OnGraphDataReceived(int callback, boolean success, int errorCode,
            String errorMessage, String data);

    public static native void OnGraphDataPosted(int callback, boolean success, int errorCode,
            String errorMessage, String data);
}
