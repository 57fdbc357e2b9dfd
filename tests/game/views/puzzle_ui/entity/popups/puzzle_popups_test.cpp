// The frame's popups: the hint and show-answer offers and their payments,
// the result with its stars, comment and story share, and the information
// panel's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "controller/data_controller.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "model/user/user_puzzle.h"
#include "support/puzzle/FakePuzzle.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "utils/activity_bridge/desktop/desktop_activity_bridge.h"
#include "utils/scroll_view.h"
#include "views/popup/center_popup/center_pop_a_one_type.h"
#include "views/puzzle_ui/entity/popups/puzzle_hint_confirm_popup.h"
#include "views/puzzle_ui/entity/popups/puzzle_info_popup.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/entity/popups/puzzle_solution_popup.h"
#include "views/puzzle_ui/entity/popups/puzzle_star_entity.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

using testing_support::FakePuzzleManager;

namespace {

// The size is compared first because the subtraction is unsigned and would wrap for a text shorter
// than the ending.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int Count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// Gives null when no node of the type is under the root, which the tests use to show that a popup
// has closed.
template <class T>
T* FindIn(engine::Node* root) {
    return testing_support::Harness::FindByType<T>(root);
}

// Runs the real frame and popups over a fake puzzle. A test decides the outcome with
// SetSolved(true) on the fake; left alone, the decision is a wrong one. The fake also notes the
// calls made to it, which tests count by name.
class PuzzlePopupsTest : public ::testing::Test {
protected:
    testing_support::Harness& h() { return env_.harness(); }
    DataController* data() const { return env_.data(); }
    UserPuzzle* Puzzle(const char* key) const { return env_.Puzzle(key); }
    const std::vector<std::string>& calls() const { return FakePuzzleManager::Calls(); }
    void Tap(const engine::Node* node) { env_.Tap(node); }
    // A missing item counts as not enabled.
    static bool Enabled(const engine::MenuItem* item) { return item && item->isEnabled(); }

    // Taps the real button and then looks for the popup, so the result is null if the tap opened
    // none.
    PuzzleHintConfirmPopup* OpenHint(PuzzleRootLayer* frame) {
        Tap(frame->hint_item());
        return FindIn<PuzzleHintConfirmPopup>(frame->popup_layer());
    }
    PuzzleSolutionPopup* OpenAnswer(PuzzleRootLayer* frame) {
        Tap(frame->solution_item());
        return FindIn<PuzzleSolutionPopup>(frame->popup_layer());
    }
    // The save file's record of a kind and id.
    engine::RefPtr<engine::Dictionary> SavedRecord(const char* kind, const std::string& id) const {
        // The file is read anew on each call, so the result shows what was truly written and not
        // what the model holds in memory.
        std::string text;
        engine::FileUtils::shared().getFileData(h_const().WritablePath() + "saved_user_data.json", text);
        engine::RefPtr<engine::Dictionary> save(JsonParser::parseToDictionary(text.c_str(), text.size()));
        // Goes from the root to the kind and then to the id, and a step that is missing gives
        // null. The return type takes a reference to the inner record before the whole tree is let
        // go.
        auto* records = save ? engine::as<engine::Dictionary>(save->objectForKey(kind)) : nullptr;
        return records ? engine::as<engine::Dictionary>(records->objectForKey(id)) : nullptr;
    }
    // Gives -1 when the record or the member is missing or is not an integer, so a check against 0
    // or more also proves that the value was saved.
    int SavedInt(const char* kind, const std::string& id, const char* member) const {
        engine::RefPtr<engine::Dictionary> record = SavedRecord(kind, id);
        auto* value = record ? engine::as<engine::Integer>(record->objectForKey(member)) : nullptr;
        return value ? value->getValue() : -1;
    }
    testing_support::Harness& h_const() const {
        // The environment's harness() is not const. The cast lets the const helpers above use it,
        // and is allowed because env_ itself is not a const object.
        return const_cast<testing_support::PuzzleEnvironment&>(env_).harness();
    }

