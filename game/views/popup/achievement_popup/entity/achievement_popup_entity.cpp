/*
 * Shows one achievement as a stack of sprites whose visibility is switched through opacity alone.
 * Building looks up the record, then makes the child pictures and the two effects from it;
 * entering the stage registers the tile for touches and notifications and then compares the stored
 * grade with a newly computed one to choose the pictures and effects. Touches are not handled
 * directly but posted to all tiles, so that one lights up while the others go dark without knowing
 * each other. Without a record the tile still exists, but has no pieces and no effects.
 */
#include "views/popup/achievement_popup/entity/achievement_popup_entity.h"

#include "controller/data_controller.h"
#include "engine/actions/Animation.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/achievement_static.h"
#include "model/user/User.h"
#include "utils/animation_util.h"
#include "utils/assert_util.h"
#include "utils/touch_util.h"

namespace {

const char* const kSourcePath = "views/popup/achievement_popup/entity/achievement_popup_entity";

// Turns the frame-based durations into seconds: at an interval of 1/60, 60 frames last one second.
float FrameSeconds() {
    return static_cast<float>(engine::Director::shared().getAnimationInterval());
}

// ArrangeView divides by this value, so zero or a negative factor is replaced by 1.
float ScaleFactor() {
    const float s = engine::Director::shared().getContentScaleFactor();
    return s > 0 ? s : 1;
}

// A sprite of the frame, or an empty one when the atlas lacks it: the tile
// still works, that picture is simply missing.
engine::Sprite* FrameSprite(const char* name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : engine::Sprite::create();
}

// The player's count of the category.
unsigned int CountOfCategory(int category) {
    DataController* data = DataController::SharedController();
    switch (category) {
        case 1:
            return data->GetPerfectPuzzleNum();
        case 2:
            return data->GetFindHiddenPuzzleNum();
        case 3:
            return data->GetPlayedEpisodeNum();
        case 4:
            return data->GetPerfectQuestionNum();
        case 5:
            return data->GetUseHintNum();
        case 6:
            return data->GetFindHiddenScriptNum();
        case 7:
            return data->GetUsePassNum();
        case 8:
            return data->GetSharePuzzleNum();
        // A category outside 1 to 8 counts as nothing achieved.
        default:
            return 0;
    }
}

User* Player() {
    ModelManager* model = DataController::SharedController()->model();
    return model ? model->user() : nullptr;
}

}  // namespace

AchievementEntity::AchievementEntity() = default;

AchievementEntity::~AchievementEntity() {
    // Repeats the removal done in onExit, so that the notification centre keeps no pointer to a
    // destroyed tile.
    RemoveFromNotiCenter();
}

void AchievementEntity::set_shinning_effect(engine::Action* action) {
    shinning_effect_ = action;
}

void AchievementEntity::set_particle_effect(engine::Action* action) {
    particle_effect_ = action;
}

int AchievementEntity::GoalCount() const {
    const engine::Array* goals = static_data_ ? static_data_->goal_num() : nullptr;
    return goals ? static_cast<int>(goals->count()) : 0;
}

// ---- building

bool AchievementEntity::initBySystemKey(const char* key) {
    // Null must not reach the %s format, so a missing key becomes empty text and the name is then
    // "_effect_03.png".
    const std::string highlight =
        engine::String::createWithFormat("%s_effect_%02d.png", key ? key : "", kHighlightFrameNumber)->str();
    if (!initWithSpriteFrameName(highlight)) {
        PM_FAILED_CHECK(kSourcePath);
        // The plain sprite setup still makes this a usable node, which the pieces need as their
        // parent.
        engine::Sprite::init();
    }
    // Placed by its top-left corner, as the board's tables give it.
    setAnchorPoint(engine::Point(0, 1));
    // The order matters: the number of goals and the frame names come from the record, and
    // LoadPieces fills the array that LoadContainer makes.
    LoadData(key);
    LoadContainer();
    LoadView();
    LoadAction();
    return true;
}

void AchievementEntity::LoadData(const char* key) {
    ModelManager* model = DataController::SharedController()->model();
    set_static_data(model && key ? engine::as<AchievementStatic>(model->FindStaticDataBySystemKey("achievements", key))
                                 : nullptr);
}

void AchievementEntity::LoadContainer() {
    set_pieces(engine::Array::createWithCapacity(static_cast<std::size_t>(GoalCount())));
}

