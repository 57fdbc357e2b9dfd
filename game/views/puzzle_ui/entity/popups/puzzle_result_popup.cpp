/*
 * Builds the result screen once, in Init, and then waits for a single tap that hands the outcome
 * back to the frame. The success flag and score stored there steer the later choices of pictures,
 * emotion, comment, stars and button text. The builders run in a fixed order because the text
 * line, the button and the stars hang from the lower layer and take their height from it. Star
 * actions call back into the popup and find their glow and burst by tag. Both buttons meet in
 * HandleConfirm, behind a flag that lets only one tap through.
 */
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"

#include <cstdio>
#include <string>
#include <vector>

#include "controller/data_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/actions/Animation.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Array.h"
#include "engine/base/Values.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "manager/locale_manager/locale_manager.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/character_static.h"
#include "model/user/user_puzzle.h"
#include "utils/analytics/analytics_bridge.h"
#include "utils/assert_util.h"
#include "utils/engine_scene_util.h"
#include "utils/pm_audio_engine.h"
#include "utils/random_util.h"
#include "utils/velto_block_layer.h"
#include "views/puzzle_ui/entity/popups/puzzle_star_entity.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "views/puzzle_ui/entity/popups/puzzle_result_popup";

const char* const kBackgroundImage = "block_bg_70.png";
const char* const kCloseImage = "common_button_close.png";
// MakeBackAnimation walks this list or the failure list with a fixed count of three and starts on
// entry 0, so both must keep at least three names, in playing order.
const char* const kSuccessBackImages[] = {"effect_back_success1.png", "effect_back_success2.png",
                                          "effect_back_success3.png"};
const char* const kFailBackImages[] = {"effect_back_fail1.png", "effect_back_fail2.png",
                                       "effect_back_fail3.png"};
const char* const kSuccessTextImage = "pop_success_text.png";
const char* const kFailTextImage = "pop_fail_text.png";
const char* const kLowerLayerImage = "pop_puzzle_result_lower_layer.png";
const char* const kTextLineImage = "pop_puzzle_result_text_line.png";
const char* const kShareButtonImage = "pop_puzzle_result_share_btn.png";
const char* const kBlackStarImage = "pop_puzzle_star_black.png";
const char* const kBrightStarImage = "pop_puzzle_star_bright.png";
const char* const kHalfStarImage = "pop_puzzle_star_bright_half.png";
const char* const kStarGlowImage = "pop_puzzle_star_back.png";
const char* const kBurstImages[] = {"pop_puzzle_star_effect1.png", "pop_puzzle_star_effect2.png",
                                    "pop_puzzle_star_effect3.png", "pop_puzzle_star_effect4.png"};

const char* const kHana = "c_hana";
const char* const kMinho = "c_minho";
// These numbers go into the portrait's file name and also select the eye and mouth animations, so
// art and character data must agree on them.
constexpr int kHanaSuccess = 4;
constexpr int kHanaFail = 7;
constexpr int kMinhoSuccess = 5;
constexpr int kMinhoFail = 8;

constexpr float kCloseMargin = 14;
constexpr float kCloseTopMargin = 12;
constexpr float kResultTextY = 440;
constexpr float kTextLineFromTop = 210;
constexpr float kButtonGap = 14;
constexpr float kButtonFontSize = 40;
constexpr float kCommentFontSize = 30;
constexpr float kCommentY = 32.5f;
constexpr float kStarStartScale = 4;
constexpr float kStarGrowSeconds = 0.1f;
// Counted from the star's own start, not from the burst's: it has to outlast the 0.1 s of growth
// plus four burst frames of 0.02 s, 0.18 s in all.
constexpr float kBurstGoneAfter = 0.45f;

// The close button above the full-screen animation.
constexpr int kContentZOrder = 0;
constexpr int kCloseZOrder = 1;

