// The Java-call layer: keeps the Java VM the host handed over and calls static Java
// methods: those that take one string and return a string (or null), and those that take
// strings, booleans and floats and return nothing. Two backends: JNI against a real VM, and
// an in-process table of handlers that the desktop player and tests install in place of a
// JVM. No VM and no backend: every lookup fails cleanly.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>

namespace eng {

/// What a static call gave back: whether the method existed, and its string (none for null).
struct JavaCallResult {
    bool found = false;
    std::optional<std::string> value;
};

/// One argument of a void call: a String, a boolean or a float on the Java side.
using JavaArgument = std::variant<std::string_view, bool, float>;

/// Something static Java methods can be called on.
class JavaCallBackend {
public:
    virtual ~JavaCallBackend() = default;
    /// Looks up `className`.`methodName` with JNI signature `signature` and calls it with
    /// `argument`.
    virtual JavaCallResult callStaticStringMethod(const std::string& className, const std::string& methodName,
                                                  const std::string& signature, const std::string& argument) = 0;
    /// Looks up the void method `className`.`methodName` with JNI signature `signature`
    /// (whose parameters match `arguments`) and calls it; false when it is not there.
    virtual bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature, std::span<const JavaArgument> arguments) = 0;
};

/// Handlers registered by class, method and signature, answering inside the process.
class InProcessJavaBackend final : public JavaCallBackend {
public:
    using Handler = std::function<std::optional<std::string>(const std::string& argument)>;
    using VoidHandler = std::function<void(std::span<const JavaArgument> arguments)>;

    /// Registers (or replaces) the handler of one static method.
    void addMethod(const std::string& className, const std::string& methodName, const std::string& signature,
                   Handler handler);
    /// Registers (or replaces) the handler of one static void method.
    void addVoidMethod(const std::string& className, const std::string& methodName, const std::string& signature,
                       VoidHandler handler);
    JavaCallResult callStaticStringMethod(const std::string& className, const std::string& methodName,
                                          const std::string& signature, const std::string& argument) override;
    bool callStaticVoidMethod(const std::string& className, const std::string& methodName, const std::string& signature,
                              std::span<const JavaArgument> arguments) override;

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, Handler> methods_;
    std::map<Key, VoidHandler> voidMethods_;
};

class JavaHost {
public:
    /// The process-wide instance.
    static JavaHost& instance();

    /// Keeps the VM handed over at load time (a JavaVM*); calls then go through JNI unless
    /// an in-process backend is installed.
    void setJavaVM(void* vm);
    void* javaVM() const { return vm_; }
    /// Installs a backend that replaces the VM (null removes it).
    void setBackend(std::unique_ptr<JavaCallBackend> backend);

    /// Calls a static method taking and returning a string. Not found when neither a VM
    /// nor a backend is there.
    JavaCallResult callStaticStringMethod(const std::string& className, const std::string& methodName,
                                          const std::string& signature, const std::string& argument);
    /// Calls a static void method; false when neither a VM nor a backend has it.
    bool callStaticVoidMethod(const std::string& className, const std::string& methodName, const std::string& signature,
                              std::span<const JavaArgument> arguments);

private:
    void* vm_ = nullptr;
    std::unique_ptr<JavaCallBackend> backend_;
    std::unique_ptr<JavaCallBackend> jni_;
};

/// A backend calling into the VM through JNI; null when this build has no JNI.
std::unique_ptr<JavaCallBackend> createJniBackend(void* vm);

} // namespace eng