void AchievementEntity::LoadView() {
    LoadPieces();
    LoadOrigin();
    LoadParticle();
}

void AchievementEntity::LoadPieces() {
    const char* key = static_data_ ? static_data_->system_key() : nullptr;
    if (!key) return;
    // Frame numbers start at 1 but array indexes at 0, so the piece of goal i sits at index i - 1.
    // With three goals, frames 01 to 03 take indexes 0 to 2, and SetStateNormal relies on this
    // order.
    for (int i = 1; i <= GoalCount(); ++i) {
        engine::Sprite* piece = FrameSprite(engine::String::createWithFormat("%s_%02d.png", key, i)->getCString());
        piece->setAnchorPoint(engine::Point(0, 1));
        pieces_->addObject(piece);
        addChild(piece, 0);
    }
}

void AchievementEntity::LoadOrigin() {
    const char* key = static_data_ ? static_data_->system_key() : nullptr;
    if (!key) return;
    set_origin(FrameSprite(engine::String::createWithFormat("%s_origin.png", key)->getCString()));
    addChild(origin_.get(), 0);
}

// Needs no record, as all tiles share the same sparkle frames. The first frame is only a starting
// picture, which the animation replaces as it plays.
void AchievementEntity::LoadParticle() {
    set_particle(FrameSprite(engine::String::createWithFormat("%s_%02d.png", kSparklePrefix, 1)->getCString()));
    addChild(particle_.get(), 0);
}

void AchievementEntity::LoadAction() {
    LoadShinningAction();
    LoadParticleAction();
}

void AchievementEntity::LoadShinningAction() {
    if (!static_data_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // An effect that is already set is kept, so a second call changes nothing.
    if (shinning_effect_) return;
    const float half = kBlinkHalfFrames * FrameSeconds();
    // Each round fades up and then down, starting from the hidden opacity that RunAction sets. At
    // 60 frames per second one round takes two seconds.
    set_shinning_effect(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(half, kShownOpacity), engine::FadeTo::create(half, kHiddenOpacity))));
}

