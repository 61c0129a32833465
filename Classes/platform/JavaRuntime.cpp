/*
 * Brings up a Java VM in this process, or joins one that already runs, and has it load the library
 * this code lives in. start() makes its checks first and creates a VM only when none exists and
 * the jar is there, with options built from the caller's values, the product settings and
 * defaults. Both paths end in loadLibraryInto, which goes through Java so that JNI_OnLoad runs and
 * hands the VM to EngineJavaAccess. isStarted() reads that same pointer, so it turns true through
 * the load, not through the creation.
 */
#include "Classes/platform/JavaRuntime.h"

#include <dlfcn.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "QMFoundation/QMJavaBridge/EngineJavaAccess.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ProductSettings.h"

namespace {

std::mutex g_outputMutex;
// The VM's print hook carries no user argument, so the caller's receiver has to be reachable from
// a global.
std::function<void(const std::string&)> g_vmOutput;

jint JNICALL vmPrint(FILE*, const char* format, va_list args) {
    char buffer[4096];
    // Text beyond 4095 characters is cut, while n is still the full length, as vfprintf would
    // report it.
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::function<void(const std::string&)> out;
    {
        std::lock_guard<std::mutex> lock(g_outputMutex);
        // Copied under the lock and called outside it, so a receiver that makes the VM print again
        // does not deadlock.
        out = g_vmOutput;
    }
    if (out) out(buffer);
    return n;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // The size test comes first, as the unsigned subtraction would wrap for a string shorter than
    // the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Loads the library into the VM from this (attached) thread; JNI_OnLoad runs inside.
bool loadLibraryInto(JNIEnv* env, const std::string& library) {
    jclass loader = env->FindClass("com/dalvoro/lumora/lib/NativeLoader");
    if (loader == nullptr) {
        // The pending exception is printed and cleared before returning, since most JNI calls are
        // not allowed while one is pending.
        env->ExceptionDescribe();
        env->ExceptionClear();
        engine::Console::log("JavaRuntime: the jar has no com.dalvoro.lumora.lib.NativeLoader");
        return false;
    }
    jmethodID load = env->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V");
    if (load == nullptr) {
        env->ExceptionClear();
        env->DeleteLocalRef(loader);
        return false;
    }
    jstring path = EngineJavaAccess::newString(env, library);
    env->CallStaticVoidMethod(loader, load, path);
    const bool failed = env->ExceptionCheck();
    if (failed) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        engine::Console::log("JavaRuntime: the VM could not load %s", library.c_str());
    }
    env->DeleteLocalRef(path);
    env->DeleteLocalRef(loader);
    // A load without an exception is not enough: JNI_OnLoad must also have stored the VM, or later
    // calls into Java would have none to use.
    return !failed && EngineJavaAccess::getJavaVM() != nullptr;
}

}  // namespace

std::string JavaRuntime::libraryFile() {
    Dl_info info{};
    // The address of a function in this library is enough for dladdr to name the file it was
    // loaded from.
    if (dladdr(reinterpret_cast<void*>(&JavaRuntime::libraryFile), &info) == 0 ||
        info.dli_fname == nullptr) {
        return std::string();
    }
    std::error_code error;
    // System.load accepts only absolute paths, and the loader may have been given a relative one.
    // If resolving fails, the loader's name is used as it stands.
    const auto canonical = std::filesystem::canonical(info.dli_fname, error);
    return error ? std::string(info.dli_fname) : canonical.string();
}

std::string JavaRuntime::defaultJarPath() {
    if (const char* fromEnv = std::getenv("LUMORA_JAR"); fromEnv != nullptr && *fromEnv != '\0') {
        return fromEnv;
    }
    return (std::filesystem::path(libraryFile()).parent_path() / "lumora.jar").string();
}

bool JavaRuntime::isStarted() { return EngineJavaAccess::getJavaVM() != nullptr; }

bool JavaRuntime::start(const Options& options) {
    if (isStarted()) return true;

    const std::string library = libraryFile();
    if (!endsWith(library, ".so")) {
        // Linked into an executable: a VM cannot load that, and would not see its natives.
        engine::Console::log("JavaRuntime: the game must run from its shared library, not %s",
                             library.c_str());
        return false;
    }

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jsize existing = 0;
    // The usual VMs allow one instance per process, so an existing one is joined and the options
    // are ignored. Attaching a thread that is already attached just returns its env.
    if (JNI_GetCreatedJavaVMs(&vm, 1, &existing) == JNI_OK && existing > 0) {
        // A Java program loaded us; have it load the library if it has not yet.
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return false;
        return loadLibraryInto(env, library);
    }

    const std::string jar = options.classPath.empty() ? defaultJarPath() : options.classPath;
    if (!std::filesystem::is_regular_file(jar)) {
        engine::Console::log("JavaRuntime: no jar at %s", jar.c_str());
        return false;
    }

    std::vector<std::string> texts;
    texts.push_back("-Djava.class.path=" + jar);
    std::map<std::string, std::string> properties = options.properties;
    if (properties.count("writable.dir") == 0) {
        properties["writable.dir"] = engine::FileUtils::getInstance()->getWritablePath();
    }
    // Product settings that steer the Java half, unless the caller set them.
    const std::pair<const char*, const char*> fromSettings[] = {
        {"desktopNetwork", "network"},       {"desktopAlertAnswer", "alert.answer"},
        {"desktopUrlOpener", "url.opener"},  {"desktopMail", "mail"},
        {"appVersion", "app.version"},       {"trackingParameter", "tracking.parameter"},
        {"socialGraphUrl", "social.graph.url"}, {"desktopSocialUser", "social.user"},
        {"desktopSocialFailure", "social.failure"}, {"desktopBillingCatalogue", "billing.catalogue"},
        {"desktopBillingMode", "billing.mode"}};
    auto* settings = engine::ProductSettings::getInstance();
    for (const auto& [settingKey, javaKey] : fromSettings) {
        // The caller's value wins, even an empty one. Without it, desktopNetwork set to "offline"
        // becomes -Dlumora.network=offline; an absent setting adds no property.
        if (properties.count(javaKey) == 0 && settings->has(settingKey)) {
            properties[javaKey] = settings->getString(settingKey);
        }
    }
    for (const auto& [key, value] : properties) texts.push_back("-Dlumora." + key + "=" + value);
    for (const auto& option : options.vmOptions) texts.push_back(option);

    std::vector<JavaVMOption> vmOptions;
    // These entries point into the strings of texts, which must not change or grow from here until
    // the VM is created.
    for (auto& text : texts) vmOptions.push_back({text.data(), nullptr});
    if (options.vmOutput) {
        {
            std::lock_guard<std::mutex> lock(g_outputMutex);
            // Set before the VM is created, because it can already print while starting.
            g_vmOutput = options.vmOutput;
        }
        vmOptions.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&vmPrint)});
    }

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // An option the VM does not know makes the creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    const jint created = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (created != JNI_OK) {
        engine::Console::log("JavaRuntime: the Java VM could not be created (%d)", static_cast<int>(created));
        return false;
    }
    // JNI_CreateJavaVM leaves the calling thread attached, so env can be used at once.
    return loadLibraryInto(env, library);
}
