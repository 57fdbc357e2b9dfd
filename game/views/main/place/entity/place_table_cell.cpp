/*
 * Fills a list cell with a place's thumbnail and marks the cell of the place the player is in.
 * ReloadWithData rebuilds both pictures from the model on each call, so a change of lock or
 * current place shows only after another call.
 */
#include "views/main/place/entity/place_table_cell.h"

#include "controller/data_controller.h"
#include "engine/base/Values.h"
#include "engine/scene/Sprite.h"
#include "model/static/place_static.h"
#include "model/user/user_place.h"
#include "utils/engine_scene_util.h"
#include "utils/string_util.h"

PlaceTableCell::PlaceTableCell() = default;
PlaceTableCell::~PlaceTableCell() = default;

engine::Ref* PlaceTableCell::data() const {
    return user_place_.get();
}

bool PlaceTableCell::Init() {
    engine::Node::init();
    return true;
}

void PlaceTableCell::ReloadWithData(UserPlace* place) {
    user_place_ = place;
    place_static_ = place ? engine::as<PlaceStatic>(place->static_data()) : nullptr;
    // Both go before the null check; a reused cell would otherwise keep the mark of the place it
    // showed before.
    removeChildByTag(kThumbnailTag, true);
    removeChildByTag(kHereTag, true);
    if (!place) return;

    const char* thumbnail =
        place->is_locked() ? place->GetInActiveThumbImageName() : place->GetActiveThumbImageName();
    engine::Sprite* picture = MakeSprite(thumbnail);
    picture->setAnchorPoint(engine::Point(0.5f, 0.5f));
    picture->setPosition(engine::Point(kCentreX, kCentreY));
    addChild(picture, 0, kThumbnailTag);

    UserPlace* current = DataController::SharedController()->GetCurUserPlace();
    // Places are matched by key and not by pointer, and a missing key on either side means no
    // mark.
    if (current && current->system_key() && place->system_key() &&
        StringUtil::isEqual(current->system_key(), place->system_key())) {
        engine::Sprite* here = MakeSprite(kHereImage);
        here->setPosition(engine::Point(kCentreX, kCentreY));
        // Both pictures have z-order 0, so adding the mark second is what puts it over the
        // thumbnail.
        addChild(here, 0, kHereTag);
    }
}
