// Dispatch of static Java calls to the installed backend, and the in-process backend.
#include "engine/host/JavaHost.h"

namespace eng {

// The key is the exact triple of class, method and signature, so overloads that differ only in
// signature keep separate handlers.
void InProcessJavaBackend::addMethod(const std::string& className, const std::string& methodName,
                                     const std::string& signature, Handler handler)
{
    methods_[{className, methodName, signature}] = std::move(handler);
}

JavaCallResult InProcessJavaBackend::callStaticStringMethod(const std::string& className,
                                                            const std::string& methodName,
                                                            const std::string& signature,
                                                            const std::string& argument)
{
    auto it = methods_.find({className, methodName, signature});
    // A missing entry gives found = false, while a handler that returns no string still gives
    // found = true with an empty value, so callers can tell an unknown method from a Java null.
    if (it == methods_.end()) return {};
    return {true, it->second(argument)};
}

void InProcessJavaBackend::addVoidMethod(const std::string& className, const std::string& methodName,
                                         const std::string& signature, VoidHandler handler)
{
    voidMethods_[{className, methodName, signature}] = std::move(handler);
}

bool InProcessJavaBackend::callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                                const std::string& signature, std::span<const JavaArgument> arguments)
{
    auto it = voidMethods_.find({className, methodName, signature});
    if (it == voidMethods_.end()) return false;
    // The span and any string_view in it refer to the caller's storage, so a handler that needs
    // them later must copy them.
    it->second(arguments);
    return true;
}

JavaHost& JavaHost::instance()
{
    static JavaHost host;
    return host;
}

void JavaHost::setJavaVM(void* vm)
{
    vm_ = vm;
    // A null VM drops the JNI backend. jni_ is also null when createJniBackend has none to give,
    // although javaVM() then still returns the pointer.
    jni_ = vm ? createJniBackend(vm) : nullptr;
}

void JavaHost::setBackend(std::unique_ptr<JavaCallBackend> backend)
{
    backend_ = std::move(backend);
}

JavaCallResult JavaHost::callStaticStringMethod(const std::string& className, const std::string& methodName,
                                                const std::string& signature, const std::string& argument)
{
    // The installed backend answers alone: its miss is returned as it is, not retried through JNI.
    // Removing it with setBackend(nullptr) brings jni_ back into use.
    if (backend_) return backend_->callStaticStringMethod(className, methodName, signature, argument);
    if (jni_) return jni_->callStaticStringMethod(className, methodName, signature, argument);
    return {};
}

bool JavaHost::callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                    const std::string& signature, std::span<const JavaArgument> arguments)
{
    if (backend_) return backend_->callStaticVoidMethod(className, methodName, signature, arguments);
    if (jni_) return jni_->callStaticVoidMethod(className, methodName, signature, arguments);
    return false;
}

} // namespace eng
