/*
 * Forwards each bridge call to a method of the Java activity class, looking up the class and
 * method anew every time. Commands that take texts go through CallWithTexts and the two queries
 * through AskAvailability; Vibrate has its own path because it needs the activity instance, which
 * it gets from the static getObject. Every path opens a ScopedEnv first, gives up when there is no
 * environment, and clears a Java exception before going on.
 */
#include "utils/activity_bridge/jni/jni_activity_bridge.h"

#include "engine/platform/jni/JniSupport.h"

using engine::jni::LocalRef;

namespace {

// Sizes the argument array in CallWithTexts; a method with more texts needs this raised and a new
// case in the switch there.
constexpr int kMaxTexts = 4;

}  // namespace

JniActivityBridge::JniActivityBridge(std::string class_path) : class_path_(std::move(class_path)) {}

void JniActivityBridge::Vibrate() {
    // Declared before the local references so that it is destroyed after them: they still need the
    // environment when they are released.
    engine::jni::ScopedEnv scope;
    JNIEnv* env = scope.get();
    if (!env) return;
    LocalRef<jclass> cls(env, engine::jni::findClass(env, class_path_.c_str()));
    jmethodID getObject = engine::jni::getStaticMethod(env, cls.get(), "getObject", "()Ljava/lang/Object;");
    if (!getObject) return;
    LocalRef<jobject> activity(env, env->CallStaticObjectMethod(cls.get(), getObject));
    // The exception is cleared first, since JNI allows very few calls while one is pending.
    if (engine::jni::clearException(env, "getObject") || !activity) return;
    jmethodID vibrate = engine::jni::getMethod(env, cls.get(), "vibrate", "()V");
    if (!vibrate) return;
    env->CallVoidMethod(activity.get(), vibrate);
    engine::jni::clearException(env, "vibrate");
}

bool JniActivityBridge::OpenUrl(const std::string& url) {
    return CallWithTexts("OpenUrl", "(Ljava/lang/String;)V", &url, 1);
}

bool JniActivityBridge::CanOpenKakaoLink() {
    return AskAvailability("canOpenKakaoLink");
}

bool JniActivityBridge::CanOpenStoryLink() {
    return AskAvailability("canOpenStoryLink");
}

void JniActivityBridge::SendUrlLink(const std::string& first, const std::string& second,
                                    const std::string& third) {
    const std::string texts[] = {first, second, third};
    CallWithTexts("sendUrlLink", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", texts, 3);
}

void JniActivityBridge::OpenStoryLinkWithPost(const std::string& first, const std::string& second,
                                              const std::string& third, const std::string& fourth) {
    const std::string texts[] = {first, second, third, fourth};
    CallWithTexts("openStoryLinkWithPost",
                  "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", texts, 4);
}

bool JniActivityBridge::AskAvailability(const char* method) {
    // Kept outside the block so that the Java references and the environment are given back before
    // the text is compared.
    std::string answer;
    {
        engine::jni::ScopedEnv scope;
        JNIEnv* env = scope.get();
        if (!env) return false;
        LocalRef<jclass> cls(env, engine::jni::findClass(env, class_path_.c_str()));
        jmethodID id = engine::jni::getStaticMethod(env, cls.get(), method, "()Ljava/lang/String;");
        if (!id) return false;
        LocalRef<jstring> text(env, static_cast<jstring>(env->CallStaticObjectMethod(cls.get(), id)));
        // The pending exception has to be gone before the text is read, and after one the returned
        // reference means nothing.
        if (engine::jni::clearException(env, method)) return false;
        answer = engine::jni::toString(env, text.get());
    }
    return answer == "true";
}

bool JniActivityBridge::CallWithTexts(const char* method, const char* signature, const std::string* texts,
                                      int count) {
    if (count < 0 || count > kMaxTexts) return false;
    engine::jni::ScopedEnv scope;
    JNIEnv* env = scope.get();
    if (!env) return false;
    LocalRef<jclass> cls(env, engine::jni::findClass(env, class_path_.c_str()));
    jmethodID id = engine::jni::getStaticMethod(env, cls.get(), method, signature);
    if (!id) return false;
    // Starts as all nulls so that the clean-up loop can tell which strings were made.
    jstring args[kMaxTexts] = {};
    bool made = true;
    for (int i = 0; i < count; ++i) {
        args[i] = engine::jni::newString(env, texts[i]);
        // One failed string turns made off for good; the method is then not called, but the
        // strings that were made are still deleted below.
        made = made && args[i];
    }
    bool ran = false;
    if (made) {
        // The JNI call is variadic and cannot see how many arguments it gets, so each case passes
        // exactly as many as its signature names.
        switch (count) {
            case 1:
                env->CallStaticVoidMethod(cls.get(), id, args[0]);
                break;
            case 2:
                env->CallStaticVoidMethod(cls.get(), id, args[0], args[1]);
                break;
            case 3:
                env->CallStaticVoidMethod(cls.get(), id, args[0], args[1], args[2]);
                break;
            case 4:
                env->CallStaticVoidMethod(cls.get(), id, args[0], args[1], args[2], args[3]);
                break;
            default:
                env->CallStaticVoidMethod(cls.get(), id);
                break;
        }
        ran = !engine::jni::clearException(env, method);
    }
    // Local references otherwise last until the thread returns to Java or detaches, so a
    // long-running native thread would pile them up.
    for (int i = 0; i < count; ++i)
        if (args[i]) env->DeleteLocalRef(args[i]);
    return ran;
}
