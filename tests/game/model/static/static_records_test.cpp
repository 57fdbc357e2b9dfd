/*
 * Checks the static records made from the test content: how their fields are read, what missing or
 * wrong values turn into, and which texts, image names and links they work out from their keys.
 * The model is loaded anew for each test, and records are looked up in it by category and member
 * name. Links between records go through that model, texts through the locale service, and
 * articles and dialogue lines also reach the player's save records. Bad content shows up in the
 * log while loading, bad arguments as captured asserts, which is why several tests also check that
 * valid calls leave no assert behind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/director/Director.h"
#include "factory/static_data_factory.h"
#include "game/game_data_fixture.h"
#include "model/static/achievement_static.h"
#include "model/static/action_static.h"
#include "model/static/article_static.h"
#include "model/static/character_static.h"
#include "model/static/episode_static.h"
#include "model/static/event_static.h"
#include "model/static/item_static.h"
#include "model/static/mission_static.h"
#include "model/static/note_static.h"
#include "model/static/place_static.h"
#include "model/static/puzzle_static.h"
#include "model/static/question_static.h"
#include "model/static/script_static.h"
#include "model/static/tutorial_static.h"

using namespace game_data_testing;

namespace {

// Adds a loaded model to the base fixture, so a test can look up records at once.
class StaticRecordsTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        Load();
        // The content holds wrong values on purpose, and loading logs them. Clearing here leaves
        // only what the test itself causes, which the tests that count asserts depend on.
        capture_.clear();
    }

    template <class T>
    T* Find(const char* category, const char* key) {
        // The cast gives null for a record of another class, so a test that names the wrong type
        // fails instead of reading foreign fields.
        return engine::as<T>(model()->FindStaticDataBySystemKey(category, key));
    }
};

// Copies the texts out so that length, order and content are compared in one step. A null array
// gives an empty list, so a test that must tell missing from empty has to look at the pointer. The
// elements must all be texts, since the cast result is used unchecked.
std::vector<std::string> Texts(const engine::Array* array) {
    std::vector<std::string> out;
    if (array)
        for (engine::Ref* e : *array) out.push_back(engine::as<engine::String>(e)->str());
    return out;
}

}  // namespace

TEST_F(StaticRecordsTest, CategoriesAndRecordsKeepTheFileOrder) {
    EXPECT_EQ(model()->system_data_dic()->allKeys(),
              (std::vector<std::string>{"general", "sound_cache", "extra", "episodes", "missions", "events",
                                        "actions", "scripts", "questions", "articles", "notes", "places",
                                        "items", "characters", "puzzles", "achievements", "tutorials"}));
    // ep_2 stands before ep_1, so a dictionary that sorted its keys would fail here.
    EXPECT_EQ(model()->GetStaticDataDicByParentKey("episodes")->allKeys(),
              (std::vector<std::string>{"ep_2", "ep_1", "ep_3"}));
    // Raw categories stay as read.
    engine::Dictionary* coin = model()->GetGeneralData("initial_coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(engine::as<engine::Integer>(coin->objectForKey("value"))->getValue(), 300);
    EXPECT_EQ(model()->GetGeneralData("missing"), nullptr);
}

// Goes through the record classes and reads texts, integers, flags and arrays, so a field bound to
// the wrong key shows up as a wrong value.
TEST_F(StaticRecordsTest, EveryFieldKindIsReadByItsKey) {
    auto* episode = Find<EpisodeStatic>("episodes", "ep_1");
    ASSERT_NE(episode, nullptr);
    EXPECT_STREQ(episode->parent_key(), "episodes");
    EXPECT_EQ(episode->order(), 1);
    EXPECT_STREQ(episode->first_mission(), "ms_1_1");
    EXPECT_STREQ(episode->first_place(), "pl_office");
    EXPECT_STREQ(episode->article(), "ar_1");
    EXPECT_STREQ(episode->prologue(), "pr_1");
    EXPECT_STREQ(episode->epilogue(), "epi_1");
    EXPECT_EQ(Texts(episode->places()), (std::vector<std::string>{"pl_office", "pl_bar"}));
    EXPECT_EQ(Texts(episode->puzzles()), (std::vector<std::string>{"pz_maze", "pz_hanoi"}));
    EXPECT_EQ(Texts(episode->sounds()), (std::vector<std::string>{"rain", "door"}));

    auto* event = Find<EventStatic>("events", "ev_touch");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->source_type(), 1);
    EXPECT_STREQ(event->source_key(), "it_key");
    EXPECT_EQ(event->type(), 1);
    EXPECT_EQ(event->mode(), 2);
    EXPECT_EQ(event->check_num(), 4);
    EXPECT_STREQ(event->action_key(), "ac_1");

    auto* mission = Find<MissionStatic>("missions", "ms_1_1");
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->event_count(), 2u);
    EXPECT_EQ(Texts(mission->next_missions()), (std::vector<std::string>{"ms_1_2"}));

    auto* action = Find<ActionStatic>("actions", "ac_1");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->type(), 1);
    EXPECT_STREQ(action->target_key(), "sc_1");
    EXPECT_EQ(action->target_value(), 3);
    EXPECT_STREQ(action->value_str(), "bgm_theme");

    auto* script = Find<ScriptStatic>("scripts", "sc_1");
    ASSERT_NE(script, nullptr);
    EXPECT_STREQ(script->character(), "ch_detective");
    EXPECT_EQ(script->image_no(), 2);
    EXPECT_EQ(script->feel(), 1);
    EXPECT_STREQ(script->sound(), "gasp");

    auto* place = Find<PlaceStatic>("places", "pl_office");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->image_no(), 3);
    EXPECT_EQ(Texts(place->items()), (std::vector<std::string>{"it_key", "it_lamp"}));
    EXPECT_STREQ(place->script_key(), "sc_1");
    EXPECT_STREQ(place->base_sound(), "rain");

    auto* item = Find<ItemStatic>("items", "it_key");
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->place(), "pl_office");
    EXPECT_STREQ(item->use_place(), "pl_bar");
    EXPECT_EQ(item->init_state(), 1);

    auto* character = Find<CharacterStatic>("characters", "ch_detective");
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->eyes_y(), 120);
    // The odd value matters for the content scale test: halved it is 40.5, which shows whether the
    // fraction survives.
    EXPECT_EQ(character->mouth_y(), 81);

    auto* tutorial = Find<TutorialStatic>("tutorials", "tu_1");
    ASSERT_NE(tutorial, nullptr);
    // The values all differ, so two fields with swapped keys cannot pass unnoticed.
    EXPECT_EQ(std::vector<int>({tutorial->character_type(), tutorial->character_position(),
                                tutorial->bubble_type(), tutorial->bubble_position(), tutorial->arrow_type(),
                                tutorial->arrow_angle(), tutorial->block_type(), tutorial->hole_type()}),
              (std::vector<int>{1, 2, 3, 4, 5, 90, 6, 7}));
    EXPECT_STREQ(tutorial->item(), "it_key");
    EXPECT_STREQ(tutorial->place(), "pl_office");
    EXPECT_TRUE(tutorial->show_view());
    EXPECT_TRUE(tutorial->script());
    EXPECT_FALSE(tutorial->search());
}

TEST_F(StaticRecordsTest, BooleansAreAnyNonZeroInteger) {
    struct Case {
        const char* what;
        // Holds the read as a function, so flags of different record classes fit in one table and
        // are read in the loop.
        std::function<bool()> read;
        bool expected;
    };
    // The first column is the value as it stands in the content. The rows with 7 rule out a reader
    // that compares with 1, and the last row shows that a missing flag is false.
    const Case cases[] = {
        {"true", [&] { return Find<EventStatic>("events", "ev_touch")->required(); }, true},
        {"1", [&] { return Find<EventStatic>("events", "ev_touch")->repeat(); }, true},
        {"7", [&] { return Find<EventStatic>("events", "ev_count")->required(); }, true},
        {"false", [&] { return Find<EventStatic>("events", "ev_count")->repeat(); }, false},
        {"0", [&] { return Find<MissionStatic>("missions", "ms_1_2")->is_auto(); }, false},
        {"7 (new_effect)", [&] { return Find<ScriptStatic>("scripts", "sc_1")->new_effect(); }, true},
        {"1 (vibration)", [&] { return Find<ScriptStatic>("scripts", "sc_1")->vibration(); }, true},
        {"0 (vibration)", [&] { return Find<ScriptStatic>("scripts", "sc_2")->vibration(); }, false},
        {"missing", [&] { return Find<EventStatic>("events", "ev_bare")->required(); }, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
    // An integer field takes true as 1.
    EXPECT_EQ(Find<ActionStatic>("actions", "ac_3")->target_value(), 1);
}

TEST_F(StaticRecordsTest, ValuesOfTheWrongKindCountAsMissingAndAreLogged) {
    // A capture of its own, in place before the reload: these messages come up while the records
    // are made, and those of the first load were cleared in SetUp().
    testing_support::PlatformCapture capture;
    Unload();
    Load();
    // A real is not an integer: the count keeps its default.
    EXPECT_EQ(Find<EventStatic>("events", "ev_count")->check_num(), 0);
    // The message names category, record and field, so a mistake in the content can be found from
    // the log alone.
    EXPECT_TRUE(capture.logged("events/ev_count: \"check_num\" is not an integer"));
    EXPECT_EQ(Find<ActionStatic>("actions", "ac_3")->type(), 0);
    EXPECT_TRUE(capture.logged("actions/ac_3: \"type\" is not an integer"));
    // A string where an array belongs leaves no array.
    EXPECT_EQ(Find<EpisodeStatic>("episodes", "ep_3")->puzzles(), nullptr);
    EXPECT_TRUE(capture.logged("episodes/ep_3: \"puzzles\" is not an array"));
    // A record that is not an object is left out of its category.
    EXPECT_EQ(model()->GetStaticDataDicByParentKey("notes")->objectForKey("nt_broken"), nullptr);
    // The record part before the colon is empty because no record was made; the broken member is
    // named in the message instead.
    EXPECT_TRUE(capture.logged("notes/: \"nt_broken\" is not an object"));
}

TEST_F(StaticRecordsTest, MissingKeysKeepDefaultsAndLeaveNoArray) {
    auto* bare = Find<EventStatic>("events", "ev_bare");
    EXPECT_EQ(bare->check_num(), 0);
    EXPECT_FALSE(bare->required());
    EXPECT_FALSE(bare->repeat());
    // A missing text is null and not an empty string, so callers must check before they use it.
    EXPECT_EQ(bare->source_key(), nullptr);
    EXPECT_EQ(bare->action_key(), nullptr);

    auto* mission = Find<MissionStatic>("missions", "ms_1_2");
    // A missing array stays null as well; code that loops over one has to allow for that.
    EXPECT_EQ(mission->events(), nullptr);
    EXPECT_EQ(mission->next_missions(), nullptr);

    auto* plain = Find<CharacterStatic>("characters", "ch_plain");
    EXPECT_EQ(plain->eye_anim(), nullptr);
    EXPECT_FALSE(plain->image_exists());
}

// The category is keyed by the member name in the file, while system_key() comes from the field
// inside the record. Lookups therefore need nt_alias, although the record calls itself nt_real.
TEST_F(StaticRecordsTest, MemberNameDiffersFromItsSystemKey) {
    auto* note = Find<NoteStatic>("notes", "nt_alias");
    ASSERT_NE(note, nullptr);
    EXPECT_STREQ(note->system_key(), "nt_real");
    EXPECT_EQ(model()->FindStaticDataBySystemKey("notes", "nt_real"), nullptr);
}

TEST_F(StaticRecordsTest, EqualTextKeepsTheStoredCopy) {
    auto* note = Find<NoteStatic>("notes", "nt_1");
    const char* stored = note->img();
    // The temporary string has equal text at another address, so the setter has to compare
    // characters and not pointers.
    note->set_img(std::string("note_map").c_str());
    // Compares addresses: the stored copy was not replaced, so pointers handed out earlier stay
    // valid.
    EXPECT_EQ(note->img(), stored);
    // Passes the record its own text. A setter that freed the old copy before reading the new one
    // would read freed memory here.
    note->set_img(note->img());
    EXPECT_EQ(note->img(), stored);
    // From here on the old pointer may be dangling, so the test no longer uses it.
    note->set_img("other");
    EXPECT_STREQ(note->img(), "other");
    note->set_img(nullptr);
    EXPECT_EQ(note->img(), nullptr);
}

TEST_F(StaticRecordsTest, ChainsEndAtAMissingEmptyOrUnknownKey) {
    auto* first = Find<ActionStatic>("actions", "ac_1");
    // Equal pointers show that a link leads to the record held by the model and not to a copy.
    EXPECT_EQ(first->GetNextActionStatic(), Find<ActionStatic>("actions", "ac_2"));
    EXPECT_EQ(Find<ActionStatic>("actions", "ac_2")->GetNextActionStatic(), nullptr);  // ""
    EXPECT_EQ(Find<ActionStatic>("actions", "ac_3")->GetNextActionStatic(), nullptr);  // missing

    EXPECT_EQ(Find<ScriptStatic>("scripts", "sc_1")->GetNextScript(), Find<ScriptStatic>("scripts", "sc_2"));
    EXPECT_EQ(Find<ScriptStatic>("scripts", "sc_2")->GetNextScript(), nullptr);  // names no line
    EXPECT_EQ(Find<ScriptStatic>("scripts", "sc_3")->GetNextScript(), nullptr);  // ""
    EXPECT_EQ(Find<ScriptStatic>("scripts", "sc_4")->GetNextScript(), nullptr);  // missing

    EXPECT_EQ(Find<EventStatic>("events", "ev_touch")->GetAction(), first);
    EXPECT_EQ(Find<EventStatic>("events", "ev_count")->GetAction(), nullptr);
    EXPECT_EQ(Find<EventStatic>("events", "ev_bare")->GetAction(), nullptr);

    EXPECT_EQ(Find<TutorialStatic>("tutorials", "tu_1")->GetNextTutorial(),
              Find<TutorialStatic>("tutorials", "tu_2"));
    EXPECT_EQ(Find<TutorialStatic>("tutorials", "tu_2")->GetNextTutorial(), nullptr);
    EXPECT_EQ(Find<TutorialStatic>("tutorials", "tu_3")->GetNextTutorial(), nullptr);
    // A chain that ends is normal, even at a key that names no record, so none of these lookups
    // may raise an assert.
    EXPECT_TRUE(capture_.assertTexts().empty());
}

// One index picks the answer's correctness, action key and script key, counted from zero. Index 1
// is the correct answer here.
TEST_F(StaticRecordsTest, QuestionAnswersRunParallel) {
    auto* question = Find<QuestionStatic>("questions", "qu_1");
    EXPECT_FALSE(question->IsCorrectByIndex(0));
    EXPECT_TRUE(question->IsCorrectByIndex(1));
    EXPECT_FALSE(question->IsCorrectByIndex(2));
    EXPECT_STREQ(question->GetActionKeyBySelectionIndex(2), "ac_3");
    EXPECT_STREQ(question->GetActionKeyBySelectionKey("qs_b"), "ac_2");
    // An unknown selection key quietly gives null, whereas an index out of range raises an assert.
    EXPECT_EQ(question->GetActionKeyBySelectionKey("qs_z"), nullptr);
    EXPECT_STREQ(question->GetScriptBySelectionIndex(1), "두 번째 답");
    // The locale lookup answers "invalid key" for a key it has no text for, so this shows a
    // missing text and not a bad index.
    EXPECT_STREQ(question->GetScriptBySelectionIndex(0), "invalid key");
    EXPECT_TRUE(capture_.assertTexts().empty());

    // Indexes outside the answers are failed checks with a safe answer.
    EXPECT_FALSE(question->IsCorrectByIndex(3));
    EXPECT_EQ(question->GetActionKeyBySelectionIndex(3), nullptr);
    EXPECT_STREQ(question->GetScriptBySelectionIndex(3), "");
    // Each of the three calls above raised exactly one assert.
    ASSERT_EQ(capture_.assertTexts().size(), 3u);
    // A result of 0 from rfind with start 0 means that the text begins with this prefix.
    EXPECT_EQ(capture_.assertTexts()[0].rfind("model/static/question_static function:IsCorrectByIndex", 0),
              0u);
}

// Names are built from the record's key and a fixed ending, so ep_1 gives ep_1_thumb.png. A note
// is the exception: nt_1 takes its image name from its img field and gives note_map.png.
TEST_F(StaticRecordsTest, TextsAndImageNamesAreNamedAfterTheKey) {
    struct Case {
        const char* got;
        const char* expected;
    };
    auto* episode = Find<EpisodeStatic>("episodes", "ep_1");
    auto* article = Find<ArticleStatic>("articles", "ar_1");
    auto* place = Find<PlaceStatic>("places", "pl_office");
    auto* item = Find<ItemStatic>("items", "it_key");
    auto* character = Find<CharacterStatic>("characters", "ch_detective");
    auto* puzzle = Find<PuzzleStatic>("puzzles", "pz_hanoi");
    auto* achievement = Find<AchievementStatic>("achievements", "acvm_1");
    // The results are collected before any is compared, so they must stay valid side by side;
    // getters sharing one buffer would fail here. Numbers in image names are padded to two digits:
    // 2 gives _02 and 12 stays _12. The achievement has the goals 3, 10 and 30, so index 0 speaks
    // of 3 items, and index 3, past the last goal, gives "done".
    const Case cases[] = {
        {episode->GetHeadLine(), "첫 번째 사건"},
        {episode->GetPictureName(), "ep_1_thumb.png"},
        {Find<EpisodeStatic>("episodes", "ep_2")->GetHeadLine(), "invalid key"},
        {Find<ScriptStatic>("scripts", "sc_1")->Script(), "누가 불을 껐지?"},
        {article->GetTitle(), "탐정, 사건을 풀다"},
        {article->GetDesc(), "어젯밤 사무실에서"},
        {article->GetImageName(), "ar_1_picture.png"},
        {Find<NoteStatic>("notes", "nt_1")->GetText(), "지도 한 장"},
        {Find<NoteStatic>("notes", "nt_1")->GetImageName(), "note_map.png"},
        {place->GetName(), "사무실"},
        {place->GetActiveThumbImageName(), "pl_office_thumb1.png"},
        {place->GetInActiveThumbImageName(), "pl_office_thumb2.png"},
        {place->GetPopupThumbImageName(), "pl_office_thumb3.png"},
        {item->GetName(), "열쇠"},
        {item->GetDesc(), "녹슨 열쇠"},
        {item->GetBagImageName(), "it_key_thumb.png"},
        {character->GetName(), "벨토"},
        {character->GetJob(), "탐정"},
        {character->GetAtlasName(2), "ch_detective_02.plist"},
        {character->GetImageName(12), "ch_detective_12_base.png"},
        {character->GetCardImageName(), "ch_detective_card.png"},
        {puzzle->GetTitle(), "하노이의 탑"},
        {puzzle->GetDesc(), "원판을 옮기세요"},
        {achievement->GetName(), "수집가"},
        {achievement->GetKeyword(), "invalid key"},
        {achievement->GetDesc(0), "goal 3 items"},
        {achievement->GetCurrent(1, 7), "now 7"},
        {achievement->GetCurrent(3, 42), "done"},
        {achievement->GetNotiImage(2), "acvm_noti_01_02.png"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.got, c.expected);
    // Without an image there is no name at all, rather than a bare ".png".
    EXPECT_EQ(Find<NoteStatic>("notes", "nt_empty_img")->GetImageName(), nullptr);
    EXPECT_EQ(Find<NoteStatic>("notes", "nt_no_img")->GetImageName(), nullptr);
    // The goals have the indexes 0 to 2; on either side of them the description is null.
    EXPECT_EQ(achievement->GetDesc(3), nullptr);
    EXPECT_EQ(achievement->GetDesc(-1), nullptr);
}

TEST_F(StaticRecordsTest, TextsAnswerTheirKeyWithoutLocaleService) {
    // Taken away after loading, so this also shows that texts are looked up when asked for and not
    // stored in the record. What comes back is the key of the text: with _title added for an
    // episode, unchanged for a dialogue line.
    GameDataAccess::set_locale_manager(nullptr);
    EXPECT_STREQ(Find<EpisodeStatic>("episodes", "ep_1")->GetHeadLine(), "ep_1_title");
    EXPECT_STREQ(Find<ScriptStatic>("scripts", "sc_1")->Script(), "sc_1");
}

// The grade is the number of goals less than or equal to the count. With the goals 3, 10 and 30 a
// count of 29 reaches two of them, and any count from 30 up stays at grade 3.
TEST_F(StaticRecordsTest, AchievementGradeCountsTheGoalsReached) {
    auto* achievement = Find<AchievementStatic>("achievements", "acvm_1");
    // The pairs sit on each goal and just below it, where a wrong comparison would show.
    const std::pair<int, int> cases[] = {{0, 0},  {2, 0},  {3, 1},  {9, 1},
                                         {10, 2}, {29, 2}, {30, 3}, {1000, 3}};
    for (const auto& [count, grade] : cases)
        EXPECT_EQ(achievement->GetGradeByCurrentNumber(count), grade) << count;
    EXPECT_TRUE(capture_.assertTexts().empty());

    auto* without_goals = Find<AchievementStatic>("achievements", "acvm_8");
    EXPECT_EQ(without_goals->GetGradeByCurrentNumber(5), 0);
    // Asking for a grade without any goals counts as a mistake in the content: the answer is still
    // 0, but it raises an assert.
    EXPECT_EQ(capture_.assertTexts().size(), 1u);
    // With no goals even index 0 is past the last one.
    EXPECT_STREQ(without_goals->GetCurrent(0, 5), "done");
}

// The argument is an image number. Only image 2 of those tried here has an atlas; for an image
// without an animation the answer is 0.
TEST_F(StaticRecordsTest, CharacterPortraitAnimations) {
    auto* character = Find<CharacterStatic>("characters", "ch_detective");
    EXPECT_FALSE(character->IsAtlasImage(1));
    EXPECT_TRUE(character->IsAtlasImage(2));
    EXPECT_FALSE(character->IsAtlasImage(3));
    EXPECT_EQ(character->GetEyeAnim(2), 4);
    EXPECT_EQ(character->GetEyeAnim(0), 0);
    // Image 3 has no mouth animation, which is a quiet 0, while GetImageIdx for the same image
    // raises an assert below.
    EXPECT_EQ(character->GetMouthAnim(3), 0);
    EXPECT_EQ(character->GetImageIdx(2), 6);
    EXPECT_TRUE(capture_.assertTexts().empty());

    EXPECT_EQ(character->GetImageIdx(3), 0);
    auto* plain = Find<CharacterStatic>("characters", "ch_plain");
    // This character has no eye_anim array at all, so the call raises an assert besides answering
    // 0.
    EXPECT_EQ(plain->GetEyeAnim(1), 0);
    EXPECT_EQ(plain->GetMouthAnim(1), 0);
    const auto asserts = capture_.assertTexts();
    ASSERT_EQ(asserts.size(), 3u);
    // The asserts are kept in call order: index 0 belongs to GetImageIdx, then come the eye and
    // mouth calls.
    EXPECT_NE(asserts[1].find("function:GetEyeAnim"), std::string::npos);
    EXPECT_NE(asserts[2].find("function:GetMouthAnim"), std::string::npos);
}

TEST_F(StaticRecordsTest, PositionsAndHeightsAreDividedByTheContentScale) {
    struct Case {
        float scale;
        int x;
        int expected;
    };
    // Positions are whole numbers and the fraction is cut off: 301 / 2 = 150.5 gives 150, while
    // 300 / 1.5 is exactly 200.
    const Case cases[] = {{2.0f, 300, 150}, {1.5f, 300, 200}, {2.0f, 301, 150}, {1.0f, 301, 301}};
    // The scale is shared by the whole process. The destructor sets it back to 1 even when an
    // ASSERT leaves the test early; otherwise later tests would read scaled positions.
    struct RestoreScale {
        ~RestoreScale() { engine::Director::shared().setContentScaleFactor(1.0f); }
    } restore;
    StaticDataFactory factory;
    for (const Case& c : cases) {
        // Set before the record is made, because a position may be divided while the record is
        // read in.
        engine::Director::shared().setContentScaleFactor(c.scale);
        auto* data = JsonParser::parseToDictionary(
            ("{\"system_key\":\"it\",\"position_x\":" + std::to_string(c.x) + "}").c_str());
        // Takes over the reference the factory returns, so each round releases its own record. The
        // category name "items" decides which class is made.
        auto item = engine::RefPtr<ItemStatic>::adopt(
            engine::as<ItemStatic>(factory.MakeStaticDataByParentKeyByData("items", data)));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->position_x(), c.expected) << c.scale << " " << c.x;
        // The record has no position_y, and the default 0 stays 0 at every scale.
        EXPECT_EQ(item->position_y(), 0);
    }
    engine::Director::shared().setContentScaleFactor(2.0f);
    // This record was loaded before the scale changed, so the division happens in the call. It
    // keeps the fraction: 81 / 2 = 40.5.
    EXPECT_FLOAT_EQ(Find<CharacterStatic>("characters", "ch_detective")->GetMouthY(), 40.5f);
}

TEST_F(StaticRecordsTest, PuzzleKeepsItsWholeRecord) {
    auto* puzzle = Find<PuzzleStatic>("puzzles", "pz_hanoi");
    // The field hint is 2 in the content. The flag only tells that it is not zero, while args()
    // below still has the number.
    EXPECT_TRUE(puzzle->hint());
    EXPECT_EQ(engine::as<engine::Integer>(puzzle->args()->objectForKey("hint"))->getValue(), 2);
    // The record is kept whole so that settings of a single kind of puzzle, such as disks, can be
    // read from it by key.
    EXPECT_EQ(engine::as<engine::Integer>(puzzle->args()->objectForKey("disks"))->getValue(), 4);
    EXPECT_EQ(puzzle->type(), 2);
    EXPECT_TRUE(puzzle->hidden());
    EXPECT_EQ(puzzle->hint_coin(), 10);
    EXPECT_EQ(puzzle->solve_coin(), 30);
    EXPECT_TRUE(puzzle->retry());
    EXPECT_FALSE(puzzle->undo());
    EXPECT_STREQ(puzzle->character_key(), "ch_detective");
    EXPECT_STREQ(puzzle->share_key(), "ps_hanoi");
    EXPECT_STREQ(puzzle->s_url(), "h1");
    EXPECT_EQ(puzzle->GetFailAction(), Find<ActionStatic>("actions", "ac_2"));
    // A puzzle without a fail action gives null, so the caller has to check before running it.
    EXPECT_EQ(Find<PuzzleStatic>("puzzles", "pz_maze")->GetFailAction(), nullptr);
}

// Both flags are read on both records, which have them the opposite way round, so a mix-up of the
// two keys would fail.
TEST_F(StaticRecordsTest, TutorialCloseFlagPassesNoInput) {
    auto* share = Find<TutorialStatic>("tutorials", "tu_1");
    EXPECT_TRUE(share->puzzle_share());
    EXPECT_FALSE(share->puzzle_close());
    auto* close = Find<TutorialStatic>("tutorials", "tu_2");
    EXPECT_TRUE(close->puzzle_close());
    EXPECT_FALSE(close->puzzle_share());
}

TEST_F(StaticRecordsTest, ArticleFindsTheEpisodeThatNamesIt) {
    // The probe episode records were made for the default save.
    AbstractUserData* second = Find<ArticleStatic>("articles", "ar_2")->GetUserEpisode();
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->system_key(), "ep_2");
    // ep_3 names no article and is skipped; no episode names ar_lonely.
    EXPECT_EQ(Find<ArticleStatic>("articles", "ar_lonely")->GetUserEpisode(), nullptr);
    // Finding no episode is a valid result and not a failed check.
    EXPECT_TRUE(capture_.assertTexts().empty());
}

TEST_F(StaticRecordsTest, DialogueLineCharacters) {
    auto* line = Find<ScriptStatic>("scripts", "sc_1");
    // Looking for a shown character does not make one, so before the first request there is
    // nothing to find.
    EXPECT_EQ(line->FindShowingCharacter(), nullptr);
    // Makes the character's record on the first call and returns the same one afterwards. Its
    // entity id is the character key with _entity_id added.
    AbstractUserData* speaker = line->GetTalkingCharacter();
    ASSERT_NE(speaker, nullptr);
    EXPECT_STREQ(speaker->entity_id(), "ch_detective_entity_id");
    // Made and stored, but not added to the player's list.
    EXPECT_EQ(line->GetTalkingCharacter(), speaker);
    EXPECT_EQ(line->FindShowingCharacter(), speaker);
    EXPECT_EQ(user()->user_characters()->count(), 0u);
    // Name and title come from the static character that the line names, through the locale
    // service.
    EXPECT_STREQ(line->Name(), "벨토");
    EXPECT_STREQ(line->Title(), "탐정");

    // Unlike the talking character, this makes a new record even though one exists, and later
    // searches find the new one. Code that still holds the earlier pointer no longer has the shown
    // character.
    AbstractUserData* shown = line->LoadShowingCharacter();
    EXPECT_NE(shown, speaker);
    EXPECT_EQ(line->FindShowingCharacter(), shown);

    // This line has no character: the lookups give null, but the name is an empty text that can be
    // displayed without a check.
    auto* silent = Find<ScriptStatic>("scripts", "sc_2");
    EXPECT_EQ(silent->GetTalkingCharacter(), nullptr);
    EXPECT_EQ(silent->FindShowingCharacter(), nullptr);
    EXPECT_EQ(silent->LoadShowingCharacter(), nullptr);
    EXPECT_STREQ(silent->Name(), "");
}
