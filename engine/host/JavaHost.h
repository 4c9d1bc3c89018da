// The Java-call layer: keeps the Java VM the host handed over and calls static Java
// methods that take one string and return a string (or null). Two backends: JNI against
// a real VM, and an in-process table of handlers that the desktop player and tests
// install in place of a JVM. No VM and no backend: every lookup fails cleanly.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace eng {

/// What a static call gave back: whether the method existed, and its string (none for null).
struct JavaCallResult {
    bool found = false;
    std::optional<std::string> value;
};

/// Something static Java methods can be called on.
class JavaCallBackend {
public:
    virtual ~JavaCallBackend() = default;
    /// Looks up `className`.`methodName` with JNI signature `signature` and calls it with
    /// `argument`.
    virtual JavaCallResult callStaticStringMethod(const std::string& className, const std::string& methodName,
                                                  const std::string& signature, const std::string& argument) = 0;
};

/// Handlers registered by class, method and signature, answering inside the process.
class InProcessJavaBackend final : public JavaCallBackend {
public:
    using Handler = std::function<std::optional<std::string>(const std::string& argument)>;

    /// Registers (or replaces) the handler of one static method.
    void addMethod(const std::string& className, const std::string& methodName, const std::string& signature,
                   Handler handler);
    JavaCallResult callStaticStringMethod(const std::string& className, const std::string& methodName,
                                          const std::string& signature, const std::string& argument) override;

private:
    std::map<std::tuple<std::string, std::string, std::string>, Handler> methods_;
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

private:
    void* vm_ = nullptr;
    std::unique_ptr<JavaCallBackend> backend_;
    std::unique_ptr<JavaCallBackend> jni_;
};

/// A backend calling into the VM through JNI; null when this build has no JNI.
std::unique_ptr<JavaCallBackend> createJniBackend(void* vm);

} // namespace eng
