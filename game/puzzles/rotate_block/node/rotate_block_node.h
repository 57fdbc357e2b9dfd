#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class RotateBlockBlock;
class RotateBlockDataSource;
class RotateBlockDelegate;

// The rotate tiles' view: a batch node of the shared atlas
// "p_rotate_block.png" holding the puzzle's background "<key>_bg.png" and,
// on it, the tiles cut from "<key>_image.png". It reads the model only
// through the data source and hands taps to the delegate.
class RotateBlockNode : public engine::Node {
public:
    static constexpr const char* kAtlasTexture = "p_rotate_block.png";
    static constexpr unsigned kBatchCapacity = 64;
    // The picture's lower-left corner on the background, in pixels (divided
    // by the content scale factor).
    static constexpr float kImageLeft = 40;
    static constexpr float kImageBottom = 62;

    RotateBlockNode();
    ~RotateBlockNode() override;

    using engine::Node::init;
    // Keeps both (not retained), makes the tile dictionary and the batch; a
    // missing one is the failed check.
    bool init(RotateBlockDataSource* data_source, RotateBlockDelegate* delegate);

    virtual RotateBlockDataSource* data_source() const { return data_source_; }
    virtual void set_data_source(RotateBlockDataSource* source) { data_source_ = source; }
    virtual RotateBlockDelegate* delegate() const { return delegate_; }
    virtual void set_delegate(RotateBlockDelegate* delegate) { delegate_ = delegate; }
    virtual engine::SpriteBatchNode* batch() const { return batch_.get(); }
    virtual void set_batch(engine::SpriteBatchNode* batch) { batch_ = batch; }
    virtual engine::Sprite* bg() const { return bg_.get(); }
    virtual void set_bg(engine::Sprite* bg) { bg_ = bg; }
    // Tile id -> RotateBlockBlock.
    virtual engine::IntDictionary* block_dic() const { return block_dic_.get(); }
    virtual void set_block_dic(engine::IntDictionary* dic) { block_dic_ = dic; }

    // ReloadBg, then ReloadBlocks.
    void Reset();
    void LoadContainer();
    void LoadBatch();
    void ReloadBg();
    // The tiles of the model's size, each upright; the old ones go first.
    void ReloadBlocks();
    // The tile of that id, or null.
    RotateBlockBlock* GetBlockById(int id) const;
    // The controller goes: the tiles' taps reach nobody from now on.
    void Detach();

private:
    RotateBlockDataSource* data_source_ = nullptr;
    RotateBlockDelegate* delegate_ = nullptr;
    engine::RefPtr<engine::SpriteBatchNode> batch_;
    engine::RefPtr<engine::Sprite> bg_;
    engine::RefPtr<engine::IntDictionary> block_dic_;
};
