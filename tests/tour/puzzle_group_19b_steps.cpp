// The sliding blocks, the matchsticks, the magic-square sums and the
// up-down row on the demo story's puzzles, each at its start and solved.
#include <vector>

#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Node.h"
#include "model/user/user_puzzle.h"
#include "puzzles/solitaire/entity/solitaire_card.h"
#include "puzzles/solitaire/manager/solitaire_manager.h"
#include "puzzles/stick/layer/stick_game_layer.h"
#include "puzzles/stick/manager/stick_game_manager.h"
#include "puzzles/stick/manager/sticks_manager.h"
#include "puzzles/unblock_puzzle/entity/unblock_puzzle_cell.h"
#include "puzzles/unblock_puzzle/layer/unblock_puzzle_layer.h"
#include "puzzles/unblock_puzzle/manager/unblock_puzzle_manager.h"
#include "puzzles/updown_puzzle/manager/updown_manager.h"
#include "puzzles/updown_puzzle/view/updown_block.h"
#include "tour.h"
#include "views/puzzle_ui/APuzzleScene.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace tour {

namespace {

// Colours of the placeholder art (content/art_manifest.json).
const engine::Color3B kAgent(200, 60, 50);
const engine::Color3B kSlidingBackground(90, 64, 48);
const engine::Color3B kStick(232, 192, 112);
const engine::Color3B kCard(244, 234, 208);
const engine::Color3B kFixedCard(224, 200, 144);
// The two piece colours serve both up-down steps: slots 0 and 4 are checked against one colour
// each at the start and against the other once solved.
const engine::Color3B kUpperPiece(58, 110, 168);
const engine::Color3B kLowerPiece(184, 80, 58);

// Matchsticks' drawing: the boxes' lower-left corner and size.
constexpr float kStickLeft = 70;
// The four values are in the base sprite's coordinates, not the window's; StickPoint does the
// conversion. They must match the layer's own drawing, or the taps and probes miss the sticks.
constexpr float kStickBottom = 120;
constexpr float kBoxW = 96.4f;
constexpr float kBoxH = 92;

// Gives null while the running scene is not a puzzle scene, so it is of use only once EnterAndPlay
// has changed the scene.
PuzzleRootLayer* Frame() {
    auto* scene = engine::as<APuzzleScene>(engine::Director::shared().getRunningScene());
    return scene ? scene->RootLayer() : nullptr;
}

// The cast is checked at run time: a puzzle of another kind gives null, and the step then returns
// early.
template <class Manager>
Manager* Kind() {
    PuzzleRootLayer* frame = Frame();
    PuzzleTypeManager* view = frame ? frame->type_view() : nullptr;
    return view ? dynamic_cast<Manager*>(view->puzzle_manager()) : nullptr;
}

// A scored play without a story action, past the cover and the
// information panel.
void EnterAndPlay(Tour& tour, const char* key) {
    // The plain scene comes first, so the puzzle is always entered from outside and never from the
    // puzzle solved before it.
    tour.PlainScene("장소");
    SceneController* switcher = SceneController::SharedController();
    switcher->InitData(kPM_SCENE_STATE_PUZZLE, false, nullptr, nullptr, nullptr,
                       DataController::SharedController()->GetUserPuzzleBySystemKey(key), false);
    switcher->ChangeScene();
    tour.Frames(1);
    tour.Seconds(3.6);
    // Has to wait until the cover is gone; the tap closes the information panel, and the waits
    // after it let the panel clear the board.
    if (PuzzleRootLayer* frame = Frame()) tour.TapNode(frame->info_item());
    tour.Frames(1);
    tour.Seconds(0.8);
}

// Where the stick of the entry (row from the top, column) is drawn.
engine::Point StickPoint(const StickGameLayer* board, int row, int column, int kind) {
    // Starts at the middle of the entry's box. Rows count from the top while y grows upwards, so
    // the row is turned round: row 4 has its middle at 120 + 0 + 46 = 166, row 0 at 120 + 368 + 46
    // = 534.
    engine::Point at(kStickLeft + kBoxW * static_cast<float>(column) + kBoxW / 2,
                     kStickBottom + kBoxH * static_cast<float>(4 - row) + kBoxH / 2);
    // A kPM_XX stick is found above the middle of its box, any other kind to the left, by half the
    // box width in both cases. Row 4, column 0 as kPM_XX gives (118.2, 214.2); row 2, column 4 as
    // kPM_YY gives (455.6, 350).
    if (kind == kPM_XX) at.y += kBoxW / 2;
    else at.x -= kBoxW / 2;
    return Tour::WorldPoint(board->base_sprite(), at);
}

}  // namespace

