package com.dalvoro.lumora.lib;

import java.io.File;
import java.io.IOException;
import java.net.URI;
import java.net.URISyntaxException;
import java.util.Locale;

/**
 * Hands a URL to the desktop's opener. The setting "url.opener" chooses it: "auto" (the
 * default) uses xdg-open when it is on the PATH and a display is there, "none" opens nothing,
 * anything else is the path of the opener program. Only http, https and mailto URLs are
 * handed over, as one argument (never through a shell). Every URL is recorded in
 * "platform/urls.log" with what was done with it.
 */
public final class UrlOpener {
    private UrlOpener() {}

    /** Whether a URL handed over now would reach an opener program. */
    public static boolean available() {
        return opener() != null;
    }

    public static boolean open(String url) {
        if (url == null || url.isEmpty()) {
            DesktopLog.append("urls.log", "refused", "");
            return false;
        }
        if (!allowed(url)) {
            DesktopLog.append("urls.log", "refused", url);
            return false;
        }
        String program = opener();
        if (program == null) {
            DesktopLog.append("urls.log", "recorded", url);
            return false;
        }
        try {
            new ProcessBuilder(program, url).redirectErrorStream(true)
                    .redirectOutput(ProcessBuilder.Redirect.DISCARD).start();
            DesktopLog.append("urls.log", "opened", url);
            return true;
        } catch (IOException e) {
            DesktopLog.append("urls.log", "failed", url);
            return false;
        }
    }

    static boolean allowed(String url) {
        try {
            String scheme = new URI(url).getScheme();
            if (scheme == null) return false;
            scheme = scheme.toLowerCase(Locale.ROOT);
            return scheme.equals("http") || scheme.equals("https") || scheme.equals("mailto");
        } catch (URISyntaxException e) {
            return false;
        }
    }

    private static String opener() {
        String setting = DesktopConfig.get("url.opener", "auto");
        if (setting.equals("none") || setting.isEmpty()) return null;
        if (!setting.equals("auto")) return new File(setting).canExecute() ? setting : null;
        String display = System.getenv("DISPLAY");
        String wayland = System.getenv("WAYLAND_DISPLAY");
        if ((display == null || display.isEmpty()) && (wayland == null || wayland.isEmpty())) return null;
        String path = System.getenv("PATH");
        if (path == null) return null;
        for (String dir : path.split(File.pathSeparator)) {
            File candidate = new File(dir, "xdg-open");
            if (candidate.canExecute()) return candidate.getPath();
        }
        return null;
    }
}
