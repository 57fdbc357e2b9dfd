// The phone's activity bridge against a real JVM and a Java stand-in of the
// activity class. A process can create only one JVM, so these tests have an
// executable of their own and share the VM.
#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <string>
#include <thread>

#include "engine/platform/jni/JniSupport.h"
#include "support/PlatformCapture.h"
#include "test_vm.h"
#include "utils/activity_bridge/activity_bridge.h"
#include "utils/activity_bridge/jni/jni_activity_bridge.h"
#include "utils/kakao_link.h"
#include "utils/velto_android_interface.h"

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

constexpr const char* kStandIn = "com/pelumora/velto/VeltoActivity";

// The one VM of the process; the creating thread stays attached.
JavaVM* SharedVM() {
    // Created on the first call and kept, even when the result is null: a failed creation is not
    // tried again, and each later SetUp stops at its first assertion.
    static JavaVM* vm = jni_test::CreateVM(JNI_STAND_IN_CLASSES);
    return vm;
}

JNIEnv* MainEnv() { return jni_test::CurrentEnv(SharedVM()); }

// GetEnv only reports the calling thread's state and never attaches it, so asking does not disturb
// what the thread tests measure.
bool IsAttached(JavaVM* vm) {
    void* env = nullptr;
    return vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK;
}

class JniActivityBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(SharedVM(), nullptr) << "the JVM could not be created";
        env_ = MainEnv();
        ASSERT_NE(env_, nullptr);
        // As the library-load entry on the phone: records the VM and puts the
        // JNI bridge in place.
        ASSERT_EQ(JNI_OnLoad(SharedVM(), nullptr), JNI_VERSION_1_6);
        stand_in_ = static_cast<jclass>(env_->FindClass(kStandIn));
        ASSERT_NE(stand_in_, nullptr);
        SetAnswer("kakaoAnswer", nullptr);
        SetAnswer("storyAnswer", nullptr);
        SetFlag("hasActivity", true);
        SetFlag("failOpenUrl", false);
        TakeCalls();
        // Drops messages left from before the test, so TearDown judges only what the test itself
        // caused.
        jni_test::TakeVmMessages();
    }

    void TearDown() override {
        std::string messages = jni_test::TakeVmMessages();
        // The JVM's JNI checks print this heading for a misuse, such as a call made while an
        // exception is pending. A bridge that returns the right answer in a wrong way still fails
        // here.
        EXPECT_EQ(messages.find("WARNING in native method"), std::string::npos) << messages;
        // TearDown also runs after a failed assertion in SetUp, when either pointer may still be
        // null.
        if (env_ && stand_in_) env_->DeleteLocalRef(stand_in_);
        ActivityBridge::Install(nullptr);
    }

    // A null answer stores a Java null, which is a different case from the empty string. A failed
    // assertion leaves only this helper, not the calling test.
    void SetAnswer(const char* field, const char* answer) {
        jfieldID id = env_->GetStaticFieldID(stand_in_, field, "Ljava/lang/String;");
        ASSERT_NE(id, nullptr);
        jstring text = answer ? env_->NewStringUTF(answer) : nullptr;
        env_->SetStaticObjectField(stand_in_, id, text);
        if (text) env_->DeleteLocalRef(text);
    }

    void SetFlag(const char* field, bool value) {
        jfieldID id = env_->GetStaticFieldID(stand_in_, field, "Z");
        ASSERT_NE(id, nullptr);
        env_->SetStaticBooleanField(stand_in_, id, value ? JNI_TRUE : JNI_FALSE);
    }

    // The stand-in's record since the last call, one call a line.
    std::string TakeCalls() {
        jmethodID take = env_->GetStaticMethodID(stand_in_, "takeCalls", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env_->CallStaticObjectMethod(stand_in_, take));
        // A pending exception must be cleared before the string is converted, as most JNI calls
        // are not allowed while one is pending.
        if (env_->ExceptionCheck()) {
            env_->ExceptionClear();
            ADD_FAILURE() << "takeCalls threw";
        }
        std::string calls = engine::jni::toString(env_, text);
        env_->DeleteLocalRef(text);
        return calls;
    }

    JNIEnv* env_ = nullptr;
    jclass stand_in_ = nullptr;
};

TEST_F(JniActivityBridgeTest, CommandsReachTheActivityWithTheirTextsInOrder) {
    VeltoAndroidInterface::SharedObject()->Vibrate();
    // Vibrate first fetches the activity object, hence the extra getObject line; the other
    // commands here record only themselves.
    EXPECT_EQ(TakeCalls(), "getObject\nvibrate");

    EXPECT_TRUE(VeltoAndroidInterface::SharedObject()->OpenUrl("market://details?id=com.pelumora.velto"));
    EXPECT_EQ(TakeCalls(), "OpenUrl|market://details?id=com.pelumora.velto");

    KakaoLink::sendKakaoUrlLink(".", "공유 설명", "벨토");
    EXPECT_EQ(TakeCalls(), "sendUrlLink|.|공유 설명|벨토");

    // Characters beyond the basic plane survive the trip.
    KakaoLink::openStoryLinkWithPost("post \xF0\x9F\x98\x80", "http://x.example/p/1", "title", "desc");
    // The character is four bytes in UTF-8 but a surrogate pair in Java, which JNI's modified
    // UTF-8 writes as six bytes. Comparing the original four proves that the text was converted
    // both ways.
    EXPECT_EQ(TakeCalls(), "openStoryLinkWithPost|post \xF0\x9F\x98\x80|http://x.example/p/1|title|desc");
    EXPECT_FALSE(env_->ExceptionCheck());
}

