/*
 * Builds one episode card out of sprites and labels and rewrites it for whichever episode a
 * recycled cell is given. Init makes the fixed parts once and keeps pointers to the ones that
 * change; ReloadWithData then reads a UserEpisode and passes its values to the Set methods. The
 * picture and the number images differ by episode, so they are removed by tag and made again,
 * while the labels, bar, stamp and lock are altered in place. Two actions built during Init wait,
 * retained, until RunCompleteAction plays them on the stamp and the dust.
 */
#include "views/episode/choice/entity/episode_choice_table_cell.h"

#include <cstdio>

#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "model/static/episode_static.h"
#include "model/user/user_episode.h"
#include "utils/engine_scene_util.h"
#include "utils/locale_text.h"

namespace {

const char* const kCardImage = "episode05_background02.png";
const char* const kNumberMarkImage = "episode05_no_no.png";
const char* const kNumberImagePrefix = "episode05_no_";
const char* const kEmptyStarImage = "episode05_icon_01.png";
const char* const kLeftHalfStarImage = "episode05_icon_02.png";
const char* const kRightHalfStarImage = "episode05_icon_03.png";
const char* const kProgressBarImage = "episode05_icon_04.png";
const char* const kProgressFillImage = "episode05_icon_05.png";
const char* const kProgressFrameImage = "episode05_icon_06.png";
const char* const kDustImage = "episode05_dust.png";
const char* const kCompleteImage = "episode05_textevent_01.png";
const char* const kLockImage = "episode05_background02_lock.png";
const char* const kFont = "Helvetica-Bold";
constexpr float kFontSize = 28;
const engine::Color3B kBlack(0, 0, 0);

// Card coordinates (the card is 466 x 596).
const engine::Point kCardCentre(233, 298);
constexpr float kNumberRight = 414;
constexpr float kNumberBottom = 532;
constexpr float kHeadLineTopMargin = 84;
const engine::Size kHeadLineSize(362, 44);
const engine::Point kPicturePosition(54, 233);
const engine::Point kProgressCaptionPosition(164, 160);
const engine::Size kProgressCaptionSize(124, 50);
const engine::Point kProgressBarPosition(288, 185);
const engine::Point kProgressFillPosition(292, 185);
const engine::Point kPuzzleCaptionPosition(164, 110);
const engine::Size kPuzzleCaptionSize(130, 50);
const engine::Point kPuzzleCountPosition(294, 110);
const engine::Size kPuzzleCountSize(120, 50);
constexpr float kStarLeft = 101;
constexpr float kStarStep = 54;
constexpr float kHalfStarWidth = 22;
constexpr float kStarBottom = 50;

// Durations are written in display frames and turned into seconds here: with an interval of 1/60
// s, 24 frames last 0.4 s. The interval is read when an action is built, so a later change doesn't
// reach it.
float Frames(int count) {
    return static_cast<float>(count * engine::Director::shared().getAnimationInterval());
}

engine::Sprite* AddSprite(engine::Node* parent, const char* image, const engine::Point& anchor,
                          const engine::Point& position, int z_order, int tag) {
    engine::Sprite* sprite = MakeSprite(image);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite, z_order, tag);
    return sprite;
}

engine::LabelTTF* AddLabel(engine::Node* parent, const char* text, const engine::Size& size,
                           engine::TextHAlignment alignment, const engine::Point& anchor,
                           const engine::Point& position, int z_order) {
    engine::LabelTTF* label = engine::LabelTTF::create(text ? text : "", kFont, kFontSize, size, alignment,
                                                       engine::TextVAlignment::Center);
    label->setColor(kBlack);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent->addChild(label, z_order, z_order);
    return label;
}

}  // namespace

EpisodeChoiceTableCell::EpisodeChoiceTableCell() = default;

// Passing null releases the references that the setters took during Init; the sprites go with the
// node tree.
EpisodeChoiceTableCell::~EpisodeChoiceTableCell() {
    set_dust_action(nullptr);
    set_complete_action(nullptr);
}

