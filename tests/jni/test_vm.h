#pragma once

#include <jni.h>

#include <string>

// The JNI tests' Java VM. A process can create only one, so each JNI test
// executable creates it once and its tests share it.
namespace jni_test {

// Creates the process's VM with the class path and, when given, the folder
// System.loadLibrary searches. It checks JNI use (-Xcheck:jni) and records
// its own messages (TakeVmMessages). Null when the VM cannot be made.
JavaVM* CreateVM(const std::string& classPath, const std::string& libraryPath = std::string());

// The VM's messages since the last call; -Xcheck:jni reports wrong JNI use
// among them as "WARNING in native method".
std::string TakeVmMessages();

// The calling thread's environment; null when it has none.
JNIEnv* CurrentEnv(JavaVM* vm);

// Clears a pending Java exception and describes it; empty when there was
// none.
std::string TakeException(JNIEnv* env);

}  // namespace jni_test
