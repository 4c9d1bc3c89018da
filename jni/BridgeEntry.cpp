// The host's message entry: com.lumenforge.JNI.callNativeMessage(String) -> String. The host
// may call it from any thread; the game handles the message under the game lock.
#include "core/JavaMessages.h"

#include <jni.h>

#include <string>

extern "C" {

/// One JSON message from the host; the JSON reply, or null when the message has no text.
JNIEXPORT jstring JNICALL Java_com_lumenforge_JNI_callNativeMessage(JNIEnv* env, jclass, jstring message)
{
    if (!message) return nullptr;
    const char* chars = env->GetStringUTFChars(message, nullptr);
    if (!chars) return nullptr;
    std::string text(chars);
    env->ReleaseStringUTFChars(message, chars);
    const std::string reply = callNativeMessage(text);
    return env->NewStringUTF(reply.c_str());
}

} // extern "C"
