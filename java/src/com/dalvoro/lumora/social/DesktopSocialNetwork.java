package com.dalvoro.lumora.social;

import com.dalvoro.lumora.lib.DesktopConfig;
import com.dalvoro.lumora.lib.DesktopLog;
import java.io.IOException;
import java.util.ArrayList;
import java.util.Collection;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import org.qmframework.qmfacebook.QMFBJava2Cpp;

/**
 * The social network of the desktop, behind the framework's bridge class QMFBCpp2Java: a
 * local graph of users (SocialGraph), a session with an access token (SocialSession), the
 * player's friends, the friend search, wall posts (recorded in "social-wall.log" of the
 * platform folder) and requests (SocialRequests), and the profile-picture server.
 *
 * Log-in, user information, friends and graph data are answered at once on the calling
 * thread (the game's main thread), wall posts and requests on the thread "lumora-social",
 * as a phone's dialogs answer later on another thread.
 *
 * The setting "social.failure" makes it fail as a real network can: "cancel" (the player
 * cancels the log-in and the dialogs), "no-session" (no session can be opened; requests fail
 * for want of one), "network" (every request fails with a network error); "none" (default).
 */
public final class DesktopSocialNetwork {
    public static final int ERROR_CANCELLED = 1;
    public static final int ERROR_NO_SESSION = 2;
    public static final int ERROR_NETWORK = 3;
    public static final int ERROR_REFUSED = 4;

