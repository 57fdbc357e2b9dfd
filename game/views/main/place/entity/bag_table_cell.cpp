/*
 * Shows one bag item as a picture centred over a guide frame that Init makes once; ReloadWithData
 * replaces only the picture, so Init has to come first for the guide's size to be known.
 */
#include "views/main/place/entity/bag_table_cell.h"

#include "engine/base/Values.h"
#include "engine/scene/Sprite.h"
#include "model/static/item_static.h"
#include "model/user/user_item.h"
#include "utils/engine_scene_util.h"

BagTableCell::BagTableCell() = default;
BagTableCell::~BagTableCell() = default;

engine::Ref* BagTableCell::data() const {
    return user_item_.get();
}

bool BagTableCell::Init() {
    engine::Node::init();
    guide_ = MakeSprite(kGuideImage);
    guide_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    guide_->setPosition(engine::Point(kCentre, kCentre));
    addChild(guide_, kGuideZ, kGuideTag);
    return true;
}

float BagTableCell::FitScale(const engine::Size& picture, const engine::Size& guide) {
    // In a 100 x 100 guide an 80 x 200 picture gets 0.5 by its height and a 200 x 80 one 0.5 by
    // its width; a 60 x 60 one stays at 1.
    if (picture.height > picture.width && picture.height > guide.height) return guide.height / picture.height;
    if (picture.width > guide.width) return guide.width / picture.width;
    return 1;
}

void BagTableCell::ReloadWithData(UserItem* item) {
    user_item_ = item;
    item_static_ = item ? engine::as<ItemStatic>(item->static_data()) : nullptr;
    // Comes before the null check, so a reused cell loses its old picture even when it gets no new
    // item.
    removeChildByTag(kPictureTag, true);
    if (!item) return;
    engine::Sprite* picture = MakeSprite(item->GetBagImageName());
    picture->setAnchorPoint(engine::Point(0.5f, 0.5f));
    picture->setPosition(engine::Point(kCentre, kCentre));
    picture->setScale(
        FitScale(picture->getContentSize(), guide_ ? guide_->getContentSize() : engine::Size()));
    addChild(picture, kPictureZ, kPictureTag);
}
