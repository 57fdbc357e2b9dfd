/*
 * Checks puzzle and character records: score and completion, what a reset keeps, saving, and the
 * values they pass on from their static records. Puzzle tests choose when to call Load(), because
 * one of them has to put a save file in place first. Records are then changed through setters and
 * compared with their saved JSON or looked up again after Restart(). Both groups also build a
 * record without its static record, which must answer null, zero or false and raise assertion
 * boxes.
 */
#include "model/user/user_puzzle.h"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/base/SortableObject.h"
#include "game/model/user/story_records_fixture.h"
#include "model/static/puzzle_static.h"
#include "model/user/user_character.h"

namespace story_records_testing {
namespace {

using Strings = std::vector<std::string>;

class UserPuzzleTest : public StoryRecordsTest {
protected:
    UserPuzzle* Puzzle(const char* key) const { return Find<UserPuzzle>(UserPuzzle::kKind, key); }
};

TEST_F(UserPuzzleTest, ANewPuzzleHasFullScoreAndIsNeitherPlayedNorCleared) {
    Load();
    UserPuzzle* puzzle = Puzzle("pz_pick");
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->score(), 10u);
    EXPECT_FALSE(puzzle->IsPlayed());
    EXPECT_FALSE(puzzle->is_cleared());
    // The clock is read before and after completion, and the clear time must lie between the two
    // readings, so the test holds even when a second passes in between.
    const long before = static_cast<long>(std::time(nullptr));
    puzzle->SetToCompleted();
    EXPECT_TRUE(puzzle->IsPlayed());
    EXPECT_TRUE(puzzle->is_cleared());
    EXPECT_GE(puzzle->clear_time(), before);
    EXPECT_LE(puzzle->clear_time(), static_cast<long>(std::time(nullptr)));
}

TEST_F(UserPuzzleTest, AResetClearsTheRunButKeepsTheClearTimeAndWhatWasBought) {
    Load();
    UserPuzzle* puzzle = Puzzle("pz_pick");
    puzzle->set_idx(3, true);
    puzzle->set_score(4, true);
    puzzle->set_is_buy_hint(true, true);
    puzzle->set_is_buy_solution(true, true);
    puzzle->set_is_share_puzzle(true, true);
    puzzle->SetToCompleted();
    // Kept for comparison, because Reset() must leave the clear time as it is.
    const long cleared_at = puzzle->clear_time();
    puzzle->Reset();
    EXPECT_EQ(puzzle->idx(), 0u);
    // The score goes back to the full 10, not to 0; the run had lowered it to 4.
    EXPECT_EQ(puzzle->score(), 10u);
    EXPECT_FALSE(puzzle->is_cleared());
    EXPECT_EQ(puzzle->clear_time(), cleared_at);
    // Still played although no longer cleared: IsPlayed() goes with the kept clear time, so it
    // cannot stand in for is_cleared().
    EXPECT_TRUE(puzzle->IsPlayed());
    EXPECT_TRUE(puzzle->is_buy_hint());
    EXPECT_TRUE(puzzle->is_buy_solution());
    EXPECT_TRUE(puzzle->is_share_puzzle());
    // No sync is called after Reset(), and the entry held score 4 before it, so the 10 shows that
    // Reset() updates the save entry itself.
    EXPECT_NE(SavedJson(UserPuzzle::kKind, "pz_pick_entity_id").find("\"score\":10"), std::string::npos);
}

TEST_F(UserPuzzleTest, EveryMemberSurvivesASaveAndARestart) {
    Load();
    UserPuzzle* puzzle = Puzzle("pz_search");
    puzzle->set_idx(5, true);
    puzzle->set_score(7, true);
    // Set by hand rather than through SetToCompleted(), so that an exact value can be compared
    // after the restart.
    puzzle->set_clear_time(1700000000, true);
    puzzle->set_is_cleared(true, true);
    // The hint and share flags are set while the solution flag stays off; a save that mixed up the
    // members would show in the checks below.
    puzzle->set_is_buy_hint(true, true);
    puzzle->set_is_share_puzzle(true, true);
    Restart();
    puzzle = Puzzle("pz_search");
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->idx(), 5u);
    EXPECT_EQ(puzzle->score(), 7u);
    EXPECT_EQ(puzzle->clear_time(), 1700000000);
    EXPECT_TRUE(puzzle->is_cleared());
    EXPECT_TRUE(puzzle->is_buy_hint());
    EXPECT_FALSE(puzzle->is_buy_solution());
    EXPECT_TRUE(puzzle->is_share_puzzle());
}

