// Loading the library: the VM is handed to the engine's Java-call layer.
#include "engine/host/JavaHost.h"

#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    eng::JavaHost::instance().setJavaVM(vm);
    return JNI_VERSION_1_4;
}
