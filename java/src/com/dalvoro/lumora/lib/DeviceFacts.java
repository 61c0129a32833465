package com.dalvoro.lumora.lib;

import java.io.IOException;
import java.net.NetworkInterface;
import java.net.SocketException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Locale;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Facts about this machine, read from the operating system. The settings "device.model",
 * "device.osVersion" and "device.macAddress" stand in for them when set (to play or test as
 * a given device).
 */
public final class DeviceFacts {
    private DeviceFacts() {}

    /** What Android reports when a MAC address cannot be read. */
    public static final String UNKNOWN_MAC = "02:00:00:00:00:00";

    public static String model() {
        String forced = DesktopConfig.get("device.model", null);
        if (forced != null) return forced;
        String vendor = readFirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
        String product = readFirstLine("/sys/devices/virtual/dmi/id/product_name");
        if (product != null && !product.isEmpty()) {
            return vendor != null && !vendor.isEmpty() && !product.startsWith(vendor)
                    ? vendor + " " + product : product;
        }
        return System.getProperty("os.name", "Linux") + " " + System.getProperty("os.arch", "");
    }

    /** The numeric part of the operating system's version ("6.1.0" of "6.1.0-18-amd64"). */
    public static String osVersion() {
        String forced = DesktopConfig.get("device.osVersion", null);
        if (forced != null) return forced;
        String raw = System.getProperty("os.version", "");
        Matcher m = Pattern.compile("^[0-9]+(\\.[0-9]+)*").matcher(raw);
        return m.find() ? m.group() : raw;
    }

    /** The hardware address of the first network interface that has one, "AA:BB:..." form. */
    public static String macAddress() {
        String forced = DesktopConfig.get("device.macAddress", null);
        if (forced != null) return forced;
        try {
            List<NetworkInterface> interfaces = Collections.list(NetworkInterface.getNetworkInterfaces());
            List<NetworkInterface> sorted = new ArrayList<>(interfaces);
            sorted.sort((a, b) -> a.getName().compareTo(b.getName()));
            for (NetworkInterface nif : sorted) {
                if (nif.isLoopback() || nif.isVirtual()) continue;
                byte[] mac = nif.getHardwareAddress();
                if (mac == null || mac.length != 6 || allZero(mac)) continue;
                StringBuilder text = new StringBuilder();
                for (int i = 0; i < mac.length; i++) {
                    if (i > 0) text.append(':');
                    text.append(String.format(Locale.ROOT, "%02X", mac[i] & 0xff));
                }
                return text.toString();
            }
        } catch (SocketException | NullPointerException e) {
            // no interfaces to list
        }
        return UNKNOWN_MAC;
    }

    static String readFirstLine(String path) {
        Path p = Paths.get(path);
        try {
            if (!Files.isReadable(p)) return null;
            List<String> lines = Files.readAllLines(p, StandardCharsets.UTF_8);
            return lines.isEmpty() ? null : lines.get(0).trim();
        } catch (IOException e) {
            return null;
        }
    }

    private static boolean allZero(byte[] bytes) {
        for (byte b : bytes) if (b != 0) return false;
        return true;
    }
}
