// The puzzle frame's screens on the demo story's puzzles: the loading
// cover, the information panel, the picture quiz with its hint, shown
// answer and result, the board views of the other types, the search pages,
// a failed result and the give-up dialog.
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Node.h"
#include "model/user/user_puzzle.h"
#include "engine/scene/Sprite.h"
#include "puzzles/maze_puzzle/layer/maze_puzzle_layer.h"
#include "puzzle_tour.h"
#include "tour.h"
#include "utils/table_view.h"
#include "views/puzzle_ui/APuzzleScene.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/entity/puzzle_picker_view.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_a_type.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_c_type.h"

namespace tour {

namespace {

// Colours of the placeholder art (content/art_manifest.json).
const engine::Color3B kTopBar(47, 59, 82);
const engine::Color3B kHintButton(79, 122, 90);
const engine::Color3B kDecisionButton(176, 96, 58);
const engine::Color3B kInfoPanel(243, 234, 210);
const engine::Color3B kQuizPicture(143, 176, 200);
const engine::Color3B kQuizSolution(168, 208, 160);
const engine::Color3B kShuffleBackground(74, 90, 110);
const engine::Color3B kSearchPage(246, 239, 220);
const engine::Color3B kHintPanel(239, 228, 200);
const engine::Color3B kResultLower(243, 234, 210);
const engine::Color3B kBrightStar(240, 192, 64);
const engine::Color3B kLoadingBackground(30, 42, 58);
const engine::Color3B kTipFrame(58, 74, 102);
// Each channel is about 0.65 of kHintButton (122 becomes 79), so one point on the button tells
// whether it is on or off.
const engine::Color3B kDisabledHintButton(51, 79, 59);
const engine::Color3B kDimmedMiddle(108, 104, 95);
const engine::Color3B kMazeBackground(42, 52, 64);
const engine::Color3B kTextPanel(255, 250, 240);
const engine::Color3B kDialogTextPanel(247, 241, 227);
// The hint and answer panel (560 x 520) is centred; its buttons stand 70
// above its bottom.
constexpr float kHelpPanelHalfHeight = 260;
// With kHelpPanelHalfHeight this puts the button row 190 below the window's middle: in a window
// 1136 high, at 568 - 260 + 70 = 378.
constexpr float kHelpButtonY = 70;

// Taps and then runs one frame, so a caller that looks at the screen next finds the tap already
// handled. PickerArrow's result is passed on unchecked, null included.
void TapNode(Tour& tour, const engine::Node* node) {
    tour.TapNode(node);
    tour.Frames(1);
}

// Past the cover, the information panel closed and rolled away.
void EnterAndPlay(Tour& tour, const char* key) {
    EnterPuzzle(tour, key);
    // EnterPuzzle returns with the loading cover still up, so the information panel can be tapped
    // only after this wait.
    tour.Seconds(3.6);
    if (PuzzleRootLayer* frame = PuzzleFrame()) TapNode(tour, frame->info_item());
    // The panel needs this time to roll away; a shot taken earlier could still show it over the
    // board.
    tour.Seconds(0.8);
}

// The frame's own parts every frame shot shows.
void ExpectFrame(Tour& tour) {
    tour.Expect({engine::Point(20, tour.WinSize().height - 120), Probe::kColour, kTopBar, "the top bar"});
    // The colour is the one of the enabled button, so this probe also fails while the information
    // panel or a shown answer keeps the hint off.
    tour.Expect({engine::Point(40, 40), Probe::kColour, kHintButton, "the hint button"});
}

// Finds one arrow of a digit picker by its tag, with pickers counted from 0. For picker 1 the tag
// is kTagBase + kTagsPerPicker + part, so part has to stay below kTagsPerPicker or the sum would
// point into the next picker. Gives null when no quiz of type A is running or no item carries the
// tag.
engine::MenuItem* PickerArrow(int picker, int part) {
    PuzzleRootLayer* frame = PuzzleFrame();
    auto* quiz = frame ? engine::as<PuzzleAType>(frame->type_view()) : nullptr;
    if (!quiz) return nullptr;
    // The arrows are grandchildren of the picker view, hence the two loops.
    for (engine::Node* child : quiz->picker_view()->getChildren())
        for (engine::Node* item : child->getChildren())
            if (item->getTag() ==
                PuzzlePickerView::kTagBase + PuzzlePickerView::kTagsPerPicker * picker + part)
                return engine::as<engine::MenuItem>(item);
    return nullptr;
}

}  // namespace

// The steps form one continuous run and their order matters: each starts from the screen the one
// before left. The first eight share a single play of p_quiz_1, the last three a single play of
// p_search_1; only the shuffle and maze steps stand alone. The functions capture nothing, so
// whatever passes between steps lives in the running game. Probes at fixed points stand in a
// step's list, while those that need the window size or a node are added with Expect as the step
// runs.
std::vector<TourStep> PuzzleSteps() {
    std::vector<TourStep> steps;

    steps.push_back({"puzzle-loading-cover",
                     [](Tour& tour) {
                         // The banners of the earlier screens go first.
                         tour.PlainScene("장소");
                         // The wait belongs here because EnterPuzzle sets its own plain scene and
                         // leaves it at once, giving a banner no time to pass.
                         tour.Seconds(6);
                         EnterPuzzle(tour, "p_quiz_1");
                         // The tip and the caption have faded in.
                         tour.Seconds(1.2);
                         const engine::Size win = tour.WinSize();
                         // Measured from the window's top middle, so the point follows the
                         // window's size.
                         tour.Expect({engine::Point(win.width / 2 - 200, win.height - 120), Probe::kColour,
                                      kTipFrame, "the tip's frame"});
                     },
                     {{engine::Point(320, 500), Probe::kColour, kLoadingBackground, "the cover"}}});

    // With the 1.2 seconds of the step before, about 3.8 seconds have passed since the puzzle was
    // entered, more than the 3.6 that EnterAndPlay allows for the cover. The panel is left open
    // for the next step to close.
    steps.push_back({"puzzle-information-panel",
                     [](Tour& tour) { tour.Seconds(2.6); },
                     {{engine::Point(320, 700), Probe::kColour, kInfoPanel, "the information panel"},
                      {engine::Point(40, 40), Probe::kColour, kDisabledHintButton, "the hint button, off"}}});

    steps.push_back({"puzzle-picture-quiz",
                     [](Tour& tour) {
                         // Closes the panel the previous step showed; the hint button, off until
                         // then, is expected in its full colour below.
                         if (PuzzleRootLayer* frame = PuzzleFrame()) TapNode(tour, frame->info_item());
                         tour.Seconds(0.8);
                         // 1, 9 on the first two pickers.
                         TapNode(tour, PickerArrow(0, PuzzlePickerView::kLowerPart));
                         TapNode(tour, PickerArrow(1, PuzzlePickerView::kUpperPart));
                         ExpectFrame(tour);
                     },
                     {{engine::Point(320, 800), Probe::kColour, kQuizPicture, "the quiz picture"}}});

    steps.push_back({"puzzle-hint-offer",
                     [](Tour& tour) {
                         // The hint panel opened here stays up through the next step and is closed
                         // only in puzzle-answer-offer.
                         if (PuzzleRootLayer* frame = PuzzleFrame()) TapNode(tour, frame->hint_item());
                         tour.Frames(2);
                     },
                     {{engine::Point(100, 700), Probe::kColour, kHintPanel, "the hint panel"},
                      {engine::Point(320, 170), Probe::kColour, kDimmedMiddle, "the dimmed frame"}}});

    steps.push_back({"puzzle-hint-shown",
                     [](Tour& tour) {
                         // The show-hint button, right of the panel's middle.
                         const engine::Size win = tour.WinSize();
                         // The panel's buttons are tapped by position, not by node. In a 640 x
                         // 1136 window this is (450, 378).
                         tour.Tap(engine::Point(win.width / 2 + 130,
                                                win.height / 2 - kHelpPanelHalfHeight + kHelpButtonY));
                         tour.Frames(2);
                     },
                     {{engine::Point(100, 460), Probe::kColour, kTextPanel, "the hint's long text panel"}}});

    steps.push_back(
        {"puzzle-answer-offer",
         [](Tour& tour) {
             // The confirm button closes the hint.
             const engine::Size win = tour.WinSize();
             // The shown hint has its one button in the middle, so there is no shift of 130 to the
             // side here.
             tour.Tap(engine::Point(win.width / 2, win.height / 2 - kHelpPanelHalfHeight + kHelpButtonY));
             tour.Frames(2);
             // The hint has to be closed before this tap, which is meant for the frame's own
             // button and not for the panel above it.
             if (PuzzleRootLayer* frame = PuzzleFrame()) TapNode(tour, frame->solution_item());
             tour.Frames(2);
         },
         {{engine::Point(100, 470), Probe::kColour, kTextPanel, "the price text's panel"},
          {engine::Point(100, 700), Probe::kColour, kHintPanel, "the answer panel"}}});

    steps.push_back({"puzzle-quiz-answered",
                     [](Tour& tour) {
                         const engine::Size win = tour.WinSize();
                         // The answer panel has its accepting button at the same place as the hint
                         // panel's show-hint button.
                         tour.Tap(engine::Point(win.width / 2 + 130,
                                                win.height / 2 - kHelpPanelHalfHeight + kHelpButtonY));
                         // By the end of these frames the point (320, 800), which showed
                         // kQuizPicture in puzzle-picture-quiz, has to show kQuizSolution.
                         tour.Frames(6);
                         // Every control but the decision is off after a shown answer.
                         tour.Expect({engine::Point(40, 40), Probe::kColour, kDisabledHintButton,
                                      "the hint button, off"});
                     },
                     {{engine::Point(320, 800), Probe::kColour, kQuizSolution, "the solution picture"}}});

    steps.push_back({"puzzle-result-success",
                     [](Tour& tour) {
                         // The shown answer is what gets handed in, so this result is a success;
                         // the decision is the one control still on.
                         if (PuzzleRootLayer* frame = PuzzleFrame()) TapNode(tour, frame->decision_item());
                         // Longer than the one second of the failed result, as the first star must
                         // be lit too.
                         tour.Seconds(2);
                     },
                     {{engine::Point(600, 200), Probe::kColour, kResultLower, "the result's lower block"},
                      {engine::Point(175, 340), Probe::kLit, {}, "the first star"}}});

    steps.push_back({"puzzle-board-view",
                     [](Tour& tour) {
                         // The quiz's result needs no closing: EnterPuzzle goes through a plain
                         // scene first, which replaces it.
                         EnterAndPlay(tour, "p_shuffle_1");
                         ExpectFrame(tour);
                     },
                     // The sliding tiles' own background, left of its tiles.
                     {{engine::Point(60, 500), Probe::kColour, kShuffleBackground, "the tiles' background"}}});

    steps.push_back({"puzzle-maze-board-view",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_maze_1");
                         ExpectFrame(tour);
                         // The maze is new every time: its background's
                         // margin below the grid is the one fixed colour.
                         // Without a maze board the probe looks at the
                         // board's middle, which is no maze colour.
                         engine::Point at(320, 500);
                         PuzzleRootLayer* frame = PuzzleFrame();
                         // The board is looked up through the running frame, and either may be
                         // null; at then keeps its starting value and the probe fails on the
                         // colour instead of the tour crashing here.
                         engine::Node* board = frame ? frame->game_board() : nullptr;
                         // The empty vector stands for a missing board, so the loop body does not
                         // run.
                         for (engine::Node* child : board ? board->getChildren() : std::vector<engine::Node*>())
                             if (auto* maze = engine::as<MazePuzzleLayer>(child))
                                 at = Tour::WorldPoint(maze->bg_layer(), engine::Point(30, 25));
                         // The point comes from the maze's own background layer, turned into
                         // window coordinates, so it is known only now and the step's fixed list
                         // stays empty.
                         tour.Expect({at, Probe::kColour, kMazeBackground, "the maze's background"});
                     },
                     {}});

