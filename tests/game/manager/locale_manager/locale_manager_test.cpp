/*
 * Checks how the locale manager finds a text by group and key and fills its numbered placeholders.
 * The fixture loads a small dictionary whose entries each stand for one shape of text, and the
 * tests compare what comes back for different keys and argument lists. Other tests cover the
 * fallbacks for unknown keys and absent locale data, and the reference counting of the dictionary.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Values.h"
#include "manager/locale_manager/locale_manager.h"
#include "support/PlatformCapture.h"

namespace {

class LocaleManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dictionary belongs to the autorelease pool, which TearDown drains; the manager needs
        // its own reference to go on using it.
        engine::Dictionary* data = engine::Dictionary::create();
        const std::pair<const char*, const char*> texts[] = {
            {"achievement.acvm_1_desc", "goal {1} items"},
            {"quit_game", "Quit?"},
            {"swap", "{2} / {1}"},
            {"third", "{3}"},
            {"brace", "a}b"},
            {"open_end", "ab{"},
            {"lone_open", "{"},
            {"digit_end", "{1"},
            {"twice", "{1}-{1}"},
            {"not_placeholders", "{0}{a}{}{{1}}"},
            {"ninth", "<{9}>"},
        };
        for (const auto& t : texts) data->setObject(engine::String::create(t.second), t.first);
        // A value that is not a text, for the look-up that must treat it as an invalid key.
        data->setObject(engine::Integer::create(5), "number");
        manager_ = engine::makeRef<LocaleManager>();
        ASSERT_TRUE(manager_->initWithLocaleData(data));
    }
    void TearDown() override { engine::AutoreleasePool::drainMain(); }

    engine::RefPtr<LocaleManager> manager_;
    testing_support::PlatformCapture capture_;
};

// A text in a buffer of exactly its size, so a read past its end is caught
// by the address sanitizer.
std::unique_ptr<char[]> ExactBuffer(const char* text) {
    // One more than the length, for the terminating zero. An empty text thus still gets a buffer
    // of one byte.
    std::size_t n = std::strlen(text) + 1;
    std::unique_ptr<char[]> buffer(new char[n]);
    std::memcpy(buffer.get(), text, n);
    return buffer;
}

}  // namespace

TEST_F(LocaleManagerTest, FillsPlaceholdersFromArguments) {
    LocaleManager& m = *manager_;
    // Group and key are joined with a dot, giving "achievement.acvm_1_desc".
    EXPECT_STREQ(m.LocaledStr("achievement", "acvm_1_desc", "10"), "goal 10 items");
    EXPECT_STREQ(m.LocaledStr(nullptr, "swap", "a", "b"), "b / a");
    // A placeholder whose number is beyond the arguments given becomes empty text.
    EXPECT_STREQ(m.LocaledStr(nullptr, "third", "a", "b"), "");
    EXPECT_STREQ(m.LocaledStr(nullptr, "brace", "x"), "a}b");
    EXPECT_STREQ(m.LocaledStr(nullptr, "twice", "x"), "x-x");
    // Only braces around a number from one up count. In "{{1}}" the outer pair is copied and the
    // inner "{1}" is replaced, leaving "{x}".
    EXPECT_STREQ(m.LocaledStr(nullptr, "not_placeholders", "x"), "{0}{a}{}{x}");
    // Inserted texts are not scanned again.
    EXPECT_STREQ(m.LocaledStr(nullptr, "swap", "{2}", "{1}"), "{1} / {2}");
}

TEST_F(LocaleManagerTest, WithoutArgumentsTheStoredTextComesBackAsIs) {
    auto* stored =
        engine::as<engine::String>(manager_->locale_data()->objectForKey("achievement.acvm_1_desc"));
    const char* text = manager_->LocaledStr("achievement", "acvm_1_desc");
    EXPECT_STREQ(text, "goal {1} items");
    // Compares addresses: without arguments the stored buffer itself is returned, so the result is
    // good only while the dictionary holds that text.
    EXPECT_EQ(text, stored->getCString());
    // A null first argument ends the list just the same.
    EXPECT_STREQ(manager_->LocaledStr("achievement", "acvm_1_desc", nullptr), "goal {1} items");
}

TEST_F(LocaleManagerTest, NullArgumentEndsTheList) {
    // The list stops at the null, so "c" is dropped as well: {1} is "a" and {2} is empty, giving "
    // / a".
    EXPECT_STREQ(manager_->LocaledStr(nullptr, "swap", "a", nullptr, "c"), " / a");
}

TEST_F(LocaleManagerTest, ArgumentsBeyondTheTenthAreIgnored) {
    LocaleManager& m = *manager_;
    EXPECT_STREQ(m.LocaledStr(nullptr, "ninth", "1", "2", "3", "4", "5", "6", "7", "8", "9"), "<9>");
    EXPECT_STREQ(
        m.LocaledStr(nullptr, "ninth", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"), "<9>");
    const char* many[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    EXPECT_STREQ(m.LocaledStrWithArguments(nullptr, "ninth", many, 11), "<9>");
    // With a count of 8 the ninth entry of the array is not used, although it is there, and {9}
    // becomes empty.
    EXPECT_STREQ(m.LocaledStrWithArguments(nullptr, "ninth", many, 8), "<>");
}

TEST_F(LocaleManagerTest, AcceptsTextObjectsAndStrings) {
    std::string count = "3";
    engine::String* goal = engine::String::create("7");
    // Both kinds are accepted in one call: the string fills {1} and the text object fills {2}.
    EXPECT_STREQ(manager_->LocaledStr(nullptr, "swap", count, goal), "7 / 3");
}

TEST_F(LocaleManagerTest, LookUpKeys) {
    LocaleManager& m = *manager_;
    EXPECT_STREQ(m.LocaledStr(nullptr, "quit_game"), "Quit?");
    EXPECT_STREQ(m.LocaledStr("achievement", "quit_game"),
                 "invalid key");  // grouped key is "achievement.quit_game"
    EXPECT_STREQ(m.LocaledStr("achievement", "acvm_9_desc", "1"), "invalid key");
    EXPECT_STREQ(m.LocaledStr(nullptr, "acvm_1_desc"), "invalid key");
    EXPECT_STREQ(m.LocaledStr(nullptr, "number"), "invalid key");  // not a text
    // An unknown key is an ordinary result and must not raise a failed check, unlike the null key
    // in the next test.
    EXPECT_TRUE(capture_.assertTexts().empty());
}

TEST_F(LocaleManagerTest, NullKeyIsAFailedCheck) {
    EXPECT_STREQ(manager_->LocaledStr("achievement", nullptr), "invalid key");
    ASSERT_EQ(capture_.assertTexts().size(), 1u);
    // A search that may only match at position 0 tests that the message starts with this text.
    EXPECT_EQ(capture_.assertTexts()[0].rfind("manager/locale_manager/locale_manager function:", 0), 0u);
}

TEST_F(LocaleManagerTest, WithoutLocaleFileTheKeyIsTheText) {
    auto bare = engine::makeRef<LocaleManager>();
    EXPECT_FALSE(bare->initWithLocaleData(nullptr));
    const char* key = "acvm_1_desc";
    // The very pointer passed in comes back, so it lives only as long as the caller's key. The
    // group and the arguments play no part.
    EXPECT_EQ(bare->LocaledStr("achievement", key, "10"), key);
    EXPECT_STREQ(bare->LocaledStr(nullptr, "quit_game"), "quit_game");
}

TEST_F(LocaleManagerTest, TextsEndingInsideAPlaceholderAreCopied) {
    LocaleManager& m = *manager_;
    EXPECT_STREQ(m.LocaledStr(nullptr, "open_end", "x"), "ab{");
    EXPECT_STREQ(m.LocaledStr(nullptr, "lone_open", "x"), "{");
    EXPECT_STREQ(m.LocaledStr(nullptr, "digit_end", "x"), "{1");

    const std::vector<const char*> args = {"x"};
    // Calling the mapping directly makes it read the exact buffer. None of these texts holds a
    // complete placeholder, so each must come out unchanged.
    for (const char* text : {"{", "ab{", "{1", "a{1", "{}", ""}) {
        auto buffer = ExactBuffer(text);
        EXPECT_STREQ(LocaleManager::MappedString(buffer.get(), args), text);
    }
    // The counterpart: a complete placeholder ending on the last character is still replaced.
    auto buffer = ExactBuffer("{1}");
    EXPECT_STREQ(LocaleManager::MappedString(buffer.get(), args), "x");
}

TEST_F(LocaleManagerTest, SetLocaleDataRetainsTheNewAndReleasesTheOld) {
    engine::Dictionary* old_data = manager_->locale_data();
    // This extra reference keeps the old dictionary alive after the manager lets go, so its count
    // can still be read.
    old_data->retain();
    unsigned old_count = old_data->referenceCount();

    auto next = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
    next->setObject(engine::String::create("Bye"), "quit_game");
    manager_->set_locale_data(next.get());
    // One reference is held by this test and one by the manager.
    EXPECT_EQ(next->referenceCount(), 2u);
    EXPECT_EQ(old_data->referenceCount(), old_count - 1);
    EXPECT_STREQ(manager_->LocaledStr(nullptr, "quit_game"), "Bye");
    old_data->release();

    // Setting the same dictionary must leave the count at 2, neither adding a reference nor
    // dropping the last one the manager has.
    manager_->set_locale_data(next.get());  // the same dictionary again
    EXPECT_EQ(next->referenceCount(), 2u);
}

TEST_F(LocaleManagerTest, LanguageIsUnsetUntilSet) {
    EXPECT_EQ(manager_->language(), nullptr);
    manager_->set_language("ko_kr");
    EXPECT_STREQ(manager_->language(), "ko_kr");
}
