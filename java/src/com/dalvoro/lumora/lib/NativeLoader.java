package com.dalvoro.lumora.lib;

/**
 * Loads the game's native library into the VM. The native side calls this right after it
 * has created the VM, so the library is loaded by the application's class loader: its
 * JNI_OnLoad then runs on this thread and can find the application's classes, and the
 * natives of those classes bind to it.
 */
public final class NativeLoader {
    private NativeLoader() {}

    public static void load(String absolutePath) {
        System.load(absolutePath);
    }
}
