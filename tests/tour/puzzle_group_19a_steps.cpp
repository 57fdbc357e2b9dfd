// Find the object (on the board and on the search pages), pick the
// object, sequence memory, which came N-th, pour water and cross buttons on
// the demo story's puzzles: each at its start and solved.
#include <vector>

#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Node.h"
#include "model/user/user_puzzle.h"
#include "puzzles/memory_selection_game/entity/memory_selection_game_sprite.h"
#include "puzzles/memory_selection_game/layer/memory_selection_game_layer.h"
#include "puzzles/memory_selection_game/manager/memory_selection_game_manager.h"
#include "puzzles/search/entity/puzzle_search_entity.h"
#include "puzzles/search/manager/puzzle_search_manager.h"
#include "puzzles/sel_puzzle/entity/sel_puzzle_sprite.h"
#include "puzzles/sel_puzzle/manager/sel_puzzle_manager.h"
#include "puzzles/seq_dup_memory/manager/seq_dup_memory_manager.h"
#include "puzzles/touch_block/entity/touch_block_block.h"
#include "puzzles/touch_block/manager/touch_block_manager.h"
#include "puzzles/water_match/entity/water_drawing_sprite.h"
#include "puzzles/water_match/layer/water_match_layer.h"
#include "puzzles/water_match/manager/water_match_manager.h"
#include "tour.h"
#include "views/puzzle_ui/APuzzleScene.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace tour {

namespace {

// Colours of the placeholder art (content/art_manifest.json).
const engine::Color3B kLocker(154, 167, 176);
const engine::Color3B kLockerWall(106, 125, 140);
const engine::Color3B kShelfBlock(160, 120, 80);
// The chosen colour differs from kShelfBlock, so one tap can be checked both ways: the tapped
// compartment changes and its neighbour does not.
const engine::Color3B kShelfBlockChosen(224, 176, 96);
const engine::Color3B kKeyBoard(58, 74, 90);
const engine::Color3B kStarKey(224, 192, 96);
const engine::Color3B kBellBoard(46, 58, 78);
const engine::Color3B kBellLit(240, 208, 96);
const engine::Color3B kLanternBoard(59, 42, 30);
const engine::Color3B kQuestionBox(243, 234, 210);
const engine::Color3B kBeakerBoard(207, 227, 234);
const engine::Color3B kPanel(42, 58, 42);
const engine::Color3B kButtonOn(240, 224, 64);
const engine::Color3B kButtonOff(64, 80, 64);
// Inside a picture, clear of its frame and of its centred label.
const engine::Point kInside(14, 14);

// Null unless a puzzle scene is running. It must not be kept across EnterAndPlay, which swaps the
// scene.
PuzzleRootLayer* Frame() {
    auto* scene = engine::as<APuzzleScene>(engine::Director::shared().getRunningScene());
    return scene ? scene->RootLayer() : nullptr;
}

// The type asked for has to match the puzzle entered last; for another kind, or before the type
// view exists, the result is null and the steps skip what depends on it.
template <class Manager>
Manager* Kind() {
    PuzzleRootLayer* frame = Frame();
    return frame && frame->type_view() ? engine::as<Manager>(frame->type_view()->puzzle_manager()) : nullptr;
}

// From a plain scene standing for the place screen into the puzzle, past
// the cover, the information panel closed and rolled away.
void EnterAndPlay(Tour& tour, const char* key) {
    // Entering by way of a plain scene gives each puzzle the same starting point, whatever the
    // step before left on the screen.
    tour.PlainScene("장소");
    SceneController* switcher = SceneController::SharedController();
    switcher->InitData(kPM_SCENE_STATE_PUZZLE, false, nullptr, nullptr, nullptr,
                       DataController::SharedController()->GetUserPuzzleBySystemKey(key), false);
    switcher->ChangeScene();
    tour.Frames(1);
    // The long wait covers the new scene's cover; the item that closes the information panel is
    // tapped only after it.
    tour.Seconds(3.6);
    if (PuzzleRootLayer* frame = Frame()) tour.TapNode(frame->info_item());
    // The panel needs time to roll away, or the probes that follow would hit it and not the board.
    tour.Seconds(0.8);
}

// A null node makes no expectation, so a lookup can be passed straight in without a test at the
// call.
void ExpectInside(Tour& tour, const engine::Node* node, const engine::Color3B& colour, const char* what) {
    if (node) tour.Expect({Tour::WorldPoint(node, kInside), Probe::kColour, colour, what});
}

// Near the board's lower edge unless told where.
void ExpectBoard(Tour& tour, const engine::Color3B& colour, const char* what,
                 const engine::Point& at = engine::Point(300, 20)) {
    // The point is in the game board's own coordinates and is converted to the window's, so it
    // holds wherever the frame places the board.
    if (PuzzleRootLayer* frame = Frame())
        tour.Expect({Tour::WorldPoint(frame->game_board(), at), Probe::kColour, colour, what});
}

PuzzleSearchEntity* SearchObject(const char* name) {
    auto* search = Kind<PuzzleSearchManager>();
    if (!search) return nullptr;
    // The cells are counted only by asking: the loop ends at the first index for which Cell gives
    // null. The first object with the name wins, and an unknown name gives null.
    for (std::size_t i = 0; search->Cell(i); ++i)
        if (search->Cell(i)->object_name() == name) return search->Cell(i);
    return nullptr;
}

void TapSearchObject(Tour& tour, const char* name) {
    if (PuzzleSearchEntity* object = SearchObject(name)) tour.TapNode(object);
    // The frame lets the tap take effect before the caller probes. It runs even when no object had
    // the name.
    tour.Frames(1);
}

}  // namespace

