/*
 * Puts the achievement board together and runs it while it is on stage. InitWithDelegate loads the
 * atlas, creates the children and places them; LoadEntities makes one tile for each record that
 * fits the position tables and hangs it on the board picture. On entering, the tiles' grades are
 * saved and two observers are added: a tile touch goes to the info panel, the back notification
 * closes the popup. Leaving removes the observers, and the destructor unloads the atlas.
 */
#include "views/popup/achievement_popup/layer/achievement_popup_layer.h"

#include <string>

#include "controller/data_controller.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/achievement_static.h"
#include "utils/assert_util.h"
#include "views/popup/achievement_popup/entity/achievement_popup_entity.h"
#include "views/popup/achievement_popup/entity/achievement_popup_info.h"
#include "views/popup/achievement_popup/entity/achievement_popup_top_bar.h"

namespace {

const char* const kSourcePath = "views/popup/achievement_popup/layer/achievement_popup_layer";

float ScaleFactor() {
    const float s = engine::Director::shared().getContentScaleFactor();
    return s > 0 ? s : 1;
}

}  // namespace

AchievementPopupLayer::AchievementPopupLayer() = default;

AchievementPopupLayer::~AchievementPopupLayer() {
    UnloadFrames();
    // Repeats what onExit does, for a board that is destroyed without having gone through it.
    RemoveFromNotiCenter();
}

void AchievementPopupLayer::set_block_bg(engine::Sprite* sprite) { block_bg_ = sprite; }
void AchievementPopupLayer::set_bg(engine::Sprite* sprite) { bg_ = sprite; }
void AchievementPopupLayer::set_top_bar(engine::Sprite* bar) { top_bar_ = bar; }
void AchievementPopupLayer::set_info(AchievementPopupInfo* info) { info_ = info; }

bool AchievementPopupLayer::InitWithDelegate(PopupDelegate*) {
    // The board has no delegate: both of its openers pass none.
    if (!BasePopup::InitWithDelegate(nullptr)) PM_FAILED_CHECK(kSourcePath);
    // The atlas comes first because children are created by frame name, and the view comes before
    // its arrangement, which reads their sizes.
    LoadFrames();
    LoadView();
    ArrangeView();
    set_controlled_by_back(true);
    return true;
}

bool AchievementPopupLayer::IsPlaceable(const AchievementStatic* record) {
    // A null record gives null goals and so false. Categories 1 and 8 pass, 0 and 9 do not; 5
    // goals pass, 0 or 6 do not. These limits keep category - 1 and the piece index inside the
    // tables.
    const engine::Array* goals = record ? record->goal_num() : nullptr;
    return record && record->category() >= 1 && record->category() <= kCategoryCount && goals &&
           goals->count() >= 1 && goals->count() <= static_cast<std::size_t>(kMaxGoals);
}

// ---- frames

void AchievementPopupLayer::LoadFrames() {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kAtlas);
}

void AchievementPopupLayer::UnloadFrames() {
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kAtlas);
}

// ---- the view

void AchievementPopupLayer::LoadView() {
    LoadBlockBg();
    // The board picture must exist before LoadEntities, which adds the tiles to it.
    LoadBg();
    LoadInfo();
    LoadTopBar();
    LoadEntities();
}

void AchievementPopupLayer::LoadBlockBg() {
    engine::Sprite* sprite = engine::Sprite::create(kBlockImage);
    set_block_bg(sprite ? sprite : engine::Sprite::create());
    addChild(block_bg_.get(), 0);
}

void AchievementPopupLayer::LoadBg() {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(kBoardFrame);
    set_bg(sprite ? sprite : engine::Sprite::create());
    addChild(bg_.get(), 0);
}

void AchievementPopupLayer::LoadInfo() {
    auto info = engine::RefPtr<AchievementPopupInfo>::adopt(new AchievementPopupInfo);
    // init returns true even without its frame, so the result is not tested.
    info->init();
    set_info(info.get());
    addChild(info.get(), 0);
}

void AchievementPopupLayer::LoadTopBar() {
    auto bar = engine::RefPtr<AchievementPopupTopBar>::adopt(new AchievementPopupTopBar);
    bar->init();
    set_top_bar(bar.get());
    addChild(bar.get(), 0);
}

