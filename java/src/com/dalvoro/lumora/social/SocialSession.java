package com.dalvoro.lumora.social;

import com.dalvoro.lumora.lib.DesktopConfig;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.StandardCopyOption;
import java.security.GeneralSecurityException;
import java.security.SecureRandom;
import java.util.HexFormat;
import java.util.Properties;
import javax.crypto.Mac;
import javax.crypto.spec.SecretKeySpec;

/**
 * The signed-in session of the desktop social network: who, with which access token, in
 * which state. Kept in "social/session.properties" of the platform folder (the network's own
 * storage, as a phone's SDK keeps its session), so the next launch finds it with the state
 * "token loaded". The session belongs to its folder: when the platform folder changes (another
 * data folder, another player on the same machine) the session of that folder is read.
 * Thread-safe.
 */
public final class SocialSession {
    /** Session states as the native side sees them; 1, 3 and 4 are open. */
    public static final int CREATED = 0;
    public static final int TOKEN_LOADED = 1;
    public static final int OPENED = 3;
    public static final int CLOSED = 6;

    private static final String FILE_NAME = "session.properties";
    private static final SecureRandom RANDOM = new SecureRandom();

    private int state = CREATED;
    private String userId = "";
    private String token = "";
    private File loadedFrom;

    public synchronized int state() {
        load();
        return state;
    }

    public synchronized boolean isOpen() {
        load();
        return state == TOKEN_LOADED || state == OPENED;
    }

    public synchronized String userId() {
        load();
        return isOpen() ? userId : "";
    }

    public synchronized String token() {
        load();
        return isOpen() ? token : "";
    }

    /**
     * Opens a session for the user with a new access token: random, and signed when the
     * network has a token key (the setting "social.token.key.file"), so that a game server
     * sharing the key can tell whose token it is.
     */
    public synchronized void open(String user) throws IOException {
        byte[] bytes = new byte[24];
        RANDOM.nextBytes(bytes);
        load();
        userId = user;
        String keyFile = DesktopConfig.get("social.token.key.file", "");
        token = keyFile.isEmpty() ? "LT" + HexFormat.of().formatHex(bytes)
                : signedToken(readKey(keyFile), user, System.currentTimeMillis() / 1000,
                        HexFormat.of().formatHex(bytes));
        state = OPENED;
        save();
    }

    public synchronized void close() throws IOException {
        load();
        userId = "";
        token = "";
        state = CLOSED;
        save();
    }

    /** "LT1.<id>.<issued>.<nonce>.<hex HMAC-SHA256 of the part before the last dot>". */
    static String signedToken(byte[] key, String user, long issued, String nonce) throws IOException {
        String body = "LT1." + user + "." + issued + "." + nonce;
        try {
            Mac mac = Mac.getInstance("HmacSHA256");
            mac.init(new SecretKeySpec(key, "HmacSHA256"));
            return body + "." + HexFormat.of().formatHex(mac.doFinal(body.getBytes(StandardCharsets.UTF_8)));
        } catch (GeneralSecurityException e) {
            throw new IOException("cannot sign the access token", e);
        }
    }

    private static byte[] readKey(String path) throws IOException {
        String key = Files.readString(new File(path).toPath(), StandardCharsets.UTF_8).strip();
        if (key.isEmpty()) throw new IOException("empty token key in " + path);
        return key.getBytes(StandardCharsets.UTF_8);
    }

    private void load() {
        File folder = SocialGraph.folder();
        if (folder.equals(loadedFrom)) return;
        loadedFrom = folder;
        state = CREATED;
        userId = "";
        token = "";
        File file = new File(folder, FILE_NAME);
        if (!file.exists()) return;
        Properties p = new Properties();
        try (InputStream in = Files.newInputStream(file.toPath())) {
            p.load(in);
        } catch (IOException e) {
            return;
        }
        userId = p.getProperty("user", "");
        token = p.getProperty("token", "");
        state = userId.isEmpty() || token.isEmpty() ? CLOSED : TOKEN_LOADED;
    }

    private void save() throws IOException {
        Properties p = new Properties();
        if (state == OPENED) {
            p.setProperty("user", userId);
            p.setProperty("token", token);
        }
        File dir = SocialGraph.folder();
        File temp = new File(dir, FILE_NAME + ".tmp");
        try (OutputStream out = Files.newOutputStream(temp.toPath())) {
            p.store(out, "Lumora desktop social network session");
        }
        temp.setReadable(false, false);
        temp.setReadable(true, true);
        Files.move(temp.toPath(), new File(dir, FILE_NAME).toPath(), StandardCopyOption.REPLACE_EXISTING,
                StandardCopyOption.ATOMIC_MOVE);
    }
}
