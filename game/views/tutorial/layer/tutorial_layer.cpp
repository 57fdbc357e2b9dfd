/*
 * Rebuilds the overlay of a tutorial step on each Reset and then lays it out. The background comes
 * first because the other elements become its children and are not made without it. Each Reload
 * method drops its old element before it decides whether to make a new one, so a type of 0 clears
 * what the last step showed. ArrangeView runs last, since it reads the sizes of what was built and
 * skips what was not.
 */
#include "views/tutorial/layer/tutorial_layer.h"

#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "model/static/tutorial_static.h"
#include "views/tutorial/entity/tutorial_arrow.h"
#include "views/tutorial/entity/tutorial_bubble.h"
#include "views/tutorial/entity/tutorial_highlight.h"

namespace {

constexpr int kBlockDim = 1;
constexpr int kBlockDark = 2;
constexpr int kHoleBrightened = 1;
constexpr std::uint8_t kOpaque = 255;
constexpr std::uint8_t kClear = 0;

// These must equal the tail types TutorialBubble places its text by, which are private to its own
// source.
constexpr int kBubbleTailBelow = 1;
constexpr int kBubbleTailAbove = 2;
constexpr int kCharacterLeft = 0;
constexpr int kCharacterRight = 1;
constexpr int kCharacterCentre = 2;
// Bubble positions: the column is the position modulo 3 (left, right,
// centre); positions 3 to 5 turn the bubble upside down.
constexpr int kBubbleColumns = 3;
constexpr int kBubbleColumnLeft = 0;
constexpr int kBubbleColumnRight = 1;
constexpr int kFirstFlippedPosition = 3;
constexpr int kLastFlippedPosition = 5;

}  // namespace

TutorialLayer::TutorialLayer() = default;

TutorialLayer::~TutorialLayer() {
    UnloadFrames();
}

bool TutorialLayer::init() {
    engine::Layer::init();
    LoadFrames();
    return true;
}

void TutorialLayer::LoadFrames() {
    // Loaded once per layer; again when the frame cache let it go meanwhile
    // (a scene change purges atlases nothing shows).
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kAtlas);
}

void TutorialLayer::UnloadFrames() {
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kAtlas);
}

template <class T>
void TutorialLayer::Drop(engine::RefPtr<T>& field) {
    // The local reference keeps the element alive once the field is empty, so asking for its
    // parent and removing it still work on a live object. An empty field passes through unharmed.
    engine::RefPtr<T> old = field;
    field.reset();
    if (old && old->getParent()) old->removeFromParentAndCleanup(true);
}

void TutorialLayer::set_bg(engine::Sprite* bg) {
    bg_ = bg;
}
void TutorialLayer::set_hole(engine::Sprite* hole) {
    hole_ = hole;
}
void TutorialLayer::set_button(engine::Sprite* button) {
    button_ = button;
}
void TutorialLayer::set_character(engine::Sprite* character) {
    character_ = character;
}
void TutorialLayer::set_highlight(TutorialHighlight* highlight) {
    highlight_ = highlight;
}
void TutorialLayer::set_bubble(TutorialBubble* bubble) {
    bubble_ = bubble;
}
void TutorialLayer::set_arrow(TutorialArrow* arrow) {
    arrow_ = arrow;
}

void TutorialLayer::Reset(const char* button_image, const engine::Point& position, int highlight_type,
                          const char* input_key, TutorialStatic* step, bool has_target) {
    // Without a step the overlay of the previous one stays as it is.
    if (!step) return;
    // The hole, highlight, guide and bubble look their frames up by name, so the atlas has to be
    // in the cache before they are built.
    LoadFrames();
    ReloadBg(step->block_type());
    // A missing target is passed on as type 0 or a null image rather than by skipping the call,
    // because the call is also what removes the previous step's element.
    ReloadHole(has_target ? step->hole_type() : 0);
    ReloadButton(has_target ? button_image : nullptr);
    ReloadHighlight(has_target ? highlight_type : 0);
    ReloadCharacter(step->character_type());
    ReloadBubble(step->bubble_type(), step->system_key(), input_key);
    ReloadArrow(has_target ? step->arrow_type() : 0, step->arrow_angle());
    ArrangeView(step, position);
}

