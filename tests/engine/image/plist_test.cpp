/*
 * Feeds property list text through the parser and checks both the PlistValue tree it yields and
 * the engine objects built from that tree. Text goes in through parse or a temporary file,
 * parsePlist or readPlistFile fills a PlistValue, and dictionaryFromPlist or objectFromPlist turns
 * it into pooled containers, which live until the pool is drained. The file tests swap the search
 * paths of the shared FileUtils and put them back afterwards. Failures are checked through the
 * error text, a null result and the captured platform logs and boxes.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Values.h"
#include "engine/image/Plist.h"
#include "engine/platform/FileUtils.h"
#include "support/PlatformCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Shared by several tests, which count on its oddities: zeta appears twice, -42 has spaces around
// it, big is 2^32 and so one past the unsigned 32-bit range, and the list nests a dictionary and
// an empty array. Changing an entry means changing the expected key lists as well.
const char* const kAllKinds = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>zeta</key><string>fish &amp; chips</string>
    <key>alpha</key><integer> -42 </integer>
    <key>mid</key><real>2.5</real>
    <key>yes</key><true/>
    <key>no</key><false/>
    <key>when</key><date>2013-05-01T10:00:00Z</date>
    <key>blob</key><data>AAEC</data>
    <key>empty</key><string/>
    <key>big</key><integer>4294967296</integer>
    <key>list</key>
    <array>
        <string>a</string>
        <integer>7</integer>
        <dict><key>inner</key><string>deep</string></dict>
        <array/>
    </array>
    <key>zeta</key><string>second zeta</string>
</dict>
</plist>
)";

// Passes the length explicitly, so the empty string reaches the parser as zero bytes. With error
// left out, the parser gets a null pointer for it.
bool parse(const std::string& text, PlistValue& out, std::string* error = nullptr) {
    return parsePlist(text.data(), text.size(), out, error);
}

}  // namespace

TEST(Plist, ReadsEveryValueKindWithKeysInDocumentOrder) {
    PlistValue root;
    std::string error;
    ASSERT_TRUE(parse(kAllKinds, root, &error)) << error;
    ASSERT_TRUE(root.isDictionary());

    std::vector<std::string> keys;
    for (const PlistEntry& e : root.dictionary) keys.push_back(e.key);
    // A repeated key keeps its first place and takes the later value.
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid", "yes", "no", "when", "blob", "empty",
                                              "big", "list"}));
    EXPECT_EQ(root.stringFor("zeta"), "second zeta");
    // The type is checked as well as the number, since the value keeps each kind in a field of its
    // own and an unused field would still be readable.
    EXPECT_EQ(root.find("alpha")->type, PlistValue::Type::Integer);
    EXPECT_EQ(root.find("alpha")->integer, -42);
    EXPECT_EQ(root.find("mid")->type, PlistValue::Type::Real);
    EXPECT_DOUBLE_EQ(root.find("mid")->real, 2.5);
    EXPECT_EQ(root.find("yes")->type, PlistValue::Type::Boolean);
    EXPECT_TRUE(root.find("yes")->boolean);
    EXPECT_FALSE(root.find("no")->boolean);
    // Dates and data stay as the text between their tags: the blob reads back as its four
    // characters, not as decoded bytes.
    EXPECT_EQ(root.stringFor("when"), "2013-05-01T10:00:00Z");
    EXPECT_EQ(root.stringFor("blob"), "AAEC");
    // An empty string is a present value, so the fallback is not used for it. The fallback is used
    // further down for alpha, which exists but holds an integer.
    ASSERT_NE(root.find("empty"), nullptr);
    EXPECT_EQ(root.stringFor("empty", "fallback"), "");
    EXPECT_EQ(root.find("big")->integer, 4294967296LL);
    EXPECT_EQ(root.find("missing"), nullptr);
    EXPECT_EQ(root.stringFor("alpha", "not text"), "not text");

    const PlistValue* list = root.find("list");
    // The pointer is tested first, because the lines below dereference it and index fixed
    // positions.
    ASSERT_TRUE(list && list->isArray());
    ASSERT_EQ(list->array.size(), 4u);
    EXPECT_EQ(list->array[0].text, "a");
    EXPECT_EQ(list->array[1].integer, 7);
    EXPECT_EQ(list->array[2].stringFor("inner"), "deep");
    EXPECT_TRUE(list->array[3].isArray());
    EXPECT_TRUE(list->array[3].array.empty());
    // The key does exist in the third element, so this shows that find does not search inside an
    // array and answers null when called on one.
    EXPECT_EQ(list->find("inner"), nullptr);
}

TEST(Plist, ConvertsToEngineContainers) {
    PlistValue root;
    ASSERT_TRUE(parse(kAllKinds, root));
    // The result is not released by hand: the pool owns it, and the pointer stays good until
    // drainMain.
    Dictionary* dict = dictionaryFromPlist(root);
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"zeta", "alpha", "mid", "yes", "no", "when", "blob",
                                                         "empty", "big", "list"}));
    EXPECT_EQ(as<String>(dict->objectForKey("zeta"))->str(), "second zeta");
    EXPECT_EQ(as<Integer>(dict->objectForKey("alpha"))->getValue(), -42);
    EXPECT_DOUBLE_EQ(as<Double>(dict->objectForKey("mid"))->getValue(), 2.5);
    // Booleans have no container class of their own here; they arrive as Integer 1 and 0.
    EXPECT_EQ(as<Integer>(dict->objectForKey("yes"))->getValue(), 1);
    EXPECT_EQ(as<Integer>(dict->objectForKey("no"))->getValue(), 0);
    EXPECT_EQ(as<String>(dict->objectForKey("when"))->str(), "2013-05-01T10:00:00Z");
    EXPECT_EQ(as<String>(dict->objectForKey("empty"))->str(), "");
    // Too big for an Integer: kept exact as a real rather than wrapped.
    ASSERT_NE(as<Double>(dict->objectForKey("big")), nullptr);
    // A double holds whole numbers exactly up to 2^53, so 2^32 loses nothing on the way.
    EXPECT_DOUBLE_EQ(as<Double>(dict->objectForKey("big"))->getValue(), 4294967296.0);

    auto* list = as<Array>(dict->objectForKey("list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 4u);
    EXPECT_EQ(as<String>(list->objectAtIndex(0))->str(), "a");
    EXPECT_EQ(as<Integer>(list->objectAtIndex(1))->getValue(), 7);
    EXPECT_EQ(as<String>(as<Dictionary>(list->objectAtIndex(2))->objectForKey("inner"))->str(), "deep");
    EXPECT_EQ(as<Array>(list->objectAtIndex(3))->count(), 0u);

    // Only the top object is in the pool; the rest belong to it.
    EXPECT_EQ(dict->referenceCount(), 1u);
    EXPECT_EQ(list->referenceCount(), 1u);
    // Drops the one reference to dict, which in turn lets go of its contents, so neither dict nor
    // list may be used below this line.
    AutoreleasePool::drainMain();

    // A plist may have an array at the top. The dictionary converter answers null for it, while
    // the general one returns the Array.
    PlistValue top;
    ASSERT_TRUE(parse("<plist><array><true/></array></plist>", top));
    EXPECT_EQ(dictionaryFromPlist(top), nullptr);
    EXPECT_NE(as<Array>(objectFromPlist(top)), nullptr);
    AutoreleasePool::drainMain();
}

TEST(Plist, MalformedTextFailsWithAnErrorAndAnEmptyValue) {
    // Each text breaks one rule: tags that do not match, a key without a value, a value without a
    // key, an unknown tag, number text with trailing letters, no digits or too many, no value or
    // two values at the top, or a missing plist element.
    const char* const cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>x</string></plist>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><key>a</key><key>b</key><string>x</string></dict></plist>",
        "<plist><dict><string>x</string></dict></plist>",
        "<plist><dict><key>a</key><colour>red</colour></dict></plist>",
        "<plist><integer>12abc</integer></plist>",
        "<plist><integer></integer></plist>",
        "<plist><integer>99999999999999999999999</integer></plist>",
        "<plist><real>1.5x</real></plist>",
        "<plist></plist>",
        "<plist><string>a</string><string>b</string></plist>",
        "<dict><key>a</key><string>x</string></dict>",
        "<plist><array><string>unterminated</array></plist>",
    };
    testing_support::PlatformCapture capture;
    for (const char* text : cases) {
        PlistValue value;
        // The value starts out as Integer 5, so the checks below can tell a real reset from a
        // value that was simply never touched.
        value.type = PlistValue::Type::Integer;
        value.integer = 5;
        std::string error;
        EXPECT_FALSE(parse(text, value, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(value.type, PlistValue::Type::String) << text;
        EXPECT_EQ(value.integer, 0) << text;
        EXPECT_TRUE(value.dictionary.empty()) << text;
    }
    // Parsing reports trouble only through its result and the error string; logging is left to the
    // file loading functions tested further down.
    EXPECT_TRUE(capture.logs().empty());
    EXPECT_TRUE(capture.boxes().empty());
}

namespace {

// Points the shared FileUtils at a fresh temporary folder for each test, so that bare names such
// as conf.plist are looked up there.
class PlistFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old paths must be saved before they are replaced, or TearDown would have nothing
        // right to restore.
        saved_ = FileUtils::shared().searchPaths();
        FileUtils::shared().setSearchPaths({dir_});
    }
    void TearDown() override {
        AutoreleasePool::drainMain();
        FileUtils::shared().setSearchPaths(saved_);
        // The shared object outlives the test, so a test that turned popups off must not leave
        // them off for the next one.
        FileUtils::shared().setPopupNotify(true);
    }
    // Declared before dir_ because members are initialised in order of declaration and dir_ asks
    // temp_ for its path.
    testing_support::TempDir temp_{"plist_test"};
    std::string dir_ = temp_.path();
    std::vector<std::string> saved_;
};

}  // namespace

TEST_F(PlistFileTest, DictionaryFromFileFindsTheAssetThroughSearchPaths) {
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before it is read.
    std::ofstream(dir_ + "/conf.plist") << kAllKinds;
    Dictionary* dict = dictionaryFromPlistFile("conf.plist");
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(as<String>(dict->objectForKey("zeta"))->str(), "second zeta");

    // readPlistFile is given the full path here, unlike the call above, which passes a bare name.
    PlistValue value;
    std::string error;
    ASSERT_TRUE(readPlistFile(dir_ + "/conf.plist", value, &error)) << error;
    EXPECT_EQ(value.find("alpha")->integer, -42);
    EXPECT_FALSE(readPlistFile(dir_ + "/missing.plist", value, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(PlistFileTest, DictionaryFromFileIsNullForMissingMalformedOrNonDictionaryPlists) {
    std::ofstream(dir_ + "/broken.plist") << "<plist><dict><key>a</key></dict></plist>";
    std::ofstream(dir_ + "/list.plist") << "<plist><array/></plist>";
    // With popups off, a missing file should show up in the log and not as a message box, which
    // the last check confirms.
    FileUtils::shared().setPopupNotify(false);
    testing_support::PlatformCapture capture;
    EXPECT_EQ(dictionaryFromPlistFile("missing.plist"), nullptr);
    EXPECT_TRUE(capture.logged("missing.plist"));
    EXPECT_EQ(dictionaryFromPlistFile("broken.plist"), nullptr);
    EXPECT_TRUE(capture.logged("broken.plist"));
    // This file parses well; it fails only because its top value is an array, and that too must be
    // logged under the file name.
    EXPECT_EQ(dictionaryFromPlistFile("list.plist"), nullptr);
    EXPECT_TRUE(capture.logged("list.plist"));
    EXPECT_TRUE(capture.boxes().empty());
}
