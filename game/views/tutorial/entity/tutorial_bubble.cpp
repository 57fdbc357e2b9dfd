/*
 * Shows a picture with wrapped text on it and turns a tap into a notification. init stores the
 * type and makes the label, after which Reset can fill in the text and key and place the text by
 * type. Touches arrive only between onEnter and onExit, which register the bubble with the
 * dispatcher and remove it again.
 */
#include "views/tutorial/entity/tutorial_bubble.h"

#include <algorithm>

#include "engine/base/NotificationCenter.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "utils/assert_util.h"
#include "utils/locale_text.h"
#include "utils/touch_util.h"

namespace {

const char* const kSourcePath = "views/tutorial/entity/tutorial_bubble";

constexpr int kTypeTailBelow = 1;
constexpr int kTypeTailAbove = 2;

}  // namespace

TutorialBubble::TutorialBubble() = default;
TutorialBubble::~TutorialBubble() = default;

bool TutorialBubble::init(int type) {
    if (!initWithSpriteFrameName(engine::formatString(kFrameFormat, type))) {
        PM_FAILED_CHECK(kSourcePath);
        engine::Sprite::init();
    }
    set_type(type);
    LoadView();
    return true;
}

void TutorialBubble::LoadView() {
    LoadScript();
}

void TutorialBubble::LoadScript() {
    // A second call keeps the label there is, so no second child is added.
    if (script_) return;
    // Margins and font size are divided by the scale. At scale 2 a picture 400 wide leaves 400 -
    // 60 / 2 = 370 for the text; one narrower than both margins gives 0, not a negative width.
    const float scale = engine::Director::shared().getContentScaleFactor();
    // Long texts wrap inside the picture instead of running past it.
    const float width = std::max(0.0f, getContentSize().width - 2 * kTextMargin / scale);
    engine::LabelTTF* label = engine::LabelTTF::create("", kFont, kFontSize / scale, engine::Size(width, 0),
                                                       engine::TextHAlignment::Center);
    if (!label) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    set_script(label);
    addChild(label);
}

void TutorialBubble::Reset(const char* text_key, const char* input_key) {
    if (script_) script_->setString(text_key ? LocaleText(text_key) : "");
    set_input_key(input_key);
    ArrangeView();
}

void TutorialBubble::ArrangeView() {
    if (!script_) return;
    const float scale = engine::Director::shared().getContentScaleFactor();
    const engine::Size size = getContentSize();
    // In a picture 288 high at scale 1, a tail below puts the text's centre at 100 + 88 = 188 and
    // a tail above at 225 / 2 = 112.5. Another type leaves it at 0.
    float y = 0;
    if (type_ == kTypeTailBelow)
        y = (size.height - kTailBelow / scale) / 2 + kTailBelow / scale;
    else if (type_ == kTypeTailAbove)
        y = (size.height - kTailAbove / scale) / 2;
    script_->setPosition(engine::Point(size.width / 2, y));
}

void TutorialBubble::OnTouch() {
    // Without a key the tap posts nothing.
    if (input_key_.filled()) engine::NotificationCenter::shared().postNotification(input_key_.get());
}

void TutorialBubble::onEnter() {
    engine::Sprite::onEnter();
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void TutorialBubble::onExit() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    engine::Sprite::onExit();
}

bool TutorialBubble::onTouchBegan(engine::Touch* touch) {
    return isVisible() && TouchUtil::isTouchForMe(this, touch);
}

void TutorialBubble::onTouchMoved(engine::Touch*) {}

void TutorialBubble::onTouchEnded(engine::Touch*) {
    OnTouch();
}
