#pragma once

#include "model/static/abstract_static_data.h"

// One note of the notebook ("notes"); its text is the locale text of group
// "note" under its key.
class NoteStatic : public AbstractStaticData {
public:
    void UnMarshalling(engine::Dictionary* data) override;

    const char* img() const { return img_.get(); }
    void set_img(const char* img) { img_.set(img); }

    const char* GetText() const;
    // "<img>.png", autoreleased; none when img is missing or empty.
    const char* GetImageName() const;

private:
    OwnedText img_;
};
