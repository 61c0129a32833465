#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// Starts the Java half in this process. The game is the shared library libgame.so; start()
// creates the Java VM with the desktop jar on its class path and has the VM load this very
// library (System.load through com.dalvoro.lumora.lib.NativeLoader), so JNI_OnLoad runs on
// this thread with the application's classes in reach and the natives of the Java classes
// bind to the library's functions. When the library was loaded by a VM instead
// (System.loadLibrary("game") from a Java program), that VM is used and start() only
// confirms it. Called once by the host, or by a test program, on its main thread, before
// anything calls into Java; the VM lives until the process ends.
class JavaRuntime {
public:
    struct Options {
        // The jar; empty: $LUMORA_JAR, else lumora.jar beside the library.
        std::string classPath;
        // Extra options of the VM, e.g. "-Xcheck:jni".
        std::vector<std::string> vmOptions;
        // Settings of the Java half, as system properties "lumora.<key>" (for example
        // {"network", "offline"}, {"alert.answer", "positive"}). "writable.dir" defaults to
        // the engine's writable directory; "network", "alert.answer", "url.opener", "mail",
        // "app.version" and "tracking.parameter" default to the product settings
        // "desktopNetwork", "desktopAlertAnswer", "desktopUrlOpener", "desktopMail",
        // "appVersion" and "trackingParameter" when those are set.
        std::map<std::string, std::string> properties;
        // Receives what the VM itself prints (JNI check warnings among it); empty: the VM
        // prints to the standard streams.
        std::function<void(const std::string&)> vmOutput;
    };

    JavaRuntime() = delete;

    // True once the VM runs and JNI_OnLoad has run; the reason of a failure is logged.
    static bool start(const Options& options);
    static bool isStarted();

    // The file of the shared library this code is in.
    static std::string libraryFile();
    static std::string defaultJarPath();
};
