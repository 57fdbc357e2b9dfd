/*
 * Builds a portrait from a base sprite that carries optional eye and mouth sprites as its
 * children, and runs their loops. Set-up stores the values, adds the atlas to the shared frame
 * cache, makes the sprites, then the looping actions. Entering the stage places the sprites and
 * starts the eyes, while the mouth waits for RunMouth; leaving it stops both. Portraits share one
 * count of users per atlas, and loaded_atlas_ tells whether this one is counted in it.
 */
#include "views/character/character_entity.h"

#include <map>

#include "engine/actions/Animation.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "utils/animation_util.h"

namespace {

const char* const kFrameFormat = "%s_%02d.png";

// Two portraits of one pose can live at once (the next line's is built
// before the last one's is freed): the atlas goes with the last of them.
std::map<std::string, int>& AtlasUsers() {
    static std::map<std::string, int> users;
    return users;
}

// The new object is retained before the old one is released, so a release that sets off others
// cannot take the new one along. Null is accepted on both sides, which is how the destructor
// empties the fields.
template <class T>
void Replace(T*& field, T* value) {
    if (field == value) return;
    if (value) value->retain();
    T* old = field;
    field = value;
    if (old) old->release();
}

// With an interval of 1/60 s, 120 display frames come to 2 seconds.
float DisplayFrames(float frames) {
    return static_cast<float>(engine::Director::shared().getAnimationInterval()) * frames;
}

}  // namespace

CharacterEntity::CharacterEntity() = default;

CharacterEntity::~CharacterEntity() {
    UnloadFrame();
    set_base(nullptr);
    set_eye(nullptr);
    set_mouth(nullptr);
    set_eye_action(nullptr);
    set_mouth_action(nullptr);
}

bool CharacterEntity::init(const char* system_key, unsigned int image_no, float eye_y, float mouth_y,
                           unsigned int eye_frame, unsigned int mouth_frame) {
    engine::Node::init();
    set_system_key(system_key);
    set_image_no(image_no);
    set_eye_y(eye_y);
    set_mouth_y(mouth_y);
    set_eye_frame(eye_frame);
    set_mouth_frame(mouth_frame);
    // The counts stored above decide whether an atlas is needed, and the sprites and animations
    // below find their frames by name, so the atlas comes first.
    LoadFrame();
    LoadView();
    LoadAction();
    return true;
}

// One moving part is enough: 3 eye frames and 1 mouth frame select the atlas, and the pose gets
// eyes but no mouth sprite.
bool CharacterEntity::IsAnimated() const {
    return eye_frame_ >= kAnimatedFrameCount || mouth_frame_ >= kAnimatedFrameCount;
}

std::string CharacterEntity::AtlasName() const {
    return engine::formatString("%s_%02u.plist", system_key() ? system_key() : "", image_no_);
}

std::string CharacterEntity::BaseName() const {
    return engine::formatString("%s_%02u_base.png", system_key() ? system_key() : "", image_no_);
}

std::string CharacterEntity::EyeStem() const {
    return engine::formatString("%s_%02u_e", system_key() ? system_key() : "", image_no_);
}

std::string CharacterEntity::MouthStem() const {
    return engine::formatString("%s_%02u_m", system_key() ? system_key() : "", image_no_);
}

void CharacterEntity::set_base(engine::Sprite* base) {
    Replace(base_, base);
}
void CharacterEntity::set_eye(engine::Sprite* eye) {
    Replace(eye_, eye);
}
void CharacterEntity::set_mouth(engine::Sprite* mouth) {
    Replace(mouth_, mouth);
}
void CharacterEntity::set_eye_action(engine::Action* action) {
    Replace(eye_action_, action);
}
void CharacterEntity::set_mouth_action(engine::Action* action) {
    Replace(mouth_action_, action);
}

void CharacterEntity::LoadFrame() {
    if (!IsAnimated() || !loaded_atlas_.empty()) return;
    const std::string atlas = AtlasName();
    // The lookup creates an entry of 0 for a new atlas; the erase below takes it out again when
    // the file cannot be added.
    int& users = AtlasUsers()[atlas];
    if (users == 0 && !engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas)) {
        AtlasUsers().erase(atlas);
        return;
    }
    ++users;
    loaded_atlas_ = atlas;
}

void CharacterEntity::UnloadFrame() {
    if (loaded_atlas_.empty()) return;
    auto it = AtlasUsers().find(loaded_atlas_);
    // With two portraits, the first to unload brings the count from 2 to 1 and leaves the frames;
    // the second brings it to 0 and removes them. The stored name is used because AtlasName()
    // changes with the key and the number.
    if (it != AtlasUsers().end() && --it->second <= 0) {
        AtlasUsers().erase(it);
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(loaded_atlas_);
    }
    loaded_atlas_.clear();
}