void TutorialLayer::ReloadBg(int type) {
    // The old elements leave the old background here, but their fields hold them until the Reload
    // calls that follow in Reset.
    if (bg_) bg_->removeAllChildrenWithCleanup(true);
    Drop(bg_);
    // Only the dim and dark blocks have pictures to show; any other type
    // leaves the place in sight, as type 0 does.
    const char* picture = type == kBlockDark  ? kDarkBackground
                          : type == kBlockDim ? kDimBackground
                                              : kClearBackground;
    engine::Sprite* bg = engine::Sprite::create(picture);
    if (!bg) {
        // Nothing to dim with: the elements still stand where they belong.
        bg = engine::Sprite::create();
        // With the window's own size, the shifts in OnBackground and ArrangeView come to 0.
        bg->setContentSize(engine::Director::shared().getWinSize());
    }
    // The clear and dim backgrounds use the same picture, so opacity alone tells them apart. Even
    // a clear one has to exist, as the parent of everything else.
    bg->setOpacity(type == kBlockDim || type == kBlockDark ? kOpaque : kClear);
    set_bg(bg);
    addChild(bg);
}

void TutorialLayer::ReloadHole(int type) {
    Drop(hole_);
    // Types above 1 name no picture: no hole, like 0.
    if (type != kHoleBrightened || !bg_) return;
    engine::Sprite* hole = engine::Sprite::createWithSpriteFrameName(kHoleFrame);
    if (!hole) return;
    // Brightens what lies under it: the dimmed place shows through.
    engine::BlendFunc blend;
    // The result is source * destination + destination. A hole pixel of 0.5 over a background of
    // 0.4 gives 0.2 + 0.4 = 0.6, and a black hole pixel leaves the background as it was.
    blend.src = engine::blend::kDstColor;
    blend.dst = engine::blend::kOne;
    hole->setBlendFunc(blend);
    set_hole(hole);
    bg_->addChild(hole, kHoleZ);
}

void TutorialLayer::ReloadButton(const char* image) {
    Drop(button_);
    if (!image || !*image || !bg_) return;
    engine::Sprite* button = engine::Sprite::create(image);
    if (!button) return;
    set_button(button);
    bg_->addChild(button, kButtonZ);
}

void TutorialLayer::ReloadHighlight(int type) {
    Drop(highlight_);
    if (type <= 0 || !bg_) return;
    // adopt takes over the reference that new starts with; the field and the background then hold
    // their own, so nothing is released by hand.
    auto highlight = engine::RefPtr<TutorialHighlight>::adopt(new TutorialHighlight);
    highlight->init(type);
    set_highlight(highlight.get());
    bg_->addChild(highlight.get(), kHighlightZ);
}

void TutorialLayer::ReloadCharacter(int type) {
    Drop(character_);
    if (type <= 0 || !bg_) return;
    // Type 3, for example, asks for "tutorial_character_03.png".
    engine::Sprite* character =
        engine::Sprite::createWithSpriteFrameName(engine::formatString(kCharacterFrameFormat, type));
    if (!character) return;
    set_character(character);
    bg_->addChild(character, kCharacterZ);
}

void TutorialLayer::ReloadBubble(int type, const char* text_key, const char* input_key) {
    Drop(bubble_);
    if (type <= 0 || !bg_) return;
    auto bubble = engine::RefPtr<TutorialBubble>::adopt(new TutorialBubble);
    bubble->init(type);
    // Has to follow init, which makes the label; before that the text would have nowhere to go.
    bubble->Reset(text_key, input_key);
    set_bubble(bubble.get());
    bg_->addChild(bubble.get(), kBubbleZ);
}

void TutorialLayer::ReloadArrow(int type, int angle) {
    Drop(arrow_);
    if (type < 1 || !bg_) return;
    auto arrow = engine::RefPtr<TutorialArrow>::adopt(new TutorialArrow);
    arrow->init(type, angle);
    set_arrow(arrow.get());
    bg_->addChild(arrow.get(), kArrowZ);
}

engine::Point TutorialLayer::OnBackground(const engine::Point& window) const {
    // A background 1000 wide behind a window 720 wide sticks out by 140 on each side, so window x
    // 100 becomes 240. Without a background the shift is 0.
    const engine::Size win = engine::Director::shared().getWinSize();
    const engine::Size size = bg_ ? bg_->getContentSize() : win;
    return engine::Point(window.x + (size.width - win.width) / 2, window.y + (size.height - win.height) / 2);
}

