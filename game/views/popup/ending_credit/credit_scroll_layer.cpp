#include "views/popup/ending_credit/credit_scroll_layer.h"

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

// Rolling stops once the offset has come within one pixel of 0, the top of
// the range (the picture's bottom edge on the band's).
namespace {

constexpr float kEndOffset = -1;

}  // namespace

CreditScrollLayer* CreditScrollLayer::create() {
    auto* layer = new CreditScrollLayer;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CreditScrollLayer::CreditScrollLayer() = default;

CreditScrollLayer::~CreditScrollLayer() {
    unschedule(engine::floatHandler(&CreditScrollLayer::Roll));
}

bool CreditScrollLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::shared().getWinSize();
    engine::Sprite* picture = engine::Sprite::create(kPictureFile);
    if (!picture) picture = engine::Sprite::create();
    picture->setAnchorPoint(engine::Point(0, 0));
    picture->setPosition(engine::Point(0, 0));
    const engine::Size size = picture->getContentSize();

    engine::Node* container = engine::Layer::create();
    container->setContentSize(size);
    container->addChild(picture);

    const float band = win.height * kBandRatio;
    scroll_view_ = engine::ScrollView::create(engine::Size(size.width, band), container);
    if (!scroll_view_) return false;
    scroll_view_->setPosition(engine::Point(win.width / 2 - size.width / 2, win.height / 2 - band / 2));
    scroll_view_->setDirection(engine::ScrollViewDirection::Vertical);
    scroll_view_->setDelegate(this);
    // Its registration, when it goes on stage, at the credits' priority,
    // not swallowing (the engine's view never swallows).
    scroll_view_->setTouchPriority(kTouchPriority);
    addChild(scroll_view_);

    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    rolling_ = true;
    schedule(engine::floatHandler(&CreditScrollLayer::Roll));
    return true;
}

void CreditScrollLayer::onEnter() {
    engine::Layer::onEnter();
    // From the top on the first entry only: credits covered by another
    // popup and shown again stay where they were.
    if (shown_ || !scroll_view_) return;
    shown_ = true;
    scroll_view_->setContentOffset(scroll_view_->minContainerOffset(), false);
}

void CreditScrollLayer::Roll(float) {
    if (!scroll_view_) return;
    const engine::Point offset = scroll_view_->getContentOffset();
    if (offset.y > kEndOffset) {
        StopRoll();
        return;
    }
    scroll_view_->setContentOffset(engine::Point(offset.x, offset.y + kRollPerFrame), false);
}

void CreditScrollLayer::StopRoll() {
    rolling_ = false;
    unschedule(engine::floatHandler(&CreditScrollLayer::Roll));
}

bool CreditScrollLayer::onTouchBegan(engine::Touch*) {
    if (rolling_) StopRoll();
    return true;
}