    private static final SocialSession SESSION = new SocialSession();
    private static final ExecutorService DIALOGS = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "lumora-social");
        t.setDaemon(true);
        return t;
    });

    private DesktopSocialNetwork() {}

    /** A failure to report, or null when the request may go on. */
    private static final class Failure {
        final int code;
        final String message;

        Failure(int code, String message) {
            this.code = code;
            this.message = message;
        }
    }

    private static String failureSetting() {
        return DesktopConfig.get("social.failure", "none");
    }

    // Why a request needing a session cannot be answered, or null.
    private static Failure requestFailure() {
        String mode = failureSetting();
        if (mode.equals("network")) return new Failure(ERROR_NETWORK, "network error");
        if (mode.equals("no-session") || !SESSION.isOpen()) return new Failure(ERROR_NO_SESSION, "no session");
        return null;
    }

    private static SocialUser signedIn(SocialGraph graph) {
        return graph.user(SESSION.userId());
    }

    public static void login(int callback, List<String> permissions, boolean allowUi) {
        String mode = failureSetting();
        Failure failure = mode.equals("network") ? new Failure(ERROR_NETWORK, "network error")
                : mode.equals("cancel") ? new Failure(ERROR_CANCELLED, "login cancelled")
                : mode.equals("no-session") ? new Failure(ERROR_NO_SESSION, "no session") : null;
        if (failure == null) {
            try {
                SocialUser player = SocialGraph.load().player();
                if (player == null) {
                    failure = new Failure(ERROR_REFUSED, "unknown user");
                } else {
                    SESSION.open(player.id);
                    PictureServer.ensureStarted();
                    DesktopLog.append("social.log", "login", player.id, String.join(",", permissions));
                }
            } catch (IOException e) {
                failure = new Failure(ERROR_NETWORK, e.getMessage());
            }
        }
        if (failure != null) {
            DesktopLog.append("social.log", "login failed", failure.message);
            QMFBJava2Cpp.OnSessionStateChanged(callback, false, failure.code, failure.message, SESSION.state());
        } else {
            QMFBJava2Cpp.OnSessionStateChanged(callback, true, 0, "", SESSION.state());
        }
    }

    public static void logout() {
        try {
            SESSION.close();
        } catch (IOException e) {
            System.err.println("lumora: social session not closed: " + e.getMessage());
        }
    }

    public static int activeSessionState() {
        if (failureSetting().equals("no-session")) return SocialSession.CREATED;
        if (SESSION.isOpen()) PictureServer.ensureStarted();
        return SESSION.state();
    }

    public static String accessToken() {
        return failureSetting().equals("no-session") ? "" : SESSION.token();
    }

    public static void publishInstall() {
        DesktopLog.append("social.log", "install", SESSION.userId());
    }

    public static void userInfo(int callback, List<String> fields) {
        Failure failure = requestFailure();
        Map<String, String> out = new LinkedHashMap<>();
        try {
            SocialUser user = failure == null ? signedIn(SocialGraph.load()) : null;
            if (failure == null && user == null) failure = new Failure(ERROR_REFUSED, "unknown user");
            if (user != null) {
                for (String field : fields) {
                    if (field.equals("id")) out.put("id", user.id);
                    if (field.equals("name")) out.put("name", user.name);
                    if (field.equals("email") && !user.email.isEmpty()) out.put("email", user.email);
                }
            }
        } catch (IOException e) {
            failure = new Failure(ERROR_NETWORK, e.getMessage());
        }
        QMFBJava2Cpp.OnUserInfoReceived(callback, failure == null, failure == null ? 0 : failure.code,
                failure == null ? "" : failure.message, out);
    }

    public static void friendList(int callback, List<String> fields) {
        Failure failure = requestFailure();
        StringBuilder json = new StringBuilder("[");
        try {
            SocialGraph graph = SocialGraph.load();
            SocialUser user = failure == null ? signedIn(graph) : null;
            if (failure == null && user == null) failure = new Failure(ERROR_REFUSED, "unknown user");
            if (user != null) {
                String separator = "";
                for (SocialUser friend : graph.friendsOf(user)) {
                    json.append(separator).append('{');
                    String inner = "";
                    for (String field : fields) {
                        String member = member(friend, field);
                        if (member == null) continue;
                        json.append(inner).append(JsonText.quote(field)).append(':').append(member);
                        inner = ",";
                    }
                    json.append('}');
                    separator = ",";
                }
            }
        } catch (IOException e) {
            failure = new Failure(ERROR_NETWORK, e.getMessage());
        }
        json.append(']');
        QMFBJava2Cpp.OnFriendListReceived(callback, failure == null, failure == null ? 0 : failure.code,
                failure == null ? "" : failure.message, failure == null ? json.toString() : "");
    }

    // A friend's field as a JSON value; "installed" only for friends who play, as the
    // network reports it.
    private static String member(SocialUser friend, String field) {
        switch (field) {
            case "id": return JsonText.quote(friend.id);
            case "name": return JsonText.quote(friend.name);
            case "installed": return friend.installed ? "true" : null;
            case "picture":
                return "{\"data\":{\"url\":" + JsonText.quote(pictureUrl(friend.id)) + "}}";
            default: return null;
        }
    }

    private static String pictureUrl(String id) {
        String base = DesktopConfig.get("social.graph.url", PictureServer.DEFAULT_URL);
        return (base.endsWith("/") ? base : base + "/") + id + "/picture?type=square";
    }

    public static void postToWall(int callback, Map<String, String> parameters) {
        Map<String, String> copy = new LinkedHashMap<>(parameters);
        DIALOGS.execute(() -> {
            Failure failure = dialogFailure();
            if (failure == null) {
                String id = SESSION.userId();
                DesktopLog.append("social-wall.log", id, copy.getOrDefault("name", ""),
                        copy.getOrDefault("caption", ""), copy.getOrDefault("description", ""),
                        copy.getOrDefault("link", ""));
                QMFBJava2Cpp.OnWallPosted(callback, true, 0, "", "posted", id);
            } else {
                QMFBJava2Cpp.OnWallPosted(callback, false, failure.code, failure.message, "cancel", "");
            }
        });
    }

    public static void sendRequest(int callback, Map<String, String> parameters) {
        Map<String, String> copy = new LinkedHashMap<>(parameters);
        DIALOGS.execute(() -> {
            Failure failure = dialogFailure();
            String requestId = "";
            try {
                SocialGraph graph = SocialGraph.load();
                SocialUser sender = failure == null ? signedIn(graph) : null;
                String to = copy.getOrDefault("to", "");
                if (failure == null && (sender == null || !sender.friends.contains(to))) {
                    failure = new Failure(ERROR_REFUSED, "not a friend");
                }
                if (failure == null) {
                    requestId = SocialRequests.add(sender, to, copy.getOrDefault("data", ""),
                            copy.getOrDefault("message", ""));
                }
            } catch (IOException e) {
                failure = new Failure(ERROR_NETWORK, e.getMessage());
            }
            if (failure == null) {
                QMFBJava2Cpp.OnRequestSent(callback, true, 0, "", "send", requestId);
            } else {
                QMFBJava2Cpp.OnRequestSent(callback, false, failure.code, failure.message, "cancel", "");
            }
        });
    }

    private static Failure dialogFailure() {
        if (failureSetting().equals("cancel")) return new Failure(ERROR_CANCELLED, "cancelled");
        return requestFailure();
    }

    public static void outstandingRequests(int callback) {
        Failure failure = requestFailure();
        Collection<Map<String, String>> requests = new ArrayList<>();
        try {
            if (failure == null) requests = SocialRequests.addressedTo(SESSION.userId());
        } catch (IOException e) {
            failure = new Failure(ERROR_NETWORK, e.getMessage());
        }
        QMFBJava2Cpp.OnOutstandingRequestsReceived(callback, failure == null, failure == null ? 0 : failure.code,
                failure == null ? "" : failure.message, requests);
    }

    public static void request(int callback, String requestId) {
        Failure failure = requestFailure();
        Map<String, String> request = null;
        try {
            if (failure == null) request = SocialRequests.find(requestId);
        } catch (IOException e) {
            failure = new Failure(ERROR_NETWORK, e.getMessage());
        }
        if (failure == null && request == null) failure = new Failure(ERROR_REFUSED, "no such request");
        QMFBJava2Cpp.OnRequestReceived(callback, failure == null, failure == null ? 0 : failure.code,
                failure == null ? "" : failure.message, request == null ? new LinkedHashMap<>() : request);
    }

    public static void deleteRequest(int callback, String requestId) {
        Failure failure = requestFailure();
        try {
            if (failure == null && !SocialRequests.delete(requestId)) {
                failure = new Failure(ERROR_REFUSED, "no such request");
            }
        } catch (IOException e) {
            failure = new Failure(ERROR_NETWORK, e.getMessage());
        }
        QMFBJava2Cpp.OnRequestDeleted(callback, failure == null, failure == null ? 0 : failure.code,
                failure == null ? "" : failure.message);
    }

    public static void graphData(int callback, String path) {
        Failure failure = requestFailure();
        StringBuilder json = new StringBuilder("{\"data\":[");
        try {
            FriendQuery query = failure == null ? FriendQuery.parse(path) : null;
            SocialGraph graph = SocialGraph.load();
            SocialUser user = signedIn(graph);
            if (failure == null && query == null) failure = new Failure(ERROR_REFUSED, "unsupported graph path");
            // Only the player's own friends may be searched.
            if (failure == null && (user == null || !user.id.equals(query.ownerId))) {
                failure = new Failure(ERROR_REFUSED, "not the signed-in user");
            }
            if (failure == null) {
                String needle = query.text.toLowerCase();
                String separator = "";
                for (SocialUser friend : graph.friendsOf(user)) {
                    if (!friend.name.toLowerCase().contains(needle)) continue;
                    json.append(separator).append("{\"uid\":").append(friend.id).append(",\"name\":")
                            .append(JsonText.quote(friend.name)).append(",\"is_app_user\":")
                            .append(friend.installed).append('}');
                    separator = ",";
                }
            }
        } catch (IOException e) {
            failure = new Failure(ERROR_NETWORK, e.getMessage());
        }
        json.append("]}");
        QMFBJava2Cpp.OnGraphDataReceived(callback, failure == null, failure == null ? 0 : failure.code,
                failure == null ? "" : failure.message, failure == null ? json.toString() : "");
    }

    public static void postGraphData(int callback, String path, Map<String, String> parameters) {
        Failure failure = requestFailure();
        if (failure == null) DesktopLog.append("social.log", "graph post", path, parameters.toString());
        QMFBJava2Cpp.OnGraphDataPosted(callback, failure == null, failure == null ? 0 : failure.code,
                failure == null ? "" : failure.message, failure == null ? "{\"success\":true}" : "");
    }
}
