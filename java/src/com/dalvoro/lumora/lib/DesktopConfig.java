package com.dalvoro.lumora.lib;

import java.io.File;
import java.util.Locale;

/**
 * Settings of the desktop Java half. Each key is read from the system property "lumora.KEY"
 * (set by the native side when it starts the VM), then from the environment variable
 * "LUMORA_KEY" (upper case, dots as underscores), then the default. Read on every use, so a
 * test can change a setting while the VM runs.
 */
public final class DesktopConfig {
    private DesktopConfig() {}

    public static String get(String key, String fallback) {
        String value = System.getProperty("lumora." + key);
        if (value == null) {
            value = System.getenv("LUMORA_" + key.toUpperCase(Locale.ROOT).replace('.', '_'));
        }
        return value == null ? fallback : value;
    }

    public static boolean getBool(String key, boolean fallback) {
        String value = get(key, null);
        if (value == null || value.isEmpty()) return fallback;
        return value.equals("1") || value.equalsIgnoreCase("true") || value.equalsIgnoreCase("yes");
    }

    /** The game's writable directory (ends with "/"), created when missing. */
    public static File writableDir() {
        String dir = get("writable.dir", null);
        if (dir == null || dir.isEmpty()) {
            String dataHome = System.getenv("XDG_DATA_HOME");
            if (dataHome == null || dataHome.isEmpty()) {
                dataHome = System.getProperty("user.home") + "/.local/share";
            }
            dir = dataHome + "/lumora";
        }
        File file = new File(dir);
        file.mkdirs();
        return file;
    }

    /** The folder of the Java half's own files inside the writable directory. */
    public static File platformDir() {
        File file = new File(writableDir(), "platform");
        file.mkdirs();
        return file;
    }
}
