/*
 * Checks how JavaHost finds and calls static Java methods by class, name and signature, first with
 * nothing behind it, then with an in-process backend, then with a real VM where SLOTS_TEST_JVM is
 * defined. String calls report whether the method was found apart from the value it gave, while
 * void calls report only whether it was found. Each test makes its own host, but the real-VM tests
 * share one VM, so an exception left pending by one call could spoil later ones.
 */
#include "engine/host/JavaHost.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#if defined(SLOTS_TEST_JVM)
#include <jni.h>
#endif

namespace {

using eng::JavaHost;

const char* const kClass = "com/lumenforge/JNI";
const char* const kMethod = "onNativeMessage";
// JNI notation: one String parameter and a String result. Class names likewise use slashes instead
// of dots.
const char* const kSignature = "(Ljava/lang/String;)Ljava/lang/String;";

TEST(JavaHost, WithoutVmOrBackendNothingIsFound)
{
    JavaHost host;
    EXPECT_FALSE(host.callStaticStringMethod(kClass, kMethod, kSignature, "{}").found);
}

TEST(JavaHost, InProcessBackendAnswersRegisteredMethodsOnly)
{
    JavaHost host;
    auto backend = std::make_unique<eng::InProcessJavaBackend>();
    backend->addMethod(kClass, kMethod, kSignature, [](const std::string& text) {
        return std::optional<std::string>("got " + text);
    });
    // Ownership passes to the host and leaves the local pointer empty, so methods have to be
    // registered before this line.
    host.setBackend(std::move(backend));
    auto answered = host.callStaticStringMethod(kClass, kMethod, kSignature, "hi");
    EXPECT_TRUE(answered.found);
    EXPECT_EQ(answered.value, "got hi");
    // Class, name and signature must all match: here only the name differs, and in the next check
    // only the signature.
    EXPECT_FALSE(host.callStaticStringMethod(kClass, "other", kSignature, "hi").found);
    EXPECT_FALSE(host.callStaticStringMethod(kClass, kMethod, "()V", "hi").found);
}

TEST(JavaHost, InProcessBackendCallsRegisteredVoidMethodsWithTheirArguments)
{
    JavaHost host;
    EXPECT_FALSE(host.callStaticVoidMethod(kClass, "poke", "()V", {}));
    auto backend = std::make_unique<eng::InProcessJavaBackend>();
    std::vector<eng::JavaArgument> got;
    // The span merely views the caller's arguments, so they are copied out to be compared after
    // the call.
    backend->addVoidMethod(kClass, "note", "(Ljava/lang/String;F)V", [&got](std::span<const eng::JavaArgument> arguments) {
        got.assign(arguments.begin(), arguments.end());
    });
    host.setBackend(std::move(backend));
    const eng::JavaArgument arguments[] = {std::string_view("x"), 2.5f};
    EXPECT_TRUE(host.callStaticVoidMethod(kClass, "note", "(Ljava/lang/String;F)V", arguments));
    EXPECT_EQ(got, std::vector<eng::JavaArgument>(std::begin(arguments), std::end(arguments)));
    EXPECT_FALSE(host.callStaticVoidMethod(kClass, "note", "(F)V", arguments));
}

#if defined(SLOTS_TEST_JVM)
/// One VM for the whole process: JNI allows no second one.
JavaVM* testVm()
{
    // The lambda runs once, on the first call, and its result is kept. A failed start is therefore
    // remembered as null and not tried again.
    static JavaVM* vm = [] {
        // The option stores a bare pointer to these characters, so the string is static and
        // outlives the lambda.
        static std::string classPath = std::string("-Djava.class.path=") + SLOTS_TEST_CLASSES;
        JavaVMOption options[1];
        options[0].optionString = classPath.data();
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 1;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // The cast gives both returns the type JavaVM*, which the lambda's deduced return type
        // requires.
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

TEST(JavaHost, RealVmCallsTheStaticMethodBothWays)
{
    JavaVM* vm = testVm();
    ASSERT_NE(vm, nullptr);
    JavaHost host;
    host.setJavaVM(vm);
    auto echoed = host.callStaticStringMethod(kClass, kMethod, kSignature, "{\"msg_type\":\"need_ads\"}");
    EXPECT_TRUE(echoed.found);
    EXPECT_EQ(echoed.value, "echo:{\"msg_type\":\"need_ads\"}");

    // A method that ran but returned null counts as found with an empty value, which keeps it
    // apart from a failed lookup.
    auto none = host.callStaticStringMethod(kClass, kMethod, kSignature, "null please");
    EXPECT_TRUE(none.found);
    EXPECT_FALSE(none.value.has_value());

    // A Java exception gives the same result as null, so a caller cannot tell the two apart.
    auto thrown = host.callStaticStringMethod(kClass, kMethod, kSignature, "throw please");
    EXPECT_TRUE(thrown.found);
    EXPECT_FALSE(thrown.value.has_value());

    EXPECT_FALSE(host.callStaticStringMethod("com/lumenforge/Missing", kMethod, kSignature, "x").found);
    EXPECT_FALSE(host.callStaticStringMethod(kClass, "missing", kSignature, "x").found);
    // The VM is still usable after the failed lookups cleared their exceptions.
    EXPECT_EQ(host.callStaticStringMethod(kClass, kMethod, kSignature, "again").value, "echo:again");
}

TEST(JavaHost, RealVmCallsVoidMethodsWithStringsBooleansAndFloats)
{
    JavaVM* vm = testVm();
    ASSERT_NE(vm, nullptr);
    JavaHost host;
    host.setJavaVM(vm);
    const char* recorder = "com/lumenforge/Recorder";
    // The order and kinds follow the signature used below: a String, then Z for boolean, then F
    // for float.
    const eng::JavaArgument note[] = {std::string_view("audio/spin.mp3"), true, 0.5f};
    EXPECT_TRUE(host.callStaticVoidMethod(recorder, "note", "(Ljava/lang/String;ZF)V", note));
    EXPECT_TRUE(host.callStaticVoidMethod(recorder, "poke", "()V", {}));
    // A throwing method was there; its exception is cleared and the VM goes on.
    EXPECT_TRUE(host.callStaticVoidMethod(recorder, "fail", "()V", {}));
    EXPECT_FALSE(host.callStaticVoidMethod(recorder, "missing", "()V", {}));
    EXPECT_FALSE(host.callStaticVoidMethod("com/lumenforge/Missing", "poke", "()V", {}));
    // The expected text proves the order of the calls and the value of each argument. The throwing
    // method and the two failed lookups add no entry to it.
    EXPECT_EQ(host.callStaticStringMethod(recorder, "takeCalls", kSignature, "").value,
              "note(audio/spin.mp3, true, 0.5);poke();");
}
#endif

} // namespace
