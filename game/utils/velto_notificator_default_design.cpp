/*
 * Builds the banner from four children placed in the background picture's own coordinates, then
 * refills the texts and the icon through SetData. Init makes the pieces; before it has run,
 * SetData finds none and changes nothing. A touch is claimed on its way down only inside the
 * banner, and only a lift inside it goes on to the delegate.
 */
#include "utils/velto_notificator_default_design.h"

#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "utils/engine_scene_util.h"
#include "utils/velto_notificator_delegate.h"

namespace {

constexpr const char* kFont = "Helvetica-Bold";
constexpr float kTitleSize = 26;
constexpr float kMessageSize = 30;
const engine::Point kTitlePosition(146, 54);
const engine::Point kMessagePosition(136, 16);
const engine::Point kIconPosition(32, 2);

engine::LabelTTF* MakeLabel(float size, const engine::Point& position) {
    engine::LabelTTF* label = engine::LabelTTF::create(
        " ", kFont, size, engine::Size(), engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    // Anchored at the lower-left corner, so the given position stays the text's left edge whatever
    // its length.
    label->setAnchorPoint(engine::Point(0, 0));
    label->setPosition(position);
    return label;
}

}  // namespace

VeltoNotificatorDefaultDesign::VeltoNotificatorDefaultDesign() = default;
VeltoNotificatorDefaultDesign::~VeltoNotificatorDefaultDesign() = default;

bool VeltoNotificatorDefaultDesign::Init() {
    if (!engine::Layer::init()) return false;
    background_ = engine::Sprite::create(kBackgroundImage);
    // An empty sprite stands in for a missing picture, so the layout below can go on; the design
    // then takes the empty sprite's size.
    if (!background_) background_ = engine::Sprite::create();
    const engine::Size size = background_->getContentSize();
    setContentSize(size);
    background_->setAnchorPoint(engine::Point(0.5f, 1));
    // Hung by the middle of its top edge: a 600 x 100 picture is placed at (300, 100) and so
    // exactly covers the design.
    background_->setPosition(engine::Point(size.width * 0.5f, size.height));
    title_label_ = MakeLabel(kTitleSize, kTitlePosition);
    message_label_ = MakeLabel(kMessageSize, kMessagePosition);
    icon_ = engine::Sprite::create();
    icon_->setAnchorPoint(engine::Point(0, 0));
    icon_->setPosition(kIconPosition);
    addChild(background_);
    addChild(title_label_);
    addChild(message_label_);
    addChild(icon_);
    return true;
}

void VeltoNotificatorDefaultDesign::SetData(const char* title, const char* message,
                                            engine::Texture2D* texture) {
    if (title_label_) title_label_->setString(title ? title : "");
    if (message_label_) message_label_->setString(message ? message : "");
    // Without a picture the icon keeps the one it shows.
    if (!texture || !icon_) return;
    const engine::Size picture = texture->contentSize();
    icon_->setTexture(texture);
    // The new picture may differ in size from the last one, so the shown rectangle has to follow
    // the texture.
    icon_->setTextureRect(engine::Rect(engine::Point(), picture));
    if (picture.width > 0 && picture.height > 0) {
        // Each axis is scaled on its own to fill the square: a 180 x 45 picture gets 0.5 and 2, so
        // its proportions are not kept. The check above keeps an empty picture from dividing by
        // zero.
        icon_->setScaleX(kIconSide / picture.width);
        icon_->setScaleY(kIconSide / picture.height);
    }
}

bool VeltoNotificatorDefaultDesign::onTouchBegan(engine::Touch* touch) {
    return IsTouchedInNode(touch, this);
}

void VeltoNotificatorDefaultDesign::onTouchEnded(engine::Touch* touch) {
    // Touched() takes this design off the touch dispatcher, and its
    // delegate may let go of it: it lives until this call returns.
    engine::RefPtr<VeltoNotificatorDefaultDesign> keep(this);
    if (IsTouchedInNode(touch, this) && delegate()) delegate()->Touched();
}
