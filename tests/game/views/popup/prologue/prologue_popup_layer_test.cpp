// The prologue picture and its close button.

#include "views/popup/prologue/layer/prologue_popup_layer.h"

#include <gtest/gtest.h>

#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/base/NotificationCenter.h"
#include "game/views/main/place/place_screen_fixture.h"
#include "manager/model_manager/model_manager.h"
#include "model/user/user_item.h"
#include "utils/pm_audio_engine.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/main/place/manager/place_manager.h"
#include "views/popup/prologue/entity/prologue_popup_button.h"

namespace place_test {
namespace {

class ProloguePopupTest : public PlaceScreenTest {
public:
    // Starts a new game, enters the place and lets it settle before handing the prologue action to
    // the place manager, as a player would reach it. Callers check the result for null before
    // using it.
    ProloguePopupLayer* Open() {
        NewGame();
        Enter(nullptr);
        h().StepSeconds(1.4);
        Manager()->HandleAction(Action("a_prologue"));
        h().StepFrames(1);
        return TopPopup<ProloguePopupLayer>();
    }
    // Returns an empty string both when there is no teacup record and when it has no place, since
    // a std::string cannot be built from a null pointer. The tests use the value to see whether
    // the step after the prologue has run.
    std::string TeacupUsePlace() {
        auto* teacup = engine::as<UserItem>(
            data()->model()->FindUserDataByParentKeyBySystemKey(UserItem::kKind, "it_teacup"));
        return teacup && teacup->use_place() ? teacup->use_place() : "";
    }
};

TEST_F(ProloguePopupTest, PictureAndMusicComeInAndTheButtonOnlyAfterItsWait) {
    ProloguePopupLayer* prologue = Open();
    ASSERT_NE(prologue, nullptr);
    ASSERT_NE(prologue->image(), nullptr);
    ProloguePopupButton* button = prologue->button();
    // The track is only queued at this point; the check further down finds it as the current
    // music.
    EXPECT_STREQ(PMAudioEngine::SharedObject()->next_bgm(), "tension");
    h().StepFrames(30);
    EXPECT_EQ(prologue->image()->getOpacity(), 255);
    EXPECT_EQ(button->getOpacity(), 0);
    // Within the wait a touch on the button does nothing.
    h().StepFrames(80);
    h().TapNode(button);
    EXPECT_EQ(TopPopup<ProloguePopupLayer>(), prologue);
    EXPECT_EQ(env_.audio()->currentMusic(), "tension.mp3");
    // The wait is over and the button fades in; half shown it still takes
    // no touch.
    h().StepFrames(16);
    // The 110 frames before were still inside the wait, and 16 more reach into the fade, so the
    // opacity lies strictly between its limits.
    EXPECT_GT(button->getOpacity(), 0);
    EXPECT_LT(button->getOpacity(), 255);
    h().TapNode(button);
    // As many frames as the accepted tap gets below, so a wrongly accepted touch would have closed
    // the popup by now.
    h().StepFrames(40);
    EXPECT_EQ(TopPopup<ProloguePopupLayer>(), prologue);
    EXPECT_EQ(TeacupUsePlace(), "");
    EXPECT_EQ(button->getOpacity(), 255);
    h().TapNode(button);
    h().StepFrames(40);
    // Closed, its step run, the chain gone on.
    EXPECT_TRUE(Popups().empty());
    // The teacup gets its place only now, which shows that the action's step runs on closing and
    // not on opening.
    EXPECT_EQ(TeacupUsePlace(), "pl_garden");
    EXPECT_FALSE(
        engine::NotificationCenter::shared().hasObserver(prologue, ProloguePopupLayer::kCloseNotification));
}

TEST_F(ProloguePopupTest, BackKeyLeavesForTheEpisodeListWithTheStepStillToCome) {
    ProloguePopupLayer* prologue = Open();
    ASSERT_NE(prologue, nullptr);
    UserAction* action = Action("a_prologue");
    // Back works right after opening, without the button's wait. The current action stays the
    // prologue and the teacup stays unplaced, so leaving this way does not count as finishing the
    // step.
    h().PressBack();
    h().StepFrames(1);
    EXPECT_NE(dynamic_cast<EpisodeChoiceScene*>(h().RunningScene()), nullptr);
    EXPECT_STREQ(episode()->cur_action(), action->entity_id());
    EXPECT_EQ(TeacupUsePlace(), "");
}

}  // namespace
}  // namespace place_test
