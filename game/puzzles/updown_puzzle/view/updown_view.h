#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

class UpdownBlock;
class UpdownManager;

// The up-down row's board: a batch node on the puzzle's atlas holding the
// background, on which the pieces stand. The atlas's frames stay in the
// cache while the view lives.
class UpdownView : public engine::SpriteBatchNode {
public:
    ~UpdownView() override;

    // Autoreleased; null when the atlas's texture cannot be read.
    static UpdownView* create(UpdownManager* manager, int block_num);

    void AddAtlas();
    void RemoveAtlas();
    // The background onto the view.
    void LoadView();
    // Every piece onto the background, standing on its bottom centre.
    void AttachBlocks(const std::vector<UpdownBlock*>& blocks);
    engine::Sprite* Background() const { return background_.get(); }
    UpdownManager* manager() const { return manager_; }

private:
    UpdownManager* manager_ = nullptr;
    std::string image_key_;
    std::string atlas_;
    int block_num_ = 0;
    bool atlas_added_ = false;
    engine::RefPtr<engine::Sprite> background_;
};
