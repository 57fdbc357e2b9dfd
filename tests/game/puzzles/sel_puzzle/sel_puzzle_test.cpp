// Pick the object: the choice and its judgement, the pictures and places,
// refused parameters, the shown answer, and the demo keys through the
// frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Dictionary.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "puzzles/sel_puzzle/entity/sel_puzzle_sprite.h"
#include "puzzles/sel_puzzle/manager/sel_puzzle_manager.h"
#include "puzzles/sel_puzzle/model/sel_puzzle_model.h"
#include "support/PlatformCapture.h"

namespace {

// Handed to Parse and ShowAnswer, the two model calls here that can raise a failed check.
constexpr char kPath[] = "puzzles/sel_puzzle/model/sel_puzzle_model";

// EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
// that returns one. A failed parse is reported and the test goes on with the model as it is.
SelPuzzleModel Objects(const char* json) {
    SelPuzzleModel model;
    EXPECT_TRUE(model.Parse(JsonParser::parseToDictionary(json), kPath)) << json;
    return model;
}

// Answers are counted from 1, so objects 2 and 5 are right. The lists are written as text in
// braces, not as JSON arrays, and the three pictures are shared by seven objects.
const char kSeven[] = R"({"system_key": "p_code_1", "solution_obj_index": "{2,5}", "obj_num": 7, "img_num": 3,
                          "pos_x": "{10,20,30,40,50,60,70}", "pos_y": "{1,2,3,4,5,6,7}"})";

// Index 0 means that nothing is lit, which works because objects count from 1. All taps go to one
// model: 2 is right, 3 replaces it and is wrong, and a second tap on 5 keeps it lit instead of
// switching it off.
TEST(SelPuzzleModelTest, EachAnswerIndexIsRightAndTheLastTapAloneCounts) {
    SelPuzzleModel model = Objects(kSeven);
    EXPECT_EQ(model.lit_index(), 0);
    EXPECT_FALSE(model.is_correct());
    const struct {
        int tap;
        bool right;
    } taps[] = {{2, true}, {3, false}, {5, true}, {5, true}, {1, false}, {7, false}};
    for (const auto& t : taps) {
        EXPECT_EQ(model.Tap(t.tap), t.right) << t.tap;
        EXPECT_EQ(model.lit_index(), t.tap);
        EXPECT_EQ(model.is_correct(), t.right) << t.tap;
    }
    // The last tap was 7, so the answer has to replace a wrong choice; of the two right objects it
    // takes the first listed.
    EXPECT_TRUE(model.ShowAnswer(kPath));
    EXPECT_EQ(model.lit_index(), 2);
    EXPECT_TRUE(model.is_correct());
    EXPECT_EQ(model.image_key(), "p_code_1");
}

