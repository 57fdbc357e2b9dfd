/*
 * Checks place, item and note records: what a new record shows, which values survive a restart,
 * and what their save entries contain. The test class loads the game and enters ep_1 first, so the
 * tests can look records up by system key at once. Most tests then change a record through a
 * setter and compare its getters with its saved JSON, or restart and look the record up again. The
 * last test builds records by hand, with no static record behind them, and reads the assertion
 * boxes they raise.
 */
#include "model/user/user_place.h"

#include <gtest/gtest.h>

#include "game/model/user/story_records_fixture.h"
#include "model/static/script_static.h"
#include "model/user/user_item.h"
#include "model/user/user_note.h"

namespace story_records_testing {
namespace {

using Strings = std::vector<std::string>;

class UserPlaceTest : public StoryRecordsTest {
protected:
    // The base class has to be set up before Load(), and Load() has to come before Enter(),
    // because entering an episode works on a loaded game. Tests that need another episode call
    // Enter() again themselves.
    void SetUp() override {
        StoryRecordsTest::SetUp();
        Load();
        Enter("ep_1");
    }
};

TEST_F(UserPlaceTest, ANewPlaceIsLockedAndNamesItsStaticPictureAcrossARestart) {
    auto* office = Find<UserPlace>(UserPlace::kKind, "pl_office");
    ASSERT_NE(office, nullptr);
    EXPECT_TRUE(office->is_locked());
    EXPECT_EQ(office->image_no(), 3);
    // The picture name joins the system key and the picture number: pl_office and 3 give
    // pl_office_3.png.
    EXPECT_STREQ(office->GetImageName(), "pl_office_3.png");
    EXPECT_STREQ(office->cur_script_key(), "sc_1");
    EXPECT_EQ(Texts(office->user_items()), (Strings{"ep_1_it_key_entity_id", "ep_1_it_lamp_entity_id"}));
    // 4 differs from the 3 of a new place, so pl_office_4.png after the restart shows that the
    // number came from the save.
    office->set_image_no(4, true);
    Restart();
    // The record is looked up again because the pointer from before the restart must not be used
    // any more.
    office = Find<UserPlace>(UserPlace::kKind, "pl_office");
    ASSERT_NE(office, nullptr);
    EXPECT_TRUE(office->is_locked());
    EXPECT_STREQ(office->GetImageName(), "pl_office_4.png");
    EXPECT_STREQ(office->cur_script_key(), "sc_1");
    EXPECT_STREQ(office->GetCurScriptStatic()->system_key(), "sc_1");
    EXPECT_EQ(Texts(office->user_items()), (Strings{"ep_1_it_key_entity_id", "ep_1_it_lamp_entity_id"}));
    EXPECT_STREQ(office->GetName(), "사무실");
    EXPECT_STREQ(office->GetActiveThumbImageName(), "pl_office_thumb1.png");
    EXPECT_STREQ(office->GetInActiveThumbImageName(), "pl_office_thumb2.png");
    EXPECT_STREQ(office->GetBaseSound(), "rain");
}

TEST_F(UserPlaceTest, APlaceWithoutALineOrWithAnUnknownOneShowsNone) {
    auto* street = Find<UserPlace>(UserPlace::kKind, "pl_street");
    // A place without a line answers null for the key, and its saved JSON below has no
    // cur_script_key member at all.
    EXPECT_EQ(street->cur_script_key(), nullptr);
    EXPECT_EQ(street->GetCurScriptStatic(), nullptr);
    EXPECT_EQ(SavedJson(UserPlace::kKind, "ep_1_pl_street_entity_id"),
              "{\"entity_id\":\"ep_1_pl_street_entity_id\",\"system_key\":\"pl_street\",\"is_locked\":1,"
              "\"image_no\":2,\"user_items\":[]}");
    // An empty key is a case of its own beside null and an unknown key; the static lookup answers
    // null for it too.
    street->set_cur_script_key("", true);
    EXPECT_EQ(street->GetCurScriptStatic(), nullptr);

    Enter("ep_2");
    auto* bar = Find<UserPlace>(UserPlace::kKind, "pl_bar");
    // An unknown key is kept as text while the static lookup gives null, so a non-null key does
    // not promise a static script.
    EXPECT_STREQ(bar->cur_script_key(), "sc_unknown");
    EXPECT_EQ(bar->GetCurScriptStatic(), nullptr);
}

TEST_F(UserPlaceTest, SettingTheCurrentLineToItsOwnTextKeepsIt) {
    auto* office = Find<UserPlace>(UserPlace::kKind, "pl_office");
    // The setter receives a pointer into the text it is about to replace. If it freed the old text
    // before copying the new one, it would read released memory.
    office->set_cur_script_key(office->cur_script_key(), true);
    EXPECT_STREQ(office->cur_script_key(), "sc_1");
    // Null clears the line, and the member disappears from the save entry instead of keeping its
    // old value.
    office->set_cur_script_key(nullptr, true);
    EXPECT_EQ(office->cur_script_key(), nullptr);
    EXPECT_EQ(SavedJson(UserPlace::kKind, "ep_1_pl_office_entity_id").find("cur_script_key"),
              std::string::npos);
}

TEST_F(UserPlaceTest, ItemsAreFoundAmongThePlacesOwnItemsByKey) {
    auto* office = Find<UserPlace>(UserPlace::kKind, "pl_office");
    EXPECT_STREQ(office->GetUserItemBySystemKey("it_lamp")->system_key(), "it_lamp");
    EXPECT_STREQ(office->GetUserItemBySystemKey("it_key")->system_key(), "it_key");
    EXPECT_EQ(office->GetUserItemBySystemKey("it_coin"), nullptr);
    // it_key exists in this episode but lies in pl_office, so the search must stay within the
    // place's own list.
    EXPECT_EQ(Find<UserPlace>(UserPlace::kKind, "pl_street")->GetUserItemBySystemKey("it_key"), nullptr);
}

TEST_F(UserPlaceTest, TheSaveEntryHoldsACopyOfTheItemList) {
    auto* office = Find<UserPlace>(UserPlace::kKind, "pl_office");
    const std::string saved = SavedJson(UserPlace::kKind, "ep_1_pl_office_entity_id");
    // Takes ep_1_it_key_entity_id out of the record's array. The save entry must not change yet,
    // which it would if both shared one array.
    office->user_items()->removeObjectAtIndex(0);
    EXPECT_EQ(SavedJson(UserPlace::kKind, "ep_1_pl_office_entity_id"), saved);
    // Sync() carries the changed list into the save entry, where the lamp alone remains.
    office->Sync();
    EXPECT_NE(SavedJson(UserPlace::kKind, "ep_1_pl_office_entity_id")
                  .find("\"user_items\":[\"ep_1_it_lamp_entity_id\"]"),
              std::string::npos);
}

TEST_F(UserPlaceTest, RemovingAPlaceRemovesTheItemsLyingInIt) {
    // The place is removed by its entity id, and the removal has to follow the item ids in its
    // list.
    model()->RemoveUserDataByParentKeyByEntityId(UserPlace::kKind, "ep_1_pl_office_entity_id");
    EXPECT_EQ(Find<UserPlace>(UserPlace::kKind, "pl_office"), nullptr);
    for (const char* id : {"ep_1_it_key_entity_id", "ep_1_it_lamp_entity_id"}) {
        EXPECT_EQ(FindById<UserItem>(UserItem::kKind, id), nullptr) << id;
        // The saved entry is checked as well as the loaded record, since an entry left behind
        // would outlive the place in the save.
        EXPECT_EQ(SavedEntry(UserItem::kKind, id), nullptr) << id;
    }
    EXPECT_NE(Find<UserPlace>(UserPlace::kKind, "pl_street"), nullptr);
}

TEST_F(UserPlaceTest, AnItemsPictureFollowsItsState) {
    auto* lamp = Find<UserItem>(UserItem::kKind, "it_lamp");
    EXPECT_EQ(lamp->state(), 0);
    EXPECT_STREQ(lamp->GetImageName(), "it_lamp_0.png");
    // The state is the number in the picture name, so state 2 gives it_lamp_2.png. The bag picture
    // below carries no state number.
    lamp->set_state(2, true);
    EXPECT_STREQ(lamp->GetImageName(), "it_lamp_2.png");
    EXPECT_NE(SavedJson(UserItem::kKind, "ep_1_it_lamp_entity_id").find("\"state\":2"), std::string::npos);
    EXPECT_STREQ(lamp->GetPlace(), "pl_office");
    EXPECT_STREQ(lamp->GetBagImageName(), "it_lamp_thumb.png");
}

TEST_F(UserPlaceTest, AnItemsUsePlaceIsSavedOnlyWhenItHasOne) {
    auto* key = Find<UserItem>(UserItem::kKind, "it_key");
    auto* lamp = Find<UserItem>(UserItem::kKind, "it_lamp");
    EXPECT_STREQ(key->use_place(), "pl_street");
    EXPECT_EQ(lamp->use_place(), nullptr);
    EXPECT_EQ(SavedJson(UserItem::kKind, "ep_1_it_lamp_entity_id"),
              "{\"entity_id\":\"ep_1_it_lamp_entity_id\",\"system_key\":\"it_lamp\",\"state\":0}");
    // pl_office differs from the pl_street of a new key, so the value after the restart has to
    // come from the save.
    key->set_use_place("pl_office", true);
    key->set_state(3, true);
    Restart();
    EXPECT_STREQ(Find<UserItem>(UserItem::kKind, "it_key")->use_place(), "pl_office");
    EXPECT_EQ(Find<UserItem>(UserItem::kKind, "it_key")->state(), 3);
    EXPECT_EQ(Find<UserItem>(UserItem::kKind, "it_lamp")->use_place(), nullptr);
    EXPECT_EQ(SavedJson(UserItem::kKind, "ep_1_it_lamp_entity_id").find("use_place"), std::string::npos);
}

TEST_F(UserPlaceTest, NotesForwardTheirTextAndPicture) {
    UserEpisode* episode = Episode("ep_1");
    episode->AddUserNoteEntityIdBySystemKey("nt_map");
    episode->AddUserNoteEntityIdBySystemKey("nt_plain");
    auto* map = Find<UserNote>(UserNote::kKind, "nt_map");
    ASSERT_NE(map, nullptr);
    EXPECT_STREQ(map->GetText(), "지도 한 장");
    EXPECT_STREQ(map->GetImageName(), "note_map.png");
    EXPECT_EQ(Find<UserNote>(UserNote::kKind, "nt_plain")->GetImageName(), nullptr);
    EXPECT_EQ(SavedJson(UserNote::kKind, "ep_1_nt_map_entity_id"),
              "{\"entity_id\":\"ep_1_nt_map_entity_id\",\"system_key\":\"nt_map\"}");
    // Removal returns the record itself, the same pointer as map, and leaves the other note in the
    // list.
    EXPECT_EQ(episode->RemoveUserNoteEntityIdBySystemKey("nt_map"), map);
    EXPECT_EQ(Keys(episode->GetNoteList()), (Strings{"nt_plain"}));
}

TEST_F(UserPlaceTest, QuestionsToARecordWithoutItsStaticRecordReportTheOperation) {
    engine::RefPtr<UserPlace> place = engine::RefPtr<UserPlace>::adopt(new UserPlace);
    engine::RefPtr<UserItem> item = engine::RefPtr<UserItem>::adopt(new UserItem);
    engine::RefPtr<UserNote> note = engine::RefPtr<UserNote>::adopt(new UserNote);
    // Emptied here so that the five boxes counted below belong to the five calls that follow.
    capture_.clear();
    EXPECT_EQ(place->GetName(), nullptr);
    EXPECT_EQ(place->GetImageName(), nullptr);
    EXPECT_EQ(item->GetDesc(), nullptr);
    EXPECT_EQ(note->GetText(), nullptr);
    place->UnMarshallWithStaticData();
    const std::vector<std::string> boxes = capture_.assertTexts();
    // Must stop the test on a mismatch: the loop indexes kExpected by the number of boxes, and a
    // sixth box would read past its five entries.
    ASSERT_EQ(boxes.size(), 5u);
    const char* const kExpected[] = {
        "model/user/user_place function:GetName line:", "model/user/user_place function:GetImageName line:",
        "model/user/user_item function:GetDesc line:", "model/user/user_note function:GetText line:",
        "model/user/user_place function:UnMarshallWithStaticData line:"};
    // rfind with position 0 matches at the start of the text only, so the line number after
    // "line:" can change without breaking the test.
    for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].rfind(kExpected[i], 0), 0u) << boxes[i];
    EXPECT_TRUE(place->user_items() == nullptr || place->user_items()->empty());
}

}  // namespace
}  // namespace story_records_testing
