// Mini-puzzles of shapes and towers on the demo story's puzzles, each at
// its start and solved by the shown answer: the figure frame, the jigsaw,
// the match figure, the tower of Hanoi and the rotate tiles.
#include <string>
#include <vector>

#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "model/user/user_puzzle.h"
#include "puzzles/figure_frame/manager/figure_frame_manager.h"
#include "puzzles/figure_frame/view/figure_frame_view.h"
#include "puzzles/hanoi/layer/hanoi_layer.h"
#include "puzzles/hanoi/manager/hanoi_manager.h"
#include "puzzles/jigsaw_puzzle/entity/jigsaw_puzzle_cell.h"
#include "puzzles/jigsaw_puzzle/layer/jigsaw_puzzle_layer.h"
#include "puzzles/jigsaw_puzzle/manager/jigsaw_puzzle_manager.h"
#include "puzzles/match_figure/entity/block_entity.h"
#include "puzzles/match_figure/manager/match_figure_manager.h"
#include "puzzles/rotate_block/controller/rotate_block_controller.h"
#include "puzzles/rotate_block/node/rotate_block_node.h"
#include "tour.h"
#include "views/puzzle_ui/APuzzleScene.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace tour {

namespace {

// Colours of the placeholder art (content/art_manifest.json).
const engine::Color3B kFigureFrameCell(239, 230, 208);
const engine::Color3B kJigsawBoard(208, 196, 168);
// Three puzzles share this colour for their first piece: the figure frame's first block, the
// jigsaw's first piece and the body of the house.
const engine::Color3B kFirstPiece(192, 80, 77);
const engine::Color3B kMatchBoard(216, 208, 192);
const engine::Color3B kHanoiBoard(207, 214, 196);
const engine::Color3B kTilesBoard(59, 74, 94);
const engine::Color3B kTopBar(47, 59, 82);

// A scene that is not a puzzle gives null, and the callers then leave out their taps.
PuzzleRootLayer* Frame() {
    auto* scene = engine::as<APuzzleScene>(engine::Director::shared().getRunningScene());
    return scene ? scene->RootLayer() : nullptr;
}

// The result is null without a puzzle frame or view, so the steps test it before they ask for a
// board or a piece.
template <typename Manager>
Manager* KindManager() {
    PuzzleRootLayer* frame = Frame();
    return frame && frame->type_view() ? engine::as<Manager>(frame->type_view()->puzzle_manager()) : nullptr;
}

// Into the puzzle from a plain scene standing for the place screen, past
// the cover and the information panel. The answer is bought, so the
// solved shot needs one tap.
void EnterAndPlay(Tour& tour, const char* key) {
    tour.PlainScene("장소");
    UserPuzzle* puzzle = DataController::SharedController()->GetUserPuzzleBySystemKey(key);
    // The mark is set before the scene change, so that the puzzle opens with its answer already
    // paid for. It stays on the shared puzzle record after the step, until Unbuy clears it under
    // the same key.
    if (puzzle) puzzle->set_is_buy_solution(true, false);
    SceneController* switcher = SceneController::SharedController();
    // The target and the puzzle are set here first, and ChangeScene then acts on them.
    switcher->InitData(kPM_SCENE_STATE_PUZZLE, false, nullptr, nullptr, nullptr, puzzle, false);
    switcher->ChangeScene();
    tour.Frames(1);
    // The cover has to be gone before the information button is tapped, and the panel rolled away
    // before anything on the board is probed. Shortening either wait would put the probes on the
    // cover or the panel.
    tour.Seconds(3.6);
    if (PuzzleRootLayer* frame = Frame()) tour.TapNode(frame->info_item());
    tour.Seconds(0.8);
    // Every start step gets this probe through the shared entry. The height is measured down from
    // the window's top, so in a window 1136 high the point is at y 1016.
    tour.Expect({engine::Point(20, tour.WinSize().height - 120), Probe::kColour, kTopBar, "the top bar"});
}

void ShowAnswer(Tour& tour) {
    // The tap goes through the real solution button, so it relies on EnterAndPlay having marked
    // the answer as bought.
    if (PuzzleRootLayer* frame = Frame()) tour.TapNode(frame->solution_item());
    // The correct effect's first beat.
    tour.Seconds(0.5);
}

// The bought answer given back, for the screens after.
void Unbuy(const char* key) {
    // An unknown key changes nothing. The key has to be the one the start step entered with, or
    // that puzzle stays bought for the screens that follow.
    if (UserPuzzle* puzzle = DataController::SharedController()->GetUserPuzzleBySystemKey(key))
        puzzle->set_is_buy_solution(false, false);
}

void ExpectAt(Tour& tour, const engine::Node* node, const engine::Point& local, Probe::Kind kind,
              const engine::Color3B& colour, const char* what) {
    // A missing node is not passed over: it becomes a probe at a point outside the window, named
    // after what was looked for, so the result says which node was absent. This is why the steps
    // can hand on null pointers.
    if (!node) {
        tour.Expect({engine::Point(-1, -1), Probe::kLit, {}, std::string("no node for ") + what});
        return;
    }
    // The local point is converted through the node, so the fixed numbers in the steps are places
    // within the art and hold wherever the board sits on the screen.
    tour.Expect({Tour::WorldPoint(node, local), kind, colour, what});
}

// A quarter in from a node's lower-left corner, clear of its label.
engine::Point Quarter(const engine::Node* node) {
    // A null node counts as having no size and gives (0, 0), which ExpectAt then never uses. A
    // node of 120 by 80 gives (30, 20), still in its own space, as ExpectAt does the conversion.
    const engine::Size size = node ? node->getContentSize() : engine::Size();
    return engine::Point(size.width / 4, size.height / 4);
}

}  // namespace

