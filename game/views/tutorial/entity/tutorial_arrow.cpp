/*
 * Builds a rotated node whose child sprite bobs endlessly along the node's own vertical axis.
 * Since the node carries the rotation and the sprite the movement, the same bob works for any
 * angle. init prepares sprite and action, and onEnter places the sprite and starts it.
 */
#include "views/tutorial/entity/tutorial_arrow.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "views/tutorial/entity/tutorial_arrow";

}  // namespace

TutorialArrow::TutorialArrow() = default;
TutorialArrow::~TutorialArrow() = default;

bool TutorialArrow::init(int, int angle) {
    engine::Node::init();
    setRotation(static_cast<float>(angle));
    // A view or action already set is kept, so a second init changes only the angle.
    if (!view_) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(kFrameName);
        if (sprite) {
            set_view(sprite);
            addChild(sprite);
        } else {
            PM_FAILED_CHECK(kSourcePath);
        }
    }
    if (!action_) {
        auto* away = engine::EaseOut::create(
            engine::MoveBy::create(kBobSeconds, engine::Point(0, kBobDistance)), kBobEaseRate);
        auto* back = engine::EaseOut::create(
            engine::MoveBy::create(kBobSeconds, engine::Point(0, -kBobDistance)), kBobEaseRate);
        set_action(engine::RepeatForever::create(engine::Sequence::create(away, back)));
    }
    return true;
}

void TutorialArrow::onEnter() {
    engine::Node::onEnter();
    // A centre-anchored picture 60 high goes to y = 30, with its lower edge on the node's origin.
    // Setting this on each entry also clears any offset left by an interrupted bob.
    if (view_) view_->setPosition(engine::Point(0, view_->getContentSize().height / 2));
    Run();
}

void TutorialArrow::Run() {
    if (!view_) return;
    // Stops the earlier run first, so bobs do not add up on re-entry; action_ keeps its own
    // reference and can be run again.
    view_->stopAllActions();
    if (action_) view_->runAction(action_.get());
}
