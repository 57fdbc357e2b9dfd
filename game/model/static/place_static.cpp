/*
 * Loads a place and derives its display name and three thumbnail names from its key. The names are
 * put together on each call, with no check here that such a picture exists.
 */
#include "model/static/place_static.h"

#include "model/static/static_field_table.h"

void PlaceStatic::UnMarshalling(engine::Dictionary* data) {
    static const StaticField<PlaceStatic> kFields[] = {
        {"image_no", &PlaceStatic::set_image_no},
        {"items", &PlaceStatic::set_items},
        {"script_key", &PlaceStatic::set_script_key},
        {"base_sound", &PlaceStatic::set_base_sound},
    };
    ReadStaticFields(*this, data, kFields);
}

const char* PlaceStatic::GetName() const {
    return LocalizedText("place", KeyOrEmpty());
}

const char* PlaceStatic::GetActiveThumbImageName() const {
    // For the key "hall" this gives "hall_thumb1.png".
    return KeyWithSuffix("_thumb1.png")->getCString();
}

const char* PlaceStatic::GetInActiveThumbImageName() const {
    return KeyWithSuffix("_thumb2.png")->getCString();
}

const char* PlaceStatic::GetPopupThumbImageName() const {
    return KeyWithSuffix("_thumb3.png")->getCString();
}