// Compares the text, not the pointers. A null on either side is unequal, even to another null, so
// a missing character key matches nobody.
bool Same(const char* a, const char* b) {
    return a && b && std::string(a) == b;
}

}  // namespace

PuzzleResultPopup::PuzzleResultPopup() {
    init();
}

PuzzleResultPopup::~PuzzleResultPopup() {
    // The name is filled only after the atlas has loaded, so a popup with a still portrait, or one
    // whose atlas failed to load, removes nothing from the shared cache.
    if (!portrait_atlas_.empty())
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(portrait_atlas_);
}

void PuzzleResultPopup::Init(PuzzleRootLayer* frame, bool success, int score) {
    frame_ = frame;
    success_ = success;
    score_ = score;
    win_size_ = puzzle_ui::WinSize();
    // Comes last because the builders read the window size, result and score set above. Calling
    // Init twice would add a second set of children.
    MakeView();
}

void PuzzleResultPopup::MakeView() {
    auto* block = new VeltoBlockLayer;
    block->init(VeltoBlockLayer::kTypeDim);
    block->SetOpacity(0);
    addChild(block);
    block->release();

    background_ = puzzle_ui::MakeSprite(kBackgroundImage);
    background_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    background_->setPosition(engine::Point(win_size_.width / 2, win_size_.height / 2));
    const float height = background_->getContentSize().height;
    // Stretches upwards only: a 960 point picture in an 1136 point window gets a scale of about
    // 1.18, while a taller picture keeps its size. The height test also prevents a division by
    // zero.
    if (height > 0 && win_size_.height > height) background_->setScaleY(win_size_.height / height);
    addChild(background_.get());

    // What lies on the picture is placed in the window's own points, so a
    // dimming picture taller or shorter than the window moves nothing.
    if (success_) MakeCloseButton();
    MakeBackAnimation();
    MakeCharacter();
    MakeLowerBlock();
    MakeResultText();
}

void PuzzleResultPopup::MakeCloseButton() {
    close_btn_ =
        MakeMenuItemSprite(kCloseImage, this, engine::objectHandler(&PuzzleResultPopup::OnCloseButton));
    close_btn_->setAnchorPoint(engine::Point(1, 1));
    close_btn_->setPosition(
        engine::Point(win_size_.width - kCloseMargin, win_size_.height - kCloseTopMargin));
    engine::Menu* menu = engine::Menu::create(close_btn_);
    // The helper hands over a reference of its own, dropped here once the menu holds the item.
    // From then on close_btn_ is a plain pointer, valid while the menu lives, and it stays null
    // after a failure.
    close_btn_->release();
    menu->setPosition(engine::Point(0, 0));
    addChild(menu, kCloseZOrder);
}