TEST_F(UserPuzzleTest, ASavedEntryWithOnlyAScoreIsReadWithDefaultsAndWrittenBackWhole) {
    // The save file has to be in place before Load() reads it.
    PutSave("puzzle_with_only_score.json");
    Load();
    UserPuzzle* puzzle = Puzzle("pz_pick");
    ASSERT_NE(puzzle, nullptr);
    // 6 comes from the file. The members it lacks read as 0 or false, and with a clear time of 0
    // the puzzle counts as not played.
    EXPECT_EQ(puzzle->score(), 6u);
    EXPECT_EQ(puzzle->idx(), 0u);
    EXPECT_FALSE(puzzle->is_cleared());
    EXPECT_FALSE(puzzle->IsPlayed());
    // Loading fills the entry up: it now has all nine members in this order, with the missing ones
    // written as 0.
    EXPECT_EQ(
        SavedJson(UserPuzzle::kKind, "pz_pick_entity_id"),
        "{\"entity_id\":\"pz_pick_entity_id\",\"system_key\":\"pz_pick\",\"idx\":0,\"score\":6,"
        "\"clear_time\":0,\"is_cleared\":0,\"is_buy_hint\":0,\"is_buy_solution\":0,\"is_share_puzzle\":0}");
    // The other puzzles of the episode were made by the start.
    EXPECT_EQ(Puzzle("pz_maze")->score(), 10u);
}

TEST_F(UserPuzzleTest, SolutionsLoseTheirCommas) {
    Load();
    // The numbers are joined without a separator, so a list such as "1,2,3" reads "123". "4,2" and
    // "42" would give the same text, so the result does not tell where one number ends.
    const struct {
        const char* puzzle;
        const char* solutions;
    } kCases[] = {{"pz_pick", "123"}, {"pz_maze", "42"}, {"pz_search", ""}};
    for (const auto& c : kCases) {
        engine::String* solutions = Puzzle(c.puzzle)->GetSolutions();
        ASSERT_NE(solutions, nullptr) << c.puzzle;
        EXPECT_STREQ(solutions->getCString(), c.solutions) << c.puzzle;
        // The stored length has to match as well, since the text comparison stops at the first
        // zero character and would miss leftovers behind it.
        EXPECT_EQ(solutions->length(), std::string(c.solutions).size()) << c.puzzle;
    }
    EXPECT_TRUE(capture_.assertTexts().empty());
    // Also an empty text, but with one assertion box, whereas the empty solution of pz_search
    // raised none.
    EXPECT_STREQ(Puzzle("pz_quiz")->GetSolutions()->getCString(), "");
    EXPECT_EQ(capture_.assertTexts().size(), 1u);
}

TEST_F(UserPuzzleTest, PerKindParametersComeFromThePuzzlesArguments) {
    Load();
    UserPuzzle* pick = Puzzle("pz_pick");
    EXPECT_EQ(pick->GetPickerNum(), 4);
    EXPECT_STREQ(pick->GetValRange()->getCString(), "0-9");
    // The question and result pictures come back as a general object, so the caller has to cast:
    // here one is a string and the other an array.
    EXPECT_STREQ(engine::as<engine::String>(pick->GetQuestionImg())->getCString(), "pick_q.png");
    EXPECT_EQ(Texts(engine::as<engine::Array>(pick->GetResImg())), (Strings{"pick_r1.png", "pick_r2.png"}));
    EXPECT_EQ(Texts(pick->GetDescs()), (Strings{"first", "second"}));
    EXPECT_EQ(pick->GetDescNum(), 2u);
    EXPECT_STREQ(pick->GetHintImg()->getCString(), "pz_pick_hint.png");
    EXPECT_STREQ(GetSystemKey(pick)->getCString(), "pz_pick");
    // The pointers are equal, so GetArgs() hands out the static record's own dictionary; a change
    // made through it would reach the static data.
    EXPECT_EQ(pick->GetArgs(), engine::as<PuzzleStatic>(pick->static_data())->args());

    UserPuzzle* maze = Puzzle("pz_maze");
    // An argument the puzzle does not have reads as null or 0 without an assertion, as the last
    // check shows. A missing static record is treated differently and does raise one.
    EXPECT_EQ(maze->GetValRange(), nullptr);
    EXPECT_EQ(maze->GetQuestionImg(), nullptr);
    EXPECT_EQ(maze->GetResImg(), nullptr);
    EXPECT_EQ(maze->GetDescs(), nullptr);
    EXPECT_EQ(maze->GetDescNum(), 0u);
    EXPECT_TRUE(capture_.assertTexts().empty());
}

