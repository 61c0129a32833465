#pragma once

#include <jni.h>

#include <map>
#include <string>

#include "QMFoundation/QMJavaBridge/JavaMethodInfo.h"

namespace QMFramework {

// The Java classes (and their bridge objects) that framework code calls, registered while
// the library loads, on the loading thread, where the application's classes can be found by
// name. Worker threads cannot find them by name, so every framework call goes through the
// global references kept here. The maps are written only during the load and read without a
// lock afterwards. Static only.
class QMJavaBridge {
public:
    QMJavaBridge() = delete;

    // Registers the class (the first registration of a path wins) and, with withObject, the
    // object its static getCpp2JavaObject() returns.
    static void AddJClass(const char* classPath, bool withObject);
    static jclass GetJClass(const char* classPath);
    static jobject GetJClassObj(const char* classPath);

    // Look-ups on the registered class (or, for a path never registered, the class found by
    // name on this thread). The class in the record may be a local reference in that case,
    // so callers look up inside a local frame.
    static bool getMethodInfo(JavaMethodInfo& info, const char* classPath, const char* methodName,
                              const char* signature);
    static bool getStaticMethodInfo(JavaMethodInfo& info, const char* classPath,
                                    const char* methodName, const char* signature);

    // Detaches the calling thread if it is one of the framework's worker threads (a
    // Poco::Thread) and returns the VM's answer; any other thread (the main thread, the
    // host's threads) stays attached and gets -1.
    static int DetachJVMThread();

private:
    static std::map<std::string, jclass>& classes();
    static std::map<std::string, jobject>& objects();
};

}  // namespace QMFramework