void PuzzleResultPopup::MakeBackAnimation() {
    const char* const* images = success_ ? kSuccessBackImages : kFailBackImages;
    const engine::Rect rect(0, 0, win_size_.width, win_size_.height);
    engine::Texture2D* first = engine::TextureCache::shared().addImage(images[0]);
    // A missing first picture leaves an empty sprite, so the animation still has something to run
    // on. The other pictures are skipped one by one when they fail to load, and with none at all
    // the sprite stays still. Three frames of 0.5 s make a loop of 1.5 s.
    engine::Sprite* sprite =
        first ? engine::Sprite::createWithTexture(first, rect) : engine::Sprite::create();
    sprite->setAnchorPoint(engine::Point(0.5f, 0.5f));
    sprite->setPosition(engine::Point(win_size_.width / 2, win_size_.height / 2));
    addChild(sprite, kContentZOrder);

    engine::Array* frames = engine::Array::create();
    for (int i = 0; i < 3; ++i)
        if (engine::Texture2D* texture = engine::TextureCache::shared().addImage(images[i]))
            frames->addObject(engine::SpriteFrame::create(texture, rect));
    if (frames->count() == 0) return;
    engine::Animation* animation =
        engine::Animation::createWithSpriteFrames(frames, kBackAnimationFrameSeconds);
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

int PuzzleResultPopup::EmotionIndex(const char* character_key, bool success) {
    if (Same(character_key, kHana)) return success ? kHanaSuccess : kHanaFail;
    if (Same(character_key, kMinho)) return success ? kMinhoSuccess : kMinhoFail;
    PM_FAILED_CHECK(kSourcePath);
    return 0;
}

void PuzzleResultPopup::MakeCharacter() {
    UserPuzzle* puzzle = frame_ ? frame_->GetUserPuzzle() : nullptr;
    engine::Dictionary* args = puzzle ? puzzle->GetArgs() : nullptr;
    if (!args) PM_FAILED_CHECK(kSourcePath);
    auto* key_text = args ? engine::as<engine::String>(args->objectForKey("character_key")) : nullptr;
    if (args && !key_text) PM_FAILED_CHECK(kSourcePath);
    const char* key = key_text ? key_text->getCString() : "";
    ModelManager* model = DataController::SharedController()->model();
    auto* character =
        engine::as<CharacterStatic>(model ? model->FindStaticDataBySystemKey("characters", key) : nullptr);
    const int emotion = EmotionIndex(key, success_);

    char name[128];
    // The emotion is padded to two digits: c_hana after a success gives "c_hana_04_base.png", and
    // its atlas would be "c_hana_04.plist". A longer name is cut to fit the buffer.
    std::snprintf(name, sizeof name, "%s_%02d_base.png", key, emotion);
    // More than one eye or mouth frame means the base picture is packed in an atlas, which must be
    // loaded before the frame is looked up. With one frame or none, or an unknown character, the
    // base is loaded as a picture of its own.
    const bool animated =
        character && (character->GetEyeAnim(emotion) > 1 || character->GetMouthAnim(emotion) > 1);
    if (animated) {
        char atlas[128];
        std::snprintf(atlas, sizeof atlas, "%s_%02d.plist", key, emotion);
        if (engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas)) portrait_atlas_ = atlas;
        portrait_ = puzzle_ui::MakeFrameSprite(name);
    } else {
        portrait_ = puzzle_ui::MakeSprite(name);
    }
    // Centred, standing on the window's bottom edge.
    portrait_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    portrait_->setPosition(engine::Point(win_size_.width / 2, portrait_->getContentSize().height / 2));
    addChild(portrait_, kContentZOrder);
}

void PuzzleResultPopup::MakeLowerBlock() {
    lower_layer_ = puzzle_ui::MakeSprite(kLowerLayerImage);
    lower_layer_->setAnchorPoint(engine::Point(0.5f, 0));
    lower_layer_->setPosition(engine::Point(win_size_.width / 2, 0));
    addChild(lower_layer_.get(), kContentZOrder);
    const float lower_height = lower_layer_->getContentSize().height;

    engine::Sprite* text_line = puzzle_ui::MakeSprite(kTextLineImage);
    text_line->setAnchorPoint(engine::Point(0.5f, 0));
    // Positions from here on are in the lower layer's coordinates. With a layer 400 points high
    // the line's bottom edge sits at 190, and the button's top edge 14 below that, at 176.
    text_line->setPosition(engine::Point(win_size_.width / 2, lower_height - kTextLineFromTop));
    lower_layer_->addChild(text_line);

    // Adopting takes over the helper's reference without adding another, so no release follows as
    // it does for the close button. The same handler serves "retry"; it tells the two cases apart
    // by the result.
    share_btn_ = engine::RefPtr<engine::MenuItemSprite>::adopt(MakeMenuItemSprite(
        kShareButtonImage, this, engine::objectHandler(&PuzzleResultPopup::OnShareButton)));
    share_btn_->setAnchorPoint(engine::Point(0.5f, 1));
    share_btn_->setPosition(engine::Point(win_size_.width / 2, text_line->getPositionY() - kButtonGap));
    LocaleManager* locale = DataController::SharedController()->locale_manager();
    MakeButtonLabel(nullptr, share_btn_.get(),
                    locale->LocaledStr(nullptr, success_ ? "btn_share" : "btn_retry"), "Helvetica",
                    kButtonFontSize);
    engine::Menu* menu = engine::Menu::create(share_btn_.get());
    menu->setAnchorPoint(engine::Point(0.5f, 1));
    menu->setPosition(engine::Point(0, 0));
    lower_layer_->addChild(menu);

    MakeComment(text_line);
    MakeStars();
}

