/*
 * Shows one tappable object of a search picture and passes its taps on. The puzzle's key picks a
 * look once, in initByManager, and that look decides the frame names, the extra sprite and what
 * selection changes. A finished tap goes to the manager by object name; the object does not select
 * itself, but waits for the manager to call set_selected with the model's answer. It is registered
 * for touches only between onEnter and onExit.
 */
#include "puzzles/search/entity/puzzle_search_entity.h"

#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "engine/textures/SpriteFrameCache.h"
#include "puzzles/search/manager/puzzle_search_manager.h"
#include "puzzles/search/model/puzzle_search_model.h"
#include "utils/assert_util.h"
#include "utils/touch_util.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "puzzles/search/entity/puzzle_search_entity";

std::string Format(const char* key, const char* suffix) {
    return std::string(key) + suffix;
}

// Key "p_search_2", image "cup" and suffix "_on.png" give "p_search_2_cup_on.png"; the overload
// above adds no underscore, so its suffixes bring their own.
std::string Format(const char* key, const std::string& image, const char* suffix) {
    return std::string(key) + "_" + image + suffix;
}

}  // namespace

// The match is on the whole key: "p_start_button_3" is kNone, as is a null key.
PuzzleSearchEntity::Look PuzzleSearchEntity::LookOfKey(const char* key) {
    if (!key) return Look::kNone;
    const std::string text(key);
    if (text == "p_search_1") return Look::kTypeOne;
    if (text == "p_search_2") return Look::kTypeTwo;
    if (text == "p_start_button_1" || text == "p_start_button_2") return Look::kStartButton;
    return Look::kNone;
}

PuzzleSearchEntity::PuzzleSearchEntity() = default;

PuzzleSearchEntity::~PuzzleSearchEntity() = default;

bool PuzzleSearchEntity::initByManager(PuzzleSearchManager* manager, const char* name, const char* image,
                                       const engine::Rect& arrange, bool touchable, int degree) {
    manager_ = manager;
    object_name_ = name ? name : "";
    object_image_ = image ? image : "";
    arrange_ = arrange;
    touchable_ = touchable;
    // A missing manager or key becomes empty text, which gives the look kNone. Key and look must
    // be set before SetToNormal, which builds frame names from them.
    key_ = manager && manager->GetSystemKey() ? manager->GetSystemKey() : "";
    look_ = LookOfKey(key_.c_str());
    init();
    set_degree(degree);
    SetToNormal();
    return true;
}

const char* PuzzleSearchEntity::Key() const {
    return key_.c_str();
}

// Type one ignores "touched", as only its door moves. The start button ignores the image here,
// because the image is drawn by the extra sprite over the block.
std::string PuzzleSearchEntity::GetFrameName(const char* image, bool touched) const {
    const std::string name = image ? image : "";
    switch (look_) {
        case Look::kTypeOne:
            return Format(Key(), name, ".png");
        case Look::kTypeTwo:
            return Format(Key(), name, touched ? "_on.png" : ".png");
        case Look::kStartButton:
            return Format(Key(), touched ? "_block_on.png" : "_block.png");
        case Look::kNone:
            break;
    }
    return std::string();
}

// The name is the only identity sent, so objects sharing a name are tapped together.
void PuzzleSearchEntity::HandleTouch() {
    if (manager_) manager_->HandleTouchCell(object_name_.c_str());
}

void PuzzleSearchEntity::SetToNormal() {
    switch (look_) {
        case Look::kTypeOne:
            SetToNormalForTypeOne();
            break;
        case Look::kTypeTwo:
            SetToNormalForTypeTwo();
            break;
        case Look::kStartButton:
            SetToNormalForStartButton();
            break;
        case Look::kNone:
            break;
    }
}

// "Touched" here means selected, not a finger being down: set_selected is what leads here, after
// the tap has been judged.
void PuzzleSearchEntity::SetToTouched() {
    switch (look_) {
        case Look::kTypeOne:
            SetToTouchedForTypeOne();
            break;
        case Look::kTypeTwo:
            SetToTouchedForTypeTwo();
            break;
        case Look::kStartButton:
            SetToTouchedForStartButton();
            break;
        case Look::kNone:
            break;
    }
}

void PuzzleSearchEntity::SetToNormalForTypeOne() {
    SetToNormalImage();
    LoadSubImageForTypeOne();
    if (sub_image_) sub_image_->setRotation(kDoorClosedRotation);
}

void PuzzleSearchEntity::SetToTouchedForTypeOne() {
    SetToTouchedImage();
    LoadSubImageForTypeOne();
    if (sub_image_) sub_image_->setRotation(kDoorOpenRotation);
}

