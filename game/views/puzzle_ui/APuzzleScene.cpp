/*
 * Sets up a scene around one root layer: the constructor makes the layer, then Init passes it the
 * puzzle, lets it build its view and adds it to the scene last.
 */
#include "views/puzzle_ui/APuzzleScene.h"

#include "utils/assert_util.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

const char* const kSourcePath = "views/puzzle_ui/APuzzleScene";

}  // namespace

APuzzleScene::APuzzleScene()
    : root_layer_(engine::RefPtr<PuzzleRootLayer>::adopt(new PuzzleRootLayer)),
      dictionary_(engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary)) {}

APuzzleScene::~APuzzleScene() = default;

bool APuzzleScene::Init(UserPuzzle* puzzle, bool non_score) {
    init();
    if (!puzzle) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    // Kept as a plain pointer, so the record must outlive the scene.
    puzzle_ = puzzle;
    root_layer_->MakeInitData(puzzle, non_score);
    root_layer_->MakeView();
    addChild(root_layer_.get());
    return true;
}