void TutorialLayer::ArrangeView(TutorialStatic* step, const engine::Point& position) {
    if (!step || !bg_) return;
    const engine::Size win = engine::Director::shared().getWinSize();
    const float scale = engine::Director::shared().getContentScaleFactor();
    const engine::Size size = bg_->getContentSize();
    // The window's lower left corner lies at (dx, dy) on the background. Every position below is
    // worked out in the window and then moved by these two.
    const float dx = (size.width - win.width) / 2;
    const float dy = (size.height - win.height) / 2;
    bg_->setPosition(engine::Point(win.width / 2, win.height / 2));

    // What a guide or bubble without a rule of its own for an axis keeps:
    // the window's centre, else the pointed control, else the guide.
    engine::Point last(win.width / 2 + dx, win.height / 2 + dy);
    const engine::Point pointed = OnBackground(position);
    bool any_pointer = false;
    for (engine::Node* pointer :
         {static_cast<engine::Node*>(hole_.get()), static_cast<engine::Node*>(button_.get()),
          static_cast<engine::Node*>(highlight_.get()), static_cast<engine::Node*>(arrow_.get())}) {
        if (!pointer) continue;
        pointer->setPosition(pointed);
        any_pointer = true;
    }
    // With no pointing element the given position is ignored and last stays at the window's
    // centre, so a step without a target can pass any point.
    if (any_pointer) last = pointed;

    if (character_) {
        const engine::Size guide = character_->getContentSize();
        float x = last.x;
        // With a window 720 wide, dx 140, scale 1 and a guide 200 wide, left gives 100 + 140 + 20
        // = 260 and right gives 860 - 120 = 740. An unknown position keeps the x of last.
        switch (step->character_position()) {
            case kCharacterLeft:
                x = guide.width / 2 + dx + kCharacterMargin / scale;
                break;
            case kCharacterRight:
                x = win.width + dx - (guide.width / 2 + kCharacterMargin / scale);
                break;
            case kCharacterCentre:
                x = win.width / 2 + dx;
                break;
            default:
                break;
        }
        // The guide stands on the window's bottom edge.
        last = engine::Point(x, guide.height / 2 + dy);
        // last now holds the guide's place, and the bubble code below may take its height from it.
        character_->setPosition(last);
    }

    if (bubble_) {
        const engine::Size bubble = bubble_->getContentSize();
        const int n = step->bubble_position();
        // The second modulo keeps the column in 0 to 2 for negative positions too: -1 gives -1,
        // then 2, the centre. Position 4 gives 1, the right.
        const int column = ((n % kBubbleColumns) + kBubbleColumns) % kBubbleColumns;
        float x = win.width / 2 + dx;
        float mirror_x = 1;
        if (column == kBubbleColumnLeft) {
            x = bubble.width / 2 + dx + kBubbleMargin / scale;
        } else if (column == kBubbleColumnRight) {
            x = win.width + dx - (bubble.width / 2 + kBubbleMargin / scale);
            mirror_x = -1;
        }
        // Only 3 to 5 turn the picture; position 6 is in the left column again but upright.
        const float mirror_y = n >= kFirstFlippedPosition && n <= kLastFlippedPosition ? -1 : 1;
        float y = last.y;
        // An upright bubble with its tail below goes to the top: window 1280, dy 0, scale 1 and
        // height 300 give 1280 - (150 + 50) = 1080. A tail above, or a turned tail below, goes
        // low: 150 + 240 = 390. Other types keep the height of last.
        const int type = step->bubble_type();
        if (type == kBubbleTailBelow && mirror_y > 0)
            y = win.height + dy - (bubble.height / 2 + kBubbleTopMargin / scale);
        else if (type == kBubbleTailAbove || type == kBubbleTailBelow)
            y = bubble.height / 2 + dy + kBubbleLowRaise / scale;
        bubble_->setPosition(engine::Point(x, y));
        // The picture turns; its text keeps reading the right way.
        bubble_->setScaleX(mirror_x);
        bubble_->setScaleY(mirror_y);
        if (bubble_->script()) {
            // The label is a child of the bubble, so -1 times -1 gives 1. Its position still turns
            // with the picture, which keeps the text clear of the tail on its new side.
            bubble_->script()->setScaleX(mirror_x);
            bubble_->script()->setScaleY(mirror_y);
        }
    }
}