    testing_support::PuzzleEnvironment env_;
};

TEST_F(PuzzlePopupsTest, PaidHintIsChargedSavedAndShown) {
    PuzzleRootLayer* frame = env_.Play("p_fake_1");
    PuzzleHintConfirmPopup* hint = OpenHint(frame);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(frame->IsPoped());
    EXPECT_EQ(hint->price(), 10);
    EXPECT_EQ(hint->layout().desc_label->getString(), "hint for 10");
    EXPECT_EQ(hint->layout().cost_label->getString(), "X 10");

    Tap(hint->layout().action_item);
    // The player starts with 40 and the hint costs 10.
    EXPECT_EQ(data()->GetGameCash(), 30);
    EXPECT_EQ(frame->cash_label()->getString(), "30");
    EXPECT_TRUE(Puzzle("p_fake_1")->is_buy_hint());
    // The payment and the bought flag are both in the file already, with no save asked for by the
    // test.
    EXPECT_EQ(SavedInt("users", "user_entity_id", "game_cash"), 30);
    EXPECT_EQ(SavedInt("user_puzzles", "p_fake_1_entity_id", "is_buy_hint"), 1);
    EXPECT_EQ(Count(env_.ui().Events(), "puzzle_hint hint_paid=p_fake_1"), 1);
    EXPECT_EQ(hint->layout().desc_label->getString(), "hint p_fake_1");
    // Paying rebuilds the popup's layout: the cost label goes and a confirm button comes. Parts
    // must therefore be read from layout() again after the payment.
    EXPECT_EQ(hint->layout().cost_label, nullptr);
    ASSERT_NE(hint->layout().confirm_item, nullptr);

    Tap(hint->layout().confirm_item);
    EXPECT_EQ(frame->popup_layer()->getChildrenCount(), 0u);
    EXPECT_FALSE(frame->IsPoped());

    // Bought before: shown at once, for nothing.
    hint = OpenHint(frame);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->layout().desc_label->getString(), "hint p_fake_1");
    EXPECT_EQ(data()->GetGameCash(), 30);
    // Looking again logs hint=, while the purchase logged hint_paid=, so the two can be counted
    // apart.
    EXPECT_EQ(Count(env_.ui().Events(), "puzzle_hint hint=p_fake_1"), 1);
    Tap(hint->layout().close_item);
    EXPECT_FALSE(frame->IsPoped());
}

TEST_F(PuzzlePopupsTest, PriceEqualToTheCashIsAcceptedAndLeavesNothing) {
    // The price is 10 too, so only cash below the price is refused.
    data()->SetGameCash(10);
    PuzzleRootLayer* frame = env_.Play("p_fake_1");
    PuzzleHintConfirmPopup* hint = OpenHint(frame);
    Tap(hint->layout().action_item);
    EXPECT_EQ(data()->GetGameCash(), 0);
    EXPECT_TRUE(Puzzle("p_fake_1")->is_buy_hint());
}

TEST_F(PuzzlePopupsTest, ShortCashShowsTheNoticeAndChargesNothing) {
    data()->SetGameCash(5);
    PuzzleRootLayer* frame = env_.Play("p_fake_1");
    PuzzleHintConfirmPopup* hint = OpenHint(frame);
    Tap(hint->layout().action_item);
    // The notice is a child of the offer and not of the frame's popup layer, so the search starts
    // at the hint.
    auto* notice = FindIn<CenterPopAOneType>(hint);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->message(), "shortage_ink");
    EXPECT_EQ(data()->GetGameCash(), 5);
    EXPECT_FALSE(Puzzle("p_fake_1")->is_buy_hint());
    // The back key closes the notice; the hint offer stays.
    h().PressBack();
    // Gives the closed notice a frame to leave the tree before it is looked for.
    h().StepFrames(1);
    EXPECT_EQ(FindIn<CenterPopAOneType>(hint), nullptr);
    EXPECT_EQ(FindIn<PuzzleHintConfirmPopup>(frame->popup_layer()), hint);
    // The back key went to the notice alone; neither the offer nor the puzzle scene took it.
    EXPECT_TRUE(env_.PuzzleScene() != nullptr);

    PuzzleSolutionPopup* answer = nullptr;
    Tap(hint->layout().close_item);
    answer = OpenAnswer(frame);
    ASSERT_NE(answer, nullptr);
    // The answer costs 30 against a cash of 5, so it ends in the same notice, and the solution is
    // not run.
    Tap(answer->layout().action_item);
    ASSERT_NE(FindIn<CenterPopAOneType>(answer), nullptr);
    EXPECT_FALSE(Puzzle("p_fake_1")->is_buy_solution());
    EXPECT_EQ(Count(calls(), "RunPuzzleComplete"), 0);
}

