/*
 * Draws one beaker in layers and shows its amount as text and as a stretched water column.
 * InitWith fixes the order: picture names first, then the sprites and their measured heights, then
 * the placing of water and label. Later changes come through two separate calls, one for the text
 * and one for the water, and a caller needs both to keep them in step.
 */
#include "puzzles/water_match/entity/water_drawing_sprite.h"

#include "engine/label/LabelTTF.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

WaterDrawingSprite* WaterDrawingSprite::create() {
    auto* sprite = new WaterDrawingSprite;
    sprite->init();
    sprite->autorelease();
    return sprite;
}

bool WaterDrawingSprite::InitWith(int remain, int full, const char* system_key) {
    remain_water_ = remain;
    full_ = full;
    MakeWaterImageNames(system_key);
    MakeSprite();
    MakeWaterAndTTF();
    return true;
}

void WaterDrawingSprite::MakeWaterImageNames(const char* system_key) {
    const std::string key = system_key ? system_key : "";
    // For other keys the picture names stay empty, as they do below for a capacity without
    // pictures, such as 60.
    if (key != "p_beaker_1" && key != "p_beaker_2") return;
    const char* number = nullptr;
    if (full_ == 70 || full_ == 80)
        number = "01";
    else if (full_ == 40 || full_ == 50)
        number = "02";
    else if (full_ == 30)
        number = "03";
    if (!number) return;
    // A capacity of 80 gives "beaker_beaker01.png" and the matching light and water pictures.
    beaker_image_ = std::string("beaker_beaker") + number + ".png";
    light_image_ = std::string("beaker_light") + number + ".png";
    water_image_ = std::string("beaker_water") + number + ".png";
    water_bottom_image_ = std::string("beaker_water_bottom") + number + ".png";
}

void WaterDrawingSprite::MakeSprite() {
    puzzle_ui::SetSpriteImage(this, beaker_image_.c_str());
    setAnchorPoint(engine::Point(0, 0));
    setPosition(engine::Point(0, 0));
    const engine::Size size = getContentSize();
    // The glass again, over the water, so the water shows through it.
    front_glass_ = puzzle_ui::MakeSprite(beaker_image_.c_str());
    front_glass_->setAnchorPoint(engine::Point(0.5f, 0));
    front_glass_->setPosition(engine::Point(front_glass_->getContentSize().width / 2, 0));
    addChild(front_glass_, kFrontGlassZOrder);
    light_ = puzzle_ui::MakeSprite(light_image_.c_str());
    light_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    const engine::Size front = front_glass_->getContentSize();
    // The light is a child of the front glass, so this is in the glass's space: a fifth of the way
    // across, halfway up.
    light_->setPosition(engine::Point(front.width / 5, front.height / 2));
    front_glass_->addChild(light_);
    water_ = puzzle_ui::MakeSprite(water_image_.c_str());
    water_bottom_ = puzzle_ui::MakeSprite(water_bottom_image_.c_str());
    // The heights are measured before any scaling; UpdateWaterRemain needs the water picture's
    // natural height to work out its scale. A glass 200 high gives a limit of 180.
    water_max_height_ = kWaterTopShare * size.height;
    water_bottom_height_ = water_bottom_->getContentSize().height;
    water_height_ = water_->getContentSize().height;
}

void WaterDrawingSprite::MakeWaterAndTTF() {
    const engine::Size size = getContentSize();
    amount_label_ = engine::LabelTTF::create("", "Thonburi", kLabelFontSize);
    amount_label_->setPosition(engine::Point(size.width / 2, kLabelY));
    addChild(amount_label_);
    // Only the text is set here. The column keeps its natural height until UpdateWaterRemain is
    // called.
    UpdateWaterRemainText(remain_water_);
    water_bottom_->setAnchorPoint(engine::Point(0.5f, 0));
    water_bottom_->setPosition(engine::Point(size.width / 2, 0));
    addChild(water_bottom_, kWaterZOrder);
    water_->setAnchorPoint(engine::Point(0.5f, 0));
    // The column stands on top of the bottom piece and, anchored at its lower edge, grows upwards
    // when scaled.
    water_->setPosition(engine::Point(size.width / 2, water_bottom_height_));
    addChild(water_, kWaterZOrder);
}

void WaterDrawingSprite::UpdateWaterRemainText(int amount) {
    remain_water_ = amount;
    if (amount_label_) amount_label_->setString(std::to_string(amount) + "/" + std::to_string(full_));
}

void WaterDrawingSprite::UpdateWaterRemain(int amount) {
    if (water_bottom_) water_bottom_->setVisible(amount != 0);
    if (!water_) return;
    // Without a capacity or a water picture there is nothing to scale.
    if (full_ <= 0 || water_height_ <= 0) {
        water_->setScaleY(0);
        return;
    }
    // With a limit of 180, a water picture 20 high and 40 of 80 in the glass, the scale is 0.5 *
    // 160 / 20 = 4, a column 80 high. The casts matter: 40 / 80 in whole numbers would be 0.
    water_->setScaleY(static_cast<float>(amount) / static_cast<float>(full_) *
                      (water_max_height_ - water_height_) / water_height_);
}
