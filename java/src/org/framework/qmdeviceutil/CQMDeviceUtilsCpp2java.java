package org.framework.qmdeviceutil;

import com.dalvoro.lumora.lib.AlertPolicy;
import com.dalvoro.lumora.lib.ConnectivityUtils;
import com.dalvoro.lumora.lib.DesktopConfig;
import com.dalvoro.lumora.lib.DesktopLog;
import com.dalvoro.lumora.lib.DeviceFacts;
import com.dalvoro.lumora.lib.DeviceIdUtils;
import com.dalvoro.lumora.lib.UrlOpener;
import com.dalvoro.qmFramework.utils.Utils;
import java.io.File;
import java.io.IOException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.time.LocalDateTime;
import java.time.format.DateTimeFormatter;

/** The device utilities of the framework, answered from this machine. */
public final class CQMDeviceUtilsCpp2java {
    private CQMDeviceUtilsCpp2java() {}

    /** GetNetworkStatus answers. */
    public static final int NETWORK_NONE = 0;
    public static final int NETWORK_WIFI = 1;
    public static final int NETWORK_MOBILE = 2;

    private static final String[] EXTERNAL_KINDS = {"", "Music", "Pictures", "Movies", "Downloads", "Documents"};

    public static void Vibrate() {
        DesktopLog.append("device.log", "vibrate");
    }

    public static void OpenUrl(String url) {
        UrlOpener.open(url);
    }

    public static String GetDeviceID() {
        return DeviceIdUtils.getUUID();
    }

    public static String GetMACAddress() {
        return DeviceFacts.macAddress();
    }

    public static String GetDeviceModel() {
        return DeviceFacts.model();
    }

    public static String GetOSVersion() {
        return DeviceFacts.osVersion();
    }

    public static String GetAppVersion() {
        return Utils.getAppVersion();
    }

    public static String GetCurrentDateAndTime() {
        return LocalDateTime.now().format(DateTimeFormatter.ofPattern("yyyy-MM-dd HH:mm:ss"));
    }

    public static int GetNetworkStatus() {
        if (!ConnectivityUtils.isInternetConnected()) return NETWORK_NONE;
        return ConnectivityUtils.isWifiConnected() ? NETWORK_WIFI : NETWORK_MOBILE;
    }

    public static boolean IsSMSAvailable() {
        return false;
    }

    public static boolean IsEmailAvailable() {
        return true;
    }

    public static boolean IsCameraAvailable() {
        return new File("/dev/video0").exists();
    }

    public static boolean IsPhoneAvailable() {
        return false;
    }

    public static boolean IsJailBroken() {
        return false;
    }

    /** Free space of the writable directory's file system, in megabytes. */
    public static float GetDiskSpace() {
        return (float) (DesktopConfig.writableDir().getUsableSpace() / (1024.0 * 1024.0));
    }

    /** Battery charge in percent; 100 on a machine without a battery. */
    public static float GetCurrentBettery() {
        File[] supplies = new File("/sys/class/power_supply").listFiles();
        if (supplies != null) {
            for (File supply : supplies) {
                if (!supply.getName().startsWith("BAT")) continue;
                try {
                    String text = java.nio.file.Files.readString(new File(supply, "capacity").toPath()).trim();
                    return Float.parseFloat(text);
                } catch (IOException | NumberFormatException e) {
                    // try the next one
                }
            }
        }
        return 100.0f;
    }

    public static String GetCacheDirectory() {
        return directory(new File(DesktopConfig.writableDir(), "cache"));
    }

    public static String GetDocumentDirectory() {
        return directory(DesktopConfig.writableDir());
    }

    /** The user's folder of the given kind (1 music ... 5 documents), in the writable directory. */
    public static String GetExternalDirectory(int kind) {
        if (kind <= 0 || kind >= EXTERNAL_KINDS.length) return "";
        return directory(new File(new File(DesktopConfig.writableDir(), "external"), EXTERNAL_KINDS[kind]));
    }

    /**
     * Whether the packaged asset exists: the file in the directory below the setting
     * "assets.dir" (the game's content folder). Names that climb out of it answer false.
     */
    public static boolean IsResourceExisted(String fileName, String directory) {
        String root = DesktopConfig.get("assets.dir", null);
        if (root == null || root.isEmpty() || fileName == null || fileName.isEmpty()) return false;
        Path base = Paths.get(root).toAbsolutePath().normalize();
        Path target = base.resolve(directory == null ? "" : directory).resolve(fileName).normalize();
        return target.startsWith(base) && target.toFile().isFile();
    }

    public static String GetPackageName() {
        return DesktopConfig.get("package.name", "com.dalvoro.lumora");
    }

    public static boolean IsOpenUDIDInited() {
        return !DeviceIdUtils.getUUID().isEmpty();
    }

    /** 40 hexadecimal digits derived from the device id. */
    public static String GetOpenUDID() {
        return DeviceIdUtils.sha1Hex("openudid:" + DeviceIdUtils.getUUID());
    }

    /** 16 hexadecimal digits derived from the device id. */
    public static String GetAndroidID() {
        return DeviceIdUtils.sha1Hex("androidid:" + DeviceIdUtils.getUUID()).substring(0, 16);
    }

    public static void CreateAlertView(String title, String message, String button1, String button2,
            String button3, final int callback) {
        DesktopLog.append("alerts.log", "alertView", title, message, button1, button2, button3);
        final int index = AlertPolicy.buttonIndex(button1, button2, button3);
        if (index < 0) return;
        AlertPolicy.deliver(() -> {
            DesktopLog.append("alerts.log", "answered", title, Integer.toString(index));
            try {
                CQMDeviceUtilsJava2Cpp.OnAlertViewEvent(callback, index);
            } catch (UnsatisfiedLinkError e) {
                DesktopLog.append("alerts.log", "undelivered", title, e.getMessage());
            }
        });
    }

    private static String directory(File dir) {
        dir.mkdirs();
        String path = dir.getAbsolutePath();
        return path.endsWith("/") ? path : path + "/";
    }
}