TEST_F(PuzzlePopupsTest, HintOfAPictureShowsThePuzzlesHintPicture) {
    // Registered before the play starts, under the puzzle's key followed by _hint.png, which is
    // the name the popup asks for.
    h().AddPicture("p_fake_picture_1_hint.png", 200, 200);
    PuzzleRootLayer* frame = env_.Play("p_fake_picture_1");
    PuzzleHintConfirmPopup* hint = OpenHint(frame);
    Tap(hint->layout().action_item);
    ASSERT_NE(hint->layout().hint_picture, nullptr);
    EXPECT_TRUE(EndsWith(puzzle_ui::SpriteImage(hint->layout().hint_picture), "p_fake_picture_1_hint.png"));
    // With a picture as the hint, the text label stays but is empty.
    EXPECT_EQ(hint->layout().desc_label->getString(), "");
}

TEST_F(PuzzlePopupsTest, PaidAnswerShowsTheSolutionAndLeavesOnlyTheDecision) {
    PuzzleRootLayer* frame = env_.Play("p_fake_1");
    PuzzleSolutionPopup* answer = OpenAnswer(frame);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->price(), 30);
    Tap(answer->layout().action_item);
    // The fake notes this call when the frame asks it to show the solution.
    EXPECT_EQ(Count(calls(), "RunPuzzleComplete"), 1);
    EXPECT_EQ(frame->popup_layer()->getChildrenCount(), 0u);
    EXPECT_FALSE(frame->IsPoped());
    // The answer is already in place, so everything that could alter it or leave the puzzle is
    // shut, and the player can only go on to the result.
    EXPECT_TRUE(Enabled(frame->decision_item()));
    for (engine::MenuItem* item : {frame->hint_item(), frame->solution_item(), frame->back_item(),
                                   frame->retry_item(), frame->undo_item()})
        EXPECT_FALSE(Enabled(item));
    // 40 less the price of 30.
    EXPECT_EQ(data()->GetGameCash(), 10);
    EXPECT_EQ(frame->cash_label()->getString(), "10");
    EXPECT_EQ(SavedInt("user_puzzles", "p_fake_1_entity_id", "is_buy_solution"), 1);
    EXPECT_EQ(Count(env_.ui().Events(), "puzzle_skip skip=p_fake_1"), 1);
    EXPECT_TRUE(frame->is_solved());
}

TEST_F(PuzzlePopupsTest, AnswerBoughtBeforeIsShownAgainWithoutItsPopup) {
    // Set before the play begins, so the frame finds the answer already bought.
    Puzzle("p_fake_1")->set_is_buy_solution(true, true);
    PuzzleRootLayer* frame = env_.Play("p_fake_1");
    Tap(frame->solution_item());
    EXPECT_EQ(frame->popup_layer()->getChildrenCount(), 0u);
    EXPECT_EQ(Count(calls(), "RunPuzzleComplete"), 1);
    EXPECT_EQ(data()->GetGameCash(), 40);
    EXPECT_FALSE(Enabled(frame->hint_item()));
    // The skip is logged for a free showing just as for a paid one.
    EXPECT_EQ(Count(env_.ui().Events(), "puzzle_skip skip=p_fake_1"), 1);
}

// Bright stars on the result's lower layer, shown now.
int ShownStars(PuzzleResultPopup* result, const char* image) {
    int shown = 0;
    for (engine::Node* child : result->lower_layer()->getChildren()) {
        auto* sprite = engine::as<engine::Sprite>(child);
        // A star being wiped is a sprite too, and is left out so that only still stars count.
        // Names are matched by their ending: _bright_half.png finds half stars, and
        // pop_puzzle_star_bright.png does not match them.
        if (sprite && !engine::is<PuzzleStarEntity>(sprite) && sprite->isVisible() &&
            EndsWith(puzzle_ui::SpriteImage(sprite), image))
            ++shown;
    }
    return shown;
}

