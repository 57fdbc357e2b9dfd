/*
 * Checks how the tutorial controller lets player input through or holds it back. A test sets a
 * step, either from the fixture content or built on the spot around one flag, then feeds inputs
 * and reads the answer, the current step and the list of completed tutorials. An accepted input
 * through HandleInput also finishes the step and moves to the next one, so the order of calls
 * within a test matters.
 */
#include <string>

#include "controller/tutorial_controller.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "model/static/tutorial_static.h"
#include "model/user/User.h"
#include "story_engine_fixture.h"

namespace {

class TutorialControllerTest : public StoryEngineTest {
protected:
    TutorialController* tutorial() const { return TutorialController::SharedController(); }
    TutorialStatic* Step(const char* key) const {
        return engine::as<TutorialStatic>(model()->FindStaticDataBySystemKey("tutorials", key));
    }
    // A step of its own that waits for one flag.
    engine::RefPtr<TutorialStatic> StepWaitingFor(const char* flag) const {
        // Adopting takes over the reference that new created, so the record is freed when this
        // function returns unless the step keeps its own.
        auto record = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
        record->setObject(engine::String::create(std::string("tu_") + flag), "system_key");
        // The flag's name is itself the key: for "search" the record is {system_key: "tu_search",
        // search: 1}.
        record->setObject(engine::Integer::create(1), flag);
        auto step = engine::RefPtr<TutorialStatic>::adopt(new TutorialStatic);
        step->initByParentKeyByData("tutorials", record.get());
        return step;
    }
};

TEST_F(TutorialControllerTest, WithoutAStepEveryInputPasses) {
    // The loop relies on the input constants being consecutive, with the item input lowest and the
    // puzzle back input highest.
    for (int input = kPM_TUTORIAL_INPUT_ITEM; input <= kPM_TUTORIAL_INPUT_PUZZLE_BACK; ++input)
        EXPECT_TRUE(tutorial()->HandleInput(input, "it_lamp")) << input;
    EXPECT_EQ(model()->user()->complete_tutorials()->count(), 0u);
}

TEST_F(TutorialControllerTest, EachFlagPassesOnlyItsInput) {
    const struct {
        const char* flag;
        int input;
    } flags[] = {
        {"script", 3},
        {"search", 4},
        {"move", 5},
        {"bag", 6},
        {"fold", 7},
        {"note", 8},
        {"collection", 9},
        {"collection_puzzle", 10},
        {"collection_character", 11},
        {"collection_achievement", 12},
        {"collection_close", 13},
        {"puzzle_scroll", 14},
        {"puzzle_hint", 15},
        {"puzzle_pass", 16},
        {"puzzle_confirm", 17},
        {"puzzle_share", 18},
        // Closing the puzzle (its back button) is what this step waits for.
        {"puzzle_close", 19},
    };
    for (const auto& f : flags) {
        engine::RefPtr<TutorialStatic> step = StepWaitingFor(f.flag);
        for (int input = kPM_TUTORIAL_INPUT_ITEM; input <= kPM_TUTORIAL_INPUT_PUZZLE_BACK; ++input) {
            // Setting the step again for each input keeps every check independent of the call
            // before it.
            tutorial()->set_tutorial_static(step.get());
            EXPECT_EQ(tutorial()->IsValideInput(input, "it_lamp"), input == f.input)
                << f.flag << " " << input;
        }
    }
    tutorial()->set_tutorial_static(nullptr);
}

TEST_F(TutorialControllerTest, ItemStepPassesOnItsItemAndMovesOn) {
    tutorial()->StartTutorial(Step("tu_1"));
    ASSERT_TRUE(tutorial()->IsOnTutorial());
    EXPECT_FALSE(tutorial()->HandleInput(kPM_TUTORIAL_INPUT_ITEM, "it_vase"));
    EXPECT_FALSE(tutorial()->HandleInput(kPM_TUTORIAL_INPUT_ITEM, ""));
    EXPECT_FALSE(tutorial()->HandleInput(kPM_TUTORIAL_INPUT_PUZZLE_BACK));
    EXPECT_EQ(tutorial()->tutorial_static(), Step("tu_1"));
    // The three refused inputs left tu_1 current. The matching item completes it and makes tu_2
    // current, which the interview input then completes, ending the tutorial.
    EXPECT_TRUE(tutorial()->HandleInput(kPM_TUTORIAL_INPUT_ITEM, "it_lamp"));
    EXPECT_EQ(tutorial()->tutorial_static(), Step("tu_2"));
    EXPECT_TRUE(data()->IsCompletedTutorial("tu_1"));
    EXPECT_TRUE(tutorial()->HandleInput(kPM_TUTORIAL_INPUT_INTERVIEW));
    EXPECT_FALSE(tutorial()->IsOnTutorial());
    EXPECT_TRUE(data()->IsCompletedTutorial("tu_2"));
}

TEST_F(TutorialControllerTest, FinishedStepDoesNotStartAgain) {
    // Marked as completed beforehand, tu_3 is refused when started, so tu_1 must still be current
    // at the end.
    data()->AddToCompletedTutorial("tu_3");
    tutorial()->StartTutorial(Step("tu_1"));
    tutorial()->StartTutorial(Step("tu_3"));
    EXPECT_EQ(tutorial()->tutorial_static(), Step("tu_1"));
}

}  // namespace
