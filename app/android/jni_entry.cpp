// The native methods of the Java shell: the activity's folder set-up
// (com.pelumora.velto.VeltoActivity), before its GL view exists, and the
// renderer's (com.pelumora.velto.VeltoRenderer), on the GL thread. The
// library-load entry that records the Java VM is the activity bridge's
// JNI_OnLoad.
#include <jni.h>

#include <string>

#include "app/android/AndroidEntry.h"
#include "engine/platform/jni/JniSupport.h"

extern "C" {

// The packaged assets' folder and the application's own files folder; a
// null string keeps that folder's default.
JNIEXPORT void JNICALL Java_com_pelumora_velto_VeltoActivity_nativeSetFolders(JNIEnv* env, jclass,
                                                                              jstring contentDir,
                                                                              jstring writableDir) {
    const std::string content = contentDir ? engine::jni::toString(env, contentDir) : std::string();
    const std::string writable = writableDir ? engine::jni::toString(env, writableDir) : std::string();
    android_entry::SetFolders(contentDir ? content.c_str() : nullptr,
                              writableDir ? writable.c_str() : nullptr);
}

JNIEXPORT void JNICALL Java_com_pelumora_velto_VeltoRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    android_entry::SurfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_com_pelumora_velto_VeltoRenderer_nativeRender(JNIEnv*, jclass, jdouble now) {
    android_entry::DrawFrame(now);
}

JNIEXPORT void JNICALL Java_com_pelumora_velto_VeltoRenderer_nativeOnPause(JNIEnv*, jclass) { android_entry::Pause(); }

JNIEXPORT void JNICALL Java_com_pelumora_velto_VeltoRenderer_nativeOnResume(JNIEnv*, jclass) {
    android_entry::Resume();
}

JNIEXPORT void JNICALL Java_com_pelumora_velto_VeltoRenderer_nativeTouchesBegin(JNIEnv*, jclass, jfloat x, jfloat y) {
    android_entry::TouchBegan(x, y);
}

JNIEXPORT void JNICALL Java_com_pelumora_velto_VeltoRenderer_nativeTouchesMove(JNIEnv*, jclass, jfloat x, jfloat y) {
    android_entry::TouchMoved(x, y);
}

JNIEXPORT void JNICALL Java_com_pelumora_velto_VeltoRenderer_nativeTouchesEnd(JNIEnv*, jclass, jfloat x, jfloat y) {
    android_entry::TouchEnded(x, y);
}

JNIEXPORT void JNICALL Java_com_pelumora_velto_VeltoRenderer_nativeTouchesCancel(JNIEnv*, jclass, jfloat x,
                                                                                jfloat y) {
    android_entry::TouchCancelled(x, y);
}

// Returns true when the key was taken (only the back key is).
JNIEXPORT jboolean JNICALL Java_com_pelumora_velto_VeltoRenderer_nativeKeyDown(JNIEnv*, jclass, jint keyCode) {
    constexpr jint kKeycodeBack = 4;  // android.view.KeyEvent.KEYCODE_BACK
    if (keyCode != kKeycodeBack) return JNI_FALSE;
    android_entry::BackKey();
    return JNI_TRUE;
}

}  // extern "C"
