/*
 * Loads an item, converting its position from picture pixels to display points on the way in, so
 * that readers of the position need not scale it again. Its texts and bag picture are named after
 * its key.
 */
#include "model/static/item_static.h"

#include "engine/director/Director.h"
#include "model/static/static_field_table.h"

namespace {

// The cast to int drops the fraction: 101 at a scale factor of 2 gives 50, and -101 gives -50.
int ToDisplayPoints(int picture_pixels) {
    return static_cast<int>(static_cast<float>(picture_pixels) /
                            engine::Director::shared().getContentScaleFactor());
}

}  // namespace

void ItemStatic::UnMarshalling(engine::Dictionary* data) {
    static const StaticField<ItemStatic> kFields[] = {
        {"place", &ItemStatic::set_place},           {"use_place", &ItemStatic::set_use_place},
        {"init_state", &ItemStatic::set_init_state}, {"position_x", &ItemStatic::LoadPositionX},
        {"position_y", &ItemStatic::LoadPositionY},
    };
    ReadStaticFields(*this, data, kFields);
}

// Only the load path converts; set_position_x expects display points already.
void ItemStatic::LoadPositionX(int picture_pixels) {
    set_position_x(ToDisplayPoints(picture_pixels));
}

void ItemStatic::LoadPositionY(int picture_pixels) {
    set_position_y(ToDisplayPoints(picture_pixels));
}

const char* ItemStatic::GetName() const {
    return LocalizedText("item", KeyOrEmpty());
}

const char* ItemStatic::GetDesc() const {
    return LocalizedText("item", KeyWithSuffix("_desc")->getCString());
}

const char* ItemStatic::GetBagImageName() const {
    return KeyWithSuffix("_thumb.png")->getCString();
}
