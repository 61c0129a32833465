package com.dalvoro.lumora.social;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.StandardCopyOption;
import java.time.Instant;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.UUID;

/**
 * The requests (gifts, invitations) players sent, kept one per line in
 * "social/requests.tsv" of the platform folder for inspection: id, sender id, sender name,
 * receiver id, data, message, created time, tab-separated (tabs and line breaks inside a
 * field escaped). Thread-safe.
 */
final class SocialRequests {
    static final String FILE_NAME = "requests.tsv";
    private static final String[] KEYS = {"strRequestId", "strSenderId", "strSenderName", "strTo", "strData",
        "strMessage", "strCreatedTime"};

    private SocialRequests() {}

    static synchronized String add(SocialUser sender, String to, String data, String message) throws IOException {
        String id = UUID.randomUUID().toString();
        String[] fields = {id, sender.id, sender.name, to, data, message, Instant.now().toString()};
        StringBuilder line = new StringBuilder();
        for (int i = 0; i < fields.length; i++) {
            if (i > 0) line.append('\t');
            line.append(escape(fields[i]));
        }
        line.append('\n');
        Files.write(file().toPath(), line.toString().getBytes(StandardCharsets.UTF_8),
                java.nio.file.StandardOpenOption.CREATE, java.nio.file.StandardOpenOption.APPEND);
        return id;
    }

    /** The requests addressed to the user, oldest first, as maps of the request keys. */
    static synchronized List<Map<String, String>> addressedTo(String userId) throws IOException {
        List<Map<String, String>> out = new ArrayList<>();
        for (Map<String, String> request : all()) {
            if (request.get("strTo").equals(userId)) out.add(request);
        }
        return out;
    }

    static synchronized Map<String, String> find(String id) throws IOException {
        for (Map<String, String> request : all()) {
            if (request.get("strRequestId").equals(id)) return request;
        }
        return null;
    }

    /** Removes the request; false when there was none with that id. */
    static synchronized boolean delete(String id) throws IOException {
        List<String> kept = new ArrayList<>();
        boolean found = false;
        for (String line : lines()) {
            if (line.startsWith(id + "\t")) {
                found = true;
            } else {
                kept.add(line);
            }
        }
        if (!found) return false;
        File temp = new File(SocialGraph.folder(), FILE_NAME + ".tmp");
        Files.write(temp.toPath(), kept, StandardCharsets.UTF_8);
        Files.move(temp.toPath(), file().toPath(), StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        return true;
    }

    private static List<Map<String, String>> all() throws IOException {
        List<Map<String, String>> out = new ArrayList<>();
        for (String line : lines()) {
            String[] fields = line.split("\t", -1);
            if (fields.length != KEYS.length) continue;
            Map<String, String> request = new LinkedHashMap<>();
            for (int i = 0; i < KEYS.length; i++) request.put(KEYS[i], unescape(fields[i]));
            out.add(request);
        }
        return out;
    }

    private static List<String> lines() throws IOException {
        File f = file();
        return f.exists() ? Files.readAllLines(f.toPath(), StandardCharsets.UTF_8) : new ArrayList<>();
    }

    private static File file() {
        return new File(SocialGraph.folder(), FILE_NAME);
    }

    private static String escape(String field) {
        return field.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r");
    }

    private static String unescape(String field) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < field.length(); i++) {
            char c = field.charAt(i);
            if (c == '\\' && i + 1 < field.length()) {
                char n = field.charAt(++i);
                out.append(n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n);
            } else {
                out.append(c);
            }
        }
        return out.toString();
    }
}
