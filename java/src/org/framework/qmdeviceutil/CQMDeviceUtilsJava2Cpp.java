package org.framework.qmdeviceutil;

/** Natives of the framework's device utilities called by the Java half. */
public final class CQMDeviceUtilsJava2Cpp {
    private CQMDeviceUtilsJava2Cpp() {}

    /** The button the user tapped in the alert view opened with the given callback id. */
    public static native void OnAlertViewEvent(int callbackAddress, int buttonIndex);
}
