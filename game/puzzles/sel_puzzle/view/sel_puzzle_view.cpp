/*
 * Builds the picture from the manager's model, starting with the atlas, since the sprites made
 * afterwards look up their frames by name. Sprites are first created and then attached: the
 * background to this batch, the objects to the background. The view holds references to its
 * objects and hands out plain pointers through EntityVec.
 */
#include "puzzles/sel_puzzle/view/sel_puzzle_view.h"

#include "engine/platform/Platform.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "puzzles/sel_puzzle/entity/sel_puzzle_sprite.h"
#include "puzzles/sel_puzzle/manager/sel_puzzle_manager.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

SelPuzzleView::SelPuzzleView() = default;

SelPuzzleView::~SelPuzzleView() {
    // Another holder may keep a sprite alive after the view, so its link to the manager is cut and
    // a later tap calls nothing.
    for (auto& object : objects_) object->set_manager(nullptr);
    removeAllChildrenWithCleanup(true);
    // Frames are unloaded only if this view's load succeeded.
    if (atlas_loaded_) engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(atlas_name_);
}

bool SelPuzzleView::Init(SelPuzzleManager* manager) {
    manager_ = manager;
    PuzzleRootLayer* root = manager ? manager->RootLayer() : nullptr;
    user_puzzle_ = root ? root->GetUserPuzzle() : nullptr;
    MakeSpriteFrameCache();
    MakeView();
    return true;
}

void SelPuzzleView::MakeSpriteFrameCache() {
    const std::string key = manager_ ? manager_->model().image_key() : std::string();
    atlas_name_ = key + ".plist";
    atlas_loaded_ = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas_name_);
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(key + ".png");
    if (!texture) engine::log("pick the object: no texture %s.png", key.c_str());
    const int objects = manager_ ? manager_->model().obj_num() : 0;
    // Room for each object and its back-light: 6 objects ask for 12.
    initWithTexture(texture, static_cast<unsigned int>(2 * objects));
}

void SelPuzzleView::MakeView() {
    MakeBackgroundSprite();
    MakeObjSprites();
    LoadBgSprite();
    LoadObjSprites();
}

void SelPuzzleView::MakeBackgroundSprite() {
    const std::string key = manager_ ? manager_->model().image_key() : std::string();
    background_ = puzzle_ui::MakeFrameSprite((key + "_bg.png").c_str());
}

void SelPuzzleView::MakeObjSprites() {
    objects_.clear();
    if (!manager_) return;
    const SelPuzzleModel& model = manager_->model();
    const std::string& key = model.image_key();
    for (int i = 0; i < model.obj_num(); ++i) {
        // With key "abc" and two pictures, i = 2 uses "abc_obj1.png" and "abc_obj1_BL.png", while
        // the sprite's own number is 3.
        const std::string picture = key + "_obj" + std::to_string(model.PictureNumber(i));
        auto object = engine::RefPtr<SelPuzzleSprite>::adopt(new SelPuzzleSprite);
        object->Init(manager_, i + 1);
        // Comes before SetBacklight, which centres the glow by the size this frame gives the
        // object.
        puzzle_ui::SetSpriteFrame(object.get(), (picture + ".png").c_str());
        object->SetBacklight((picture + "_BL.png").c_str());
        object->setPosition(model.Position(i));
        objects_.push_back(object);
    }
}

void SelPuzzleView::LoadBgSprite() {
    // Puts the background's lower-left corner on the view's origin.
    background_->setAnchorPoint(engine::Point(0, 0));
    background_->setPosition(engine::Point(0, 0));
    addChild(background_);
}

void SelPuzzleView::LoadObjSprites() {
    // On the background, so the places are in its space.
    for (auto& object : objects_) background_->addChild(object.get());
}

// The pointers are not retained, so they are good only while something else holds the sprites.
std::vector<SelPuzzleSprite*> SelPuzzleView::EntityVec() const {
    std::vector<SelPuzzleSprite*> out;
    out.reserve(objects_.size());
    for (const auto& object : objects_) out.push_back(object.get());
    return out;
}
