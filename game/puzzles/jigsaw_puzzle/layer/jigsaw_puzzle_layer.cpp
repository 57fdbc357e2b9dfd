/*
 * Builds the node tree the pieces are dragged on: the background, the outline picture as its
 * child, and the batch as the outline's child. The build goes back and forth with the manager: the
 * layer hands over the picture sizes, the manager turns them into geometry, and only then can the
 * outline and the pieces be placed.
 */
#include "puzzles/jigsaw_puzzle/layer/jigsaw_puzzle_layer.h"

#include "engine/base/Values.h"
#include "engine/textures/TextureCache.h"
#include "puzzles/jigsaw_puzzle/manager/jigsaw_puzzle_manager.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {
const char* const kSourcePath = "puzzles/jigsaw_puzzle/layer/jigsaw_puzzle_layer";
}

JigsawPuzzleLayer::JigsawPuzzleLayer() = default;

JigsawPuzzleLayer::~JigsawPuzzleLayer() {
    manager_ = nullptr;
    bg_.reset();
    solution_.reset();
    batch_.reset();
    removeAllChildrenWithCleanup(true);
}

bool JigsawPuzzleLayer::initByManager(JigsawPuzzleManager* manager) {
    if (!manager) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    init();
    manager_ = manager;
    const std::string& key = manager->model().key();
    bg_ = puzzle_ui::MakeFrameSprite(engine::formatString("%s_bg.png", key.c_str()).c_str());
    bg_->setAnchorPoint(engine::Point(0, 0));
    bg_->setPosition(engine::Point(0, 0));
    addChild(bg_.get(), 0);
    setContentSize(bg_->getContentSize());

    solution_ = puzzle_ui::MakeFrameSprite(engine::formatString("%s_solution.png", key.c_str()).c_str());
    // Must come before solution_y() is read below, which is computed from the sizes stored here.
    manager->PrepareGeometry(bg_->getContentSize(), solution_->getContentSize());
    solution_->setPosition(engine::Point(bg_->getContentSize().width / 2, manager->model().solution_y()));
    bg_->addChild(solution_.get(), 0);

    engine::Texture2D* texture = engine::TextureCache::shared().addImage(key + ".png");
    auto batch = engine::RefPtr<engine::SpriteBatchNode>::adopt(new engine::SpriteBatchNode);
    // A null texture or a failed initWithTexture falls back to a plain init, so the tree is still
    // completed.
    if (!texture || !batch->initWithTexture(texture, kBatchCapacity)) batch->init();
    batch->setContentSize(solution_->getContentSize());
    batch_ = batch;
    solution_->addChild(batch_.get());
    manager->LayPieces(batch_.get());
    return true;
}