void PuzzleResultPopup::MakeResultText() {
    engine::Sprite* text = puzzle_ui::MakeSprite(success_ ? kSuccessTextImage : kFailTextImage);
    text->setPosition(engine::Point(win_size_.width / 2, kResultTextY));
    addChild(text, kContentZOrder);
}

// For example, c_hana with a success, score 7 and variant 2 gives "f_success_7_2". A score outside
// 0 to 10 fails the check, but its number still goes into the key.
std::string PuzzleResultPopup::CommentKey(const char* character_key, bool success, int score, int variant) {
    if (score < 0 || score > 10) PM_FAILED_CHECK(kSourcePath);
    std::string prefix = "m_";
    if (Same(character_key, kHana))
        prefix = "f_";
    else if (!Same(character_key, kMinho))
        PM_FAILED_CHECK(kSourcePath);
    return prefix + (success ? "success" : "fail") + "_" + std::to_string(score) + "_" +
           std::to_string(variant);
}

void PuzzleResultPopup::MakeComment(engine::Sprite* text_line) {
    UserPuzzle* puzzle = frame_ ? frame_->GetUserPuzzle() : nullptr;
    const char* character = puzzle ? puzzle->GetCharacterKey() : nullptr;
    const std::string key = CommentKey(character, success_, score_, RandomUtil::Random_0_Max(1) + 1);
    const char* text = DataController::SharedController()->locale_manager()->LocaledStr("petc", key.c_str());
    comment_label_ = engine::LabelTTF::create(text, "Helvetica-Bold", kCommentFontSize);
    comment_label_->setColor(engine::Color3B(0, 0, 0));
    comment_label_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    comment_label_->setPosition(engine::Point(text_line->getContentSize().width / 2, kCommentY));
    text_line->addChild(comment_label_);
}

// Divides the row into five slots of 70 points and sets each star against its slot's left edge;
// half the width is added because the position is the star's centre. In a 640 point window the row
// starts at 145, so a star 60 wide has its centre at 175 in slot 0 and at 455 in slot 4. The lower
// layer must exist already.
engine::Point PuzzleResultPopup::StarPosition(int index, float star_width) const {
    const float left = (win_size_.width - kStarCount * kStarSpacing) / 2;
    return engine::Point(index * kStarSpacing + left + star_width / 2,
                         lower_layer_->getContentSize().height - kStarRowFromTop);
}

void PuzzleResultPopup::MakeStars() {
    // Leaving here also skips the failure sound, which StarDown plays.
    if (frame_ && frame_->is_non_score_play()) return;
    for (int i = 0; i < kStarCount; ++i) {
        engine::Sprite* star = puzzle_ui::MakeSprite(kBlackStarImage);
        star->setPosition(StarPosition(i, star->getContentSize().width));
        lower_layer_->addChild(star);
    }
    if (success_)
        AddStars(kStarCount, score_);
    else
        StarDown();
}

