#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

class ArrangeNumBlock;
class ArrangeNumDestSlot;
class ArrangeNumManager;
class UserPuzzle;

// The arrange numbers board: one batch node over "p_arrange_num.png" with
// the background, the grid's picture (the dest slot base), the invisible
// cells, the home slots and the blocks. It shows where the model puts each
// block.
class ArrangeNumNode : public engine::SpriteBatchNode {
public:
    static constexpr const char* kTexture = "p_arrange_num.png";
    static constexpr unsigned int kCapacity = 9;
    static constexpr int kBlockZOrder = 1;
    static constexpr int kDraggedBlockZOrder = 2;
    // Margins in design pixels at a content scale factor of 1.
    static constexpr float kBaseTopMargin = 20;
    static constexpr float kSlotsSideMargins = 132;
    static constexpr float kSlotsLeft = 66;
    static constexpr float kSlotsBottom = 14;

    ArrangeNumNode();
    ~ArrangeNumNode() override;

    // The batch node on the texture; false (with the failed check) without
    // the texture or the manager.
    bool initByManager(ArrangeNumManager* manager);
    // Rebuilds the whole board for the puzzle's key.
    void ResetByUserPuzzle(UserPuzzle* puzzle);
    void ReloadBg(const char* key);
    void ReloadDestSlotBase(const char* key);
    void ReloadSlots(const char* key);
    void ReloadDestSlots(const char* key);
    void ReloadBlocks(const char* key);

    // Puts every block where the model says: on its cell or at home.
    void Refresh();
    // The first cell whose rectangle holds the point (node space), or null.
    ArrangeNumDestSlot* GetDestSlot(const engine::Point& point) const;
    void ReturnToSlot(ArrangeNumBlock* block);
    // The dragged block above the others, or back among them.
    void RaiseBlock(ArrangeNumBlock* block, bool raised);

    ArrangeNumManager* manager() const { return manager_; }
    engine::Sprite* bg() const { return bg_.get(); }
    engine::Sprite* dest_slot_base() const { return dest_slot_base_.get(); }
    // Number -> home slot sprite.
    engine::IntDictionary* slot_dic() const { return slot_dic_.get(); }
    // Cell key -> cell.
    engine::Dictionary* dest_slot_dic() const { return dest_slot_dic_.get(); }
    // Number -> block.
    engine::IntDictionary* block_dic() const { return block_dic_.get(); }
    ArrangeNumBlock* BlockOf(int number) const;
    ArrangeNumDestSlot* DestSlotOf(int cell) const;

private:
    ArrangeNumManager* manager_ = nullptr;  // not retained
    engine::RefPtr<engine::Sprite> bg_;
    engine::RefPtr<engine::Sprite> dest_slot_base_;
    engine::RefPtr<engine::IntDictionary> slot_dic_;
    engine::RefPtr<engine::Dictionary> dest_slot_dic_;
    engine::RefPtr<engine::IntDictionary> block_dic_;
};
