// The tile, weight and picture puzzles on the demo story, each at its start
// and solved by its shown answer: the sliding tiles, the arrange numbers
// box, the balance scale, the clue picture quiz and the connect same tiles.
#include <string>
#include <vector>

#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Node.h"
#include "model/user/user_puzzle.h"
#include "puzzles/arrange_num_puzzle/manager/arrange_num_manager.h"
#include "puzzles/arrange_num_puzzle/node/arrange_num_node.h"
#include "puzzles/balance_puzzle/entity/balances_floor_sprite.h"
#include "puzzles/balance_puzzle/layer/balances_layer.h"
#include "puzzles/balance_puzzle/manager/balance_puzzle_manager.h"
#include "puzzles/cell_puzzle/cells_puzzle_manager.h"
#include "puzzles/cell_puzzle/entity/cells_puzzle_cell.h"
#include "puzzles/clock_puzzle/layer/clock_puzzle_layer.h"
#include "puzzles/clock_puzzle/manager/clock_puzzle_manager.h"
#include "puzzles/connect_same_block/entity/connect_same_block_bg.h"
#include "puzzles/connect_same_block/manager/connect_same_block_manager.h"
#include "puzzles/connect_same_block/view/connect_same_block_view.h"
#include "puzzle_tour.h"
#include "tour.h"
#include "views/puzzle_ui/APuzzleScene.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace tour {

namespace {

// Colours of the placeholder art (content/art_manifest.json).
const engine::Color3B kShuffle2Background(94, 74, 58);
// These colours tell the states of a connect same cell apart: empty at the start, then the path
// colour of the kind that the answer runs through it.
const engine::Color3B kConnectEmpty(216, 210, 196);
const engine::Color3B kConnectKind3Path(160, 216, 170);
const engine::Color3B kConnectKind1Path(238, 160, 160);

// A point a quarter into the node from its bottom-left corner: its own
// colour, clear of a centred label.
engine::Point Quarter(const engine::Node* node) {
    // A missing node gives a default point instead of a crash, so the callers may pass on what a
    // manager returns without a test of their own.
    if (!node) return engine::Point();
    const engine::Size size = node->getContentSize();
    // The quarter is taken in the node's own space and then converted, so the node's place on the
    // screen is accounted for. A node of 200 by 80 gives the local point (50, 20).
    return node->convertToWorldSpace(engine::Point(size.width / 4, size.height / 4));
}

// The shown answer, and the frame's correct effect played out.
void ShowAnswer(Tour& tour) {
    // The completion is started straight on the frame, without a tap on its solution button, so no
    // bought answer is needed first. With no puzzle on the screen nothing starts, but the second
    // still passes.
    if (PuzzleRootLayer* frame = PuzzleFrame()) frame->StartPuzzleComplete();
    tour.Seconds(1);
}

// A point of the connect same board's cell at a column and row, a quarter
// (or the given fraction) into it.
engine::Point ConnectCell(int column, int row, float into = 0.25f) {
    // The manager is looked up anew at each call, because the board belongs to the puzzle now
    // running and a pointer kept from an earlier step could outlive it.
    auto* manager = PuzzleKind<ConnectSameBlockManager>();
    ConnectSameBlockView* view = manager ? manager->view() : nullptr;
    if (!view || !view->background()) return engine::Point();
    const engine::Size& cell = view->entity_size();
    // Column and row count cells from the board's frame, in the background's space. Cell (1, 4) at
    // the usual quarter lies 1.25 cell widths and 4.25 cell heights from the frame's origin.
    return view->background()->convertToWorldSpace(engine::Point(view->frame_x() + (column + into) * cell.width,
                                                                 view->frame_y() + (row + into) * cell.height));
}

}  // namespace

