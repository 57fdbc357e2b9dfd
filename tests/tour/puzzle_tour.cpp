/*
 * Takes the tour from a plain scene into a demo puzzle through the game's own SceneController, and
 * finds the frame of the puzzle on screen. PuzzleFrame asks the director anew on each call, so its
 * answer follows scene changes. EnterPuzzleAndPlay builds on EnterPuzzle and adds the waits around
 * closing the information panel.
 */
#include "puzzle_tour.h"

#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "views/puzzle_ui/APuzzleScene.h"

namespace tour {

namespace {

// The frame's top bar in the placeholder art (content/art_manifest.json).
const engine::Color3B kTopBar(47, 59, 82);

}  // namespace

PuzzleRootLayer* PuzzleFrame() {
    auto* scene = engine::as<APuzzleScene>(engine::Director::shared().getRunningScene());
    return scene ? scene->RootLayer() : nullptr;
}

void EnterPuzzle(Tour& tour, const char* key) {
    tour.PlainScene("장소");
    SceneController* switcher = SceneController::SharedController();
    // InitData must come before ChangeScene, which takes no arguments and so relies on what was
    // set here.
    switcher->InitData(kPM_SCENE_STATE_PUZZLE, false, nullptr, nullptr, nullptr,
                       DataController::SharedController()->GetUserPuzzleBySystemKey(key), false);
    switcher->ChangeScene();
    tour.Frames(1);
}

void EnterPuzzleAndPlay(Tour& tour, const char* key) {
    EnterPuzzle(tour, key);
    // The cover's time, then the information panel closed and rolled away.
    tour.Seconds(3.6);
    if (PuzzleRootLayer* frame = PuzzleFrame()) tour.TapNode(frame->info_item());
    tour.Seconds(0.8);
    tour.Expect({engine::Point(20, tour.WinSize().height - 120), Probe::kColour, kTopBar, "the top bar"});
}

}  // namespace tour
