#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"

class TouchBlockManager;
class UserPuzzle;

// The cross-buttons board: a batch over the texture of the asset's atlas
// holding the background and the buttons on it, under the frame's game
// board. The atlas "<asset_name>.plist" is loaded by Init and unloaded when
// the view goes.
class TouchBlockView : public engine::SpriteBatchNode {
public:
    TouchBlockView();
    ~TouchBlockView() override;

    // InitAtlas, MakeBackground, AttachViewOnGameBoard. A null manager is
    // the failed check (false).
    bool Init(TouchBlockManager* manager);
    void InitAtlas();
    void MakeBackground();
    void AttachViewOnGameBoard();
    void InitBlocks(engine::Array* blocks);
    void AttachBlocksOnBackground();
    void LocateBlocks();
    // The size of the first button (cached once known).
    engine::Size GetBlockSize();
    void RemoveAtlas();
    void set_atlas_name(const char* name) { atlas_name_ = name ? name : ""; }
    void set_manager(TouchBlockManager* manager) { manager_ = manager; }

    engine::Sprite* background() const { return background_; }
    const std::string& atlas_name() const { return atlas_name_; }

private:
    TouchBlockManager* manager_ = nullptr;  // not retained: the manager owns this view
    std::string system_key_;
    engine::Sprite* background_ = nullptr;  // a child
    UserPuzzle* user_puzzle_ = nullptr;
    engine::RefPtr<engine::Array> blocks_;
    int block_count_ = 0;
    engine::Size block_size_;
    std::string atlas_name_;
    bool atlas_loaded_ = false;
};