void PuzzleSearchEntity::SetToNormalForTypeTwo() {
    SetToNormalImage();
}

void PuzzleSearchEntity::SetToTouchedForTypeTwo() {
    SetToTouchedImage();
}

// The block's frame goes first, since the extra sprite is centred by the content size that frame
// gives.
void PuzzleSearchEntity::SetToNormalForStartButton() {
    SetToNormalImage();
    LoadSubImageForStartButton();
}

void PuzzleSearchEntity::SetToTouchedForStartButton() {
    SetToTouchedImage();
    LoadSubImageForStartButton();
}

void PuzzleSearchEntity::SetToNormalImage() {
    ShowFrame(GetFrameName(object_image_.c_str(), false));
}

void PuzzleSearchEntity::SetToTouchedImage() {
    ShowFrame(GetFrameName(object_image_.c_str(), true));
}

// An empty name comes from the look kNone; the sprite then stays as it is.
void PuzzleSearchEntity::ShowFrame(const std::string& frame_name) {
    if (frame_name.empty()) return;
    puzzle_ui::SetSpriteFrame(this, frame_name.c_str());
}

void PuzzleSearchEntity::AddSubImage(const std::string& frame_name) {
    // The frame name counts only until a sprite exists. Later calls reuse that sprite, so changing
    // selection does not pile up children.
    if (!sub_image_) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame_name);
        if (!sprite) {
            // An atlas that lacks the frame is a fault of the content; without
            // any atlas the object has no picture to decorate either.
            if (getTexture())
                PM_FAILED_CHECK(kSourcePath);
            else
                engine::log("search object: no frame %s", frame_name.c_str());
            return;
        }
        sub_image_ = sprite;
    }
    if (!sub_image_->getParent()) addChild(sub_image_.get());
}

void PuzzleSearchEntity::LoadSubImage() {
    if (look_ == Look::kTypeOne) LoadSubImageForTypeOne();
    if (look_ == Look::kStartButton) LoadSubImageForStartButton();
}

void PuzzleSearchEntity::LoadSubImageForTypeOne() {
    AddSubImage(Format(Key(), "_door.png"));
    if (!sub_image_) return;
    const engine::Size size = getContentSize();
    const engine::Size door = sub_image_->getContentSize();
    sub_image_->setAnchorPoint(engine::Point(1, 0.5f));
    // The door pivots on the middle of its right edge. Closed at -90 it stands upright, its height
    // lying across, so half the height keeps it within the object's right side. For an object of
    // 100 x 120 and a door of 40 x 10 the pivot is (95, 115).
    sub_image_->setPosition(engine::Point(size.width - door.height / 2, size.height - kDoorTopMargin));
}

void PuzzleSearchEntity::LoadSubImageForStartButton() {
    AddSubImage(Format(Key(), object_image_, ".png"));
    if (!sub_image_) return;
    const engine::Size size = getContentSize();
    sub_image_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    sub_image_->setPosition(engine::Point(size.width / 2, size.height / 2));
}

void PuzzleSearchEntity::set_selected(bool selected) {
    // selected_ starts false and initByManager has already shown the normal look, so a first call
    // with false has nothing to do.
    if (!touchable_ || selected == selected_) return;
    selected_ = selected;
    if (selected_)
        SetToTouched();
    else
        SetToNormal();
}

// The degree is a code, not an angle: 2 turns the sprite by 90, and the code itself is kept for
// degree().
void PuzzleSearchEntity::set_degree(int degree) {
    degree_ = degree;
    setRotation(PuzzleSearchModel::Rotation(degree));
}

void PuzzleSearchEntity::AddToTouchDelegate() {
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void PuzzleSearchEntity::removeFromTouchDelegate() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
}

// Registration is paired with onExit, so an object off the stage gets no taps and the dispatcher
// holds no entry for it.
void PuzzleSearchEntity::onEnter() {
    engine::Sprite::onEnter();
    AddToTouchDelegate();
}

void PuzzleSearchEntity::onExit() {
    removeFromTouchDelegate();
    engine::Sprite::onExit();
}

// Returning false leaves the touch to others, so an object that cannot be touched does not block
// what lies beneath it.
bool PuzzleSearchEntity::onTouchBegan(engine::Touch* touch) {
    return touchable_ && TouchUtil::isTouchForMe(this, touch);
}

void PuzzleSearchEntity::onTouchEnded(engine::Touch*) {
    // Wherever the touch ends, it was a tap on this object.
    HandleTouch();
}