// Must run before the first ReloadWithData: until then the part pointers are null and the setters
// skip their work.
bool EpisodeChoiceTableCell::Init() {
    if (!engine::TableViewCell::init()) return false;
    const engine::Size win = engine::Director::shared().getWinSize();
    card_ = AddSprite(this, kCardImage, engine::Point(0.5f, 0.5f),
                      engine::Point(win.width / 2, kCardHeight / 2), kCardTag, kCardTag);

    headline_label_ =
        AddLabel(card_, "", kHeadLineSize, engine::TextHAlignment::Center, engine::Point(0.5f, 1),
                 engine::Point(kCardCentre.x, kCardHeight - kHeadLineTopMargin), kHeadLineTag);
    AddLabel(card_, LocaleText("progress"), kProgressCaptionSize, engine::TextHAlignment::Left,
             engine::Point(0, 0), kProgressCaptionPosition, kProgressCaptionTag);
    AddSprite(card_, kProgressBarImage, engine::Point(0, 0.5f), kProgressBarPosition, kProgressBarTag,
              kProgressBarTag);
    // Anchored at its left edge, so that SetProgress can shrink it with scaleX while the left end
    // stays put.
    progress_fill_ = AddSprite(card_, kProgressFillImage, engine::Point(0, 0.5f), kProgressFillPosition,
                               kProgressFillTag, kProgressFillTag);
    AddSprite(card_, kProgressFrameImage, engine::Point(0, 0), kProgressFillPosition, kProgressFrameTag,
              kProgressFrameTag);
    AddLabel(card_, LocaleText("puzzle"), kPuzzleCaptionSize, engine::TextHAlignment::Left,
             engine::Point(0, 0), kPuzzleCaptionPosition, kPuzzleCaptionTag);
    puzzle_count_label_ = AddLabel(card_, "", kPuzzleCountSize, engine::TextHAlignment::Center,
                                   engine::Point(0, 0), kPuzzleCountPosition, kPuzzleCountTag);
    // These five stay for the cell's life as the unlit row; their x runs 101, 155, 209, 263, 317.
    // SetStars covers them with halves.
    for (int i = 0; i < kStars; ++i) {
        engine::Sprite* star = MakeSprite(kEmptyStarImage);
        star->setAnchorPoint(engine::Point(0, 0));
        star->setPosition(engine::Point(kStarLeft + kStarStep * i, kStarBottom));
        card_->addChild(star, kEmptyStarsZOrder);
    }
    // The lit halves get a parent of their own, so they can be wiped together without touching the
    // unlit stars. It stands at the card's origin, which lets its children use card coordinates.
    star_holder_ = engine::Node::create();
    star_holder_->setAnchorPoint(engine::Point(0, 0));
    star_holder_->setPosition(engine::Point(0, 0));
    card_->addChild(star_holder_, kStarHolderTag, kStarHolderTag);

    dust_ = AddSprite(card_, kDustImage, engine::Point(0.5f, 0.5f), kCardCentre, kDustTag, kDustTag);
    dust_->setScale(kDustStartScale);
    // Clear until its action fades it in, since SetComplete makes the dust visible along with the
    // stamp.
    dust_->setOpacity(0);
    complete_ =
        AddSprite(card_, kCompleteImage, engine::Point(0.5f, 0.5f), kCardCentre, kCompleteTag, kCompleteTag);
    lock_ = AddSprite(card_, kLockImage, engine::Point(0.5f, 0.5f), kCardCentre, kLockTag, kLockTag);
    LoadAction();
    return true;
}

// Works alike on a fresh cell and a recycled one, because no setter relies on what the card showed
// before.
void EpisodeChoiceTableCell::ReloadWithData(UserEpisode* episode) {
    user_episode_ = episode;
    episode_static_ = episode ? engine::as<EpisodeStatic>(episode->static_data()) : nullptr;
    if (!episode) return;
    SetNewsTitle(episode->GetOrder());
    SetHeadLine(episode->GetHeadLine());
    SetPicture(episode->GetPictureName());
    const int solved = static_cast<int>(episode->GetCompletePuzzleNum());
    const int total = episode->GetTotalPuzzleNum();
    SetProgress(static_cast<float>(solved), static_cast<float>(total));
    SetPuzzleCount(solved, total);
    SetStars(static_cast<int>(episode->GetScore()));
    SetComplete(episode->is_complete());
    SetLock(!episode->IsOpen());
}

// The digits come first because the mark is placed by their width: with digits 40 wide, the mark's
// right edge lands at 414 - 40 = 374.
void EpisodeChoiceTableCell::SetNewsTitle(int number) {
    if (!card_) return;
    card_->removeChildByTag(kNumberMarkTag, true);
    card_->removeChildByTag(kNumberTag, true);
    char image[64];
    std::snprintf(image, sizeof image, "%s%d.png", kNumberImagePrefix, number);
    engine::Sprite* digits = AddSprite(card_, image, engine::Point(1, 0),
                                       engine::Point(kNumberRight, kNumberBottom), kNumberTag, kNumberTag);
    AddSprite(card_, kNumberMarkImage, engine::Point(1, 0),
              engine::Point(kNumberRight - digits->getContentSize().width, kNumberBottom), kNumberMarkTag,
              kNumberMarkTag);
}

void EpisodeChoiceTableCell::SetHeadLine(const char* text) {
    if (headline_label_) headline_label_->setString(text ? text : "");
}

void EpisodeChoiceTableCell::SetPicture(const char* image_name) {
    if (!card_) return;
    card_->removeChildByTag(kPictureTag, true);
    AddSprite(card_, image_name, engine::Point(0, 0), kPicturePosition, kPictureTag, kPictureTag);
}