// PictureNumber and Position count objects from 0, unlike Tap, while pictures count from 1: object
// 3 of three pictures is 3 % 3 + 1 = 1. The first place, 10 and 1, becomes 20 and 2. An index
// outside the objects gives the zero point.
TEST(SelPuzzleModelTest, PicturesCycleAndPlacesAreDoubled) {
    SelPuzzleModel model = Objects(kSeven);
    std::vector<int> pictures;
    for (int i = 0; i < model.obj_num(); ++i) pictures.push_back(model.PictureNumber(i));
    EXPECT_EQ(pictures, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(model.Position(0), engine::Point(20, 2));
    EXPECT_EQ(model.Position(6), engine::Point(140, 14));
    EXPECT_EQ(model.Position(7), engine::Point());
    EXPECT_EQ(model.Position(-1), engine::Point());
}

TEST(SelPuzzleModelTest, DataThatCannotLayTheObjectsOutIsTheFailedCheckAndNoObjects) {
    const struct {
        const char* json;
        bool parses;
        int objects;
    } cases[] = {
        // Fewer places than objects.
        {R"({"solution_obj_index": "{1}", "obj_num": 3, "img_num": 1, "pos_x": "{1,2}", "pos_y": "{1,2,3}"})", false, 0},
        {R"({"solution_obj_index": "{1}", "obj_num": 3, "img_num": 1, "pos_x": "{1,2,3}"})", false, 0},
        // No pictures to cycle through (a division by zero).
        {R"({"solution_obj_index": "{1}", "obj_num": 2, "img_num": 0, "pos_x": "{1,2}", "pos_y": "{1,2}"})", false, 0},
        {R"({"solution_obj_index": "{1}", "obj_num": -1, "img_num": 1, "pos_x": "{1}", "pos_y": "{1}"})", false, 0},
        // No answer: the board plays, nothing is right.
        {R"({"obj_num": 2, "img_num": 1, "pos_x": "{1,2}", "pos_y": "{1,2}"})", true, 2},
    };
    for (const auto& c : cases) {
        testing_support::PlatformCapture capture;
        SelPuzzleModel model;
        EXPECT_EQ(model.Parse(JsonParser::parseToDictionary(c.json), kPath), c.parses) << c.json;
        EXPECT_EQ(model.obj_num(), c.objects) << c.json;
        // One failed check in every case, including the last: a missing answer is reported, yet
        // the board still parses and keeps its two objects.
        EXPECT_EQ(capture.assertTexts().size(), 1u) << c.json;
        // On the refused boards there is no object 1; on the last board it exists but is not an
        // answer.
        EXPECT_FALSE(model.Tap(1)) << c.json;
    }
    testing_support::PlatformCapture capture;
    // With no objects there is nothing to lay out, so zero pictures are accepted here, unlike the
    // case above with two objects.
    SelPuzzleModel model = Objects(R"({"obj_num": 0, "img_num": 0})");
    // Drops whatever the parse recorded, so the count that follows belongs to ShowAnswer alone.
    capture.clear();
    EXPECT_FALSE(model.ShowAnswer(kPath));
    EXPECT_EQ(capture.assertTexts().size(), 1u);
}

using SelPuzzleFrameTest = puzzle_testing::DemoPuzzleFrameTest;

TEST_F(SelPuzzleFrameTest, TheTappedKeyAloneLightsAndTheRightOneSucceeds) {
    PuzzleRootLayer* frame = Start("a_pz_ce_keys");
    ASSERT_NE(frame, nullptr);
    auto* keys = Kind<SelPuzzleManager>();
    ASSERT_NE(keys, nullptr);
    const std::vector<SelPuzzleSprite*>& objects = keys->objects();
    ASSERT_EQ(objects.size(), 6u);
    // No key is lit before the first tap.
    for (SelPuzzleSprite* key : objects) EXPECT_FALSE(key->backlight()->isVisible()) << key->index();

    // The demo keys: 3 and 6 open the lock.
    const struct {
        int index;
        bool right;
    } taps[] = {{3, true}, {1, false}, {6, true}};
    // The wrong key between the two right ones shows that a choice can be changed both ways. The
    // order matters, as the last tap must be right for the decision at the end to succeed.
    for (const auto& t : taps) {
        // Keys count from 1 and the vector from 0.
        env_.Tap(objects[static_cast<std::size_t>(t.index - 1)]);
        // Looks at all the keys after each tap, so a light left on from the previous choice is
        // caught.
        for (SelPuzzleSprite* key : objects)
            EXPECT_EQ(key->backlight()->isVisible(), key->index() == t.index) << t.index << " " << key->index();
        EXPECT_EQ(frame->is_solved(), t.right) << t.index;
        // A choice: the verdict waits for the decision, no effect now.
        EXPECT_FALSE(frame->buf_ani_sprite()->isVisible()) << t.index;
    }
    ExpectDecisionSucceeds("p_key_1");
}

TEST_F(SelPuzzleFrameTest, ShowAnswerLightsTheFirstAnswer) {
    PuzzleRootLayer* frame = Start("a_pz_ce_keys");
    auto* keys = Kind<SelPuzzleManager>();
    ASSERT_NE(keys, nullptr);
    // Key 1 is a wrong choice. The shown answer must put its light out and light key 3, the
    // element at position 2.
    env_.Tap(keys->objects()[0]);
    keys->RunPuzzleComplete();
    EXPECT_TRUE(keys->objects()[2]->backlight()->isVisible());
    EXPECT_FALSE(keys->objects()[0]->backlight()->isVisible());
    EXPECT_TRUE(frame->is_solved());
}

}  // namespace
