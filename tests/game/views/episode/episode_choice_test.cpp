/*
 * Drives the episode list through its buttons, a drag and the back key, and checks the cards, the
 * running scene, the user's data and what was saved. A test usually prepares the progress first,
 * opens the list with OpenList() and then reads the centred card. New game and continue on an open
 * episode both pass through a confirmation dialog. After a yes, the state of the episode decides
 * whether it starts anew, goes on or shows its newspaper.
 */
#include <string>
#include <vector>

#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "episode_screen_fixture.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/episode_static.h"
#include "model/user/user_event.h"
#include "model/user/user_mission.h"
#include "model/user/user_place.h"
#include "utils/pm_audio_engine.h"
#include "utils/table_view.h"
#include "views/episode/choice/entity/episode_choice_table_cell.h"
#include "views/episode/result/episode_result_scene.h"
#include "views/main/place/place_scene.h"
#include "views/popup/center_popup/center_pop_a_one_type.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/title/title_sub_scene.h"

using Names = std::vector<std::string>;

namespace {

// Card() and Page() ask the list again on every call, so they follow a turned page or a reopened
// list. A pointer kept from an earlier Card() does not.
class EpisodeChoiceTest : public EpisodeScreenTest {
protected:
    EpisodeChoiceTableCell* Card() { return List()->CurrentCell(); }
    int Page() { return List()->table()->GetCurrentIndex(); }
    // The effects since the last call.
    Names NewEffects() {
        Names all = env_.Effects();
        // seen_effects_ is the length of the log at the last call, so the slice holds what came
        // since. This needs a log that only grows. Calling NewEffects() and dropping the result
        // sets a new starting point.
        Names fresh(all.begin() + static_cast<long>(seen_effects_), all.end());
        seen_effects_ = all.size();
        return fresh;
    }
    // Confirms the new game (or continue) of the centred card.
    void Confirm(engine::MenuItemSprite* button) {
        h().TapNode(button);
        auto* dialog = Top<CenterPopAType>();
        // A failed ASSERT leaves only this helper and not the test that called it, so the test
        // goes on and its later checks fail as well.
        ASSERT_NE(dialog, nullptr);
        h().TapNode(dialog->yes_item());
        // The tests look at the running scene right after Confirm(), so the scene change gets its
        // frame here.
        h().StepFrames(1);
    }
    std::size_t NewGameEvents() const {
        std::size_t count = 0;
        // rfind from position 0 can match only at the very start, which makes this a prefix test:
        // "ep1_new_game new=1" counts, whatever follows the name.
        for (const std::string& event : env_.Events()) count += event.rfind("ep1_new_game", 0) == 0;
        return count;
    }
    // ep_1 in its second mission, somewhere in the garden.
    void IntoSecondMission() {
        UserEpisode* episode = Episode("ep_1");
        // The restart comes first, because it sets the current mission from which the next is
        // taken. Continue treats the first mission as a fresh start, so a test of kept progress
        // has to stand in a later one.
        data()->ReStartEpisode(episode->entity_id());
        UserMission* next = episode->GetCurUserMission()->GetNextMission();
        ASSERT_NE(next, nullptr);
        episode->set_cur_mission(next->entity_id(), true);
        episode->AddUserMissionEntityId(next->entity_id());
        data()->Save();
    }