TEST_F(UserPuzzleTest, StaticQuestionsAreForwarded) {
    Load();
    UserPuzzle* pick = Puzzle("pz_pick");
    EXPECT_EQ(pick->GetType(), 2);
    EXPECT_TRUE(pick->GetHint());
    EXPECT_EQ(pick->GetHintCoin(), 10);
    EXPECT_EQ(pick->GetSolveCoin(), 30);
    EXPECT_TRUE(pick->GetRetry());
    EXPECT_FALSE(pick->GetUndo());
    EXPECT_STREQ(pick->GetShareKey(), "ps_pick");
    EXPECT_STREQ(pick->GetSUrl(), "p1");
    EXPECT_STREQ(pick->GetFailAction(), "ac_note");
    EXPECT_STREQ(pick->GetCharacterKey(), "ch_detective");
    EXPECT_STREQ(pick->GetTitle(), "숫자 고르기");
    EXPECT_FALSE(pick->GetHidden());
    EXPECT_TRUE(Puzzle("pz_search")->GetHidden());
}

TEST_F(UserPuzzleTest, APuzzleWithoutItsStaticRecordShowsTheFailedCheckAndAnswersNothing) {
    Load();
    engine::RefPtr<UserPuzzle> orphan = engine::RefPtr<UserPuzzle>::adopt(new UserPuzzle);
    // The full score is there before any static or saved data is read.
    EXPECT_EQ(orphan->score(), 10u);
    EXPECT_EQ(orphan->GetArgs(), nullptr);
    std::vector<std::string> boxes = capture_.assertTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("model/user/user_puzzle function:GetArgs line:", 0), 0u) << boxes[0];
    ASSERT_EQ(capture_.boxes().size(), 1u);
    EXPECT_EQ(capture_.boxes()[0].title, "Assert error");

    capture_.clear();
    EXPECT_EQ(GetSystemKey(orphan.get()), nullptr);
    EXPECT_EQ(orphan->GetDescNum(), 0u);
    EXPECT_EQ(orphan->GetTitle(), nullptr);
    EXPECT_EQ(orphan->GetHintImg(), nullptr);
    EXPECT_EQ(orphan->GetPickerNum(), 0);
    // Checks merely that boxes appeared, leaving their number open, unlike the single GetArgs()
    // call above.
    EXPECT_FALSE(capture_.assertTexts().empty());
}

TEST_F(UserPuzzleTest, TheObjectIdIsTheIndexAndSettingItSyncs) {
    Load();
    UserPuzzle* puzzle = Puzzle("pz_maze");
    // Goes through the base class pointer, so the test covers the calls as code that knows only
    // SortableObject makes them.
    engine::SortableObject* sortable = puzzle;
    sortable->setObjectID(7);
    EXPECT_EQ(puzzle->idx(), 7u);
    EXPECT_EQ(sortable->getObjectID(), 7u);
    // The new index is in the save entry with no separate sync call.
    EXPECT_NE(SavedJson(UserPuzzle::kKind, "pz_maze_entity_id").find("\"idx\":7"), std::string::npos);
}

