#pragma once

#include "model/static/abstract_static_data.h"

// One item ("items"). Positions are read in picture pixels and stored
// divided by the display's content scale factor.
class ItemStatic : public AbstractStaticData {
public:
    void UnMarshalling(engine::Dictionary* data) override;

    virtual int init_state() const { return init_state_; }
    virtual void set_init_state(int state) { init_state_ = state; }
    virtual int position_x() const { return position_x_; }
    virtual void set_position_x(int x) { position_x_ = x; }
    virtual int position_y() const { return position_y_; }
    virtual void set_position_y(int y) { position_y_ = y; }

    const char* place() const { return place_.get(); }
    void set_place(const char* key) { place_.set(key); }
    const char* use_place() const { return use_place_.get(); }
    void set_use_place(const char* key) { use_place_.set(key); }

    // Localized name and description: group "item" under the key and under
    // "<key>_desc".
    const char* GetName() const;
    const char* GetDesc() const;
    // "<key>_thumb.png", autoreleased: the bag's picture of the item.
    const char* GetBagImageName() const;

private:
    // A picture-pixel position divided by the content scale factor as a
    // float, truncated toward zero.
    void LoadPositionX(int picture_pixels);
    void LoadPositionY(int picture_pixels);

    OwnedText place_;
    OwnedText use_place_;
    int init_state_ = 0;
    int position_x_ = 0;
    int position_y_ = 0;
};
