package com.dalvoro.qmFramework.utils;

import com.dalvoro.lumora.lib.DesktopConfig;
import com.dalvoro.lumora.lib.DesktopLog;
import com.dalvoro.lumora.lib.DeviceFacts;
import com.dalvoro.lumora.lib.UrlOpener;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.HttpURLConnection;
import java.net.URI;
import java.net.URL;
import java.nio.charset.StandardCharsets;
import java.util.Locale;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * Browser, version and device facts, and the pixel post. Pixels are posted in the
 * background, one at a time on the thread "lumora-pixels", and each outcome is recorded in
 * "platform/pixels.log".
 */
public final class Utils {
    private Utils() {}

    private static final ExecutorService PIXELS = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "lumora-pixels");
        t.setDaemon(true);
        return t;
    });

    public static void openUrl(String url) {
        UrlOpener.open(url);
    }

    /** The setting "app.version", else the jar's implementation version, else "1.0". */
    public static String getAppVersion() {
        String fromJar = Utils.class.getPackage() != null ? Utils.class.getPackage().getImplementationVersion() : null;
        return DesktopConfig.get("app.version", fromJar != null ? fromJar : "1.0");
    }

    public static String getSystemOSVersion() {
        return DeviceFacts.osVersion();
    }

    public static String getDeviceModel() {
        return DeviceFacts.model();
    }

    public static void sendPixel(final String address, final String jsonBody, final String userAgent) {
        PIXELS.execute(() -> post(address, jsonBody, userAgent));
    }

    private static void post(String address, String jsonBody, String userAgent) {
        HttpURLConnection connection = null;
        try {
            URL url = new URI(address).toURL();
            String scheme = url.getProtocol().toLowerCase(Locale.ROOT);
            if (!scheme.equals("http") && !scheme.equals("https")) {
                DesktopLog.append("pixels.log", "refused", address);
                return;
            }
            connection = (HttpURLConnection) url.openConnection();
            connection.setConnectTimeout(10000);
            connection.setReadTimeout(15000);
            connection.setRequestMethod("POST");
            connection.setDoOutput(true);
            connection.setRequestProperty("Content-Type", "application/json; charset=utf-8");
            if (userAgent != null && !userAgent.isEmpty()) connection.setRequestProperty("User-Agent", userAgent);
            byte[] body = (jsonBody == null ? "" : jsonBody).getBytes(StandardCharsets.UTF_8);
            connection.setFixedLengthStreamingMode(body.length);
            try (OutputStream out = connection.getOutputStream()) {
                out.write(body);
            }
            int status = connection.getResponseCode();
            InputStream in = status >= 400 ? connection.getErrorStream() : connection.getInputStream();
            if (in != null) {
                in.readAllBytes();
                in.close();
            }
            DesktopLog.append("pixels.log", "posted", address, Integer.toString(status));
        } catch (Exception e) {
            DesktopLog.append("pixels.log", "failed", address, String.valueOf(e.getMessage()));
        } finally {
            if (connection != null) connection.disconnect();
        }
    }
}