    std::size_t seen_effects_ = 0;
};

TEST_F(EpisodeChoiceTest, PagesTurnWithTheirButtonsAndTheCardSound) {
    EpisodeChoiceLayer* list = OpenList();
    EXPECT_EQ(Page(), 0);
    EXPECT_FALSE(list->previous_button()->isVisible());
    EXPECT_TRUE(list->next_button()->isVisible());
    // Drops the sounds made while opening, so that the next call returns those of the page turn
    // alone.
    NewEffects();

    h().TapNode(list->next_button());
    // Gives the page time to come to rest before the index and the buttons are read.
    h().StepSeconds(0.5);
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(NewEffects(), (Names{"episode_card"}));
    EXPECT_TRUE(list->previous_button()->isVisible());
    EXPECT_FALSE(list->next_button()->isVisible());
    EXPECT_STREQ(Card()->user_episode()->system_key(), "ep_2");

    // A drag past half a page goes back one page.
    const engine::Size view = list->table()->getViewSize();
    // Drag() works in world points, so the start is converted from the table's own. Moving 400 to
    // the right pulls the previous page into view.
    const engine::Point from = list->table()->convertToWorldSpace(engine::Point(100, view.height / 2));
    h().Drag(from, from + engine::Point(400, 0));
    h().StepSeconds(0.5);
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(NewEffects(), (Names{"episode_card"}));
    EXPECT_FALSE(list->previous_button()->isVisible());
}

TEST_F(EpisodeChoiceTest, CardShowsTheEpisodeAndItsProgress) {
    UserEpisode* first = Episode("ep_1");
    data()->ReStartEpisode(first->entity_id());
    engine::Array* puzzles = first->GetPuzzleList(false, false);
    const int total = first->GetTotalPuzzleNum();
    // With at least three puzzles, clearing two leaves the episode unfinished, which the hidden
    // stamp below relies on.
    ASSERT_GE(puzzles->count(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        auto* puzzle = engine::as<UserPuzzle>(puzzles->objectAtIndex(i));
        puzzle->set_score(7, true);
        puzzle->set_clear_time(1, true);
        puzzle->set_is_cleared(true, true);
    }
    OpenList();
    EpisodeChoiceTableCell* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(static_cast<AbstractStaticData*>(card->episode_static()), first->static_data());
    EXPECT_EQ(card->headline_label()->getString(), first->GetHeadLine());
    EXPECT_EQ(card->puzzle_count_label()->getString(), "2 / " + std::to_string(total));
    EXPECT_TRUE(card->progress_fill()->isVisible());
    // The bar is filled by scaling it along x: with 8 puzzles, for example, two cleared ones would
    // give 0.25.
    EXPECT_FLOAT_EQ(card->progress_fill()->getScaleX(), 2.0f / total);
    EXPECT_EQ(card->star_holder()->getChildrenCount(), 7u);
    EXPECT_FALSE(card->complete_stamp()->isVisible());
    EXPECT_FALSE(card->lock()->isVisible());
    // The newspaper number stands right of its mark.
    engine::Node* number = card->card()->getChildByTag(EpisodeChoiceTableCell::kNumberTag);
    engine::Node* mark = card->card()->getChildByTag(EpisodeChoiceTableCell::kNumberMarkTag);
    ASSERT_NE(number, nullptr);
    ASSERT_NE(mark, nullptr);
    EXPECT_FLOAT_EQ(mark->getPositionX(), number->getPositionX() - number->getContentSize().width);
    EXPECT_NE(card->card()->getChildByTag(EpisodeChoiceTableCell::kPictureTag), nullptr);
    EXPECT_FALSE(h().capture().logged("image not found"));

    // The second episode, not played: an empty bar, no stars, locked.
    h().TapNode(List()->next_button());
    h().StepSeconds(0.5);
    EXPECT_EQ(Card()->puzzle_count_label()->getString(),
              "0 / " + std::to_string(Episode("ep_2")->GetTotalPuzzleNum()));
    EXPECT_FALSE(Card()->progress_fill()->isVisible());
    EXPECT_EQ(Card()->star_holder()->getChildrenCount(), 0u);
    EXPECT_TRUE(Card()->lock()->isVisible());
}

TEST_F(EpisodeChoiceTest, StarsShowHalfStarsUpToTen) {
    OpenList();
    EpisodeChoiceTableCell* card = Card();
    const struct {
        int score;
        // The halves of one star are 22 apart and whole stars 54 apart: 101 and 123, then 155 and
        // 177. Ten halves make five stars, so scores of 11 and 40 show the same as 10.
        std::vector<float> xs;  // left edges, in the card
    } cases[] = {
        {0, {}},
        {1, {101}},
        {7, {101, 123, 155, 177, 209, 231, 263}},
        {10, {101, 123, 155, 177, 209, 231, 263, 285, 317, 339}},
        {11, {101, 123, 155, 177, 209, 231, 263, 285, 317, 339}},
        {40, {101, 123, 155, 177, 209, 231, 263, 285, 317, 339}},
    };
    for (const auto& c : cases) {
        // The same card is set again for each case, so the exact lists also show that old halves
        // are removed; otherwise the score of 7 would leave eight children after the score of 1.
        card->SetStars(c.score);
        std::vector<float> xs;
        for (engine::Node* half : card->star_holder()->getChildren()) {
            xs.push_back(half->getPositionX());
            EXPECT_FLOAT_EQ(half->getPositionY(), 50) << c.score;
        }
        EXPECT_EQ(xs, c.xs) << c.score;
    }
}

TEST_F(EpisodeChoiceTest, FinishedEpisodeSlamsItsStampOnceThenShowsItStill) {
    Finish("ep_1", 10);
    // Finishing the episode leaves this count at 0; it turns 1 when the list opens and the stamp
    // falls. The second opening finds it at 1 already, shows the stamp at rest and does not count
    // again.
    ASSERT_EQ(user()->complete_episode(), 0);
    OpenList();
    EpisodeChoiceTableCell* card = Card();
    ASSERT_STREQ(card->user_episode()->system_key(), "ep_1");
    EXPECT_EQ(user()->complete_episode(), 1);
    engine::Sprite* stamp = card->complete_stamp();
    EXPECT_TRUE(stamp->isVisible());
    // No frame has been stepped on purpose since the list opened, so the stamp is caught near its
    // start: large and almost clear. By kStampFrames it has shrunk to scale 1 and full opacity.
    EXPECT_GT(stamp->getScale(), 4.0f);
    EXPECT_LT(stamp->getOpacity(), 30);
    EXPECT_TRUE(card->dust()->isVisible());
    h().StepFrames(EpisodeChoiceTableCell::kStampFrames + 1);
    EXPECT_FLOAT_EQ(stamp->getScale(), 1.0f);
    EXPECT_EQ(stamp->getOpacity(), 255);
    EXPECT_EQ(card->star_holder()->getChildrenCount(), 10u);
    h().StepSeconds(1);
    // The dust puffed out and cleared.
    EXPECT_EQ(card->dust()->getOpacity(), 0);
    EXPECT_FLOAT_EQ(card->dust()->getScale(), EpisodeChoiceTableCell::kDustEndScale);
    data()->Save();
    EXPECT_EQ(Saved(user()->entity_id(), "complete_episode", "users"), "1");

    OpenList();
    stamp = Card()->complete_stamp();
    EXPECT_TRUE(stamp->isVisible());
    EXPECT_FLOAT_EQ(stamp->getScale(), 1.0f);
    EXPECT_EQ(stamp->getOpacity(), 255);
    // A few more frames would reveal a slam that starts late instead of at the opening.
    h().StepFrames(5);
    EXPECT_FLOAT_EQ(stamp->getScale(), 1.0f);
    EXPECT_EQ(user()->complete_episode(), 1);
}

TEST_F(EpisodeChoiceTest, LockedEpisodeSaysSoForBothButtons) {
    EpisodeChoiceLayer* list = OpenList();
    h().TapNode(list->next_button());
    h().StepSeconds(0.5);
    // The second pass also shows that the list is still usable after the first message was closed.
    for (engine::MenuItemSprite* button : {list->new_button(), list->continue_button()}) {
        h().TapNode(button);
        ASSERT_EQ(Stack()->count(), 1u);
        auto* message = Top<CenterPopAOneType>();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->message(), Text("lock_comment"));
        EXPECT_TRUE(button->isEnabled());
        // Closable by the back key, which the list then leaves alone.
        h().PressBack();
        EXPECT_EQ(Stack()->count(), 0u);
        EXPECT_EQ(List(), list);
    }
    // Neither button may make a locked episode the current one.
    EXPECT_EQ(data()->GetCurEpisode(), nullptr);
}

TEST_F(EpisodeChoiceTest, NewGameAsksThenOpensThePlaceScreenOfTheFirstPlace) {
    EpisodeChoiceLayer* list = OpenList();
    UserEpisode* first = Episode("ep_1");
    h().TapNode(list->new_button());
    auto* dialog = Top<CenterPopAType>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->message(), Text("alert_new", first->GetHeadLine()));
    // The payload is an untyped pointer to the episode's entity id as a C string, and this cast
    // has to agree with what the list stored there.
    EXPECT_STREQ(static_cast<const char*>(dialog->payload()), first->entity_id());
    // No leaves the list as it was.
    h().TapNode(dialog->no_item());
    EXPECT_EQ(Stack()->count(), 0u);
    EXPECT_EQ(data()->GetCurEpisode(), nullptr);