void AchievementPopupLayer::LoadEntities() {
    // Set before the early return, so that without records ArrangeView still finds an array, just
    // an empty one.
    set_entities(engine::Array::create());
    ModelManager* model = DataController::SharedController()->model();
    engine::Dictionary* records = model ? model->GetStaticDataDicByParentKey("achievements") : nullptr;
    if (!records) return;
    for (const std::string& key : records->allKeys()) {
        // Outside the tables a tile would stand off the board, its pieces
        // read past the offset rows.
        if (!IsPlaceable(engine::as<AchievementStatic>(records->objectForKey(key)))) {
            PM_FAILED_CHECK(kSourcePath);
            continue;
        }
        auto tile = engine::RefPtr<AchievementEntity>::adopt(new AchievementEntity);
        tile->initBySystemKey(key.c_str());
        entities_->addObject(tile.get());
        bg_->addChild(tile.get(), 0);
    }
}

void AchievementPopupLayer::ArrangeView() {
    const float s = ScaleFactor();
    const engine::Size visible = engine::Director::shared().getVisibleSize();
    const float top_height = top_bar_ ? top_bar_->getContentSize().height : 0;
    const float board_height = bg_ ? bg_->getContentSize().height : 0;
    if (block_bg_) block_bg_->setPosition(engine::Point(visible.width / 2, visible.height / 2));
    if (top_bar_) top_bar_->setPosition(engine::Point(visible.width / 2, visible.height - top_height / 2));
    // The board hangs directly under the top bar: with a visible height of 960, a bar of 80 and a
    // board of 600, its centre is at 960 - 80 - 300 = 580.
    if (bg_) bg_->setPosition(engine::Point(visible.width / 2, visible.height - top_height - board_height / 2));
    if (info_) info_->setPosition(engine::Point(visible.width / 2, info_->getContentSize().height / 2));
    if (!entities_) return;
    for (engine::Ref* element : *entities_) {
        auto* tile = engine::as<AchievementEntity>(element);
        const AchievementStatic* record = tile ? tile->static_data() : nullptr;
        // Tested again before the category indexes the tables, since the array can be replaced
        // through set_entities.
        if (!IsPlaceable(record)) {
            PM_FAILED_CHECK(kSourcePath);
            continue;
        }
        const int row = record->category() - 1;
        // The tables count y downwards and the engine upwards, hence the subtraction. Category 1
        // on a 600 high board lands at (150, 600 - 57 = 543) at scale 1 and at (75, 571.5) at
        // scale 2.
        tile->setPosition(engine::Point(kTileX[row] / s, board_height - kTileY[row] / s));
        tile->ArrangeView(kPieceX[row], kPieceY[row]);
    }
}

// ---- the stage

void AchievementPopupLayer::onEnter() {
    // The base call has to stay ahead of Save: the tiles enter within it and store their grades,
    // which an earlier write would miss.
    BasePopup::onEnter();
    // Every tile has stored its grade by now: one write keeps them all.
    DataController::SharedController()->Save();
    AddToNotiCenter();
}

void AchievementPopupLayer::onExit() {
    RemoveFromNotiCenter();
    BasePopup::onExit();
}

void AchievementPopupLayer::AddToNotiCenter() {
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    // No sender is given, as the touches come from many tiles.
    center.addObserver(this, engine::objectHandler(&AchievementPopupLayer::OnEntityTouched),
                       AchievementEntity::kTouchNotification);
    // Only this board's own back button closes it.
    center.addObserver(this, engine::objectHandler(&AchievementPopupLayer::OnReturnButtonClicked),
                       kBackNotification, top_bar_.get());
}

void AchievementPopupLayer::RemoveFromNotiCenter() {
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    center.removeObserver(this, AchievementEntity::kTouchNotification);
    center.removeObserver(this, kBackNotification);
}

void AchievementPopupLayer::OnEntityTouched(engine::Ref* tile) {
    // If the cast yields null, the panel goes back to its introduction.
    if (info_) info_->ResetByEntity(engine::as<AchievementEntity>(tile));
}

void AchievementPopupLayer::OnReturnButtonClicked(engine::Ref*) {
    ClosePopup();
}