class UserCharacterTest : public StoryRecordsTest {
protected:
    // Loads by kind and system key instead of using Find(), so it gives a record even when the
    // player does not have the character yet.
    UserCharacter* Detective() {
        return engine::as<UserCharacter>(
            model()->LoadUserDataByParentKeyBySystemKey(UserCharacter::kKind, "ch_detective"));
    }
};

TEST_F(UserCharacterTest, PortraitNumbersStayAscendingWithoutRepeats) {
    Load();
    // The cases cover a number that belongs in the middle, one already present, one at the end, an
    // empty list and one at the front.
    const struct {
        std::vector<int> before;
        int added;
        std::vector<int> after;
    } kCases[] = {
        {{1, 3}, 2, {1, 2, 3}}, {{1, 3}, 3, {1, 3}},    {{1, 3}, 5, {1, 3, 5}},
        {{}, 4, {4}},           {{2, 3}, 1, {1, 2, 3}},
    };
    for (const auto& c : kCases) {
        // Each case needs a record with an empty list. If the first case's record came back, the
        // second would start from 1, 2, 3 instead of nothing.
        UserCharacter* character = Detective();
        ASSERT_NE(character, nullptr);
        // Fills the list directly, past AddImageNo(), so the numbers in before have to be
        // ascending already.
        for (int n : c.before) character->image_no_list()->addObject(engine::Integer::create(n));
        character->AddImageNo(c.added);
        EXPECT_EQ(Ints(character->image_no_list()), c.after) << "adding " << c.added;
    }
}

TEST_F(UserCharacterTest, PortraitsSeenAfterARestartReachTheSaveFile) {
    Load();
    UserCharacter* character = Detective();
    // Puts the character on the player's list, so that it belongs to the player when the save is
    // read again.
    user()->AddCharacterEntityId(character->entity_id());
    character->AddImageNo(2);  // a new record shares its list with its save entry
    Restart();
    character = Find<UserCharacter>(UserCharacter::kKind, "ch_detective");
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(Ints(character->image_no_list()), (std::vector<int>{2}));
    // This record was read from the save, and its additions must reach the file too. Adding 1
    // after 2 also checks the order, giving 1, 2 after the second restart.
    character->AddImageNo(1);
    Restart();
    character = Find<UserCharacter>(UserCharacter::kKind, "ch_detective");
    EXPECT_EQ(Ints(character->image_no_list()), (std::vector<int>{1, 2}));
}

TEST_F(UserCharacterTest, PicturesAndTextsComeFromTheStaticCharacter) {
    Load();
    UserCharacter* character = Detective();
    // The portrait number is padded to two digits: 2 becomes 02, while 12 below stays as it is.
    EXPECT_STREQ(character->GetAtlasName(2), "ch_detective_02.plist");
    EXPECT_STREQ(character->GetImageNameByImageNumber(12), "ch_detective_12_base.png");
    EXPECT_STREQ(character->GetCardImageName(), "ch_detective_card.png");
    EXPECT_STREQ(character->GetCollectionBgImageName(), "ch_detective_collection_bg.png");
    EXPECT_STREQ(character->GetName(), "벨토");
    EXPECT_TRUE(character->GetImageExists());
    EXPECT_FALSE(character->IsAtlasImage(1));
    EXPECT_TRUE(character->IsAtlasImage(2));
    EXPECT_EQ(character->GetEyeAnim(2), 4);
    EXPECT_EQ(character->GetMouthAnim(2), 1);

    engine::RefPtr<UserCharacter> orphan = engine::RefPtr<UserCharacter>::adopt(new UserCharacter);
    capture_.clear();
    EXPECT_EQ(orphan->GetCardImageName(), nullptr);
    EXPECT_FALSE(orphan->IsAtlasImage(2));
    const std::vector<std::string> boxes = capture_.assertTexts();
    ASSERT_EQ(boxes.size(), 2u);
    // Two calls gave two boxes, so the second one, at index 1, belongs to IsAtlasImage().
    EXPECT_EQ(boxes[1].rfind("model/user/user_character function:IsAtlasImage line:", 0), 0u) << boxes[1];
}

}  // namespace
}  // namespace story_records_testing