TEST_F(PuzzlePopupsTest, SuccessStarsAppearOneByOne) {
    const struct {
        int score;
        int bright;
        int half;
    } cases[] = {{10, 5, 0}, {9, 4, 1}, {2, 1, 0}};
    for (const auto& c : cases) {
        Puzzle("p_fake_2")->set_score(static_cast<unsigned int>(c.score), true);
        PuzzleRootLayer* frame = env_.Play("p_fake_2");
        FakePuzzleManager::Last()->SetSolved(true);
        Tap(frame->decision_item());
        PuzzleResultPopup* result = frame->result_popup();
        ASSERT_NE(result, nullptr);
        // The dark stars are the background for all five places, whatever the score.
        EXPECT_EQ(ShownStars(result, "pop_puzzle_star_black.png"), 5) << c.score;
        // 0.3 s apart, the first at once.
        h().StepSeconds(0.05);
        EXPECT_EQ(ShownStars(result, "pop_puzzle_star_bright.png") + ShownStars(result, "_bright_half.png"),
                  1)
            << c.score;
        // Now 0.35 s in, so two stars are due. A score of 2 has only one to show, hence the min.
        h().StepSeconds(0.3);
        EXPECT_EQ(ShownStars(result, "pop_puzzle_star_bright.png") + ShownStars(result, "_bright_half.png"),
                  std::min(2, c.bright + c.half))
            << c.score;
        // The fifth star is due at 1.2 s, so at 1.85 s all of them have appeared.
        h().StepSeconds(1.5);
        EXPECT_EQ(ShownStars(result, "pop_puzzle_star_bright.png"), c.bright) << c.score;
        EXPECT_EQ(ShownStars(result, "pop_puzzle_star_bright_half.png"), c.half) << c.score;
        // One sound for each star, half ones included: a score of 9 plays five.
        EXPECT_EQ(Count(env_.ui().Effects(), "appear_star"), c.bright + c.half) << c.score;
        // The environment lives through all the cases, so the sounds are cleared to let the next
        // count start from nothing.
        env_.ui().audio()->clearCalls();
        env_.Leave();
    }
}

TEST_F(PuzzlePopupsTest, FailureWipesTheLostHalfStar) {
    const struct {
        int score_before;  // one half star goes with the wrong decision
        int bright;
        bool breaking;
        bool broken;
    } cases[] = {{8, 3, true, false}, {7, 3, true, true}, {1, 0, false, false}, {0, 0, false, false}};
    for (const auto& c : cases) {
        Puzzle("p_fake_2")->set_score(static_cast<unsigned int>(c.score_before), true);
        PuzzleRootLayer* frame = env_.Play("p_fake_2");
        // No SetSolved before this, so the decision is wrong.
        Tap(frame->decision_item());
        PuzzleResultPopup* result = frame->result_popup();
        ASSERT_NE(result, nullptr);
        // The sound plays even in the cases where no star is wiped.
        EXPECT_EQ(Count(env_.ui().Effects(), "disappear_star"), 1) << c.score_before;
        EXPECT_EQ(ShownStars(result, "pop_puzzle_star_bright.png"), c.bright) << c.score_before;
        auto* star = FindIn<PuzzleStarEntity>(result->lower_layer());
        // Comparing the two truths checks both that a wiping star is there when expected and that
        // none is there otherwise.
        ASSERT_EQ(star != nullptr, c.breaking) << c.score_before;
        if (star) {
            EXPECT_EQ(star->broken(), c.broken) << c.score_before;
            // The wipe runs to its end, two points a frame.
            const float start = star->clip_right();
            // Five frames at two points each move the edge by 10.
            h().StepFrames(5);
            EXPECT_FLOAT_EQ(star->clip_right(), start - 10) << c.score_before;
            // A broken half star runs on to the window's left edge.
            h().StepSeconds(4);
            // The edge moves in steps of two and stops at the first one that reaches or passes the
            // end, so it may lie less than two points beyond: with an end of 100, a step from 101
            // stops at 99.
            EXPECT_LE(star->clip_right(), star->clip_end()) << c.score_before;
            EXPECT_GT(star->clip_right(), star->clip_end() - 2) << c.score_before;
        }
        env_.ui().audio()->clearCalls();
        env_.Leave();
    }
}

