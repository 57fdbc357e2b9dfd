// The circuit loops, one-stroke drawing and drug regions puzzles of the
// demo story, each at its start and solved by touch.
#include <utility>
#include <vector>

#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "model/user/user_puzzle.h"
#include "puzzles/circuit_puzzle/manager/circuit_puzzle_manager.h"
#include "puzzles/circuit_puzzle/node/circuit_puzzle_node.h"
#include "puzzles/circuit_puzzle/node/circuit_puzzle_touch_node.h"
#include "puzzles/draw_once/layer/draw_once_layer.h"
#include "puzzles/draw_once/manager/draw_once_manager.h"
#include "puzzles/drug_puzzle/manager/drug_puzzle_manager.h"
#include "puzzles/drug_puzzle/model/drug_puzzle_model.h"
#include "puzzles/drug_puzzle/node/drug_puzzle_node.h"
#include "puzzles/drug_puzzle/node/drug_puzzle_touch_node.h"
#include "tour.h"
#include "views/puzzle_ui/APuzzleScene.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace tour {

namespace {

// Colours of the placeholder art (content/art_manifest.json).
const engine::Color3B kCircuitBg(42, 58, 46);
// The points keep this colour when a wire runs through them, so one probe serves both before and
// after the loop is drawn.
const engine::Color3B kCircuitPoint(216, 208, 176);
const engine::Color3B kDrawOnceBg(30, 42, 68);
const engine::Color3B kFigureDot(138, 160, 200);
// A line of the figure takes this colour once the finger has traced it. The solved step looks for
// it halfway between two dots, away from the dots' own colour.
const engine::Color3B kSelectedLine(255, 200, 58);
const engine::Color3B kDrugBg(90, 70, 50);
const engine::Color3B kDrugRed(200, 74, 74);
const engine::Color3B kDrugLine(42, 26, 16);

// The frame is asked for at each use and not kept, because entering a puzzle changes the running
// scene. The result is null when the running scene is not a puzzle.
PuzzleRootLayer* Frame() {
    auto* scene = engine::as<APuzzleScene>(engine::Director::shared().getRunningScene());
    return scene ? scene->RootLayer() : nullptr;
}

// The cast gives null when the open puzzle is of another kind, so a caller's one test covers that
// case as well as a missing frame or view.
template <class Manager>
Manager* Kind() {
    PuzzleRootLayer* frame = Frame();
    return frame && frame->type_view() ? dynamic_cast<Manager*>(frame->type_view()->puzzle_manager()) : nullptr;
}

// From a plain scene into the puzzle (a scored play without a story
// action), past the cover, the information panel closed and rolled away.
void EnterAndPlay(Tour& tour, const char* key) {
    // Starting from a plain scene takes the previous puzzle off the screen, so Frame() cannot
    // return the old one while the new one is being set up.
    tour.PlainScene("장소");
    SceneController* switcher = SceneController::SharedController();
    // InitData has to come before ChangeScene, as it sets the scene state and the puzzle that the
    // change then uses.
    switcher->InitData(kPM_SCENE_STATE_PUZZLE, false, nullptr, nullptr, nullptr,
                       DataController::SharedController()->GetUserPuzzleBySystemKey(key), false);
    switcher->ChangeScene();
    tour.Frames(1);
    // The waits follow the screen's own animations: 3.6 seconds for the cover to go, then the tap
    // on the information button, then 0.8 seconds for the panel to roll away. A tap or stroke sent
    // earlier would meet the cover or the panel instead of the board.
    tour.Seconds(3.6);
    if (PuzzleRootLayer* frame = Frame()) tour.TapNode(frame->info_item());
    tour.Seconds(0.8);
}

// A drag through the points, a few moves from each to the next.
void Stroke(Tour& tour, const std::vector<engine::Point>& points) {
    // The list must hold at least one point, since front() and back() are undefined on an empty
    // one. With a single point the loop is skipped and the touch begins and ends in place.
    tour.TouchBegan(points.front());
    // The cast keeps the fraction from being cut to zero by integer division. From (0, 0) to (80,
    // 0) the moves go to 20, 40, 60 and 80, so the last one lands exactly on the next point.
    for (std::size_t i = 1; i < points.size(); ++i)
        for (int step = 1; step <= 4; ++step)
            tour.TouchMoved(points[i - 1] + (points[i] - points[i - 1]) * (static_cast<float>(step) / 4));
    tour.TouchEnded(points.back());
}

// The probes use this to land on the line drawn between two points and clear of the points
// themselves.
engine::Point Mid(const engine::Point& a, const engine::Point& b) {
    return (a + b) * 0.5f;
}

// ---- circuit loops

engine::Point CircuitPoint(int c, int r) {
    CircuitPuzzleManager* manager = Kind<CircuitPuzzleManager>();
    if (!manager || !manager->node()) return engine::Point();
    // The manager gives the position in the touch node's space, and the conversion makes it a
    // screen point that can be both touched and probed.
    return manager->node()->touch_node()->convertToWorldSpace(manager->GetPositionByCoord(CircuitPuzzleCoord(c, r)));
}

// Both circuit steps share these probes. The solved loop passes through (2, 1), so the second one
// also shows that a wired point is still drawn in its colour.
void ExpectCircuitBoard(Tour& tour) {
    CircuitPuzzleManager* manager = Kind<CircuitPuzzleManager>();
    if (!manager || !manager->node()) return;
    tour.Expect({Tour::WorldPoint(manager->node()->bg(), engine::Point(16, 16)), Probe::kColour, kCircuitBg,
                 "the circuit board"});
    tour.Expect({CircuitPoint(2, 1), Probe::kColour, kCircuitPoint, "a point"});
}

// ---- one-stroke drawing

engine::Point DrawOncePoint(float x, float y) {
    DrawOnceManager* manager = Kind<DrawOnceManager>();
    if (!manager || !manager->play_layer()) return engine::Point();
    // The coordinates are fractional so that a place between the dots can be named too, as (0.5,
    // 3) is for the bare sky.
    return manager->play_layer()->dot_container()->convertToWorldSpace(
        manager->model().GeneratePositionFromCoord(engine::Point(x, y)));
}

// ---- drug regions

engine::Point DrugCorner(int i, int j) {
    // The coordinates name the corners of the cells, where the borders begin and end, and not the
    // cells themselves.
    DrugPuzzleManager* manager = Kind<DrugPuzzleManager>();
    if (!manager || !manager->node()) return engine::Point();
    return manager->node()->touch_node()->convertToWorldSpace(
        manager->model()->GetTouchPointPositionByCoord(DrugPuzzleCoord(i, j)));
}

// A fifth of the way into the top-left cell, off its label.
engine::Point FirstCell() {
    // The weights move the point along the cell's diagonal, whichever way the rows run. With
    // corners at (100, 500) and (200, 400) it is (120, 480).
    return DrugCorner(0, 0) * 0.8f + DrugCorner(1, 1) * 0.2f;
}

}  // namespace

