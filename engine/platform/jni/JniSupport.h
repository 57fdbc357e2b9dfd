#pragma once

#include <jni.h>

#include <string>

namespace engine {
namespace jni {

// Every environment is asked for at this version.
constexpr jint kVersion = JNI_VERSION_1_6;

// The process's Java VM, recorded by the library-load entry (or a host).
void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();

// The calling thread's environment for the lifetime of the object. A thread
// without one is attached, and then detached again on destruction; a thread
// that already had one is left as it was.
class ScopedEnv {
public:
    ScopedEnv();
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    // Null when there is no VM or the thread could not be attached.
    JNIEnv* get() const { return env_; }
    explicit operator bool() const { return env_ != nullptr; }
    bool attachedHere() const { return attached_; }

private:
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// Owns one local reference and deletes it when it goes.
template <class T>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    T ref_;
};

// Clears a pending Java exception and logs it with what was being done.
// True when there was one.
bool clearException(JNIEnv* env, const char* what);

// A class by its slash-separated path; null (nothing left pending) when it
// cannot be found. Goes through the class loader set below when there is
// one: threads that native code attached see only the system class loader,
// which does not know the application's classes.
jclass findClass(JNIEnv* env, const char* classPath);
// Method look-ups; null (nothing left pending) when the method is missing.
jmethodID getStaticMethod(JNIEnv* env, jclass cls, const char* name, const char* signature);
jmethodID getMethod(JNIEnv* env, jclass cls, const char* name, const char* signature);

// Keeps the class loader that loaded cls for findClass; null forgets it.
// Call it where the application's classes are visible (the library-load
// entry runs on such a thread).
void useClassLoaderOf(JNIEnv* env, jclass cls);

// UTF-8 text to a new local Java string, and back. Both go through UTF-16,
// so characters beyond the basic plane survive (the JNI's own modified
// UTF-8 differs from UTF-8 there). A null string reads as empty text.
jstring newString(JNIEnv* env, const std::string& text);
std::string toString(JNIEnv* env, jstring text);

}  // namespace jni
}  // namespace engine