void EpisodeChoiceTableCell::SetProgress(float done, float total) {
    if (!progress_fill_) return;
    // An episode without puzzles shows an empty bar.
    const bool any = total > 0;
    // The total is tested before the division, so a total of 0 gives scale 0 rather than a
    // division by zero.
    progress_fill_->setVisible(any && done > 0);
    progress_fill_->setScaleX(any ? done / total : 0);
}

void EpisodeChoiceTableCell::SetPuzzleCount(int done, int total) {
    if (!puzzle_count_label_) return;
    char text[32];
    std::snprintf(text, sizeof text, "%d / %d", done, total);
    puzzle_count_label_->setString(text);
}

void EpisodeChoiceTableCell::RemoveAllStars() {
    if (star_holder_) star_holder_->removeAllChildrenWithCleanup(true);
}

// Starts from an empty holder, so a lower score after a higher one leaves no halves behind. Score
// 7 adds halves 0 to 6: three full stars and the left half of the fourth, at x = 101 + 54 * 3 =
// 263. A score of zero or less adds none.
void EpisodeChoiceTableCell::SetStars(int score) {
    RemoveAllStars();
    if (!star_holder_) return;
    for (int i = 0; i < score && i < kMaxHalfStars; ++i) {
        // Even steps are left halves and odd ones right, with i / 2 as the star: i = 3 is the
        // right half of the second star, at 101 + 54 + 22 = 177.
        const bool right_half = i % 2 == 1;
        engine::Sprite* half = MakeSprite(right_half ? kRightHalfStarImage : kLeftHalfStarImage);
        half->setAnchorPoint(engine::Point(0, 0));
        half->setPosition(
            engine::Point(kStarLeft + kStarStep * (i / 2) + (right_half ? kHalfStarWidth : 0), kStarBottom));
        star_holder_->addChild(half);
    }
}

void EpisodeChoiceTableCell::SetComplete(bool complete) {
    // A recycled card may still be slamming another episode's stamp.
    if (complete_) {
        // Stopped before the resets, or a running action would overwrite them at its next step.
        complete_->stopAllActions();
        complete_->setOpacity(255);
        complete_->setScale(1);
        complete_->setVisible(complete);
    }
    if (dust_) {
        dust_->stopAllActions();
        dust_->setOpacity(0);
        dust_->setScale(kDustStartScale);
        dust_->setVisible(complete);
    }
}

void EpisodeChoiceTableCell::SetLock(bool locked) {
    if (lock_) lock_->setVisible(locked);
}

void EpisodeChoiceTableCell::LoadAction() {
    LoadCompleteAction();
    LoadDustAction();
}

// Fades in and shrinks to size at once; the start values aren't part of the action, so
// RunCompleteAction must set them first.
void EpisodeChoiceTableCell::LoadCompleteAction() {
    set_complete_action(engine::Spawn::create(engine::FadeTo::create(Frames(kStampFrames), 255),
                                              engine::ScaleTo::create(Frames(kStampFrames), 1.0f)));
}

// Timed against the stamp: after a wait of 12 frames the dust swells for 14 and is full at frame
// 26, two after the stamp lands at 24; then it fades for 30 and is gone at 56.
void EpisodeChoiceTableCell::LoadDustAction() {
    set_dust_action(engine::Sequence::create(
        engine::DelayTime::create(Frames(kDustDelayFrames)),
        engine::Spawn::create(engine::ScaleTo::create(Frames(kDustInFrames), 1.0f),
                              engine::FadeTo::create(Frames(kDustInFrames), 255)),
        engine::Spawn::create(engine::ScaleTo::create(Frames(kDustOutFrames), kDustEndScale),
                              engine::FadeTo::create(Frames(kDustOutFrames), 0))));
}

// Makes both parts visible itself, so it doesn't depend on an earlier SetComplete(true).
void EpisodeChoiceTableCell::RunCompleteAction() {
    if (complete_ && complete_action_) {
        // The same action object serves every run, so the last run has to be over before it starts
        // again.
        complete_->stopAllActions();
        complete_->setVisible(true);
        complete_->setOpacity(0);
        complete_->setScale(kStampStartScale);
        complete_->runAction(complete_action_);
    }
    if (dust_ && dust_action_) {
        dust_->stopAllActions();
        dust_->setVisible(true);
        dust_->setOpacity(0);
        dust_->setScale(kDustStartScale);
        dust_->runAction(dust_action_);
    }
}

// Retains the new action before releasing the old, in case the old one holds the last other
// reference to it.
void EpisodeChoiceTableCell::set_dust_action(engine::Action* action) {
    if (action == dust_action_) return;
    if (action) action->retain();
    if (dust_action_) dust_action_->release();
    dust_action_ = action;
}

void EpisodeChoiceTableCell::set_complete_action(engine::Action* action) {
    if (action == complete_action_) return;
    if (action) action->retain();
    if (complete_action_) complete_action_->release();
    complete_action_ = action;
}
