package com.dalvoro.lumora.lib;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.StandardCopyOption;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.UUID;

/**
 * The device identifier: a random UUID made on first use and kept in the writable directory
 * ("platform/device-id"), so it stays the same across runs until the directory is wiped.
 */
public final class DeviceIdUtils {
    private DeviceIdUtils() {}

    private static final String FILE_NAME = "device-id";

    public static synchronized String getUUID() {
        File file = new File(DesktopConfig.platformDir(), FILE_NAME);
        try {
            if (file.isFile()) {
                String stored = new String(Files.readAllBytes(file.toPath()), StandardCharsets.UTF_8).trim();
                if (isUuid(stored)) return stored;
            }
            String made = UUID.randomUUID().toString();
            // Written beside and renamed, so a crash never leaves a half-written id.
            File temp = new File(file.getPath() + ".tmp");
            Files.write(temp.toPath(), made.getBytes(StandardCharsets.UTF_8));
            Files.move(temp.toPath(), file.toPath(), StandardCopyOption.REPLACE_EXISTING,
                    StandardCopyOption.ATOMIC_MOVE);
            return made;
        } catch (IOException e) {
            System.err.println("lumora: cannot keep the device id: " + e.getMessage());
            return "";
        }
    }

    /** Whether an id has been made already. */
    public static synchronized boolean hasUUID() {
        return new File(DesktopConfig.platformDir(), FILE_NAME).isFile();
    }

    /** Lower-case hexadecimal SHA-1 of the text. */
    public static String sha1Hex(String text) {
        try {
            byte[] digest = MessageDigest.getInstance("SHA-1").digest(text.getBytes(StandardCharsets.UTF_8));
            StringBuilder out = new StringBuilder();
            for (byte b : digest) out.append(String.format("%02x", b & 0xff));
            return out.toString();
        } catch (NoSuchAlgorithmException e) {
            throw new IllegalStateException(e);
        }
    }

    private static boolean isUuid(String text) {
        try {
            return UUID.fromString(text).toString().equalsIgnoreCase(text);
        } catch (IllegalArgumentException e) {
            return false;
        }
    }
}
