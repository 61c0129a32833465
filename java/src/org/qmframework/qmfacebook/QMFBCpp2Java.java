package org.qmframework.qmfacebook;

import com.dalvoro.lumora.social.DesktopSocialNetwork;
import java.util.List;
import java.util.Map;

/**
 * The framework's calls into the social network. Each takes the callback handle its result
 * is to carry back (through QMFBJava2Cpp); the desktop network behind it is
 * DesktopSocialNetwork.
 */
public final class QMFBCpp2Java {
    private QMFBCpp2Java() {}

    public static void login(int callback, List<String> permissions, boolean allowUi) {
        DesktopSocialNetwork.login(callback, permissions, allowUi);
    }

    public static void logout() {
        DesktopSocialNetwork.logout();
    }

    public static void publishInstall() {
        DesktopSocialNetwork.publishInstall();
    }

    public static int getActiveSessionState() {
        return DesktopSocialNetwork.activeSessionState();
    }

    public static String getAccessToken() {
        return DesktopSocialNetwork.accessToken();
    }

    public static void getUserInfo(int callback, List<String> fields) {
        DesktopSocialNetwork.userInfo(callback, fields);
    }

    public static void getFriendList(int callback, List<String> fields) {
        DesktopSocialNetwork.friendList(callback, fields);
    }

    public static void postToWall(int callback, Map<String, String> parameters) {
        DesktopSocialNetwork.postToWall(callback, parameters);
    }

    public static void sendRequest(int callback, Map<String, String> parameters) {
        DesktopSocialNetwork.sendRequest(callback, parameters);
    }

    public static void getOutstandingRequests(int callback) {
        DesktopSocialNetwork.outstandingRequests(callback);
    }

    public static void getRequest(int callback, String requestId) {
        DesktopSocialNetwork.request(callback, requestId);
    }

    public static void deleteRequest(int callback, String requestId) {
        DesktopSocialNetwork.deleteRequest(callback, requestId);
    }

    public static void getDataWithGraphPath(int callback, String path) {
        DesktopSocialNetwork.graphData(callback, path);
    }

    public static void postWithGraphPath(int callback, String path, Map<String, String> parameters) {
        DesktopSocialNetwork.postGraphData(callback, path, parameters);
    }
}
