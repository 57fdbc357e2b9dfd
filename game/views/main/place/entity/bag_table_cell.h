#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class Sprite;
}
class ItemStatic;
class UserItem;

// One cell of the bag's list: the item's bag picture over a guide frame,
// made to fit the frame (a tall picture by its height, any other by its
// width; never enlarged).
class BagTableCell : public engine::TableViewCell {
public:
    static constexpr const char* kGuideImage = "bag_item_thum_guide.png";
    static constexpr int kGuideTag = 1;
    static constexpr int kGuideZ = 1;
    static constexpr int kPictureTag = 2;
    static constexpr int kPictureZ = 2;
    // The middle of the 140 x 140 cell.
    static constexpr float kCentre = 70;

    BagTableCell();
    ~BagTableCell() override;

    // The guide frame; true.
    bool Init();
    // Shows the item; a null item leaves the cell with its frame only.
    void ReloadWithData(UserItem* item);

    // The item is kept twice, as the cell's data and as the item, both with
    // the one reference the cell holds.
    UserItem* user_item() const { return user_item_.get(); }
    engine::Ref* data() const;
    ItemStatic* item_static() const { return item_static_; }
    engine::Sprite* guide() const { return guide_; }

    // The scale that fits a picture of that size into the guide.
    static float FitScale(const engine::Size& picture, const engine::Size& guide);

private:
    engine::RefPtr<UserItem> user_item_;
    ItemStatic* item_static_ = nullptr;  // owned by the model
    engine::Sprite* guide_ = nullptr;    // a child of the cell
};
