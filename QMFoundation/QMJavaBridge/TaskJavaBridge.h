#pragma once

#include <jni.h>

// Holds the billing bridge's Java object for the worker threads that call it. Built on the
// main thread by the billing code (one, owned by CommonIAPHelper); the worker threads attach
// themselves, call the object's methods and end with DetachJVMThread(). The object is a
// global reference released with the holder.
class TaskJavaBridge {
public:
    static constexpr const char* kBridgeClass = "com/dalvoro/qmFramework/iab/Cpp2JavaJni";

    // Takes the engine's VM and the object from the bridge class's static getCpp2JavaObject().
    TaskJavaBridge();
    // Keeps a global reference to the given object.
    TaskJavaBridge(JavaVM* vm, jobject object);
    ~TaskJavaBridge();
    TaskJavaBridge(const TaskJavaBridge&) = delete;
    TaskJavaBridge& operator=(const TaskJavaBridge&) = delete;

    jobject getObject() const { return object_; }
    JavaVM* getJavaVM() const { return vm_; }
    JNIEnv* getEnv() const { return env_; }

    // Attaches the calling thread (when needed) and remembers its environment.
    bool AttachJVMThread();
    // Detaches the calling thread; the VM's answer, -1 without a VM.
    int DetachJVMThread();

private:
    jobject object_ = nullptr;
    JNIEnv* env_ = nullptr;
    JavaVM* vm_ = nullptr;
};
