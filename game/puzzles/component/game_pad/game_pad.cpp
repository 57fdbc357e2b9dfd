/*
 * Builds four direction buttons, lays them out along the edges of a box and answers polls about
 * them by direction. InitBoxType must run first: until then the button pointers are null and every
 * poll answers false. The press state lives in the buttons themselves; the pad looks up the right
 * one and passes the question or the setting on.
 */
#include "puzzles/component/game_pad/game_pad.h"

GamePad::GamePad() = default;

GamePad::~GamePad() {
    left_.reset();
    right_.reset();
    up_.reset();
    down_.reset();
}

GamePadButton* GamePad::MakeButton(const char* image, game_pad::tagButton tag) {
    auto* button = new GamePadButton;
    button->initWithFile(image);
    button->set_button_tag(tag);
    button->setTag(tag);
    // The parent takes a reference of its own, so the one from new is still there for MakeButtons
    // to adopt.
    addChild(button);
    return button;
}

void GamePad::MakeButtons() {
    // Each holds the creation reference.
    left_ = engine::RefPtr<GamePadButton>::adopt(MakeButton(kLeftImage, game_pad::kLeft));
    right_ = engine::RefPtr<GamePadButton>::adopt(MakeButton(kRightImage, game_pad::kRight));
    up_ = engine::RefPtr<GamePadButton>::adopt(MakeButton(kUpImage, game_pad::kUp));
    down_ = engine::RefPtr<GamePadButton>::adopt(MakeButton(kDownImage, game_pad::kDown));
}

bool GamePad::InitBoxType(const engine::Size& size) {
    MakeButtons();
    setContentSize(size);
    // The four pictures are alike: the left one's size stands for all.
    const engine::Size button = left_->getContentSize();
    // Half a button plus the margin: in a box 200 wide, buttons 40 wide are placed at x = 26 and x
    // = 174.
    left_->setPosition(engine::Point(button.width * 0.5f + kEdgeMargin, size.height * 0.5f));
    right_->setPosition(engine::Point(size.width - button.width * 0.5f - kEdgeMargin, size.height * 0.5f));
    up_->setPosition(engine::Point(size.width * 0.5f, size.height - button.height * 0.5f - kEdgeMargin));
    down_->setPosition(engine::Point(size.width * 0.5f, button.height * 0.5f + kEdgeMargin));
    return true;
}

// Disabling only refuses new touches; a press already held lasts until its finger leaves the
// picture or lifts.
void GamePad::SetEnable(bool enable) {
    for (GamePadButton* b : {left_.get(), right_.get(), up_.get(), down_.get()})
        if (b) b->set_enable(enable);
}

GamePadButton* GamePad::button(game_pad::tagButton button) const {
    switch (button) {
        case game_pad::kLeft:
            return left_.get();
        case game_pad::kRight:
            return right_.get();
        case game_pad::kUp:
            return up_.get();
        case game_pad::kDown:
            return down_.get();
    }
    // Reached only by a value outside the enum; IsOn and IsTriggered turn the null into false.
    return nullptr;
}

bool GamePad::IsOn(game_pad::tagButton which) const {
    GamePadButton* b = button(which);
    return b && b->is_on();
}

bool GamePad::IsTriggered(game_pad::tagButton which) {
    GamePadButton* b = button(which);
    return b && b->is_triggered();
}

void GamePad::SetOpacity(std::uint8_t opacity) {
    for (GamePadButton* b : {left_.get(), right_.get(), up_.get(), down_.get()})
        if (b) b->setOpacity(opacity);
}
