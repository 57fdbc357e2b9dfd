/*
 * Lets the player drag a peg sprite and hands the drop to the manager. The sprite listens for
 * touches between onEnter and onExit; a touch that begins on it moves it, and its end passes the
 * peg's index and the release point to ActionBlock. No rule of the game is checked here.
 */
#include "puzzles/magic_square/node/magic_square_ball.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "puzzles/magic_square/manager/magic_square_manager.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "utils/touch_util.h"

namespace {

const char* const kSourcePath = "puzzles/magic_square/node/magic_square_ball";

}  // namespace

MagicSquareBall::MagicSquareBall() = default;

MagicSquareBall::~MagicSquareBall() {
    manager_ = nullptr;
}

bool MagicSquareBall::initWithManager(MagicSquareManager* manager, int index, const std::string& image_key) {
    if (index < 0) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    if (!initWithSpriteFrameName(image_key + "_block_on.png")) return false;
    // Set only once the frame is found, so a failed init leaves the manager null.
    manager_ = manager;
    index_ = index;
    return true;
}

void MagicSquareBall::onEnter() {
    engine::Sprite::onEnter();
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void MagicSquareBall::onExit() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    engine::Sprite::onExit();
}

bool MagicSquareBall::onTouchBegan(engine::Touch* touch) {
    if (!TouchUtil::isTouchForMe(this, touch)) return false;
    PMAudioEngine::SharedObject()->PlayTouchObject();
    return true;
}

void MagicSquareBall::onTouchMoved(engine::Touch* touch) {
    setPosition(getPosition() + touch->getDelta());
}

void MagicSquareBall::onTouchEnded(engine::Touch* touch) {
    PMAudioEngine::SharedObject()->PlayPutObject();
    // Kept last: pegs are made anew after a drop, so no member is used once this call is made.
    if (manager_) manager_->ActionBlock(index_, touch->getLocation());
}