void PuzzleResultPopup::AddStars(int, int score) {
    // Two points make a star and an odd point adds a half one: 7 gives 3 + 1 = 4 stars with the
    // last one halved, 10 gives five whole ones and 0 gives none.
    const int shown = score / 2 + score % 2;
    for (int i = 0; i < shown; ++i) {
        const bool half = score % 2 == 1 && i == shown - 1;
        engine::Sprite* star = puzzle_ui::MakeSprite(half ? kHalfStarImage : kBrightStarImage);
        const engine::Point at = StarPosition(i, star->getContentSize().width);
        star->setVisible(false);
        star->setPosition(at);
        // The tag doubles as the index into the glow and burst lists, so each pass must push
        // exactly one entry to both.
        star->setTag(i);
        engine::Sprite* glow = puzzle_ui::MakeSprite(kStarGlowImage);
        glow->setVisible(false);
        glow->setPosition(at);
        engine::Sprite* burst = puzzle_ui::MakeSprite(kBurstImages[0]);
        burst->setVisible(false);
        burst->setPosition(at);
        lower_layer_->addChild(burst);
        lower_layer_->addChild(glow);
        lower_layer_->addChild(star);
        star_glows_.push_back(glow);
        star_bursts_.push_back(burst);

        const float delay = i * kStarDelaySeconds;
        // Each star waits 0.3 s longer than the one before, so the fourth starts at 0.9 s. It then
        // appears at four times its size, shrinks to normal in 0.1 s and calls OnStarShown.
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::CallFunc::create(this, engine::voidHandler(&PuzzleResultPopup::PlayStarSound)),
            engine::Show::create(), engine::ScaleTo::create(0, kStarStartScale),
            engine::EaseOut::create(engine::ScaleTo::create(kStarGrowSeconds, 1), 1),
            engine::CallFuncN::create(this, engine::memberHandler(&PuzzleResultPopup::OnStarShown))));
        // Runs beside the burst's frame animation and shrinks the sprite to nothing afterwards, so
        // its last frame does not stay on the star. For the fourth star that happens at 1.35 s.
        burst->runAction(engine::Sequence::create(engine::DelayTime::create(delay + kBurstGoneAfter),
                                                  engine::ScaleTo::create(0, 0)));
    }
}

void PuzzleResultPopup::PlayStarSound() {
    PMAudioEngine::SharedObject()->PlayApearStar();
}

void PuzzleResultPopup::OnStarShown(engine::Node* star) {
    if (!star || star->getTag() < 0 || static_cast<std::size_t>(star->getTag()) >= star_glows_.size()) return;
    const auto index = static_cast<std::size_t>(star->getTag());
    star_glows_[index]->setVisible(true);
    engine::Sprite* burst = star_bursts_[index];
    // The first picture's size is used to cut every frame, so the burst keeps one size throughout.
    // If that picture is missing, no frames are made and nothing is animated.
    engine::Texture2D* first = engine::TextureCache::shared().addImage(kBurstImages[0]);
    engine::Array* frames = engine::Array::create();
    for (const char* image : kBurstImages) {
        engine::Texture2D* texture = engine::TextureCache::shared().addImage(image);
        if (texture && first)
            frames->addObject(
                engine::SpriteFrame::create(texture, engine::Rect(engine::Point(), first->contentSize())));
    }
    burst->setVisible(true);
    if (frames->count() > 0)
        burst->runAction(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, kBurstFrameSeconds)));
}

// Lays whole bright stars over the black ones and puts the breaking star in the next slot. Score 7
// gives a count of 4: three bright stars and the breaking one in slot 3. Score 6 also gives 4, but
// passes true to the entity instead of false. Score 10 gives 6, so all five stay bright and none
// breaks. At 0 or less only the sound plays.
void PuzzleResultPopup::StarDown() {
    PMAudioEngine::SharedObject()->PlayDisappearStar();
    if (score_ <= 0) return;
    const bool odd = score_ % 2 == 1;
    const int count = odd ? (score_ + 1) / 2 : (score_ + 2) / 2;
    for (int i = 0; i + 1 < count && i < kStarCount; ++i) {
        engine::Sprite* star = puzzle_ui::MakeSprite(kBrightStarImage);
        star->setPosition(StarPosition(i, star->getContentSize().width));
        lower_layer_->addChild(star);
    }
    if (count > kStarCount) return;
    auto* breaking = new PuzzleStarEntity;
    const engine::Point at = StarPosition(count - 1, breaking->getContentSize().width);
    breaking->setPosition(at);
    // The first argument lies one star width to the right of the star's centre; the width is read
    // before Init runs.
    breaking->Init(at.x + breaking->getContentSize().width, !odd);
    lower_layer_->addChild(breaking);
    breaking->release();
}

