package com.dalvoro.lumora.social;

import java.net.URLDecoder;
import java.nio.charset.StandardCharsets;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The one graph query the game makes: a search among the player's friends by part of their
 * name, sent as "/fql?q=" with the URL-encoded query
 *
 * <pre>
 * SELECT uid, name, is_app_user FROM user WHERE uid IN (SELECT uid2 FROM friend WHERE uid1 = ID)
 *   AND strpos(lower(name), lower("TEXT")) &gt;= 0
 * </pre>
 *
 * where TEXT is a string literal in which quote and backslash are escaped with a backslash.
 * Anything else is refused, so no text can turn the search into another query.
 */
final class FriendQuery {
    private static final Pattern SHAPE = Pattern.compile(
            "SELECT uid, name, is_app_user FROM user WHERE uid IN \\(SELECT uid2 FROM friend WHERE uid1 = (\\d+)\\)"
            + " AND strpos\\(lower\\(name\\), lower\\(\"((?:[^\"\\\\]|\\\\.)*)\"\\)\\) >= 0");

    final String ownerId;
    final String text;

    private FriendQuery(String ownerId, String text) {
        this.ownerId = ownerId;
        this.text = text;
    }

    /** The search the graph path asks for, or null when it is not one. */
    static FriendQuery parse(String path) {
        if (path == null || !path.startsWith("/fql?")) return null;
        String query = null;
        for (String pair : path.substring(5).split("&")) {
            if (pair.startsWith("q=")) {
                query = URLDecoder.decode(pair.substring(2), StandardCharsets.UTF_8);
            }
        }
        if (query == null) return null;
        Matcher m = SHAPE.matcher(query);
        if (!m.matches()) return null;
        return new FriendQuery(m.group(1), unescape(m.group(2)));
    }

    private static String unescape(String literal) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < literal.length(); i++) {
            char c = literal.charAt(i);
            if (c == '\\' && i + 1 < literal.length()) c = literal.charAt(++i);
            out.append(c);
        }
        return out.toString();
    }
}
