// The clue picture quiz without its pictures: reading the rows, choices
// only while the play runs, and the verdict on a choice.
#include "puzzles/clock_puzzle/model/clock_puzzle_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"

namespace {

// Each test feeds a fresh ClockPuzzleModel a hand-built dictionary through ResetByArgs, then
// checks what it read or how it takes choices. Texts and DemoArgs make the arguments, and a table
// of cases changes one key at a time. Run and Stop decide whether Choose takes a tag, so the order
// of the steps matters there.
engine::Array* Texts(const std::vector<const char*>& texts) {
    engine::Array* array = engine::Array::create();
    for (const char* text : texts) array->addObject(engine::String::create(text));
    return array;
}

// Builds a new dictionary on each call, so a case can remove or replace a key without touching the
// others. Tag 2 means the second answer, since tags count from 1.
engine::RefPtr<engine::Dictionary> DemoArgs() {
    auto args = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
    args->setObject(Texts({"clue_1", "clue_2", "clue_3"}), "clue_images");
    args->setObject(Texts({"answer_1", "answer_2", "answer_3", "answer_4"}), "answer_images");
    args->setObject(Texts({"나침반", "시계", "달력", "저울"}), "answer_labels");
    args->setObject(engine::Integer::create(2), "solutions");
    return args;
}

TEST(ClockPuzzleModelTest, ReadsThePicturesOfThePuzzlesKeyAndTheRightTag) {
    ClockPuzzleModel model;
    EXPECT_TRUE(model.ResetByArgs(DemoArgs().get(), "p_clock_1"));
    // A file name is the puzzle's key, an underscore, the argument and ".png": "p_clock_1" and
    // "clue_1" give "p_clock_1_clue_1.png".
    EXPECT_EQ(model.clue_image_names(),
              (std::vector<std::string>{"p_clock_1_clue_1.png", "p_clock_1_clue_2.png", "p_clock_1_clue_3.png"}));
    EXPECT_EQ(model.answer_image_names().size(), 4u);
    EXPECT_EQ(model.answer_image_names()[3], "p_clock_1_answer_4.png");
    // Labels are kept as given, with no key added. Index 1 belongs to tag 2.
    EXPECT_EQ(model.answer_labels()[1], "시계");
    EXPECT_EQ(model.solution(), 2);
}

TEST(ClockPuzzleModelTest, MissingOrWrongArgumentsLeaveEmptyRowsOrNoRightAnswer) {
    const struct {
        const char* what;
        engine::RefPtr<engine::Dictionary> args;
        bool usable;
        int solution;
        std::size_t answers;
    } cases[] = {
        {"nothing", nullptr, false, 1, 0},
        {"no right tag: the first", [] {
             // Only a missing tag falls back to 1; a tag that is present but out of range is kept
             // as read.
             auto args = DemoArgs();
             args->removeObjectForKey("solutions");
             return args;
         }(), true, 1, 4},
        {"a right tag past the answers", [] {
             // With four answers the tags run from 1 to 4, so 5 makes ResetByArgs return false,
             // yet solution() still gives 5.
             auto args = DemoArgs();
             args->setObject(engine::Integer::create(5), "solutions");
             return args;
         }(), false, 5, 4},
        {"a right tag of 0", [] {
             auto args = DemoArgs();
             args->setObject(engine::Integer::create(0), "solutions");
             return args;
         }(), false, 0, 4},
        {"answers that are not texts", [] {
             // A number where a list belongs reads as an empty row, which leaves tag 2 no answer
             // to point at.
             auto args = DemoArgs();
             args->setObject(engine::Integer::create(3), "answer_images");
             return args;
         }(), false, 2, 0},
    };
    for (const auto& c : cases) {
        ClockPuzzleModel model;
        EXPECT_EQ(model.ResetByArgs(c.args.get(), "p_clock_1"), c.usable) << c.what;
        EXPECT_EQ(model.solution(), c.solution) << c.what;
        EXPECT_EQ(model.answer_image_names().size(), c.answers) << c.what;
    }
}

TEST(ClockPuzzleModelTest, ChoicesCountOnlyWhileThePlayRunsAndTheLastOneIsJudged) {
    ClockPuzzleModel model;
    model.ResetByArgs(DemoArgs().get(), "p_clock_1");
    // The rows share one model, so each one starts from the choice the row before left. A chosen
    // tag of 0 means none yet.
    const struct {
        const char* what;
        int run;  // 1 run, -1 stop, 0 as it is
        int tag;
        bool taken;
        int chosen;
    } steps[] = {
        {"before the play", 0, 2, false, 0},
        {"the play runs: a wrong one", 1, 3, true, 3},
        {"the right one replaces it", 0, 2, true, 2},
        {"stopped: ignored", -1, 4, false, 2},
    };
    for (const auto& s : steps) {
        if (s.run > 0) model.Run();
        if (s.run < 0) model.Stop();
        EXPECT_EQ(model.Choose(s.tag), s.taken) << s.what;
        EXPECT_EQ(model.chosen(), s.chosen) << s.what;
    }
    // The verdict goes by the tag passed in, not by chosen(), which is still 2 here, and it works
    // after Stop. 0 and 5 lie just outside the answers.
    for (int tag = 0; tag <= 5; ++tag) EXPECT_EQ(model.IsPuzzleCompleted(tag), tag == 2) << tag;
}

}  // namespace