// The steps have to stay in this order: a solved step enters no puzzle itself but answers the one
// its start step left open. Points known beforehand stand in a step's own list, while those that
// depend on a live node are added by Expect once the puzzle is up.
std::vector<TourStep> PuzzleGroup17aSteps() {
    std::vector<TourStep> steps;

    steps.push_back({"puzzle-sliding-tiles-start",
                     [](Tour& tour) {
                         EnterPuzzleAndPlay(tour, "p_shuffle_2");
                         // The scramble played out.
                         tour.Seconds(3);
                     },
                     {{engine::Point(60, 500), Probe::kColour, kShuffle2Background, "the tiles' background"}}});
    steps.push_back({"puzzle-sliding-tiles-solved",
                     [](Tour& tour) {
                         ShowAnswer(tour);
                         auto* manager = PuzzleKind<CellsPuzzleManager>();
                         // The tile's centre is read after the answer has played, so the probe
                         // goes where the tile stands by then. The empty test comes first because
                         // front() on an empty list is undefined.
                         if (manager && !manager->tiles().empty())
                             tour.Expect({Tour::WorldCentre(manager->tiles().front().get()), Probe::kLit, {}, "the first tile"});
                     },
                     {}});

    steps.push_back({"puzzle-arrange-numbers-start",
                     [](Tour& tour) {
                         EnterPuzzleAndPlay(tour, "p_arrange_num_1");
                         auto* manager = PuzzleKind<ArrangeNumManager>();
                         // The slots' position exists once the puzzle is built, so the probe is
                         // made here and the step's own list stays empty. Without a manager or
                         // node no probe is added.
                         if (manager && manager->node())
                             tour.Expect({Quarter(manager->node()->dest_slot_base()), Probe::kLit, {},
                                          "the home slots"});
                     },
                     {}});
    // This step names no probe of its own. It plays the answer on the box that the step before it
    // opened.
    steps.push_back({"puzzle-arrange-numbers-solved", [](Tour& tour) { ShowAnswer(tour); }, {}});

    steps.push_back({"puzzle-balance-scale-start",
                     [](Tour& tour) {
                         EnterPuzzleAndPlay(tour, "p_balance_1");
                         // The world centre below is worked out at the moment of the call, so the
                         // wait has to come before it: an object still moving afterwards would
                         // leave the probed point behind.
                         tour.Seconds(1.2);
                         auto* manager = PuzzleKind<BalancePuzzleManager>();
                         if (manager && manager->layer())
                             tour.Expect({Tour::WorldCentre(manager->layer()->left_object()), Probe::kLit, {}, "the object"});
                     },
                     {}});
    steps.push_back({"puzzle-balance-scale-solved",
                     [](Tour& tour) {
                         ShowAnswer(tour);
                         auto* manager = PuzzleKind<BalancePuzzleManager>();
                         // The pan is looked up after ShowAnswer's second has passed, so the probe
                         // uses its place with the answer shown, not its place at the start.
                         if (manager && manager->layer())
                             tour.Expect({Tour::WorldCentre(manager->layer()->right_floor()), Probe::kLit, {}, "the right pan"});
                     },
                     {}});

    steps.push_back({"puzzle-clue-picture-quiz-start",
                     [](Tour& tour) {
                         EnterPuzzleAndPlay(tour, "p_clock_1");
                         auto* manager = PuzzleKind<ClockPuzzleManager>();
                         // The clues are probed through the node that contains them, at its
                         // centre, and any lit pixel there will do, as no colour is given.
                         if (manager && manager->layer())
                             tour.Expect({Tour::WorldCentre(manager->layer()->clue_container()), Probe::kLit, {}, "the clues"});
                     },
                     {}});
    steps.push_back({"puzzle-clue-picture-quiz-solved", [](Tour& tour) { ShowAnswer(tour); }, {}});

    steps.push_back({"puzzle-connect-same-start",
                     [](Tour& tour) {
                         EnterPuzzleAndPlay(tour, "p_connect_same_1");
                         // The same cell is probed again in the solved step, so its change from
                         // the empty colour to a path colour shows that the answer reached the
                         // board.
                         tour.Expect({ConnectCell(0, 0), Probe::kColour, kConnectEmpty, "an empty cell"});
                     },
                     {}});
    steps.push_back({"puzzle-connect-same-solved",
                     [](Tour& tour) {
                         ShowAnswer(tour);
                         tour.Expect({ConnectCell(0, 0), Probe::kColour, kConnectKind3Path, "kind 3's path"});
                         // A second cell with another kind's colour shows that the paths are
                         // coloured by kind and not alike.
                         tour.Expect({ConnectCell(1, 4), Probe::kColour, kConnectKind1Path, "kind 1's path"});
                     },
                     {}});

    steps.push_back({"puzzle-connect-same-six-by-six",
                     [](Tour& tour) {
                         // This opens a second board by its own key, so the step does not depend
                         // on the solved board before it. The fraction 0.9 puts the point 2.9 cell
                         // widths and 3.9 cell heights from the frame's origin, close to the
                         // cell's far corner, where art that fell short of the cell would leave a
                         // gap.
                         EnterPuzzleAndPlay(tour, "p_connect_same_2");
                         // Art drawn for five columns fills each of six.
                         tour.Expect({ConnectCell(2, 3, 0.9f), Probe::kColour, kConnectEmpty, "an empty cell's corner"});
                     },
                     {}});

    return steps;
}

}  // namespace tour
