package com.dalvoro.lumora.lib;

import java.net.NetworkInterface;
import java.net.SocketException;
import java.util.Collections;

/**
 * Connectivity from the machine's network state. Connected: some interface is up and has an
 * address; the loopback counts, because the game's reference services run on it. On Wi-Fi:
 * connected through anything but a mobile-broadband link (wwan*, ppp*), as a wired desktop
 * is unmetered like Wi-Fi. The setting "network" forces a state: "offline" (no connection),
 * "mobile" (connected, not on Wi-Fi), "wifi"; "auto" (the default) reads the machine.
 */
public final class ConnectivityUtils {
    private ConnectivityUtils() {}

    public static boolean isInternetConnected() {
        String mode = DesktopConfig.get("network", "auto");
        if (mode.equals("offline")) return false;
        if (mode.equals("mobile") || mode.equals("wifi")) return true;
        return scan(false);
    }

    public static boolean isWifiConnected() {
        String mode = DesktopConfig.get("network", "auto");
        if (mode.equals("offline") || mode.equals("mobile")) return false;
        if (mode.equals("wifi")) return true;
        return scan(true);
    }

    private static boolean scan(boolean unmeteredOnly) {
        try {
            for (NetworkInterface nif : Collections.list(NetworkInterface.getNetworkInterfaces())) {
                if (!nif.isUp() || !nif.getInetAddresses().hasMoreElements()) continue;
                String name = nif.getName();
                if (unmeteredOnly && (name.startsWith("wwan") || name.startsWith("ppp"))) continue;
                return true;
            }
        } catch (SocketException | NullPointerException e) {
            // no interfaces to list
        }
        return false;
    }
}
