#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "puzzles/connect_same_block/model/connect_same_block_types.h"

class ConnectSameBlockManager;

// One cell of the connect same board: the base frame "_default.png" and,
// over it, its image sprite showing the cell's state and kind as the model
// holds them (empty, an endpoint of its kind, a path cell of its kind).
class ConnectSameBlockEntity : public engine::Sprite {
public:
    ConnectSameBlockEntity();
    ~ConnectSameBlockEntity() override;

    bool Init(ConnectSameBlockManager* manager, int index);
    // The image sprite onto the cell, from its bottom-left corner.
    void AttatchBatch();
    // The picture of the model's state and kind; a linked endpoint keeps the
    // endpoint picture it has.
    void RefreshEntityView();
    // The frame index of the state's picture (ConnectSameBlockView's table):
    // empty 2, endpoint 2 x kind + 1, path cell 2 x (kind + 1); -1 (and a
    // warning) for any other state.
    int GetImgNameIndex() const;

    ConnectSameBlockManager* manager() const { return manager_; }
    int index() const { return index_; }
    kPM_CONNECT_SAME_BLOCK_STATE state() const;
    int type() const;
    engine::Sprite* image_sprite() const { return image_sprite_.get(); }
    // The picture index shown now.
    int shown_index() const { return shown_index_; }

private:
    ConnectSameBlockManager* manager_ = nullptr;  // not retained
    int index_ = 0;
    engine::RefPtr<engine::Sprite> image_sprite_;
    int shown_index_ = -1;
};