// The steps go in pairs that must stay together: the start step enters the puzzle and marks its
// answer as bought, and the solved step taps for that answer. Giving the answer back is the solved
// step's leave action, because done any earlier it would take the purchase away before the tap.
std::vector<TourStep> PuzzleGroup18aSteps() {
    std::vector<TourStep> steps;

    steps.push_back({"puzzle-figure-frame-start",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_figure_1");
                         auto* manager = KindManager<FigureFrameManager>();
                         // A gap anywhere in the chain of manager, view and background ends as a
                         // null board, which ExpectAt reports.
                         engine::Sprite* board = manager && manager->view() ? manager->view()->Background() : nullptr;
                         ExpectAt(tour, board, engine::Point(140, 498), Probe::kColour, kFigureFrameCell,
                                  "the frame's empty corner cell");
                     },
                     {}});
    steps.push_back({"puzzle-figure-frame-solved",
                     [](Tour& tour) {
                         ShowAnswer(tour);
                         auto* manager = KindManager<FigureFrameManager>();
                         engine::Sprite* board = manager && manager->view() ? manager->view()->Background() : nullptr;
                         // This is the same board point as in the start step. There it had the
                         // empty cell's colour, and here the first block's, so the block must have
                         // been laid over the corner.
                         ExpectAt(tour, board, engine::Point(140, 498), Probe::kColour, kFirstPiece,
                                  "the first block's cell in the corner");
                     },
                     {},
                     [](Tour&) { Unbuy("p_figure_1"); }});

    steps.push_back({"puzzle-jigsaw-start",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_jigsaw_1");
                         auto* manager = KindManager<JigsawPuzzleManager>();
                         // The manager's node is the puzzle's whole layer, and the background is
                         // asked of it only when the layer exists.
                         JigsawPuzzleLayer* board = manager ? manager->node() : nullptr;
                         ExpectAt(tour, board ? board->bg() : nullptr, engine::Point(20, 300), Probe::kColour,
                                  kJigsawBoard, "the jigsaw's background");
                     },
                     {}});
    steps.push_back({"puzzle-jigsaw-solved",
                     [](Tour& tour) {
                         ShowAnswer(tour);
                         auto* manager = KindManager<JigsawPuzzleManager>();
                         // The empty test guards the index, which is undefined on an empty list.
                         // The probe is taken from the piece's own node, so no position from the
                         // answer has to be written here.
                         const JigsawPuzzleCell* first =
                             manager && !manager->cells().empty() ? manager->cells()[0].get() : nullptr;
                         // The first piece in the outline picture's top-left corner.
                         ExpectAt(tour, first, Quarter(first), Probe::kColour, kFirstPiece, "the first piece");
                     },
                     {},
                     [](Tour&) { Unbuy("p_jigsaw_1"); }});

    steps.push_back({"puzzle-match-figure-start",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_figure_2");
                         auto* manager = KindManager<MatchFigureManager>();
                         ExpectAt(tour, manager ? manager->background() : nullptr, engine::Point(20, 300),
                                  Probe::kColour, kMatchBoard, "the figure's background");
                         // The first piece in the list is the house's body. It is probed by its
                         // own node here and in the solved step, so the same code finds it before
                         // and after the answer moves it.
                         const BlockEntity* body =
                             manager && !manager->pieces().empty() ? manager->pieces()[0].get() : nullptr;
                         ExpectAt(tour, body, Quarter(body), Probe::kColour, kFirstPiece, "the house's body");
                     },
                     {}});
    steps.push_back({"puzzle-match-figure-solved",
                     [](Tour& tour) {
                         ShowAnswer(tour);
                         auto* manager = KindManager<MatchFigureManager>();
                         const BlockEntity* body =
                             manager && !manager->pieces().empty() ? manager->pieces()[0].get() : nullptr;
                         ExpectAt(tour, body, Quarter(body), Probe::kColour, kFirstPiece,
                                  "the house's body in the frame");
                     },
                     {},
                     [](Tour&) { Unbuy("p_figure_2"); }});

    steps.push_back({"puzzle-hanoi-start",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_hanoi_2");
                         auto* manager = KindManager<HanoiManager>();
                         // The layer is tested again inside the calls below because arguments are
                         // worked out before ExpectAt can look at the node.
                         HanoiLayer* layer = manager ? manager->layer() : nullptr;
                         ExpectAt(tour, layer ? layer->background() : nullptr, engine::Point(300, 600),
                                  Probe::kColour, kHanoiBoard, "the towers' background");
                         // The disc index grows with the size: 0 is the smallest disc here, and 2
                         // is the largest in the solved step. No colour is given, so any lit pixel
                         // on the disc will do.
                         ExpectAt(tour, layer ? layer->disc(0) : nullptr, Quarter(layer ? layer->disc(0) : nullptr),
                                  Probe::kLit, {}, "the smallest disc");
                     },
                     {}});
    steps.push_back({"puzzle-hanoi-solved",
                     [](Tour& tour) {
                         ShowAnswer(tour);
                         auto* manager = KindManager<HanoiManager>();
                         HanoiLayer* layer = manager ? manager->layer() : nullptr;
                         // The largest disc is looked up after the answer was shown, and its point
                         // is taken from where its node stands by then.
                         ExpectAt(tour, layer ? layer->disc(2) : nullptr, Quarter(layer ? layer->disc(2) : nullptr),
                                  Probe::kLit, {}, "the largest disc on the last tower");
                     },
                     {},
                     [](Tour&) { Unbuy("p_hanoi_2"); }});

    steps.push_back({"puzzle-rotate-tiles-start",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_rotate_block_1");
                         auto* controller = KindManager<RotateBlockController>();
                         // The controller plays the manager's part in this puzzle, so it is what
                         // KindManager is asked for.
                         RotateBlockNode* node = controller ? controller->node() : nullptr;
                         ExpectAt(tour, node ? node->bg() : nullptr, engine::Point(30, 30), Probe::kColour,
                                  kTilesBoard, "the tiles' frame");
                     },
                     {}});
    // The solved tiles have no probe of their own, but the leave action still matters, since the
    // start step bought this answer too.
    steps.push_back({"puzzle-rotate-tiles-solved", [](Tour& tour) { ShowAnswer(tour); }, {},
                     [](Tour&) { Unbuy("p_rotate_block_1"); }});

    return steps;
}

}  // namespace tour
