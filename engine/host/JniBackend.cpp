// The JNI backend of the Java-call layer: attaches the calling thread when needed, finds
// the class and static method, converts the string both ways, and clears any pending Java
// exception so a failed lookup or a throwing method reads as "not found" / null.
#include "engine/host/JavaHost.h"

#include "engine/base/Log.h"

#if defined(SLOTS_HAVE_JNI)
#include <jni.h>

#include <algorithm>

namespace eng {
namespace {

// A static method found in the VM, with the local reference to its class.
struct StaticMethod {
    jclass cls = nullptr;
    jmethodID method = nullptr;
};

// Fails the call on a pending exception: described and cleared, so the VM stays usable.
bool clearedException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

class JniBackend final : public JavaCallBackend {
public:
    explicit JniBackend(JavaVM* vm)
        : vm_(vm)
    {
    }

    JavaCallResult callStaticStringMethod(const std::string& className, const std::string& methodName,
                                          const std::string& signature, const std::string& argument) override
    {
        JNIEnv* env = environment();
        if (!env) return {};
        const StaticMethod found = lookUp(env, className, methodName, signature);
        if (!found.method) return {};
        JavaCallResult result{true, std::nullopt};
        jstring text = env->NewStringUTF(argument.c_str());
        auto returned = static_cast<jstring>(env->CallStaticObjectMethod(found.cls, found.method, text));
        if (clearedException(env)) returned = nullptr;
        if (returned) {
            const char* chars = env->GetStringUTFChars(returned, nullptr);
            if (chars) {
                result.value = std::string(chars);
                env->ReleaseStringUTFChars(returned, chars);
            }
            env->DeleteLocalRef(returned);
        }
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(found.cls);
        return result;
    }

    bool callStaticVoidMethod(const std::string& className, const std::string& methodName, const std::string& signature,
                              std::span<const JavaArgument> arguments) override
    {
        JNIEnv* env = environment();
        if (!env) return false;
        const StaticMethod found = lookUp(env, className, methodName, signature);
        if (!found.method) return false;
        // Sound calls take a handful of arguments; more is a caller's mistake.
        constexpr size_t kMostArguments = 8;
        jvalue values[kMostArguments] = {};
        const size_t count = std::min(arguments.size(), kMostArguments);
        for (size_t i = 0; i < count; ++i) {
            if (const auto* text = std::get_if<std::string_view>(&arguments[i])) {
                values[i].l = env->NewStringUTF(std::string(*text).c_str());
            } else if (const auto* flag = std::get_if<bool>(&arguments[i])) {
                values[i].z = *flag ? JNI_TRUE : JNI_FALSE;
            } else {
                values[i].f = std::get<float>(arguments[i]);
            }
        }
        env->CallStaticVoidMethodA(found.cls, found.method, values);
        clearedException(env);
        for (size_t i = 0; i < count; ++i) {
            if (std::holds_alternative<std::string_view>(arguments[i]) && values[i].l) env->DeleteLocalRef(values[i].l);
        }
        env->DeleteLocalRef(found.cls);
        return true;
    }

private:
    /// The calling thread's environment, attaching the thread to the VM when it is not yet.
    JNIEnv* environment()
    {
        void* env = nullptr;
        jint status = vm_->GetEnv(&env, JNI_VERSION_1_4);
        if (status == JNI_EDETACHED && vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) env = nullptr;
        if (!env) logMessage(LogLevel::Error, "java: no JNI environment on this thread");
        return static_cast<JNIEnv*>(env);
    }

    /// The class and static method, or nothing (logged, exception cleared).
    static StaticMethod lookUp(JNIEnv* env, const std::string& className, const std::string& methodName,
                               const std::string& signature)
    {
        jclass cls = env->FindClass(className.c_str());
        if (!cls) {
            env->ExceptionClear();
            logMessage(LogLevel::Warning, "java: class %s not found", className.c_str());
            return {};
        }
        jmethodID method = env->GetStaticMethodID(cls, methodName.c_str(), signature.c_str());
        if (!method) {
            env->ExceptionClear();
            env->DeleteLocalRef(cls);
            logMessage(LogLevel::Warning, "java: %s.%s%s not found", className.c_str(), methodName.c_str(),
                       signature.c_str());
            return {};
        }
        return {cls, method};
    }

    JavaVM* vm_;
};

} // namespace

std::unique_ptr<JavaCallBackend> createJniBackend(void* vm)
{
    return std::make_unique<JniBackend>(static_cast<JavaVM*>(vm));
}

} // namespace eng

#else

namespace eng {

std::unique_ptr<JavaCallBackend> createJniBackend(void*)
{
    logMessage(LogLevel::Warning, "java: this build has no JNI; Java calls will not be found");
    return nullptr;
}

} // namespace eng

#endif