    // The no above closed the first dialog, so this taps the button again and answers a new one.
    Confirm(list->new_button());
    EXPECT_TRUE(h().capture().logged("<<<invoke new ok"));
    ASSERT_NE(Running<PlaceScene>(), nullptr);
    EXPECT_EQ(data()->GetCurEpisode(), first);
    UserPlace* place = data()->GetCurUserPlace();
    ASSERT_NE(place, nullptr);
    EXPECT_STREQ(place->system_key(), "pl_tearoom");
    // The test itself calls no Save(), so starting the game has to write the place on its own.
    EXPECT_EQ(Saved(first->entity_id(), "cur_place"), place->entity_id());
    EXPECT_EQ(env_.Events().back(), "ep1_new_game new=1");
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(EpisodeChoiceTest, ContinueInTheFirstMissionStartsAnew) {
    UserEpisode* first = Episode("ep_1");
    data()->ReStartEpisode(first->entity_id());
    auto* entry = engine::as<UserEvent>(
        data()->model()->FindUserDataByParentKeyBySystemKey(UserEvent::kKind, "ev_1_enter"));
    ASSERT_NE(entry, nullptr);
    // Marks a trace of earlier play that a fresh start has to wipe.
    entry->set_is_completed(true, true);
    data()->Save();
    // Counted after the restart above, so that only an event sent by the continue button makes the
    // difference of 1.
    const std::size_t starts = NewGameEvents();

    Confirm(OpenList()->continue_button());
    ASSERT_NE(Running<PlaceScene>(), nullptr);
    EXPECT_EQ(NewGameEvents(), starts + 1);
    // Looked up again, so the check does not rely on the earlier pointer still being the user's
    // record after the restart.
    entry = engine::as<UserEvent>(
        data()->model()->FindUserDataByParentKeyBySystemKey(UserEvent::kKind, "ev_1_enter"));
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->is_completed());
}

