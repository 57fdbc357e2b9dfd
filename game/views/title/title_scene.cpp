/*
 * Shows the title picture with a blinking prompt and turns a tap into a change to the main menu.
 * Init builds the view and then the menu, so the menu is ready before this scene can receive a
 * tap. Touches reach the scene only between onEnter and onExit, which register and remove it with
 * the dispatcher.
 */
#include "views/title/title_scene.h"

#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "utils/assert_util.h"
#include "utils/engine_scene_util.h"
#include "views/base/popup/popup_controller.h"
#include "views/title/title_sub_scene.h"

namespace {

const char* const kSourcePath = "views/title/title_scene";

}  // namespace

const char* const TitleScene::IMAGE_NAME_BG = "title_bg.png";
const char* const TitleScene::IMAGE_NAME_TAP = "title_taptostart.png";

TitleScene::TitleScene() = default;

// Gives back the two retains taken in MakeView and the creation reference from LoadSubScene.
TitleScene::~TitleScene() {
    if (background_) background_->release();
    if (tap_sprite_) tap_sprite_->release();
    if (sub_scene_) sub_scene_->release();
}

bool TitleScene::Init() {
    if (!BaseScene::init()) PM_FAILED_CHECK(kSourcePath);
    MakeView();
    LoadSubScene();
    SetKeyEnable(true, nullptr, nullptr);
    return true;
}

void TitleScene::MakeView() {
    const engine::Size win = engine::Director::shared().getWinSize();
    background_ = MakeSprite(IMAGE_NAME_BG);
    // The extra reference keeps the pointer valid for the accessor even if the sprite is taken off
    // the scene.
    background_->retain();
    background_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    background_->setPosition(engine::Point(win.width / 2, win.height / 2));
    addChild(background_);

    tap_sprite_ = MakeSprite(IMAGE_NAME_TAP);
    tap_sprite_->retain();
    tap_sprite_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // In a window 1120 high the prompt's centre stands at 80.
    tap_sprite_->setPosition(engine::Point(win.width / 2, win.height * kTapPromptHeightRatio));
    addChild(tap_sprite_);
    FadeAnimationAction();
}

void TitleScene::FadeAnimationAction() {
    if (!tap_sprite_) return;
    // One cycle lasts two blink times, 2 s, and starts by fading out from the visible prompt.
    tap_sprite_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeOut::create(kBlinkSeconds), engine::FadeIn::create(kBlinkSeconds))));
}

void TitleScene::LoadSubScene() {
    // A repeated call drops the earlier menu first, so only one is held at a time.
    if (sub_scene_) sub_scene_->release();
    sub_scene_ = new TitleSubScene;
    // True has the menu prepare its intro, which it opens when it enters.
    sub_scene_->Init(true);
}

void TitleScene::onEnter() {
    BaseScene::onEnter();
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void TitleScene::onExit() {
    // Pairs with the registration in onEnter, so no touch is sent to a scene that has left the
    // stage.
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    BaseScene::onExit();
}

bool TitleScene::onTouchBegan(engine::Touch*) {
    // The quit confirmation takes its own touches.
    if (PopupController::IsExistPopupOnScreen()) return false;
    if (!sub_scene_) return false;
    // Already on its way (a second tap in the same frame): nothing more.
    if (engine::Director::shared().getNextScene() == sub_scene_) return true;
    // The reference held here is kept after the handover, so the pointer stays valid for the
    // comparison above on a further tap.
    engine::Director::shared().replaceScene(sub_scene_);
    return true;
}
