#pragma once

#include <string>

#include "utils/activity_bridge/activity_bridge.h"

// The phone's bridge: static (and one instance) methods of the Java
// activity class, called through the engine's JNI support. Each call takes
// the calling thread's environment, attaching the thread for the call when
// it has none. A missing class or method, a failed attachment or a Java
// exception turns a command into nothing and a query into false; no
// exception is left pending.
class JniActivityBridge : public ActivityBridge {
public:
    static constexpr const char* kActivityClass = "com/pelumora/velto/VeltoActivity";

    explicit JniActivityBridge(std::string class_path = kActivityClass);

    void Vibrate() override;
    // True when the activity's OpenUrl ran without an exception.
    bool OpenUrl(const std::string& url) override;
    bool CanOpenKakaoLink() override;
    bool CanOpenStoryLink() override;
    void SendUrlLink(const std::string& first, const std::string& second, const std::string& third) override;
    void OpenStoryLinkWithPost(const std::string& first, const std::string& second, const std::string& third,
                               const std::string& fourth) override;

private:
    // A static "()Ljava/lang/String;" query that answers true exactly when
    // the text is "true".
    bool AskAvailability(const char* method);
    // A static method taking texts and returning nothing; true when it ran
    // without an exception.
    bool CallWithTexts(const char* method, const char* signature, const std::string* texts, int count);

    std::string class_path_;
};