TEST_F(JniActivityBridgeTest, AvailabilityIsTrueOnlyForTheExactAnswerTrue) {
    struct Case {
        const char* answer;
        bool available;
    };
    const Case cases[] = {{"true", true}, {"True", false}, {"true ", false},
                          {"yes", false}, {"", false},     {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "(null)");
        SetAnswer("kakaoAnswer", c.answer);
        SetAnswer("storyAnswer", c.answer);
        EXPECT_EQ(KakaoLink::canOpenKakaoLink(), c.available);
        EXPECT_EQ(KakaoLink::canOpenStoryLink(), c.available);
        // Both questions must reach Java in every case; an answer remembered from the previous
        // case would leave the record short.
        EXPECT_EQ(TakeCalls(), "canOpenKakaoLink\ncanOpenStoryLink");
    }
}

TEST_F(JniActivityBridgeTest, VibrateWithoutAnActivityObjectDoesNothing) {
    SetFlag("hasActivity", false);
    VeltoAndroidInterface::SharedObject()->Vibrate();
    EXPECT_EQ(TakeCalls(), "getObject");
}

TEST_F(JniActivityBridgeTest, JavaExceptionIsClearedAndOpenUrlReportsNotHandedOver) {
    testing_support::PlatformCapture capture;
    SetFlag("failOpenUrl", true);
    EXPECT_FALSE(VeltoAndroidInterface::SharedObject()->OpenUrl("https://example.com/"));
    // The exception has to be gone before TakeCalls below makes its own JNI calls.
    EXPECT_FALSE(env_->ExceptionCheck());
    EXPECT_TRUE(capture.logged("no browser"));
    EXPECT_EQ(TakeCalls(), "OpenUrl|https://example.com/");
}

TEST_F(JniActivityBridgeTest, MissingMethodsAndClassesLeaveNoPendingException) {
    testing_support::PlatformCapture capture;
    for (const char* class_path : {"com/pelumora/velto/BareActivity", "com/pelumora/velto/Missing"}) {
        SCOPED_TRACE(class_path);
        JniActivityBridge bridge(class_path);
        bridge.Vibrate();
        // A failed class or method lookup leaves a Java error pending, so the check follows each
        // step to show which one left it.
        EXPECT_FALSE(env_->ExceptionCheck());
        EXPECT_FALSE(bridge.OpenUrl("https://example.com/"));
        EXPECT_FALSE(env_->ExceptionCheck());
        // BareActivity: a method of another signature, and one that throws.
        EXPECT_FALSE(bridge.CanOpenKakaoLink());
        EXPECT_FALSE(env_->ExceptionCheck());
        EXPECT_FALSE(bridge.CanOpenStoryLink());
        EXPECT_FALSE(env_->ExceptionCheck());
        bridge.SendUrlLink("a", "b", "c");
        bridge.OpenStoryLinkWithPost("a", "b", "c", "d");
        EXPECT_FALSE(env_->ExceptionCheck());
    }
    EXPECT_TRUE(capture.logged("story check failed"));
    // The real activity still answers afterwards.
    SetAnswer("kakaoAnswer", "true");
    EXPECT_TRUE(KakaoLink::canOpenKakaoLink());
}

TEST_F(JniActivityBridgeTest, CallFromAnUnattachedThreadAttachesOnlyForTheCall) {
    SetAnswer("kakaoAnswer", "true");
    JavaVM* vm = SharedVM();
    // The starting values are the opposite of the expected ones, so a worker that set nothing
    // would fail the test.
    bool attached_before = true, available = false, attached_after = true;
    std::thread worker([&] {
        // Attachment belongs to a thread, so the worker has to ask about itself, before and after
        // its calls.
        attached_before = IsAttached(vm);
        available = KakaoLink::canOpenKakaoLink();
        KakaoLink::sendKakaoUrlLink("1", "2", "3");
        attached_after = IsAttached(vm);
    });
    worker.join();
    EXPECT_FALSE(attached_before);
    EXPECT_TRUE(available);
    EXPECT_FALSE(attached_after);
    EXPECT_EQ(TakeCalls(), "canOpenKakaoLink\nsendUrlLink|1|2|3");

    // The main thread keeps the attachment it had.
    EXPECT_TRUE(KakaoLink::canOpenKakaoLink());
    EXPECT_TRUE(IsAttached(vm));
}

TEST_F(JniActivityBridgeTest, ScopedEnvLeavesAnAttachedThreadAsItWas) {
    engine::jni::ScopedEnv outer;
    ASSERT_TRUE(outer);
    EXPECT_FALSE(outer.attachedHere());
    // A thread has one JNIEnv per VM, so the scope must return the very pointer the fixture holds.
    EXPECT_EQ(outer.get(), env_);

    bool inner_attached = false;
    std::thread worker([&] {
        engine::jni::ScopedEnv first;
        inner_attached = first.attachedHere();
        // A nested scope finds the attachment and leaves it to the outer one.
        engine::jni::ScopedEnv nested;
        // One flag gathers all three conditions for the main thread to read after the join. The
        // nested scope is destroyed first, so the scope that attached the thread is the last to
        // go.
        inner_attached = inner_attached && !nested.attachedHere() && nested.get() == first.get();
    });
    worker.join();
    EXPECT_TRUE(inner_attached);
}

}  // namespace
