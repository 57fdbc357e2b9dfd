/*
 * Puts damaged, empty or missing saves in place, loads the game model over them, and checks the
 * player's cash, the file on disk, the copies kept aside and the captured log. Where a test loads
 * more than once it unloads in between, so that the next load starts from the file and not from
 * memory. Failed writes are provoked by folders standing in the way or by a writable folder that
 * does not exist.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "game/game_data_fixture.h"
#include "utils/pm_file_util.h"

using namespace game_data_testing;

namespace {

class StorageManagerTest : public GameDataTest {};

}  // namespace

// MakeJsonStr only cuts, it does not parse: in x{"a":{}}y}z the cut runs to the last brace and
// takes the y along, so its result may still be invalid JSON.
TEST_F(StorageManagerTest, OnlyTheTextFromTheFirstOpenToTheLastCloseBraceIsJson) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"\xef\xbb\xbf{\"a\":1}\n", "{\"a\":1}"},
        {"x{\"a\":{}}y}z", "{\"a\":{}}y}"},
        {"{", ""},
        {"}{", ""},
        {"no braces", ""},
        {"", ""},
        {"{}", "{}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(StorageManager::MakeJsonStr(c.bytes.data(), c.bytes.size())), c.expected)
            << c.bytes;
    // The bytes need not be terminated: the search stays inside the size.
    const char unterminated[] = {'{', '}', '}'};
    // With size 2 the third byte stays out; a search past the size would give "{}}".
    EXPECT_EQ(std::string(StorageManager::MakeJsonStr(unterminated, 2)), "{}");
}

TEST_F(StorageManagerTest, SaveFileVariants) {
    struct Case {
        const char* fixture;
        bool loads;
        int cash;
    };
    // Text after the object is dropped as long as it holds no close brace. A second object ends in
    // one, so the cut spans both copies and does not parse. Cash of 300 marks a default save.
    const Case cases[] = {
        {"bom_and_line_break.json", true, 777}, {"garbage_after_object.json", true, 778},
        {"only_open_brace.json", false, 300},   {"second_copy_after_object.json", false, 300},
        {"truncated.json", false, 300},         {"empty.json", false, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        (void)::unlink((SavePath() + ".bad").c_str());
        PutSave(c.fixture);
        // Read before Load(), which replaces an unreadable save.
        const std::string original = ReadFile(SavePath());
        capture_.clear();
        Load();
        EXPECT_EQ(user()->GetGameCash(), c.cash);
        if (c.loads) {
            // A save that loads is not rewritten by loading, even with stray bytes around its
            // object.
            EXPECT_FALSE(FileExists(SavePath() + ".bad"));
            EXPECT_EQ(ReadFile(SavePath()), original);
        } else {
            // The unreadable file is kept, and a default save replaced it.
            EXPECT_EQ(ReadFile(SavePath() + ".bad"), original);
            EXPECT_TRUE(capture_.logged("could not be read; kept as " + SavePath() + ".bad"));
            auto* written = JsonParser::parseToDictionary(ReadFile(SavePath()).c_str());
            ASSERT_NE(written, nullptr);
            EXPECT_NE(written->objectForKey("user_episodes"), nullptr);
        }
        Unload();
    }
}

// After the third load .bad, .bad.1 and .bad.2 hold texts 3, 2 and 1. The fourth load moves 3 and
// 2 along by one, drops 1 and puts 4 in .bad.
TEST_F(StorageManagerTest, UnreadableSavesKeepAFewCopiesDroppingTheOldest) {
    const std::string kept[] = {SavePath() + ".bad", SavePath() + ".bad.1", SavePath() + ".bad.2"};
    for (int i = 1; i <= 4; ++i) {
        // Without a close brace the cut is empty, so the load fails; the number tells the copies
        // apart.
        WriteFile(SavePath(), "{broken " + std::to_string(i));
        Load();
        Unload();
    }
    EXPECT_EQ(ReadFile(kept[0]), "{broken 4");
    EXPECT_EQ(ReadFile(kept[1]), "{broken 3");
    EXPECT_EQ(ReadFile(kept[2]), "{broken 2");
    EXPECT_FALSE(FileExists(SavePath() + ".bad.3"));
    EXPECT_TRUE(capture_.logged("kept as " + kept[0] + ", a new save replaces it"));
}

TEST_F(StorageManagerTest, ASaveThatHoldsNothingReadableIsKeptAsideLikeAnUnreadableOne) {
    // This parses as JSON, but the values have the wrong kinds: a text, an array, and a number
    // where a record belongs.
    const std::string useless = "{\"users\":\"x\",\"user_episodes\":[1],\"user_characters\":{\"a\":5}}";
    WriteFile(SavePath(), useless);
    Load();
    EXPECT_EQ(ReadFile(SavePath() + ".bad"), useless);
    EXPECT_TRUE(capture_.logged("holds no save record"));
    auto* written = JsonParser::parseToDictionary(ReadFile(SavePath()).c_str());
    ASSERT_NE(written, nullptr);
    // The useless save had this key too, as an array, so the kind is checked as well.
    EXPECT_NE(engine::as<engine::Dictionary>(written->objectForKey("user_episodes")), nullptr);
    EXPECT_EQ(user()->GetGameCash(), 300);
    Unload();

    // An empty save has nothing to lose: it is simply the start.
    (void)::unlink((SavePath() + ".bad").c_str());
    WriteFile(SavePath(), "{}");
    Load();
    EXPECT_FALSE(FileExists(SavePath() + ".bad"));
}

TEST_F(StorageManagerTest, AnUnreadableSaveThatCannotBeMovedAsideIsNotOverwritten) {
    PutSave("truncated.json");
    // Folders in the way of every kept copy: the oldest cannot be dropped.
    for (const char* suffix : {".bad", ".bad.1", ".bad.2"}) {
        ASSERT_EQ(::mkdir((SavePath() + suffix).c_str(), 0700), 0);
        // A folder with something in it can be neither removed by a plain delete nor replaced by a
        // rename.
        ASSERT_EQ(::mkdir((SavePath() + suffix + "/x").c_str(), 0700), 0);
    }
    Load();
    EXPECT_EQ(ReadFile(SavePath()), ReadFile(FixturePath("saves/truncated.json")));
    EXPECT_TRUE(capture_.logged("could not be moved aside"));
    EXPECT_EQ(user()->GetGameCash(), 300);
}

TEST_F(StorageManagerTest, AFolderThatCannotBeWrittenLeavesTheGameRunning) {
    engine::FileUtils::shared().setWritablePath(dir_ + "/missing/");
    Load();
    EXPECT_EQ(user()->GetGameCash(), 300);
    // The path in the message shows that a save is first written to a .tmp file beside the real
    // one.
    EXPECT_TRUE(capture_.logged("save write failed: open " + dir_ + "/missing/saved_user_data.json.tmp"));
    EXPECT_FALSE(model()->storage()->SaveDataIntoJson());

    engine::FileUtils::shared().setWritablePath("");
    EXPECT_FALSE(model()->storage()->SaveDataIntoJson());
    EXPECT_TRUE(capture_.logged("no writable folder"));
}

TEST_F(StorageManagerTest, AFailedSaveLeavesTheOldFileWhole) {
    Load();
    ASSERT_TRUE(model()->storage()->SaveDataIntoJson());
    const std::string before = ReadFile(SavePath());
    // Changes the save, so that a write which got through would differ from the text read before.
    user()->set_buy_hint(9, true);
    // The temporary file cannot be made where a folder stands.
    ASSERT_EQ(::mkdir((SavePath() + ".tmp").c_str(), 0700), 0);
    EXPECT_FALSE(model()->storage()->SaveDataIntoJson());
    EXPECT_EQ(ReadFile(SavePath()), before);
    EXPECT_TRUE(capture_.logged("save write failed: open"));
    ASSERT_EQ(::rmdir((SavePath() + ".tmp").c_str()), 0);
    EXPECT_TRUE(model()->storage()->SaveDataIntoJson());
    // The failed save did not lose the change: it stayed in memory and went out with the next
    // write.
    EXPECT_NE(ReadFile(SavePath()).find("\"buy_hint\":9"), std::string::npos);
    EXPECT_FALSE(FileExists(SavePath() + ".tmp"));
}

TEST_F(StorageManagerTest, WithoutASaveDictionaryNothingIsWritten) {
    // This manager is built on its own, without a load, so it has no save dictionary to write.
    StorageManager storage;
    EXPECT_FALSE(storage.SaveDataIntoJson());
    EXPECT_FALSE(FileExists(SavePath()));
}

TEST_F(StorageManagerTest, WriteToPathReportsOnlyARealWrite) {
    EXPECT_FALSE(PMFileUtil::WriteToPath((dir_ + "/missing/f.json").c_str(), "{}"));
    // /dev/full accepts the open and fails the write.
    if (FileExists("/dev/full")) {
        // A writer that buffers may see this error only when it flushes or closes, so success may
        // not be reported before that.
        EXPECT_FALSE(PMFileUtil::WriteToPath("/dev/full", "{}"));
    }
    EXPECT_TRUE(PMFileUtil::WriteToPath((dir_ + "/f.json").c_str(), "{\"a\":1}"));
    EXPECT_EQ(ReadFile(dir_ + "/f.json"), "{\"a\":1}");
    EXPECT_EQ(PMFileUtil::WriteablePath(), dir_ + "/");
}

TEST_F(StorageManagerTest, SavingARecordAgainReplacesItsEntry) {
    Load();
    StorageManager* storage = model()->storage();
    // Points into the live save dictionary, so the changes below show up here without a save to
    // disk.
    auto* users = engine::as<engine::Dictionary>(storage->save_data()->objectForKey("users"));
    user()->set_buy_pass(1, true);
    user()->set_buy_pass(2, true);
    ASSERT_EQ(users->count(), 1u);
    auto* entry = engine::as<engine::Dictionary>(users->objectForKey("user_entity_id"));
    EXPECT_EQ(engine::as<engine::Integer>(entry->objectForKey("buy_pass"))->getValue(), 2);

    const std::string before = SaveText();
    // Removing an id that is not there must change nothing; comparing the whole text would also
    // reveal an empty category made on the way.
    storage->RemoveUserData("user_notes", "nothing");
    storage->RemoveUserData("users", "nothing");
    EXPECT_EQ(SaveText(), before);
}

TEST_F(StorageManagerTest, TheSaveFileIsCompactJson) {
    Load();
    ASSERT_TRUE(model()->storage()->SaveDataIntoJson());
    const std::string text = ReadFile(SavePath());
    EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos);
    EXPECT_EQ(text, SaveText());
}

TEST_F(StorageManagerTest, TheLocaleFileIsOptional) {
    auto& files = engine::FileUtils::shared();
    Load();
    EXPECT_NE(model()->storage()->locale_data(), nullptr);
    EXPECT_FALSE(files.isPopupNotify());
    Unload();
    // Switched while nothing is loaded, so the next load reads only the new content.
    UseContent("content_without_settings");
    Load();
    // Without the file the result is null and not an empty dictionary, so callers have to check
    // it.
    EXPECT_EQ(model()->storage()->locale_data(), nullptr);
}
