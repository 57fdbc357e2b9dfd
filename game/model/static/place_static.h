#pragma once

#include "engine/base/Array.h"
#include "model/static/abstract_static_data.h"

// One place of an episode ("places").
class PlaceStatic : public AbstractStaticData {
public:
    void UnMarshalling(engine::Dictionary* data) override;

    virtual int image_no() const { return image_no_; }
    virtual void set_image_no(int image_no) { image_no_ = image_no; }
    virtual engine::Array* items() const { return items_.get(); }
    virtual void set_items(engine::Array* items) { items_ = items; }

    const char* script_key() const { return script_key_.get(); }
    void set_script_key(const char* key) { script_key_.set(key); }
    const char* base_sound() const { return base_sound_.get(); }
    void set_base_sound(const char* sound) { base_sound_.set(sound); }

    // Localized name: group "place" under the key.
    const char* GetName() const;
    // "<key>_thumb1.png", "<key>_thumb2.png", "<key>_thumb3.png"
    // (autoreleased): the open and the locked movement-list cell, the unlock
    // popup.
    const char* GetActiveThumbImageName() const;
    const char* GetInActiveThumbImageName() const;
    const char* GetPopupThumbImageName() const;

private:
    int image_no_ = 0;
    engine::RefPtr<engine::Array> items_;
    OwnedText script_key_;
    OwnedText base_sound_;
};
