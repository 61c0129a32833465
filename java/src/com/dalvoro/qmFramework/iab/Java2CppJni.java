package com.dalvoro.qmFramework.iab;

/** Natives of the game called by the Java half's billing and alert code. */
public final class Java2CppJni {
    private Java2CppJni() {}

    /** The answer of the last alert shown through com.dalvoro.lumora.lib.AlertHelper. */
    public static native void onAlertFinished(int resultCode);
}
