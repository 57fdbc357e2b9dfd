// The library-load entry of the phone's build: the Java side loads the
// native library, and the JVM calls this once on its loading thread.
#include <jni.h>

#include <memory>

#include "engine/platform/jni/JniSupport.h"
#include "utils/activity_bridge/jni/jni_activity_bridge.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::setJavaVM(vm);
    engine::jni::ScopedEnv scope;
    if (JNIEnv* env = scope.get()) {
        // This thread sees the application's classes; threads attached
        // later see only the system's, so findClass keeps this loader.
        engine::jni::LocalRef<jclass> activity(
            env, engine::jni::findClass(env, JniActivityBridge::kActivityClass));
        if (activity) engine::jni::useClassLoaderOf(env, activity.get());
    }
    ActivityBridge::Install(std::make_unique<JniActivityBridge>());
    return engine::jni::kVersion;
}