void AchievementEntity::LoadParticleAction() {
    if (!static_data_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    if (particle_effect_) return;
    // The reference MakeAnimation returns is taken over without adding another, so it is given up
    // when this method ends.
    engine::RefPtr<engine::Animation> animation = engine::RefPtr<engine::Animation>::adopt(
        AnimationUtil::SharedUtil()->MakeAnimation(kSparklePrefix, "%s_%02d.png", kSparkleFrameCount,
                                                   kSparkleFrameFrames, false, false));
    // The effect then stays null, and RunAction leaves the sparkle out.
    if (!animation) return;
    // Hidden again at once after the last picture.
    set_particle_effect(engine::Sequence::create(engine::Animate::create(animation.get()),
                                                 engine::FadeTo::create(0, kHiddenOpacity)));
}

void AchievementEntity::ArrangeView(const float* xs, const float* ys) {
    const float s = ScaleFactor();
    const engine::Size size = getContentSize();
    const engine::Point centre(size.width / 2, size.height / 2);
    if (origin_) origin_->setPosition(centre);
    if (particle_) particle_->setPosition(centre);
    // The centred pictures are already placed at this point, so missing tables affect only the
    // pieces.
    if (!xs || !ys || !pieces_) return;
    // The tables carry no length: both must have at least as many entries as there are pieces.
    for (std::size_t i = 0; i < pieces_->count(); ++i) {
        auto* piece = engine::as<engine::Node>(pieces_->objectAtIndex(i));
        // Scales to the engine's units and turns y round, since the engine counts upwards from the
        // bottom edge. With a factor of 2 and a height of 100, the entry (30, 40) becomes (15,
        // 80).
        piece->setPosition(engine::Point(xs[i] / s, size.height - ys[i] / s));
    }
}

// ---- the stage

void AchievementEntity::onEnter() {
    engine::Sprite::onEnter();
    AddToTouchDelegate();
    AddToNotiCenter();
    // Runs on every entry to the stage, so a grade that rose while the board was closed is noticed
    // when it opens again.
    RunAction();
}

void AchievementEntity::onExit() {
    RemoveFromTouchDelegate();
    RemoveFromNotiCenter();
    engine::Sprite::onExit();
}

void AchievementEntity::AddToTouchDelegate() {
    // The last argument makes a touch claimed in onTouchBegan stop here, without reaching
    // delegates that come later in priority.
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void AchievementEntity::RemoveFromTouchDelegate() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
}

void AchievementEntity::AddToNotiCenter() {
    engine::NotificationCenter::shared().addObserver(this, engine::objectHandler(&AchievementEntity::OnSelected),
                                                     kTouchNotification);
}

void AchievementEntity::RemoveFromNotiCenter() {
    engine::NotificationCenter::shared().removeObserver(this, kTouchNotification);
}

// ---- grade and state

void AchievementEntity::RunAction() {
    if (!static_data_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // Must come first, as it fills the two grades that everything below compares.
    ReloadData();
    const int goals = GoalCount();
    if (next_grade_ == goals)
        SetStateMax();
    else
        SetStateNormal();
    // With five goals, going from 2 to 3 shows three pieces and blinks; going from 4 to 5 shows
    // the whole picture, blinks and sparkles. An unchanged grade starts neither effect.
    if (cur_grade_ != next_grade_) {
        if (next_grade_ == goals && particle_ && particle_effect_) {
            // SetStateMax has just hidden the sparkle, so it has to be made visible before its
            // animation runs. The effect hides it again at its end.
            particle_->setOpacity(kShownOpacity);
            particle_->runAction(particle_effect_.get());
        }
        if (shinning_effect_) {
            animating_ = true;
            // Clears a blink still running from an earlier call, so that the same action is not
            // started twice. It stops only the tile's own actions; the sparkle runs on its child
            // sprite and goes on.
            stopAllActions();
            setOpacity(kHiddenOpacity);
            runAction(shinning_effect_.get());
        }
    }
    // Marks the change as shown. If a later ReloadData finds no player and returns early, the
    // grades stay equal and the tile does not blink again.
    cur_grade_ = next_grade_;
}

void AchievementEntity::ReloadData() {
    User* user = Player();
    // Without a player the grades keep their earlier values, at first both 0, which means no
    // change.
    if (!static_data_ || !user) return;
    const int category = static_data_->category();
    // Has to be read before the call below stores the new grade over it; otherwise no change could
    // be seen.
    const int old_grade = user->GetAchievementGradeByCategory(category);
    const unsigned int count = CountOfCategory(category);
    user->SetAchievementGradeByCurNum(static_data_->system_key(), static_cast<int>(count));
    cur_grade_ = old_grade;
    next_grade_ = user->GetAchievementGradeByCategory(category);
    current_num_ = count;
    // The save file is written by the board once all its tiles have stored
    // their grades, not once per tile.
}

void AchievementEntity::SetStateNormal() {
    setOpacity(kHiddenOpacity);
    if (origin_) origin_->setOpacity(kHiddenOpacity);
    if (particle_) particle_->setOpacity(kHiddenOpacity);
    if (!pieces_) return;
    for (std::size_t i = 0; i < pieces_->count(); ++i) {
        auto* piece = engine::as<engine::Node>(pieces_->objectAtIndex(i));
        // The grade is the number of goals reached, so a grade of 2 shows indexes 0 and 1 and
        // hides the rest.
        piece->setOpacity(static_cast<int>(i) < next_grade_ ? kShownOpacity : kHiddenOpacity);
    }
}

void AchievementEntity::SetStateMax() {
    setOpacity(kHiddenOpacity);
    if (origin_) origin_->setOpacity(kShownOpacity);
    if (particle_) particle_->setOpacity(kHiddenOpacity);
    if (!pieces_) return;
    for (engine::Ref* piece : *pieces_) engine::as<engine::Node>(piece)->setOpacity(kHiddenOpacity);
}

// ---- touches

void AchievementEntity::OnSelected(engine::Ref* object) {
    // The notification carries the touched tile itself, so comparing pointers is enough to tell
    // whether it is this one.
    if (object == this) {
        // A blink left running would overwrite the half-lit opacity in the next frame. Clearing
        // the flag lets a later touch on another tile darken this one.
        stopAllActions();
        animating_ = false;
        setOpacity(kSelectedOpacity);
    } else if (!animating_) {
        setOpacity(kHiddenOpacity);
    }
}

bool AchievementEntity::onTouchBegan(engine::Touch* touch) {
    // Returning true claims the touch, and only then does onTouchEnded get called for it.
    return TouchUtil::isTouchForMe(this, touch);
}

void AchievementEntity::onTouchMoved(engine::Touch*) {}

void AchievementEntity::onTouchEnded(engine::Touch*) {
    engine::NotificationCenter::shared().postNotification(kTouchNotification, this);
}
