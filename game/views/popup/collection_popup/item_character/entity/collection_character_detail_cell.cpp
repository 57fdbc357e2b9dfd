/*
 * Shows one character portrait in a table cell, in front of a background chosen by the character.
 * init puts up the fixed background once; each reset then replaces the two sprites on top of it,
 * the character's background first and the portrait second. Both hang on bg_, so nothing can be
 * shown before init has run.
 */
#include "views/popup/collection_popup/item_character/entity/collection_character_detail_cell.h"

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "model/user/user_character.h"

namespace {

// Keeps the baseline division valid when the director reports zero or less.
float ScaleFactor() {
    const float s = engine::Director::shared().getContentScaleFactor();
    return s > 0 ? s : 1;
}

// Accepts null and sprites without a parent, so the loaders can call it on their first run.
void TakeOff(engine::Sprite* sprite) {
    if (sprite && sprite->getParent()) sprite->removeFromParentAndCleanup(true);
}

}  // namespace

CollectionCharacterDetailCell::CollectionCharacterDetailCell(const char*) {}
CollectionCharacterDetailCell::~CollectionCharacterDetailCell() = default;

void CollectionCharacterDetailCell::set_bg(engine::Sprite* sprite) { bg_ = sprite; }
void CollectionCharacterDetailCell::set_sub_bg(engine::Sprite* sprite) { sub_bg_ = sprite; }
void CollectionCharacterDetailCell::set_character_image(engine::Sprite* sprite) { character_image_ = sprite; }

bool CollectionCharacterDetailCell::init() {
    if (!engine::TableViewCell::init()) return false;
    LoadView();
    return true;
}

void CollectionCharacterDetailCell::LoadView() {
    LoadBg();
}

void CollectionCharacterDetailCell::LoadBg() {
    // The background doesn't depend on the character, so a second call keeps the one in place.
    if (bg_) return;
    const engine::Size win = engine::Director::shared().getWinSize();
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName(kBgFrame);
    // A missing frame gives a blank sprite, which leaves bg_ usable as the parent of the other
    // two.
    set_bg(bg ? bg : engine::Sprite::create());
    bg_->setPosition(engine::Point(win.width / 2, win.height / 2));
    addChild(bg_.get());
}

void CollectionCharacterDetailCell::ResetByUserCharacterByImageName(UserCharacter* character,
                                                                   unsigned int image_no) {
    // Order matters: both are added to bg_ without a z-order, so the one added later is drawn in
    // front.
    LoadSubBg(character);
    LoadCharacterImage(character, image_no);
}

void CollectionCharacterDetailCell::LoadSubBg(UserCharacter* character) {
    // The old sprite leaves its parent before the pointer is cleared; the other way round it would
    // stay on the background with nothing left to remove it by.
    TakeOff(sub_bg_.get());
    set_sub_bg(nullptr);
    // With no character the page keeps only its plain background, as the previous sprites are
    // already gone.
    if (!character || !bg_) return;
    engine::Sprite* sub = engine::Sprite::create(character->GetCollectionBgImageName());
    set_sub_bg(sub ? sub : engine::Sprite::create());
    // Anchored at the middle of its lower edge, so pictures of different heights stand on the same
    // baseline.
    sub_bg_->setAnchorPoint(engine::Point(0.5f, 0));
    sub_bg_->setPosition(engine::Point(bg_->getContentSize().width / 2, kBaseline / ScaleFactor()));
    bg_->addChild(sub_bg_.get());
}

void CollectionCharacterDetailCell::LoadCharacterImage(UserCharacter* character, unsigned int image_no) {
    TakeOff(character_image_.get());
    set_character_image(nullptr);
    if (!character || !bg_) return;
    const int number = static_cast<int>(image_no);
    const char* name = character->GetImageNameByImageNumber(number);
    engine::Sprite* portrait = nullptr;
    if (character->IsAtlasImage(number)) {
        // The atlas frames must be in the cache before the portrait can be created by frame name
        // on the next line.
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(character->GetAtlasName(number));
        portrait = engine::Sprite::createWithSpriteFrameName(name ? name : "");
    } else {
        portrait = engine::Sprite::create(name ? name : "");
    }
    // A portrait that couldn't be created becomes a blank sprite, so the calls below have an
    // object to work on.
    set_character_image(portrait ? portrait : engine::Sprite::create());
    character_image_->setAnchorPoint(engine::Point(0.5f, 0));
    // Scaling works from the anchor, so the portrait grows upwards and to both sides while its
    // lower edge stays on the baseline.
    character_image_->setScale(kPortraitScale);
    character_image_->setPosition(engine::Point(bg_->getContentSize().width / 2, kBaseline / ScaleFactor()));
    bg_->addChild(character_image_.get());
}

void CollectionCharacterDetailCell::UnloadFrames() {
    // The portrait atlases stay loaded: pages of the same character come
    // and go as the player scrolls and returns.
}
