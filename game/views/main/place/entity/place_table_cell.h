#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/TableViewCell.h"

class PlaceStatic;
class UserPlace;

// One cell of the movement list: the place's thumbnail (the grey one while
// the place is locked) and, on the current place, the "you are here" mark.
class PlaceTableCell : public engine::TableViewCell {
public:
    static constexpr int kThumbnailTag = 5;
    static constexpr int kHereTag = 4;
    static constexpr const char* kHereImage = "movement_thum_here.png";
    // The cell's middle, where both pictures stand.
    static constexpr float kCentreX = 95;
    static constexpr float kCentreY = 73.5f;

    PlaceTableCell();
    ~PlaceTableCell() override;

    // True.
    bool Init();
    // Shows the place; a null place leaves the cell empty.
    void ReloadWithData(UserPlace* place);

    // The place is kept twice, as the cell's data and as the place, both
    // with the one reference the cell holds.
    UserPlace* user_place() const { return user_place_.get(); }
    engine::Ref* data() const;
    PlaceStatic* place_static() const { return place_static_; }

private:
    engine::RefPtr<UserPlace> user_place_;
    PlaceStatic* place_static_ = nullptr;  // owned by the model
};
