#include "Classes/platform/JniStrings.h"

#include <Poco/UnicodeConverter.h>

namespace {

// Through UTF-16, because the VM's "UTF" form (modified UTF-8) is not UTF-8 outside the
// basic plane.
std::string toUtf8(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr) return std::string();
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (chars == nullptr) {
        if (env->ExceptionCheck()) env->ExceptionClear();
        return std::string();
    }
    std::string out;
    Poco::UnicodeConverter::convert(reinterpret_cast<const Poco::UTF16Char*>(chars),
                                    static_cast<std::size_t>(length), out);
    env->ReleaseStringChars(text, chars);
    return out;
}

}  // namespace

std::string jstring2stringold(JNIEnv* env, jstring text) { return toUtf8(env, text); }

std::string convertJstring(JNIEnv* env, jstring text) { return toUtf8(env, text); }
