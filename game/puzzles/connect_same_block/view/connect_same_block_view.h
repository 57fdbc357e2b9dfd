#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Touch;
}

class ConnectSameBlockBg;
class ConnectSameBlockManager;
class UserPuzzle;

// The connect same board: one batch node over "<asset>.png" holding the
// background and, on it, the grid of cells, centred, scaled to the art's
// column and row counts. The atlas "<asset>.plist" is loaded with it and
// unloaded when it goes.
class ConnectSameBlockView : public engine::SpriteBatchNode, public engine::TouchDelegate {
public:
    ConnectSameBlockView();
    ~ConnectSameBlockView() override;

    // The frame name of a picture index: the asset name followed by ".png"
    // (0), "_bg.png" (1), "_default.png" (2), "_<k>.png" (2k + 1) and
    // "_<k>_sel.png" (2k + 2) for kinds 1 to 5; the bare asset name for any
    // other index.
    static std::string GetSpriteFrameName(const std::string& asset_name, int index);

    // Builds the board; false (nothing built) without the atlas's texture.
    bool Init(ConnectSameBlockManager* manager);

    const engine::Size& entity_size() const { return entity_size_; }
    void set_entity_size(const engine::Size& size) { entity_size_ = size; }
    float frame_x() const { return frame_x_; }
    void set_frame_x(float x) { frame_x_ = x; }
    float frame_y() const { return frame_y_; }
    void set_frame_y(float y) { frame_y_ = y; }
    ConnectSameBlockBg* background() const { return background_.get(); }

    // Never registered: the background takes the touches.
    bool onTouchBegan(engine::Touch*) override { return false; }

private:
    bool InitBatchNode();
    void MakeBg();
    void LoadBg();
    void MakeAndLoadDefaultObjs();
    void LoadObjs();

    ConnectSameBlockManager* manager_ = nullptr;  // not retained
    std::string image_key_;
    UserPuzzle* user_puzzle_ = nullptr;  // not retained
    std::string atlas_file_name_;
    bool atlas_loaded_ = false;
    engine::Size entity_size_;
    float frame_x_ = 0;
    float frame_y_ = 0;
    engine::RefPtr<ConnectSameBlockBg> background_;
};
