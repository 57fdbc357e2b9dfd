/*
 * Lets native code on any thread reach Java: it supplies a JNI environment, looks up classes and
 * methods, and converts strings between UTF-8 and Java's UTF-16. setJavaVM has to come first,
 * since ScopedEnv takes the environment from the stored VM. useClassLoaderOf then records the
 * loader that findClass uses, because FindClass on a natively attached Android thread sees only
 * system classes. Lookups and conversions pass Java exceptions to clearException, which logs and
 * clears them, so failure reaches the caller as null or an empty string.
 */
#include "engine/platform/jni/JniSupport.h"

#include <atomic>
#include <mutex>

#include "engine/platform/Platform.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace jni {

namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// The application's class loader, shared by every thread.
struct ClassLoader {
    std::mutex mutex;
    // Changes together with loadClass under the mutex; both are null when no loader is set.
    jobject loader = nullptr;  // global reference
    jmethodID loadClass = nullptr;
};

ClassLoader& classLoader() {
    static ClassLoader instance;
    return instance;
}

// Android's jni.h declares AttachCurrentThread with JNIEnv**, the JDK's
// with void**; the first form that compiles is taken.
template <class VM>
auto attachThread(VM* vm, JNIEnv** env, int) -> decltype(vm->AttachCurrentThread(env, nullptr)) {
    return vm->AttachCurrentThread(env, nullptr);
}
// The caller passes the int 0, which fits the overload above exactly and needs a conversion to
// long here. This one is therefore picked only when the other drops out because its decltype does
// not compile.
template <class VM>
jint attachThread(VM* vm, JNIEnv** env, long) {
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
}

std::u16string toUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (char32_t cp : decodeUtf8(text)) {
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // Splits the 20 bits left over into a surrogate pair: U+1F600 leaves 0xF600, whose
            // upper bits 0x3D give 0xD83D and lower bits 0x200 give 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

// The lead byte tells the length and each following byte carries six bits: U+20AC becomes E2 82
// AC. Surrogates must not be passed in; fromUtf16 combines or replaces them first.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string fromUtf16(const jchar* chars, jsize length) {
    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        char32_t unit = chars[i];
        // The length test stands before the reads of chars[i + 1], so a high surrogate at the very
        // end does not read past the array.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 &&
            chars[i + 1] <= 0xDFFF) {
            // Reverses toUtf16: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
            // ++i skips the low half just used.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (chars[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A surrogate without its partner has no valid UTF-8 form; only this one unit is
            // consumed.
            appendUtf8(out, kReplacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

// The exception's own description, for the log; empty when even that fails.
std::string describe(JNIEnv* env, jthrowable error) {
    LocalRef<jclass> throwable(env, env->FindClass("java/lang/Throwable"));
    if (!throwable) {
        // Cleared directly, as clearException would call back into describe.
        env->ExceptionClear();
        return {};
    }
    jmethodID toStringMethod = env->GetMethodID(throwable.get(), "toString", "()Ljava/lang/String;");
    if (!toStringMethod) {
        env->ExceptionClear();
        return {};
    }
    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(error, toStringMethod)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    return toString(env, text.get());
}

}  // namespace

void setJavaVM(JavaVM* vm) {
    g_vm.store(vm);
}

JavaVM* getJavaVM() {
    return g_vm.load();
}

ScopedEnv::ScopedEnv() {
    JavaVM* vm = getJavaVM();
    if (!vm) return;
    void* env = nullptr;
    jint status = vm->GetEnv(&env, kVersion);
    // The thread is already attached, so its environment is borrowed and attached_ is left alone.
    if (status == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);
        return;
    }
    if (status != JNI_EDETACHED) {
        log("JNI: no environment for version 0x%x (%d)", static_cast<unsigned>(kVersion),
            static_cast<int>(status));
        return;
    }
    JNIEnv* attached = nullptr;
    if (attachThread(vm, &attached, 0) != JNI_OK || !attached) {
        log("JNI: could not attach the thread");
        return;
    }
    env_ = attached;
    attached_ = true;
}

ScopedEnv::~ScopedEnv() {
    // Only the object that attached the thread detaches it. A ScopedEnv nested inside another
    // finds the thread attached and leaves it so for the outer one.
    if (attached_) getJavaVM()->DetachCurrentThread();
}