// A solved step uses the puzzle its forerunner left open, so the pairs have to run in this order.
std::vector<TourStep> PuzzleGroup19bSteps() {
    std::vector<TourStep> steps;

    steps.push_back({"puzzle-sliding-blocks",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_sliding_block_1");
                         auto* manager = Kind<UnblockPuzzleManager>();
                         if (!manager) return;
                         // Cell 0 is the red piece, the one that has to leave the frame; the
                         // solved step relies on the same index.
                         tour.Expect({Tour::WorldPoint(manager->node()->cell(0), engine::Point(8, 8)),
                                      Probe::kColour, kAgent, "the red piece"});
                         tour.Expect({Tour::WorldPoint(manager->node()->bg(), engine::Point(60, 60)),
                                      Probe::kColour, kSlidingBackground, "the frame"});
                     },
                     {}});

    steps.push_back({"puzzle-sliding-blocks-solved",
                     [](Tour& tour) {
                         auto* manager = Kind<UnblockPuzzleManager>();
                         if (!manager) return;
                         // The place is noted before the puzzle is completed, because afterwards
                         // the piece is no longer there to be asked. The same spot must then show
                         // the background.
                         const engine::Point was = Tour::WorldPoint(manager->node()->cell(0), engine::Point(8, 8));
                         manager->RunPuzzleComplete();
                         tour.Frames(2);
                         tour.Expect({was, Probe::kColour, kSlidingBackground, "the red piece gone"});
                     },
                     {}});

    steps.push_back({"puzzle-matchsticks",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_match_1");
                         auto* manager = Kind<StickGameManager>();
                         if (!manager) return;
                         tour.Expect({StickPoint(manager->game_layer(), 4, 0, kPM_XX), Probe::kColour, kStick,
                                      "the stray stick"});
                     },
                     {}});

    steps.push_back({"puzzle-matchsticks-solved",
                     [](Tour& tour) {
                         auto* manager = Kind<StickGameManager>();
                         if (!manager) return;
                         StickGameLayer* board = manager->game_layer();
                         // Moves a stick in two taps: the first takes the stray one, the second
                         // names the free place for it. The frame between them lets the first take
                         // effect.
                         tour.Tap(StickPoint(board, 4, 0, kPM_XX));
                         tour.Frames(1);
                         tour.Tap(StickPoint(board, 2, 4, kPM_YY));
                         tour.Frames(2);
                         // Probes the very point just tapped, which holds a stick only if the move
                         // was accepted.
                         tour.Expect({StickPoint(board, 2, 4, kPM_YY), Probe::kColour, kStick,
                                      "the stick put down"});
                     },
                     {}});

    steps.push_back({"puzzle-magic-square",
                     [](Tour& tour) {
                         // The record's key says magic square, but its manager is
                         // SolitaireManager; MagicSquareManager plays the peg puzzle of the 18b
                         // steps.
                         EnterAndPlay(tour, "p_magic_square_1");
                         auto* manager = Kind<SolitaireManager>();
                         // Nine cards are needed before any index is used. A card's index is its
                         // number less one, so index 4 is the five and index 1 the 2.
                         if (!manager || manager->cards().size() < 9) return;
                         tour.Expect({Tour::WorldPoint(manager->cards()[4], engine::Point(6, 6)), Probe::kColour,
                                      kFixedCard, "the fixed five"});
                         tour.Expect({Tour::WorldPoint(manager->cards()[0], engine::Point(6, 6)), Probe::kColour,
                                      kCard, "a card on the rack"});
                     },
                     {}});

    steps.push_back({"puzzle-magic-square-solved",
                     [](Tour& tour) {
                         auto* manager = Kind<SolitaireManager>();
                         if (!manager || manager->cards().size() < 9) return;
                         // The 2 dragged onto the top-left block, the rest shown.
                         SolitaireCard* two = manager->cards()[1];
                         const engine::Point from = Tour::WorldCentre(two);
                         // The way to go is the target block's centre less the card's position,
                         // both on the board, added to the card's centre on the screen. This holds
                         // as long as the board is drawn at the window's scale.
                         const engine::Point to =
                             from + (manager->board().PositionCentre(1, manager->Layout()) - two->getPosition());
                         tour.TouchBegan(from);
                         tour.Frames(1);
                         // Moves in eight equal parts, one a frame: a drag of (80, -160) advances
                         // by (10, -20) each time. The last part ends exactly on the target, so
                         // the touch is lifted without a jump. The cast matters, as i / 8 in whole
                         // numbers would stay 0 until the last round.
                         for (int i = 1; i <= 8; ++i) {
                             tour.TouchMoved(from + (to - from) * (static_cast<float>(i) / 8));
                             tour.Frames(1);
                         }
                         tour.TouchEnded(to);
                         tour.Frames(1);
                         // Called only once the touch has ended and a frame has passed, so the
                         // card is no longer being dragged when the rest is laid.
                         manager->RunPuzzleComplete();
                         tour.Frames(2);
                         tour.Expect({Tour::WorldPoint(manager->cards()[1], engine::Point(6, 6)), Probe::kColour,
                                      kCard, "the 2 on its block"});
                     },
                     {}});

    steps.push_back({"puzzle-up-down-row",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_updown_1");
                         auto* manager = Kind<UpdownManager>();
                         if (!manager) return;
                         // BlockAt goes by slot and not by piece, so the same call finds another
                         // piece once the row has changed.
                         tour.Expect({Tour::WorldPoint(manager->BlockAt(0), engine::Point(6, 6)), Probe::kColour,
                                      kUpperPiece, "an upper piece on top"});
                         tour.Expect({Tour::WorldPoint(manager->BlockAt(4), engine::Point(6, 6)), Probe::kColour,
                                      kLowerPiece, "a lower piece below"});
                     },
                     {}});

    steps.push_back({"puzzle-up-down-row-solved",
                     [](Tour& tour) {
                         auto* manager = Kind<UpdownManager>();
                         if (!manager) return;
                         // The slots are those at the time of each tap. With U for upper, L for
                         // lower and slot 2 free, UU_LL becomes U_ULL, ULU_L, ULUL_, UL_LU, _LULU,
                         // L_ULU, LLU_U and LL_UU. A piece slides into the gap beside it or jumps
                         // over one neighbour.
                         for (int slot : {1, 3, 4, 2, 0, 1, 3, 2}) {
                             tour.TapNode(manager->BlockAt(slot));
                             // The next lookup must see the row after this move, or it would tap
                             // the wrong piece.
                             tour.Frames(1);
                         }
                         tour.Frames(2);
                         tour.Expect({Tour::WorldPoint(manager->BlockAt(0), engine::Point(6, 6)), Probe::kColour,
                                      kLowerPiece, "a lower piece on top"});
                         tour.Expect({Tour::WorldPoint(manager->BlockAt(4), engine::Point(6, 6)), Probe::kColour,
                                      kUpperPiece, "an upper piece below"});
                     },
                     {}});

    return steps;
}

}  // namespace tour