// Although const, this can move the tutorial on: a valid share input is handled here, so ask once
// per tap. A valid confirm input lets the tap through without being handled, and any other
// tutorial step stops it.
bool PuzzleResultPopup::PassesTutorial() const {
    TutorialController* tutorial = TutorialController::SharedController();
    if (!frame_ || !frame_->IsTutorialGating()) return true;
    if (tutorial->IsValideInput(kPM_TUTORIAL_INPUT_PUZZLE_SHARE, nullptr)) {
        tutorial->HandleInput(kPM_TUTORIAL_INPUT_PUZZLE_SHARE);
        return true;
    }
    return tutorial->IsValideInput(kPM_TUTORIAL_INPUT_PUZZLE_CONFIRM, nullptr);
}

void PuzzleResultPopup::OnShareButton(engine::Ref*) {
    // The flag is tested first, so a repeated tap never reaches the tutorial gate. It is set only
    // after the gate passes, which leaves the button usable when the tutorial refuses a tap.
    if (confirmed_ || !PassesTutorial()) return;
    confirmed_ = true;
    // Holds the popup until the handler returns, since the frame's calls or the removal below may
    // drop the last other reference.
    engine::RefPtr<PuzzleResultPopup> keep(this);
    // The share goes out before the story runs on, so the share counts
    // toward its achievement in the same step.
    if (success_ && frame_) {
        frame_->SharePuzzle();
        LogSharePuzzle();
    }
    HandleConfirm();
    removeFromParentAndCleanup(true);
}

// Confirms without sharing. The button is built only after a success, so this leads to the solved
// branch of HandleConfirm.
void PuzzleResultPopup::OnCloseButton(engine::Ref*) {
    if (confirmed_ || !PassesTutorial()) return;
    confirmed_ = true;
    engine::RefPtr<PuzzleResultPopup> keep(this);
    HandleConfirm();
    removeFromParentAndCleanup(true);
}

// Closes the popup's state in the frame and quiets the screen before reporting the result, because
// the report may start the next part of the play. After a failure the restart check follows the
// report. Removing the popup is left to the caller, which does so even without a frame.
void PuzzleResultPopup::HandleConfirm() {
    if (!frame_) return;
    frame_->UpdatePopCloseState();
    if (engine::Sprite* effect = frame_->buf_ani_sprite()) effect->stopAllActions();
    if (lower_layer_) {
        lower_layer_->stopAllActions();
        lower_layer_->setVisible(false);
    }
    if (success_) {
        frame_->UserSolvedCorrect();
    } else {
        frame_->UserSolvedIncorrect();
        frame_->CheckAndRunAutoRestartPuzzle();
    }
}

void PuzzleResultPopup::LogSharePuzzle() {
    UserPuzzle* puzzle = frame_ ? frame_->GetUserPuzzle() : nullptr;
    const char* key = puzzle ? puzzle->system_key() : nullptr;
    AnalyticsBridge::Current().LogEvent("share_puzzle", {{"puzzle_key", key ? key : ""}});
}

// The tutorial overlay reads the lower layer and the share button, so Init has to run before the
// popup enters the scene.
void PuzzleResultPopup::onEnter() {
    engine::Layer::onEnter();
    TutorialController::SharedController()->ShowTutorialViewOnInput(kPM_TUTORIAL_INPUT_PUZZLE_SHARE, nullptr,
                                                                    nullptr, engine::Point(0, 0));
}