bool clearException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    LocalRef<jthrowable> error(env, env->ExceptionOccurred());
    // The exception has to be cleared before describe runs, because JNI forbids most calls while
    // one is pending; the reference taken above keeps the object available.
    env->ExceptionClear();
    std::string description = error ? describe(env, error.get()) : std::string();
    log("JNI: exception in %s: %s", what, description.empty() ? "(no description)" : description.c_str());
    return true;
}

jclass findClass(JNIEnv* env, const char* classPath) {
    ClassLoader& shared = classLoader();
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        // The local reference keeps the loader alive after the lock is released, even if
        // useClassLoaderOf swaps it and deletes the global one meanwhile. It also lets the Java
        // call below run without holding the mutex.
        if (shared.loader) loader = env->NewLocalRef(shared.loader);
        loadClass = shared.loadClass;
    }
    if (!loader) {
        jclass cls = env->FindClass(classPath);
        if (clearException(env, classPath)) return nullptr;
        return cls;
    }
    LocalRef<jobject> loaderRef(env, loader);
    std::string dotted(classPath);
    // loadClass expects dots where FindClass expects slashes: "java/lang/String" becomes
    // "java.lang.String".
    for (char& c : dotted)
        if (c == '/') c = '.';
    LocalRef<jstring> name(env, newString(env, dotted));
    if (!name) return nullptr;
    jobject cls = env->CallObjectMethod(loader, loadClass, name.get());
    if (clearException(env, classPath)) return nullptr;
    return static_cast<jclass>(cls);
}

jmethodID getStaticMethod(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    // Accepting null lets the result of a failed findClass be passed straight in; the caller then
    // needs to check only the method.
    if (!cls) return nullptr;
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    if (clearException(env, name)) return nullptr;
    return method;
}

jmethodID getMethod(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    if (!cls) return nullptr;
    jmethodID method = env->GetMethodID(cls, name, signature);
    if (clearException(env, name)) return nullptr;
    return method;
}

// Looks the loader up first and takes the lock only for the swap. A null class, or any failed
// step, leaves global null and so returns findClass to plain FindClass.
void useClassLoaderOf(JNIEnv* env, jclass cls) {
    jobject global = nullptr;
    jmethodID loadClass = nullptr;
    if (cls) {
        // getClassLoader is declared by java.lang.Class, so the method is looked up on the class
        // of cls and not on cls itself.
        LocalRef<jclass> classClass(env, env->GetObjectClass(cls));
        jmethodID getClassLoader =
            getMethod(env, classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
        LocalRef<jobject> loader(env, getClassLoader ? env->CallObjectMethod(cls, getClassLoader) : nullptr);
        clearException(env, "getClassLoader");
        LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
        clearException(env, "java/lang/ClassLoader");
        // Looked up on the base class, the method ID holds for every loader, and the call still
        // reaches the loader's own override.
        loadClass = getMethod(env, loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        // The bootstrap loader answers null; FindClass serves then.
        if (loader && loadClass) global = env->NewGlobalRef(loader.get());
    }
    ClassLoader& shared = classLoader();
    jobject previous = nullptr;
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        previous = shared.loader;
        shared.loader = global;
        shared.loadClass = global ? loadClass : nullptr;
    }
    // Once swapped out, the old reference can no longer be picked up by findClass, so it is
    // deleted outside the lock.
    if (previous) env->DeleteGlobalRef(previous);
}

jstring newString(JNIEnv* env, const std::string& text) {
    std::u16string units = toUtf16(text);
    // NewString takes UTF-16 with an explicit length, so zero characters and surrogate pairs
    // survive; NewStringUTF would stop at a zero byte and expects a modified UTF-8.
    jstring result =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (clearException(env, "NewString")) return nullptr;
    return result;
}

std::string toString(JNIEnv* env, jstring text) {
    if (!text) return {};
    // The characters from GetStringChars need not end in a zero, so the length is fetched
    // separately.
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearException(env, "GetStringChars");
        return {};
    }
    // Converted before the release, after which chars is no longer valid.
    std::string out = fromUtf16(chars, length);
    env->ReleaseStringChars(text, chars);
    return out;
}

}  // namespace jni
}  // namespace engine
