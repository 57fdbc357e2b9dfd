/*
 * Runs a Java VM inside the test process and collects what goes wrong in it. CreateVM installs
 * RecordVmMessage as the VM's print hook, which appends to a mutex-guarded string that
 * TakeVmMessages empties. CurrentEnv gives a thread its environment, and TakeException uses one to
 * turn a pending exception into text.
 */
#include "test_vm.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace jni_test {

namespace {

std::mutex g_messages_mutex;
std::string g_messages;

// Formats from a copy, so args stays untouched. A message over 1023 characters is cut in the
// buffer, while the returned count is the full length, as vfprintf's would be.
jint JNICALL RecordVmMessage(FILE* stream, const char* format, va_list args) {
    char buffer[1024];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(buffer, sizeof(buffer), format, copy);
    va_end(copy);
    {
        std::lock_guard<std::mutex> lock(g_messages_mutex);
        g_messages += buffer;
    }
    std::fputs(buffer, stream);
    return n;
}

}  // namespace

JavaVM* CreateVM(const std::string& classPath, const std::string& libraryPath) {
    std::vector<std::string> texts = {
        "-Djava.class.path=" + classPath,
        // Reports wrong JNI use (calls with an exception pending, bad
        // references) instead of letting it pass.
        "-Xcheck:jni",
        // Leaves SIGINT, SIGTERM and SIGQUIT to the process.
        "-Xrs",
        "-Xmx64m",
        "-XX:+UseSerialGC",
    };
    if (!libraryPath.empty()) texts.push_back("-Djava.library.path=" + libraryPath);
    std::vector<JavaVMOption> options;
    // The options point into texts, so texts must be complete by now: a later push_back could move
    // the strings and leave these pointers dangling.
    for (std::string& text : texts) options.push_back({text.data(), nullptr});
    options.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&RecordVmMessage)});

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // With JNI_FALSE, an option the VM does not know makes creation fail, and CreateVM returns
    // null.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    return vm;
}

std::string TakeVmMessages() {
    std::lock_guard<std::mutex> lock(g_messages_mutex);
    std::string messages;
    messages.swap(g_messages);
    return messages;
}

JNIEnv* CurrentEnv(JavaVM* vm) {
    void* env = nullptr;
    return vm && vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

std::string TakeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return std::string();
    // Cleared first because FindClass, GetMethodID and CallObjectMethod must not be called with an
    // exception pending; thrown still refers to the object.
    env->ExceptionClear();
    std::string description = "a Java exception";
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID to_string =
        throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (to_string) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, to_string));
        if (text && !env->ExceptionCheck()) {
            const char* chars = env->GetStringUTFChars(text, nullptr);
            if (chars) {
                description = chars;
                env->ReleaseStringUTFChars(text, chars);
            }
        }
        // toString may itself throw; the generic description then stands.
        env->ExceptionClear();
        if (text) env->DeleteLocalRef(text);
    }
    env->ExceptionClear();
    if (throwable) env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(thrown);
    return description;
}

}  // namespace jni_test
