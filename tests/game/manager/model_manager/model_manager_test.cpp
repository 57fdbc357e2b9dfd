/*
 * Exercises the game model as a whole: loading static content and saves, building player records,
 * finding, replacing and removing them, and writing the save back. A test picks its content or
 * save file first, then calls Load, and looks at the records in memory, the save dictionary and
 * the file, which are three separate states that can differ until the next save. Probe records
 * count their updates, deletions and destructions. Draining the autorelease pool plays the end of
 * a frame, which decides when a replaced or removed record is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_data_fixture.h"
#include "model/static/action_static.h"
#include "model/static/article_static.h"

using namespace game_data_testing;

namespace {

class ModelManagerTest : public GameDataTest {};

// Each element must be a text object, since the cast result is used without a check.
std::vector<std::string> Texts(const engine::Array* array) {
    std::vector<std::string> out;
    for (engine::Ref* e : *array) out.push_back(engine::as<engine::String>(e)->str());
    return out;
}

// The caller owns the returned array; its elements are created through the pool.
engine::RefPtr<engine::Array> TextArray(std::initializer_list<const char*> texts) {
    auto array = engine::RefPtr<engine::Array>::adopt(new engine::Array);
    for (const char* t : texts) array->addObject(engine::String::create(t));
    return array;
}

}  // namespace

TEST_F(ModelManagerTest, FirstStartWritesTheDefaultSaveBeforeThePlayerExists) {
    Load();
    // The file was written while the storage loaded: episode records only,
    // in static order.
    auto* written = JsonParser::parseToDictionary(ReadFile(SavePath()).c_str());
    ASSERT_NE(written, nullptr);
    // No "users" key yet: this is the file as it stood before the player was made.
    EXPECT_EQ(written->allKeys(), std::vector<std::string>{"user_episodes"});
    // The keys follow the order of the static content and are not sorted, so ep_2 comes first.
    EXPECT_EQ(engine::as<engine::Dictionary>(written->objectForKey("user_episodes"))->allKeys(),
              (std::vector<std::string>{"ep_2_entity_id", "ep_1_entity_id", "ep_3_entity_id"}));
    // The new player is in the save dictionary, after them, with the
    // initial coins, and reaches the file with the next save.
    EXPECT_EQ(model()->storage()->save_data()->allKeys(),
              (std::vector<std::string>{"user_episodes", "users"}));
    EXPECT_EQ(user()->GetGameCash(), 300);
    EXPECT_EQ(Texts(user()->user_episodes()),
              (std::vector<std::string>{"ep_2_entity_id", "ep_1_entity_id", "ep_3_entity_id"}));
    // Every record was brought up to date once; none of the new ones twice.
    EXPECT_EQ(ProbeCounters::updated, 3);
    // Until this call the player exists only in the save dictionary in memory.
    ASSERT_TRUE(model()->storage()->SaveDataIntoJson());
    EXPECT_NE(ReadFile(SavePath()).find("\"users\":{\"user_entity_id\""), std::string::npos);
    EXPECT_TRUE(capture_.logged("full path = " + FixturePath("content") + "/velto_data.json"));
}

TEST_F(ModelManagerTest, WithoutSettingsOrEpisodesANewPlayerHasNoCashAndAnEmptySave) {
    // Must come before Load, which reads the content through the search paths this replaces.
    UseContent("content_without_settings");
    Load();
    // With no episodes there is nothing to put in the default save, yet the file is still written,
    // as an empty object.
    EXPECT_EQ(ReadFile(SavePath()), "{}");
    ASSERT_NE(user(), nullptr);
    EXPECT_EQ(user()->GetGameCash(), 0);
    // The cash object exists even when the amount is zero, so callers need not expect a null here.
    ASSERT_NE(user()->game_cash(), nullptr);
    EXPECT_EQ(user()->user_episodes()->count(), 0u);
}

TEST_F(ModelManagerTest, MissingStaticDataLeavesNoContent) {
    UseContent("no_such_folder");
    Load();
    // A failed load leaves an empty dictionary rather than a null one, and a player is still made,
    // with no cash.
    EXPECT_EQ(model()->system_data_dic()->count(), 0u);
    EXPECT_FALSE(capture_.assertTexts().empty());
    EXPECT_EQ(user()->GetGameCash(), 0);
}

TEST_F(ModelManagerTest, ThePlayerIsTheRecordUnderItsOwnIdAFurtherOneStaysAsSaved) {
    // The first entry claims the player's id under another key.
    PutSave("two_players.json");
    Load();
    // The entry stored under the player's own id holds 1 and the one under "second" holds 2, so
    // the amount shows which of them became the player.
    EXPECT_EQ(user()->GetGameCash(), 1);
    EXPECT_EQ(model()->GetUserDataDicByParentKey("users")->count(), 1u);
    EXPECT_TRUE(capture_.logged("users/second: the entry names itself \"user_entity_id\""));
    ASSERT_TRUE(model()->storage()->SaveDataIntoJson());
    // The entry that was passed over must survive a save unchanged, with its own key, id and
    // amount.
    EXPECT_NE(ReadFile(SavePath()).find("\"second\":{\"entity_id\":\"user_entity_id\",\"game_cash\":2}"),
              std::string::npos);
    EXPECT_NE(ReadFile(SavePath()).find("\"game_cash\":1"), std::string::npos);
}

TEST_F(ModelManagerTest, LoadingAnEntryOfARegisteredRecordReturnsItUnchanged) {
    Load();
    AbstractUserData* episode = model()->FindUserDataByParentKeyByEntityId("user_episodes", "ep_1_entity_id");
    ASSERT_NE(episode, nullptr);
    // The value 99 differs from the registered record's 0, so a load that applied the entry to the
    // record would show in the last check.
    auto* entry = JsonParser::parseToDictionary(
        "{\"entity_id\":\"ep_1_entity_id\",\"system_key\":\"ep_1\",\"value\":99}");
    EXPECT_EQ(model()->LoadUserDataByParentKeyByData("user_episodes", entry), episode);
    // The cast is valid because the fixture's factory builds ProbeEpisode for "user_episodes".
    EXPECT_EQ(static_cast<ProbeEpisode*>(episode)->value, 0);
}

TEST_F(ModelManagerTest, FindsRecordsByKindByKeyAndByIdAlone) {
    Load();
    AbstractUserData* episode = model()->FindUserDataByParentKeyBySystemKey("user_episodes", "ep_2");
    ASSERT_NE(episode, nullptr);
    // A player-wide record's id is its system key followed by "_entity_id".
    EXPECT_STREQ(episode->entity_id(), "ep_2_entity_id");
    EXPECT_EQ(model()->FindUserDataByEntityId("ep_2_entity_id"), episode);
    EXPECT_EQ(model()->FindUserDataByEntityId("user_entity_id"), user());
    EXPECT_EQ(model()->FindUserDataByEntityId(engine::String::create("ep_2_entity_id")), episode);
    EXPECT_EQ(model()->FindUserDataByParentKeyByEntityId("user_episodes", ""), nullptr);
    EXPECT_EQ(model()->FindUserDataByParentKeyByEntityId("user_episodes", static_cast<const char*>(nullptr)),
              nullptr);
}

TEST_F(ModelManagerTest, PerEpisodeRecordsAreFoundOnlyInTheirEpisode) {
    Load();
    // The current episode key becomes part of a note's id, so it has to be set before the note is
    // created.
    EpisodeDependentUserData::SetEpisodeKey("ep_1");
    AbstractUserData* note = model()->LoadUserDataByParentKeyBySystemKey("user_notes", "nt_1");
    ASSERT_NE(note, nullptr);
    EXPECT_STREQ(note->entity_id(), "ep_1_nt_1_entity_id");
    EXPECT_EQ(model()->FindUserDataByParentKeyBySystemKey("user_notes", "nt_1"), note);
    EpisodeDependentUserData::SetEpisodeKey("ep_2");
    // The same system key now leads to an id beginning with "ep_2_", under which nothing is
    // registered. Going back to ep_1 finds the first note again.
    EXPECT_EQ(model()->FindUserDataByParentKeyBySystemKey("user_notes", "nt_1"), nullptr);
    EpisodeDependentUserData::SetEpisodeKey("ep_1");
    EXPECT_EQ(model()->FindUserDataByParentKeyBySystemKey("user_notes", "nt_1"), note);
    EXPECT_TRUE(capture_.assertTexts().empty());

    // Without a current episode the id cannot be formed: nothing is found
    // and nothing is registered.
    EpisodeDependentUserData::SetEpisodeKey(nullptr);
    EXPECT_EQ(model()->FindUserDataByParentKeyBySystemKey("user_notes", "nt_1"), nullptr);
    EXPECT_EQ(model()->LoadUserDataByParentKeyBySystemKey("user_notes", "nt_1"), nullptr);
    EXPECT_FALSE(capture_.assertTexts().empty());
    // Still only the note made in ep_1; the failed load above added nothing.
    EXPECT_EQ(model()->GetUserDataDicByParentKey("user_notes")->count(), 1u);
}

TEST_F(ModelManagerTest, SearchOverAllCategoriesGoesInFileOrderAndSkipsRawOnes) {
    Load();
    // The class of the record found tells at which category the search stopped.
    EXPECT_NE(engine::as<ArticleStatic>(model()->FindStaticDataBySystemKey("twin")), nullptr);
    // "extra" comes first and holds ac_1, but raw categories hold no records.
    EXPECT_NE(engine::as<ActionStatic>(model()->FindStaticDataBySystemKey("ac_1")), nullptr);
    // "initial_coin" is an entry of the raw "general" category. Neither the search over all
    // categories nor the one naming the category may return it.
    EXPECT_EQ(model()->FindStaticDataBySystemKey("initial_coin"), nullptr);
    EXPECT_EQ(model()->FindStaticDataBySystemKey("sound"), nullptr);
    EXPECT_EQ(model()->FindStaticDataBySystemKey("nobody"), nullptr);
    EXPECT_EQ(model()->FindStaticDataBySystemKey("general", "initial_coin"), nullptr);
    EXPECT_EQ(model()->FindStaticDataBySystemKey("places", nullptr), nullptr);
}

TEST_F(ModelManagerTest, CreatingARecordForAMissingStaticRecordMakesNone) {
    Load();
    EXPECT_EQ(model()->LoadUserDataByParentKeyBySystemKey("user_characters", "ch_nobody"), nullptr);
    EXPECT_EQ(model()->LoadUserDataByParentKeyBySystemKey("user_characters", ""), nullptr);
    EXPECT_EQ(model()->LoadUserDataByParentKeyBySystemKey("user_badges", "pl_bar"), nullptr);  // no class
    // No dictionary was even started for this kind, so callers asking for a kind without records
    // must expect null.
    EXPECT_EQ(model()->GetUserDataDicByParentKey("user_characters"), nullptr);
}

TEST_F(ModelManagerTest, ARecordReplacedInTheModelLivesUntilTheEndOfTheFrame) {
    Load();
    auto* first = static_cast<ProbeCharacter*>(
        model()->LoadUserDataByParentKeyBySystemKey("user_characters", "ch_plain"));
    ASSERT_NE(first, nullptr);
    first->set_value(5, true);
    // Clears references left in the pool by the first load, so the destruction count below depends
    // on the replacement alone.
    engine::AutoreleasePool::drainMain();
    // Loading by system key builds a new record and puts it in place of the registered one, unlike
    // loading by a save entry, which returns the registered one.
    AbstractUserData* second = model()->LoadUserDataByParentKeyBySystemKey("user_characters", "ch_plain");
    EXPECT_NE(second, first);
    EXPECT_EQ(model()->FindUserDataByParentKeyBySystemKey("user_characters", "ch_plain"), second);
    // The caller's pointer is still good in this frame.
    EXPECT_EQ(first->value, 5);
    EXPECT_EQ(ProbeCounters::destroyed, 0);
    // The end of the frame releases the replaced record; only then does its destructor run.
    engine::AutoreleasePool::drainMain();
    EXPECT_EQ(ProbeCounters::destroyed, 1);
}

TEST_F(ModelManagerTest, RemovingByTheRecordsOwnIdRemovesItsSaveEntryToo) {
    Load();
    AbstractUserData* character = model()->LoadUserDataByParentKeyBySystemKey("user_characters", "ch_plain");
    ASSERT_NE(character, nullptr);
    // Empties the pool first, so that afterwards only the removal can be keeping the record alive
    // until the next drain.
    engine::AutoreleasePool::drainMain();
    // The id passed in belongs to the record being removed, so the record has to outlive the call
    // for the text to stay readable.
    model()->RemoveUserDataByParentKeyByEntityId("user_characters", character->entity_id());
    EXPECT_EQ(ProbeCounters::deleted, 1);
    EXPECT_EQ(model()->FindUserDataByParentKeyByEntityId("user_characters", "ch_plain_entity_id"), nullptr);
    auto* saved =
        engine::as<engine::Dictionary>(model()->storage()->save_data()->objectForKey("user_characters"));
    EXPECT_EQ(saved->objectForKey("ch_plain_entity_id"), nullptr);
    // Removed from both the model and the save, the record can still be read until the pool is
    // drained.
    EXPECT_STREQ(character->entity_id(), "ch_plain_entity_id");
    engine::AutoreleasePool::drainMain();
    EXPECT_EQ(ProbeCounters::destroyed, 1);

    // A save entry without a registered record is removed all the same.
    saved->setObject(engine::Dictionary::create(), "orphan_entity_id");
    // "unknown" names neither a record nor a save entry, and must not stop the removal of the
    // others.
    model()->RemoveUserDataByParentKeyByEntityIds("user_characters",
                                                  TextArray({"orphan_entity_id", "unknown"}).get());
    EXPECT_EQ(saved->count(), 0u);
}

TEST_F(ModelManagerTest, UpdatingAListKeepsProgressFillingMakesNewRecords) {
    Load();
    auto* kept = static_cast<ProbeCharacter*>(
        model()->LoadUserDataByParentKeyBySystemKey("user_characters", "ch_detective"));
    // A value other than the initial 0 shows later whether this record was kept or rebuilt.
    kept->set_value(8, true);
    auto ids = engine::RefPtr<engine::Array>::adopt(new engine::Array);
    // An id already in the list that matches none of the keys, to show that the list is rebuilt
    // rather than added to.
    ids->addObject(engine::String::create("stale"));
    auto keys = TextArray({"ch_detective", "ch_gone", "ch_plain"});

    // Updating reuses the record of ch_detective, creates the one for ch_plain, and leaves out
    // ch_gone, which has no static record.
    model()->UpdateEntityIdsByUserParentBySystemKeys(ids.get(), "user_characters", keys.get());
    EXPECT_EQ(Texts(ids.get()), (std::vector<std::string>{"ch_detective_entity_id", "ch_plain_entity_id"}));
    EXPECT_EQ(model()->FindUserDataByParentKeyBySystemKey("user_characters", "ch_detective"), kept);

    // Filling gives the same list of ids but builds new records, so ch_detective loses its value
    // of 8 and starts at 0.
    model()->FillEntityIdsByUserParentBySystemKeys(ids.get(), "user_characters", keys.get());
    EXPECT_EQ(Texts(ids.get()), (std::vector<std::string>{"ch_detective_entity_id", "ch_plain_entity_id"}));
    auto* fresh = static_cast<ProbeCharacter*>(
        model()->FindUserDataByParentKeyBySystemKey("user_characters", "ch_detective"));
    EXPECT_NE(fresh, kept);
    EXPECT_EQ(fresh->value, 0);

    // A missing list empties the ids and is reported.
    capture_.clear();
    model()->FillEntityIdsByUserParentBySystemKeys(ids.get(), "user_characters", nullptr);
    EXPECT_EQ(ids->count(), 0u);
    EXPECT_EQ(capture_.assertTexts().size(), 1u);
}

TEST_F(ModelManagerTest, AddingByKeyOnceOrEveryTime) {
    Load();
    auto unique = engine::RefPtr<engine::Array>::adopt(new engine::Array);
    auto every = engine::RefPtr<engine::Array>::adopt(new engine::Array);
    // The second round is what separates the two calls: one leaves a single id, the other lists it
    // twice.
    for (int i = 0; i < 2; ++i) {
        model()->AddUniqueEntityIdInEntityIDsByParentKeybySystemKey(unique.get(), "user_characters",
                                                                    "ch_plain");
        model()->AddEntityIdInEntityIDsByParentKeybySystemKey(every.get(), "user_characters", "ch_plain");
    }
    EXPECT_EQ(Texts(unique.get()), std::vector<std::string>{"ch_plain_entity_id"});
    EXPECT_EQ(Texts(every.get()), (std::vector<std::string>{"ch_plain_entity_id", "ch_plain_entity_id"}));

    // Takes out one of the two equal ids and returns the record it names. The record itself stays
    // registered in the model.
    AbstractUserData* removed = model()->RemoveEntityIdFromEntityIDsByParentKeyBySystemKey(
        every.get(), "user_characters", "ch_plain");
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(every->count(), 1u);
    EXPECT_EQ(model()->FindUserDataByParentKeyBySystemKey("user_characters", "ch_plain"), removed);
    // The record asked for is not in the list, so null comes back.
    EXPECT_EQ(model()->RemoveEntityIdFromEntityIDsByParentKeyBySystemKey(every.get(), "user_characters",
                                                                         "ch_detective"),
              nullptr);
}

TEST_F(ModelManagerTest, ListedIdsWithoutARecordAreReportedAndSkipped) {
    Load();
    // Only ch_plain gets a record; the first id in the list below has none.
    model()->LoadUserDataByParentKeyBySystemKey("user_characters", "ch_plain");
    auto ids = TextArray({"ch_gone_entity_id", "ch_plain_entity_id"});
    // Drops anything reported so far, so the single failed check counted below comes from the
    // look-up.
    capture_.clear();
    AbstractUserData* found =
        model()->GetUserDataByEntityIDsByParentKeyBySystemKey(ids.get(), "user_characters", "ch_plain");
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->entity_id(), "ch_plain_entity_id");
    // One report for the id without a record, after which the search went on to the next id and
    // found its match.
    EXPECT_EQ(capture_.assertTexts().size(), 1u);
}

TEST_F(ModelManagerTest, SaveEntriesThatCannotBeBuiltStayAsSaved) {
    PutSave("lost_static_key.json");
    // Read before Load, so that it holds the file as the test supplied it.
    const std::string original = ReadFile(SavePath());
    Load();
    auto* kept = engine::as<ProbeCharacter>(
        model()->FindUserDataByParentKeyByEntityId("user_characters", "ch_detective_entity_id"));
    ASSERT_NE(kept, nullptr);
    // One sound entry among the broken ones is still built, with its saved value.
    EXPECT_EQ(kept->value, 3);
    EXPECT_EQ(model()->FindUserDataByParentKeyByEntityId("user_characters", "ch_gone_entity_id"), nullptr);
    EXPECT_EQ(model()->GetUserDataDicByParentKey("user_characters")->count(), 1u);
    EXPECT_TRUE(capture_.logged("static record \"ch_gone\" no longer exists"));
    EXPECT_TRUE(
        capture_.logged("user_characters/no_id: the entry's \"entity_id\" is missing or not a string; "
                        "the entry stays as saved"));
    EXPECT_TRUE(capture_.logged("user_characters/not_an_object: the entry is not an object"));
    EXPECT_TRUE(capture_.logged("\"user_notes\" is not an object"));
    EXPECT_TRUE(capture_.logged("no record class for \"user_badges\""));

    // The player's list still names the lost record; look-ups skip it.
    EXPECT_EQ(user()->GetUserDataByEntityIDsByParentKeyBySystemKey(user()->user_characters(),
                                                                   "user_characters", "ch_gone"),
              nullptr);

    // Written back, every entry that was not built is as it was.
    ASSERT_TRUE(model()->storage()->SaveDataIntoJson());
    const std::string written = ReadFile(SavePath());
    for (const char* unchanged : {"\"ch_gone_entity_id\":{\"entity_id\":\"ch_gone_entity_id\",\"system_key\":"
                                  "\"ch_gone\",\"value\":4}",
                                  "\"no_id\":{\"system_key\":\"ch_plain\",\"value\":5}",
                                  "\"not_an_object\":[1,2]", "\"user_notes\":\"not an object\"",
                                  "\"user_badges\":{\"ep_1_ms_1_1_entity_id\":{\"entity_id\":\"ep_1_ms_1_1_"
                                  "entity_id\",\"system_key\":"
                                  "\"ms_1_1\"}}"}) {
        // First makes sure the text is in the supplied save at all; otherwise a mistyped
        // expectation could be taken for a lost entry. The match is exact, so key order and
        // spacing count too.
        EXPECT_NE(original.find(unchanged), std::string::npos) << unchanged;
        EXPECT_NE(written.find(unchanged), std::string::npos) << unchanged;
    }
}

TEST_F(ModelManagerTest, TheSoundListIsHandedToThePreloaderInOrder) {
    Load();
    // The fixture's preloader callback, set before the model is initialised, appends each name as
    // it arrives, so the comparison covers order as well as content.
    EXPECT_EQ(preloaded_, (std::vector<std::string>{"button_click1", "popup_open"}));
}