TEST_F(PuzzlePopupsTest, ResultOfAPlayWithoutScoreHasNoStars) {
    // A replay starts with the cover and the information panel in the way, so both have to be gone
    // before the decision button can be tapped.
    PuzzleRootLayer* frame = env_.Replay("p_fake_2");
    env_.WaitCover();
    env_.CloseInfo();
    Tap(frame->decision_item());
    ASSERT_NE(frame->result_popup(), nullptr);
    // Without a score even the dark background stars are left out.
    EXPECT_EQ(ShownStars(frame->result_popup(), "pop_puzzle_star_black.png"), 0);
    EXPECT_EQ(FindIn<PuzzleStarEntity>(frame->result_popup()), nullptr);
}

TEST_F(PuzzlePopupsTest, CommentIsChosenByGuideResultAndScore) {
    // The key is built from the guide's letter, the outcome, the score and the number of the
    // variant.
    EXPECT_EQ(PuzzleResultPopup::CommentKey("c_hana", true, 10, 2), "f_success_10_2");
    EXPECT_EQ(PuzzleResultPopup::CommentKey("c_minho", false, 3, 1), "m_fail_3_1");
    // The index depends on guide and outcome together; c_minho's 8 for a failure is the 08 in the
    // portrait's name below.
    EXPECT_EQ(PuzzleResultPopup::EmotionIndex("c_hana", true), 4);
    EXPECT_EQ(PuzzleResultPopup::EmotionIndex("c_hana", false), 7);
    EXPECT_EQ(PuzzleResultPopup::EmotionIndex("c_minho", true), 5);
    EXPECT_EQ(PuzzleResultPopup::EmotionIndex("c_minho", false), 8);

    // c_minho failing with 3 (4 before the decision).
    Puzzle("p_fake_2")->set_score(4, true);
    PuzzleRootLayer* frame = env_.Play("p_fake_2");
    Tap(frame->decision_item());
    const std::string comment = frame->result_popup()->comment_label()->getString();
    // Each score has two variants and either may be picked, so both are accepted.
    EXPECT_TRUE(comment == "m_fail 3/1" || comment == "m_fail 3/2") << comment;
    // An empty image name is accepted as well, so the test does not depend on the portrait's
    // picture being there.
    EXPECT_TRUE(EndsWith(puzzle_ui::SpriteImage(frame->result_popup()->portrait()), "c_minho_08_base.png") ||
                puzzle_ui::SpriteImage(frame->result_popup()->portrait()).empty());
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(PuzzlePopupsTest, AnotherGuideIsAFailedCheckAndTheResultStillShows) {
    PuzzleRootLayer* frame = env_.Play("p_fake_guest_1");
    // Drops whatever was captured while the scene opened, so the two checks counted below come
    // from the result alone.
    h().capture().clear();
    FakePuzzleManager::Last()->SetSolved(true);
    Tap(frame->decision_item());
    ASSERT_NE(frame->result_popup(), nullptr);
    const auto checks = h().AssertTexts();
    ASSERT_EQ(checks.size(), 2u);
    for (const std::string& text : checks)
        EXPECT_NE(text.find("views/puzzle_ui/entity/popups/puzzle_result_popup"), std::string::npos) << text;
    const std::string comment = frame->result_popup()->comment_label()->getString();
    // For a guide it does not know, the result falls back on the m_ comments, here with the full
    // score of 10.
    EXPECT_TRUE(comment == "m_success 10/1" || comment == "m_success 10/2") << comment;
    // After the failed checks the result can still be closed, and closing it ends the play.
    Tap(frame->result_popup()->close_btn());
    h().StepFrames(2);
    EXPECT_EQ(env_.PuzzleScene(), nullptr);
}

// The story post goes out before the story runs on: the share counts toward
// its achievement in the same trip.
TEST_F(PuzzlePopupsTest, ShareIsCountedByTheTripThatSharesIt) {
    auto bridge = std::make_unique<DesktopActivityBridge>();
    // Taken before the move, since Install becomes the owner and the unique_ptr is empty
    // afterwards.
    DesktopActivityBridge* shell = bridge.get();
    shell->set_kakao_story_installed(true);
    ActivityBridge::Install(std::move(bridge));

    // Entered through a story action and not by a bare play, so the story has something to run on
    // to when the puzzle ends.
    PuzzleRootLayer* frame = env_.Enter(env_.Action("a_p_puzzle"));
    env_.WaitCover();
    env_.CloseInfo();
    FakePuzzleManager::Last()->SetSolved(true);
    Tap(frame->decision_item());
    Tap(frame->result_popup()->share_btn_sprite());
    h().StepFrames(3);
    // The share button ends the play as well; no separate tap on close is needed.
    EXPECT_EQ(env_.PuzzleScene(), nullptr);
    EXPECT_TRUE(Puzzle("p_fake_1")->is_share_puzzle());
    // The count has already risen when the scene is gone, so a story step that follows sees this
    // share.
    EXPECT_EQ(data()->GetSharePuzzleNum(), 1u);
    EXPECT_EQ(Count(env_.ui().Events(), "share_puzzle puzzle_key=p_fake_1"), 1);

    std::vector<std::string> post;
    for (const auto& call : shell->calls())
        if (call.method == "openStoryLinkWithPost") post = call.args;
    // The arguments in order: the message with both links in it, the puzzle's own link alone, then
    // title and description.
    EXPECT_EQ(post,
              (std::vector<std::string>{
                  "shared p_fake_1 http://velto.example/p/p_fake_1\n\nmore at http://velto.example/play",
                  "http://velto.example/p/p_fake_1", "share_title", "share_desc"}));
}

TEST_F(PuzzlePopupsTest, ShareWithoutTheStoryApplicationSaysSoAndStillEndsThePlay) {
    // Unlike the test above, no bridge with the story application is installed here.
    PuzzleRootLayer* frame = env_.Play("p_fake_1");
    FakePuzzleManager::Last()->SetSolved(true);
    Tap(frame->decision_item());
    Tap(frame->result_popup()->share_btn_sprite());
    h().StepFrames(2);
    EXPECT_EQ(env_.PuzzleScene(), nullptr);
    // A share that did not go out must not mark the puzzle as shared.
    EXPECT_FALSE(Puzzle("p_fake_1")->is_share_puzzle());
    bool told = false;
    // Text and title have to match in the same box, and other boxes may have been shown besides.
    for (const auto& box : h().capture().boxes())
        told = told || (box.text == "share_fail" && box.title == "벨토");
    EXPECT_TRUE(told);
}

TEST_F(PuzzlePopupsTest, PanelTextSitsCentredOrScrollsFromItsTop) {
    PuzzleRootLayer* frame = env_.Open("p_fake_1");
    PuzzleInfoPopup* panel = frame->info_popup();
    const engine::Size box = panel->scroll_view()->getViewSize();
    EXPECT_EQ(panel->desc_label()->getString(), "desc p_fake_1");
    // A short text gets the whole box, so it sits in its middle.
    EXPECT_EQ(panel->desc_label()->getDimensions().width, box.width);
    // The label is stretched to the box's height, so centring the text within the label centres it
    // in the box.
    EXPECT_EQ(panel->desc_label()->getDimensions().height, box.height);
    env_.Leave();

    // Leaving ended the first scene, so the frame and the panel must both be fetched again.
    frame = env_.Open("p_fake_stop_1");
    panel = frame->info_popup();
    ScrollView* view = panel->scroll_view();
    EXPECT_GT(panel->desc_label()->getContentSize().height, view->getViewSize().height);
    // With y growing upwards, the lowest offset brings the top of the text to the top of the box:
    // a text 500 high in a box 300 high starts at -200.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, view->minContainerOffset().y);
}

}  // namespace
