#pragma once

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "views/base/popup/base_popup.h"

namespace engine {
class Sprite;
}
class AchievementEntity;
class AchievementPopupInfo;
class AchievementPopupTopBar;
class AchievementStatic;
class PopupDelegate;

// The graded achievement board: a top bar, the board picture with one tile
// per achievement category at its fixed place, and an info panel that
// shows the tile last touched. Opened by a tap on the achievement banner
// and from the collection hub, blocking and shown alone.
//
// Opening it is what grades the player: each tile stores its category's
// grade as it enters the stage, and the board then writes the save file
// once. A record that the board's tables cannot place (a category outside
// 1 to 8, no goals or more goals than a tile has pieces) is reported and
// gets no tile.
class AchievementPopupLayer : public BasePopup {
public:
    static constexpr const char* kAtlas = "achievement.plist";
    static constexpr const char* kBlockImage = "block_bg_70.png";
    static constexpr const char* kBoardFrame = "achievement_bg.png";
    static constexpr const char* kBackNotification = "on_achievement_back_button_touch";
    static constexpr int kCategoryCount = 8;
    static constexpr int kMaxGoals = 5;

    // Each category's tile: its top-left corner from the board picture's
    // top-left corner, y downwards, in design pixels (index: category - 1).
    static constexpr float kTileX[kCategoryCount] = {150, 149, 35, 268, 332, 281, 42, 389};
    static constexpr float kTileY[kCategoryCount] = {57, 190, 59, 369, 58, 254, 384, 304};
    // Each piece's top-left corner from its tile's top-left corner, y
    // downwards (index: category - 1, then piece - 1).
    static constexpr float kPieceX[kCategoryCount][kMaxGoals] = {
        {49, 94, 20, 61, 118}, {152, 49, 22, 83, 22}, {75, 22, 20, 43, 32},  {18, 28, 52, 98, 74},
        {32, 118, 19, 101, 136}, {18, 87, 82, 39, 125}, {34, 18, 16, 78, 162}, {47, 70, 17, 115, 72}};
    static constexpr float kPieceY[kCategoryCount][kMaxGoals] = {
        {34, 22, 58, 92, 59},  {15, 40, 97, 109, 157}, {19, 40, 155, 176, 263}, {15, 73, 119, 67, 173},
        {20, 22, 86, 86, 105}, {16, 44, 89, 46, 115},  {16, 51, 121, 118, 66},  {112, 17, 214, 172, 238}};

    AchievementPopupLayer();
    ~AchievementPopupLayer() override;

    // The popup's set-up (a failure is reported and set-up goes on), the
    // atlas, the view and its places; closable by the back key. The
    // delegate is not kept. True.
    bool InitWithDelegate(PopupDelegate* delegate);

    // The tiles grade themselves as they enter; one save follows, then the
    // observers of the tiles' touches and of the back button.
    void onEnter() override;
    void onExit() override;

    // Whether the board's tables have a place for the record.
    static bool IsPlaceable(const AchievementStatic* record);

    virtual engine::Sprite* block_bg() const { return block_bg_.get(); }
    virtual void set_block_bg(engine::Sprite* sprite);
    virtual engine::Sprite* bg() const { return bg_.get(); }
    virtual void set_bg(engine::Sprite* sprite);
    // Held through its sprite base.
    virtual engine::Sprite* top_bar() const { return top_bar_.get(); }
    virtual void set_top_bar(engine::Sprite* bar);
    // The tiles, in the order they were made.
    virtual engine::Array* entities() const { return entities_.get(); }
    virtual void set_entities(engine::Array* entities) { entities_ = entities; }
    AchievementPopupInfo* info() const { return info_.get(); }
    void set_info(AchievementPopupInfo* info);

    void LoadFrames();
    void UnloadFrames();
    void AddToNotiCenter();
    void RemoveFromNotiCenter();
    void LoadView();
    void LoadBlockBg();
    void LoadBg();
    void LoadInfo();
    void LoadTopBar();
    void LoadEntities();
    void ArrangeView();
    // The observer of the tiles' touches: the tile's texts in the panel.
    void OnEntityTouched(engine::Ref* tile);
    void OnReturnButtonClicked(engine::Ref* sender);

private:
    engine::RefPtr<engine::Sprite> block_bg_;
    engine::RefPtr<engine::Sprite> bg_;
    engine::RefPtr<engine::Sprite> top_bar_;
    engine::RefPtr<engine::Array> entities_;
    engine::RefPtr<AchievementPopupInfo> info_;
};