void CharacterEntity::LoadView() {
    LoadBase();
    LoadEye();
    LoadMouth();
}

void CharacterEntity::LoadBase() {
    if (base_) return;
    const std::string name = BaseName();
    engine::Sprite* base =
        IsAnimated() ? engine::Sprite::createWithSpriteFrameName(name) : engine::Sprite::create(name);
    if (!base) return;
    set_base(base);
    addChild(base);
}

void CharacterEntity::LoadEye() {
    if (eye_ || !base_ || eye_frame_ < kAnimatedFrameCount) return;
    engine::Sprite* eye =
        engine::Sprite::createWithSpriteFrameName(engine::formatString(kFrameFormat, EyeStem().c_str(), 1));
    if (!eye) return;
    // Anchored at the top centre, so eye_y_ measures from the top of the base down to the top edge
    // of the eyes.
    eye->setAnchorPoint(engine::Point(0.5f, 1));
    set_eye(eye);
    base_->addChild(eye);
}

void CharacterEntity::LoadMouth() {
    if (mouth_ || !base_ || mouth_frame_ < kAnimatedFrameCount) return;
    engine::Sprite* mouth =
        engine::Sprite::createWithSpriteFrameName(engine::formatString(kFrameFormat, MouthStem().c_str(), 1));
    if (!mouth) return;
    mouth->setAnchorPoint(engine::Point(0.5f, 1));
    set_mouth(mouth);
    base_->addChild(mouth);
}

void CharacterEntity::LoadAction() {
    LoadEyeAction();
    LoadMouthAction();
}

void CharacterEntity::LoadEyeAction() {
    if (eye_action_ || eye_frame_ < kAnimatedFrameCount) return;
    engine::Animation* blink = AnimationUtil::SharedUtil()->MakeAnimationWithReverse(
        EyeStem().c_str(), kFrameFormat, kAnimationFrames, kEyeFrameDelay);
    if (!blink) return;
    // The pause opens each round, so a restarted loop waits before its first blink.
    set_eye_action(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(DisplayFrames(kBlinkPause)), engine::Animate::create(blink))));
    blink->release();
}

void CharacterEntity::LoadMouthAction() {
    if (mouth_action_ || mouth_frame_ < kAnimatedFrameCount) return;
    engine::Animation* talk = AnimationUtil::SharedUtil()->MakeAnimationWithReverse(
        MouthStem().c_str(), kFrameFormat, kAnimationFrames, kMouthFrameDelay);
    if (!talk) return;
    set_mouth_action(engine::RepeatForever::create(engine::Animate::create(talk)));
    talk->release();
}

void CharacterEntity::onEnter() {
    engine::Node::onEnter();
    ArrangeView();
    RunEye();
}

void CharacterEntity::onExit() {
    StopEye();
    StopMouth();
    engine::Node::onExit();
}

// For a base of 200 x 300 and an eye_y_ of 80, the base goes to (0, 150), which puts its bottom
// edge on the node's origin, and the eyes go to (100, 220) in the base's own space. This runs on
// entering, so offsets changed earlier take effect then.
void CharacterEntity::ArrangeView() {
    if (!base_) return;
    const engine::Size size = base_->getContentSize();
    base_->setPosition(engine::Point(0, size.height / 2));
    if (eye_) eye_->setPosition(engine::Point(size.width / 2, size.height - eye_y_));
    if (mouth_) mouth_->setPosition(engine::Point(size.width / 2, size.height - mouth_y_));
}

void CharacterEntity::RunEye() {
    if (!eye_ || !eye_action_) return;
    // The same action object is used for each run, so it is stopped before it starts again.
    StopEye();
    eye_->runAction(eye_action_);
}

void CharacterEntity::StopEye() {
    if (eye_ && eye_action_) eye_->stopAction(eye_action_);
}

void CharacterEntity::RunMouth() {
    if (!mouth_ || !mouth_action_) return;
    mouth_->stopAction(mouth_action_);
    mouth_->runAction(mouth_action_);
}

void CharacterEntity::StopMouth() {
    if (!mouth_) return;
    // Stopping alone would leave the mouth on whichever frame was showing, hence the reset after
    // it.
    mouth_->stopAllActions();
    SetMouthToDefaultFrame();
}

void CharacterEntity::SetMouthToDefaultFrame() {
    if (!mouth_) return;
    engine::SpriteFrame* closed = engine::SpriteFrameCache::shared().spriteFrameByName(
        engine::formatString(kFrameFormat, MouthStem().c_str(), 1));
    if (closed) mouth_->setDisplayFrame(closed);
}

engine::Size CharacterEntity::GetBaseSize() const {
    return base_ ? base_->getContentSize() : engine::Size();
}
