// The JNI backend of the Java-call layer: attaches the calling thread when needed, finds
// the class and static method, converts the string both ways, and clears any pending Java
// exception so a failed lookup or a throwing method reads as "not found" / null.
#include "engine/host/JavaHost.h"

#include "engine/base/Log.h"

#if defined(SLOTS_HAVE_JNI)
#include <jni.h>

namespace eng {
namespace {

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
        JavaCallResult result{true, std::nullopt};
        jstring text = env->NewStringUTF(argument.c_str());
        auto returned = static_cast<jstring>(env->CallStaticObjectMethod(cls, method, text));
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            returned = nullptr;
        }
        if (returned) {
            const char* chars = env->GetStringUTFChars(returned, nullptr);
            if (chars) {
                result.value = std::string(chars);
                env->ReleaseStringUTFChars(returned, chars);
            }
            env->DeleteLocalRef(returned);
        }
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(cls);
        return result;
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