    steps.push_back({"puzzle-search-pages",
                     [](Tour& tour) {
                         // This play also serves the two steps after this one.
                         EnterAndPlay(tour, "p_search_1");
                         // Swiped to the second page.
                         tour.TouchBegan(engine::Point(500, 200));
                         // Nine moves of 40 from x = 480 to 160, a drag to the left of 340 in all
                         // from the first touch. The touch then ends where the last move was,
                         // without a jump.
                         for (int x = 480; x >= 160; x -= 40) tour.TouchMoved(engine::Point(x, 200));
                         tour.TouchEnded(engine::Point(160, 200));
                         // Lets the page come to rest before the shot.
                         tour.Seconds(0.5);
                         ExpectFrame(tour);
                     },
                     {{engine::Point(320, 200), Probe::kColour, kSearchPage, "a search page"}}});

    steps.push_back({"puzzle-result-failure",
                     [](Tour& tour) {
                         // The search was only swiped and nothing in it was answered, so the
                         // decision leads to the failed result.
                         if (PuzzleRootLayer* frame = PuzzleFrame()) TapNode(tour, frame->decision_item());
                         tour.Seconds(1);
                     },
                     {{engine::Point(600, 200), Probe::kColour, kResultLower, "the result's lower block"}}});

    steps.push_back({"puzzle-give-up-dialog",
                     [](Tour& tour) {
                         PuzzleRootLayer* frame = PuzzleFrame();
                         // The popup exists only on the result screen, so this step depends on
                         // puzzle-result-failure having run just before.
                         if (frame && frame->result_popup())
                             TapNode(tour, frame->result_popup()->share_btn_sprite());
                         tour.Frames(2);
                         // The back key follows the tap by a few frames, and the dialog is probed
                         // only after both.
                         tour.PressBack();
                         tour.Frames(2);
                     },
                     {{engine::Point(150, 560), Probe::kColour, kDialogTextPanel, "the dialog's text"}}});

    return steps;
}

}  // namespace tour
