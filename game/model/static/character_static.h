#pragma once

#include "engine/base/Array.h"
#include "model/static/abstract_static_data.h"

// One character ("characters"). Portrait numbers count from 1; element 0 of
// each per-portrait array belongs to portrait 1.
class CharacterStatic : public AbstractStaticData {
public:
    void UnMarshalling(engine::Dictionary* data) override;

    virtual engine::Array* image_idx() const { return image_idx_.get(); }
    virtual void set_image_idx(engine::Array* image_idx) { image_idx_ = image_idx; }
    virtual bool image_exists() const { return image_exists_; }
    virtual void set_image_exists(bool exists) { image_exists_ = exists; }
    virtual int eyes_y() const { return eyes_y_; }
    virtual void set_eyes_y(int y) { eyes_y_ = y; }
    virtual int mouth_y() const { return mouth_y_; }
    virtual void set_mouth_y(int y) { mouth_y_ = y; }
    virtual engine::Array* eye_anim() const { return eye_anim_.get(); }
    virtual void set_eye_anim(engine::Array* frames) { eye_anim_ = frames; }
    virtual engine::Array* mouth_anim() const { return mouth_anim_.get(); }
    virtual void set_mouth_anim(engine::Array* frames) { mouth_anim_ = frames; }

    // Localized texts of group "character" under "<key>_name" and
    // "<key>_job".
    const char* GetName() const;
    const char* GetJob() const;
    // Autoreleased names: "<key>_<nn>.plist" (an animated portrait's atlas),
    // "<key>_<nn>_base.png" (its base picture), "<key>_card.png".
    const char* GetAtlasName(int portrait) const;
    const char* GetImageName(int portrait) const;
    const char* GetCardImageName() const;
    // eyes_y and mouth_y divided by the content scale factor.
    float GetEyeY() const;
    float GetMouthY() const;
    // Frames of the portrait's eye (mouth) animation: 0 for portrait 0, past
    // the list, or without a list (which is also a failed check).
    int GetEyeAnim(int portrait) const;
    int GetMouthAnim(int portrait) const;
    // Animated, so drawn from its atlas.
    bool IsAtlasImage(int portrait) const;
    // The image_idx entry of the portrait; a failed check and 0 without the
    // list or for a portrait outside it.
    int GetImageIdx(int portrait) const;

private:
    int FrameCount(const engine::Array* frames, int portrait) const;

    engine::RefPtr<engine::Array> image_idx_;
    bool image_exists_ = false;
    int eyes_y_ = 0;
    int mouth_y_ = 0;
    engine::RefPtr<engine::Array> eye_anim_;
    engine::RefPtr<engine::Array> mouth_anim_;
};