// Each start or showing step enters its puzzle, and the step after it goes on from that state.
// Moving or leaving out one of a pair breaks the other.
std::vector<TourStep> PuzzleGroup19aSteps() {
    std::vector<TourStep> steps;

    steps.push_back({"puzzle-shelf-start",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_start_button_1");
                         ExpectInside(tour, SearchObject("o_watch"), kShelfBlock, "the watch's compartment");
                     },
                     {}});
    steps.push_back({"puzzle-shelf-chosen",
                     [](Tour& tour) {
                         TapSearchObject(tour, "o_watch");
                         ExpectInside(tour, SearchObject("o_watch"), kShelfBlockChosen, "the chosen compartment");
                         // The cup was not tapped and must keep the plain colour, which shows that
                         // the choice marks one compartment and not the whole shelf.
                         ExpectInside(tour, SearchObject("o_cup"), kShelfBlock, "another compartment");
                     },
                     {}});

    steps.push_back({"puzzle-lockers-start",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_search_1");
                         ExpectInside(tour, SearchObject("locker_7"), kLocker, "a closed locker");
                     },
                     {}});
    steps.push_back({"puzzle-lockers-opened",
                     [](Tour& tour) {
                         TapSearchObject(tour, "locker_7");
                         // The door swung open: the locker's inside shows where it
                         // hung.
                         if (PuzzleSearchEntity* locker = SearchObject("locker_7"))
                             tour.Expect({Tour::WorldPoint(locker, engine::Point(110, 60)), Probe::kColour, kLocker,
                                          "the opened locker's inside"});
                     },
                     {}});

    steps.push_back({"puzzle-keys-start",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_key_1");
                         // The default point is used here, 300 across and 20 up from the board's
                         // lower-left corner.
                         ExpectBoard(tour, kKeyBoard, "the key board");
                     },
                     {}});
    steps.push_back({"puzzle-keys-chosen",
                     [](Tour& tour) {
                         auto* keys = Kind<SelPuzzleManager>();
                         // Index 2 is the third key, so the list needs at least three entries. The
                         // same test is repeated below because the list is read again after the
                         // tap.
                         if (keys && keys->objects().size() > 2) tour.TapNode(keys->objects()[2]);
                         tour.Frames(1);
                         if (keys && keys->objects().size() > 2)
                             ExpectInside(tour, keys->objects()[2], kStarKey, "the star key");
                     },
                     {}});

    steps.push_back({"puzzle-bells-showing",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_dup_memory_1");
                         // The first bell of the sequence has just rung.
                         tour.Seconds(0.2);
                         // Only the board is probed while the sequence is playing, so the check
                         // does not depend on which bell is lit at that moment.
                         ExpectBoard(tour, kBellBoard, "the bell board");
                     },
                     {}});
    steps.push_back({"puzzle-bells-solved",
                     [](Tour& tour) {
                         // Lets the sequence play out before the answer is given; the step before
                         // stopped shortly after its first bell.
                         tour.Seconds(5);
                         auto* bells = Kind<SeqDupMemoryManager>();
                         if (!bells) return;
                         // Follows the solution list, not the blocks, so a bell that occurs twice
                         // is tapped twice: a list of 2, 0, 2 would tap blocks 2, 0 and 2 again.
                         // The answer is read from the model, so the step needs no fixed sequence.
                         for (int index : bells->model().solution_list()) {
                             // The array hands back a general object, so it is cast to a node
                             // before the tap; an entry that is no node is passed over.
                             if (auto* bell = engine::as<engine::Node>(
                                     bells->block_arr()->objectAtIndex(static_cast<std::size_t>(index))))
                                 tour.TapNode(bell);
                             // Frames between the taps keep them apart, which matters most when
                             // the same bell comes twice in a row.
                             tour.Frames(2);
                         }
                         tour.Seconds(0.6);
                         // back() on an empty list is undefined, hence the fallback to block 0.
                         // The bell tapped last is the one expected to be lit.
                         int last = bells->model().solution_list().empty() ? 0 : bells->model().solution_list().back();
                         ExpectInside(tour,
                                      engine::as<engine::Node>(
                                          bells->block_arr()->objectAtIndex(static_cast<std::size_t>(last))),
                                      kBellLit, "a rung bell");
                     },
                     {}});

    steps.push_back({"puzzle-lanterns-showing",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_memory_1");
                         // Three lanterns are alight.
                         tour.Seconds(2.5);
                         ExpectBoard(tour, kLanternBoard, "the lantern board");
                     },
                     {}});
    steps.push_back({"puzzle-lanterns-answered",
                     [](Tour& tour) {
                         // Comes on top of the 2.5 seconds of the step before, so five seconds
                         // have passed since the puzzle was entered when the answer is tapped.
                         tour.Seconds(2.5);
                         auto* lanterns = Kind<MemorySelectionGameManager>();
                         if (!lanterns || !lanterns->layer()) return;
                         // The right lantern is asked of the layer, so the step holds whichever
                         // lanterns were shown.
                         tour.TapNode(lanterns->layer()->target_node());
                         tour.Frames(1);
                         // The question box is reached as the parent of its label. The point (20,
                         // 20) is in the box's coordinates, near its corner and away from the
                         // text.
                         if (auto* box = lanterns->layer()->instruction_label())
                             tour.Expect({Tour::WorldPoint(box->getParent(), engine::Point(20, 20)), Probe::kColour,
                                          kQuestionBox, "the question box"});
                     },
                     {}});

    steps.push_back({"puzzle-beakers-start",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_beaker_1");
                         // Between the prompt's text line and the beakers' row.
                         ExpectBoard(tour, kBeakerBoard, "the beaker board", engine::Point(300, 180));
                     },
                     {}});
    steps.push_back({"puzzle-beakers-solved",
                     [](Tour& tour) {
                         auto* beakers = Kind<WaterMatchManager>();
                         WaterMatchLayer* layer = beakers ? beakers->layer() : nullptr;
                         // Without the layer there are no beakers to tap, so the step ends before
                         // the pours.
                         if (!layer) return;
                         // 80, 50 and 30: into halves of 40 in seven pours.
                         const int pours[][2] = {{0, 1}, {1, 2}, {2, 0}, {1, 2}, {0, 1}, {1, 2}, {2, 0}};
                         // Each pair is source and target, and a pour stops when the source is
                         // empty or the target full. From 80, 0, 0 the contents go 30, 50, 0; 30,
                         // 20, 30; 60, 20, 0; 60, 0, 20; 10, 50, 20; 10, 40, 30; and 40, 40, 0.
                         // Each pour relies on the one before, so none can be moved or dropped.
                         for (const auto& pour : pours) {
                             tour.TapNode(layer->Beaker(pour[0]));
                             // The first tap picks the source and the second the target, so they
                             // need a frame between them to count as two.
                             tour.Frames(1);
                             tour.TapNode(layer->Beaker(pour[1]));
                             tour.Frames(2);
                         }
                     },
                     {}});

    steps.push_back({"puzzle-cross-buttons-start",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_cross_button_1");
                         auto* panel = Kind<TouchBlockManager>();
                         if (panel) {
                             // Block 0 starts lit and block 1 unlit; checking one of each shows
                             // that the two states are drawn differently.
                             ExpectInside(tour, panel->Block(0), kButtonOn, "a lit button");
                             ExpectInside(tour, panel->Block(1), kButtonOff, "an unlit button");
                         }
                         ExpectBoard(tour, kPanel, "the panel");
                     },
                     {}});
    steps.push_back({"puzzle-cross-buttons-solved",
                     [](Tour& tour) {
                         auto* panel = Kind<TouchBlockManager>();
                         if (!panel) return;
                         // Three taps are enough to solve this panel. Each gets a frame of its own
                         // so that the next acts on the changed buttons.
                         for (int button : {0, 5, 10}) {
                             tour.TapNode(panel->Block(button));
                             tour.Frames(1);
                         }
                         // Block 0 was lit at the start, so finding it unlit shows that the taps
                         // reached the panel.
                         ExpectInside(tour, panel->Block(0), kButtonOff, "an unlit corner");
                         ExpectInside(tour, panel->Block(10), kButtonOff, "an unlit middle button");
                     },
                     {}});

    return steps;
}

}  // namespace tour
