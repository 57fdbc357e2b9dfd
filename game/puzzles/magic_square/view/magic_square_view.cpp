/*
 * Draws the board as one sprite batch: Init loads the atlas and adds the background, on which the
 * attach methods then put holes and pegs. Pegs are also listed in balls_, so RemoveAllBalls can
 * take them off while the holes stay. Until Init has made the background, attaching a list does
 * nothing.
 */
#include "puzzles/magic_square/view/magic_square_view.h"

#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "puzzles/magic_square/view/magic_square_view";

}  // namespace

MagicSquareView::MagicSquareView() : balls_(engine::RefPtr<engine::Array>::adopt(new engine::Array)) {}

MagicSquareView::~MagicSquareView() {
    manager_ = nullptr;
    background_ = nullptr;
}

bool MagicSquareView::Init(MagicSquareManager* manager, const std::string& image_key, int count) {
    if (!manager || count < 0) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    manager_ = manager;
    image_key_ = image_key;
    count_ = count;
    atlas_name_ = image_key + ".plist";
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas_name_);
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(image_key + ".png");
    // The capacity counts a hole and a peg sprite for each unit of count, so 25 gives 50.
    if (!texture || !initWithTexture(texture, static_cast<unsigned int>(2 * count))) return false;
    background_ = puzzle_ui::MakeFrameSprite((image_key + "_bg.png").c_str());
    background_->setAnchorPoint(engine::Point(0, 0));
    addChild(background_, kBackgroundZOrder);
    return true;
}

void MagicSquareView::AttatchBlocks(engine::Array* blocks) {
    if (!blocks) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    if (!background_) return;
    for (engine::Ref* block : *blocks) background_->addChild(engine::as<engine::Node>(block), kBlockZOrder);
}

void MagicSquareView::AttatchBalls(engine::Array* balls) {
    if (!balls) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    if (!background_) return;
    for (engine::Ref* ball : *balls) {
        background_->addChild(engine::as<engine::Node>(ball), kBallZOrder);
        balls_->addObject(ball);
    }
}

void MagicSquareView::RemoveAllBalls() {
    // The walk goes over a snapshot, apart from the list itself. The list is emptied afterwards,
    // or the next call would meet the old pegs again.
    for (const auto& ball : balls_->snapshot())
        if (auto* node = engine::as<engine::Node>(ball.get())) node->removeFromParentAndCleanup(true);
    balls_->removeAllObjects();
}
