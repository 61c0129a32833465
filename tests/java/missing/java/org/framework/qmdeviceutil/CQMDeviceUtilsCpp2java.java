package org.framework.qmdeviceutil;

/** A device-utilities class that has only one of the methods the native side calls. */
public final class CQMDeviceUtilsCpp2java {
    private CQMDeviceUtilsCpp2java() {}

    public static String GetDeviceModel() {
        return "Stub Model";
    }
}