std::vector<TourStep> PuzzleGroup17bSteps() {
    std::vector<TourStep> steps;

    steps.push_back({"puzzle-circuit-start",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_circuit_1");
                         ExpectCircuitBoard(tour);
                     },
                     {}});

    steps.push_back({"puzzle-circuit-solved",
                     [](Tour& tour) {
                         std::vector<engine::Point> loop;
                         // The loop goes through the twelve points of columns 0 to 3 and rows 0 to
                         // 2 once each, always to a direct neighbour, and repeats (0, 0) at the
                         // end to close.
                         const int path[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2},
                                                {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 1}, {0, 0}};
                         for (const auto& p : path) loop.push_back(CircuitPoint(p[0], p[1]));
                         // One stroke draws the whole loop, so the finger is not lifted between
                         // its points.
                         Stroke(tour, loop);
                         tour.Frames(10);
                         ExpectCircuitBoard(tour);
                         // Between two points a wire, lit.
                         tour.Expect({Mid(CircuitPoint(0, 0), CircuitPoint(1, 0)), Probe::kLit, {}, "a wire"});
                     },
                     {}});

    steps.push_back({"puzzle-draw-once-start",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_draw_1");
                         tour.Expect({DrawOncePoint(0.5f, 3), Probe::kColour, kDrawOnceBg, "the night sky"});
                         tour.Expect({DrawOncePoint(2, 3), Probe::kColour, kFigureDot, "a dot of the figure"});
                     },
                     {}});

    steps.push_back({"puzzle-draw-once-solved",
                     [](Tour& tour) {
                         // a b d e c d a c b, one dot a frame.
                         const float path[][2] = {{1, 0}, {3, 0}, {3, 2}, {2, 3}, {1, 2},
                                                  {3, 2}, {1, 0}, {1, 2}, {3, 0}};
                         // The path draws eight lines, none of them twice. Dots a and b have three
                         // lines each, an odd number, so a single stroke has to start at one of
                         // them and end at the other.
                         tour.TouchBegan(DrawOncePoint(path[0][0], path[0][1]));
                         // The first move repeats the dot already touched. After that the finger
                         // jumps from dot to dot, without the moves in between that Stroke would
                         // make.
                         for (const auto& p : path) tour.TouchMoved(DrawOncePoint(p[0], p[1]));
                         tour.TouchEnded(DrawOncePoint(3, 0));
                         tour.Frames(10);
                         tour.Expect({Mid(DrawOncePoint(1, 0), DrawOncePoint(3, 0)), Probe::kColour, kSelectedLine,
                                      "a traced line"});
                         tour.Expect({Mid(DrawOncePoint(1, 2), DrawOncePoint(2, 3)), Probe::kColour, kSelectedLine,
                                      "the roof, traced"});
                     },
                     {}});

    steps.push_back({"puzzle-drug-start",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_drug_1");
                         DrugPuzzleManager* manager = Kind<DrugPuzzleManager>();
                         if (manager && manager->node())
                             tour.Expect({Tour::WorldPoint(manager->node()->bg(), engine::Point(30, 30)),
                                          Probe::kColour, kDrugBg, "the cabinet"});
                         // The top-left cell, beside its label: red.
                         tour.Expect({FirstCell(), Probe::kColour, kDrugRed, "the first cell"});
                     },
                     {}});

    steps.push_back({"puzzle-drug-solved",
                     [](Tour& tour) {
                         // A row holds the two ends of one border, neighbouring corners both.
                         // Joined up, three of them make the straight line from (2, 0) to (2, 3),
                         // and the other six step from (0, 2) to (4, 2), crossing it at (2, 1).
                         const int strokes[][4] = {{2, 0, 2, 1}, {1, 1, 1, 2}, {2, 1, 2, 2}, {3, 1, 3, 2}, {2, 2, 2, 3},
                                                   {0, 2, 1, 2}, {1, 1, 2, 1}, {2, 1, 3, 1}, {3, 2, 4, 2}};
                         // Every border is a touch of its own, begun at one corner and lifted at
                         // the next, so the rows need not follow on from each other.
                         for (const auto& s : strokes) Stroke(tour, {DrugCorner(s[0], s[1]), DrugCorner(s[2], s[3])});
                         tour.Frames(10);
                         tour.Expect({Mid(DrugCorner(2, 0), DrugCorner(2, 1)), Probe::kColour, kDrugLine,
                                      "a border between regions"});
                         // This is the start step's probe again: drawing the borders must leave
                         // the cell's own colour in view.
                         tour.Expect({FirstCell(), Probe::kColour, kDrugRed, "the first cell"});
                     },
                     {}});

    return steps;
}

}  // namespace tour