TEST_F(EpisodeChoiceTest, ContinueOnAFinishedEpisodeShowsItsNewspaperAndWipesNothing) {
    // Finished while still in its first mission, as a one-mission episode
    // always is.
    Finish("ep_1", 8);
    UserEpisode* first = Episode("ep_1");
    // Copied into a string, so the comparison below is with the value from before the tap and not
    // with whatever the record holds by then.
    const std::string mission = first->cur_mission();
    const std::size_t starts = NewGameEvents();

    Confirm(OpenList()->continue_button());
    // Confirm() has stepped one frame already; the newspaper is allowed one more than the place
    // screen.
    h().StepFrames(1);
    auto* newspaper = Running<EpisodeResultScene>();
    ASSERT_NE(newspaper, nullptr);
    // The episode is both finished and in its first mission, so being finished has to be decided
    // first. Taken as a first mission, continue would start it anew and lose the clear time and
    // the cleared puzzles.
    EXPECT_TRUE(first->is_complete());
    EXPECT_NE(first->clear_time(), 0);
    EXPECT_EQ(first->cur_mission(), mission);
    EXPECT_EQ(first->GetCompletePuzzleNum(), static_cast<unsigned int>(first->GetTotalPuzzleNum()));
    EXPECT_EQ(NewGameEvents(), starts);
    EXPECT_EQ(Saved(first->entity_id(), "is_complete"), "1");
}

TEST_F(EpisodeChoiceTest, ContinueLaterInTheEpisodeKeepsItsProgress) {
    IntoSecondMission();
    UserEpisode* first = Episode("ep_1");
    const std::string mission = first->cur_mission();
    const std::size_t starts = NewGameEvents();
    Confirm(OpenList()->continue_button());
    ASSERT_NE(Running<PlaceScene>(), nullptr);
    EXPECT_EQ(first->cur_mission(), mission);
    // An unchanged count shows that continue went on with the episode, where in the first mission
    // it would have added one new-game event.
    EXPECT_EQ(NewGameEvents(), starts);
    EXPECT_STREQ(data()->GetCurUserPlace()->system_key(), "pl_tearoom");
    EXPECT_EQ(Saved(first->entity_id(), "cur_place"), data()->GetCurUserPlace()->entity_id());
}

TEST_F(EpisodeChoiceTest, BackKeyAndReturnButtonGoToTheMainMenuWithoutTheIntro) {
    OpenList();
    h().PressBack();
    auto* menu = Running<TitleSubScene>();
    ASSERT_NE(menu, nullptr);
    // The intro would be a popup of the menu, so a null pointer here and an empty stack below show
    // that it was skipped.
    EXPECT_EQ(menu->intro_popup(), nullptr);
    EXPECT_EQ(Stack()->count(), 0u);

    EpisodeChoiceLayer* list = OpenList();
    NewEffects();
    h().TapNode(list->return_button());
    EXPECT_NE(Running<TitleSubScene>(), nullptr);
    EXPECT_EQ(NewEffects(), (Names{"button_click1"}));
}

TEST_F(EpisodeChoiceTest, BackKeyWithAConfirmationOpenOnlyClosesIt) {
    EpisodeChoiceLayer* list = OpenList();
    h().TapNode(list->new_button());
    ASSERT_EQ(Stack()->count(), 1u);
    h().PressBack();
    EXPECT_EQ(Stack()->count(), 0u);
    // Still the same list object: the key press was used up by the dialog and did not also leave
    // the list.
    EXPECT_EQ(List(), list);
    EXPECT_EQ(data()->GetCurEpisode(), nullptr);
}

TEST_F(EpisodeChoiceTest, TitleMusicPlaysWhileTheListIsShown) {
    OpenList();
    EXPECT_STREQ(PMAudioEngine::SharedObject()->cur_bgm(), "title");
    h().PressBack();
    // The music need not stop at once, but two seconds after leaving the list no track may be
    // current.
    h().StepSeconds(2);
    EXPECT_EQ(PMAudioEngine::SharedObject()->cur_bgm(), nullptr);
}

}  // namespace
