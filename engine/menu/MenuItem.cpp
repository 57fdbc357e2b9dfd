/*
 * Implements pressable nodes that hold an enabled and a selected flag and call a target's handler
 * when activated. The base item keeps the state and tests points against its content size; the
 * picture item shows one of up to three child nodes according to the flags, and the label item
 * shows the same state by scaling itself and recolouring its child. Subclasses pass each state
 * change on to the base and then, or before it, adjust their look. Pictures and labels are held by
 * plain pointers and stay alive as children of the item.
 */
#include "engine/menu/MenuItem.h"

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// Finishes the two-step creation: an object whose init failed is deleted before it reaches the
// autorelease pool, and the caller gets null.
template <class T>
T* autoreleased(T* obj, bool ok) {
    if (!ok) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

}  // namespace

// ---- MenuItem

MenuItem* MenuItem::create() { return create(nullptr, nullptr); }

MenuItem* MenuItem::create(Ref* target, ObjectHandler selector) {
    auto* item = new MenuItem();
    return autoreleased(item, item->initWithTarget(target, selector));
}

MenuItem* MenuItem::createFullSize(Ref* target, ObjectHandler selector) {
    MenuItem* item = create(target, selector);
    if (item) item->setContentSize(Director::shared().getWinSize());
    return item;
}

bool MenuItem::init() { return initWithTarget(nullptr, nullptr); }

bool MenuItem::initWithTarget(Ref* target, ObjectHandler selector) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setTarget(target, selector);
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::setTarget(Ref* target, ObjectHandler selector) {
    target_ = target;
    selector_ = selector;
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::activate() {
    if (!enabled_) return;
    // The callback may take the item off its menu (closing a popup);
    // keep it alive until the call has returned.
    RefPtr<MenuItem> self(this);
    invoke(target_, selector_, static_cast<Ref*>(this));
}

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

Rect MenuItem::rect() const {
    const Size& size = getContentSize();
    const Point& anchor = getAnchorPoint();
    // Position is where the anchor sits, so the corner lies back from it by size times anchor: at
    // (100, 50) with size 40 x 20 and anchor (0.5, 0.5) the corner is (80, 40).
    return Rect(getPosition().x - size.width * anchor.x, getPosition().y - size.height * anchor.y, size.width,
                size.height);
}

bool MenuItem::containsWorldPoint(const Point& world) const {
    const Size& size = getContentSize();
    // The point is brought into the item's own space, where its area starts at (0, 0) whatever the
    // anchor. The item's scale thus counts, and a label item grown while pressed also covers a
    // larger touch area.
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(world));
}

// ---- MenuItemSprite

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       ObjectHandler selector) {
    auto* item = new MenuItemSprite();
    return autoreleased(item, item->initWithNormalSprite(normal, selected, disabled, target, selector));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Ref* target, ObjectHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target,
                                          ObjectHandler selector) {
    if (!initWithTarget(target, selector)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is a reference to one of the three members, so the visibility update at the end already
// sees the new picture. The old picture is removed with cleanup; a null image just empties the
// slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // A picture given twice (normal and selected the same node) would be
        // taken from its first slot by addChild; refuse to share.
        if (image->getParent()) image->removeFromParentAndCleanup(false);
        // Anchor and position at zero line the picture's corner up with the item's origin, where
        // containsWorldPoint starts its area.
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(Point(0, 0));
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    // The normal slot wins a shared node: its other slot is cleared first, so no node is held by
    // two slots. With null the two checks change nothing, as a matching slot is already empty.
    if (image == selectedImage_) selectedImage_ = nullptr;
    if (image == disabled_) disabled_ = nullptr;
    replaceImage(normal_, image);
    // The touch area follows the normal picture alone; larger selected or disabled pictures do not
    // widen it.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    // A node already used in another slot is refused. Given the same node as normal and selected,
    // the item keeps it as normal, and visibleImage falls back to it when pressed.
    if (image && (image == normal_ || image == disabled_)) return;
    replaceImage(selectedImage_, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    if (image && (image == normal_ || image == selectedImage_)) return;
    replaceImage(disabled_, image);
}

Node* MenuItemSprite::visibleImage() const {
    // Disabled comes before selected: an item disabled while pressed shows its disabled picture,
    // or the normal one if it has none, and not the selected one.
    if (!enabled_ && disabled_) return disabled_;
    if (enabled_ && selected_ && selectedImage_) return selectedImage_;
    return normal_;
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = visibleImage();
    for (Node* image : {normal_, selectedImage_, disabled_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    // The flag must change before the visibility update, which reads it through visibleImage.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    // The selected flag is left as it is, so an item enabled again while still selected goes back
    // to its selected picture.
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::setOpacity(std::uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (Node* image : {normal_, selectedImage_, disabled_})
        if (image) image->setOpacity(opacity);
}

void MenuItemSprite::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    for (Node* image : {normal_, selectedImage_, disabled_})
        if (image) image->setColor(color);
}

// ---- MenuItemImage

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Ref* target, ObjectHandler selector) {
    return create(normalFile, selectedFile, std::string(), target, selector);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Ref* target, ObjectHandler selector) {
    auto* item = new MenuItemImage();
    return autoreleased(item,
                        item->initWithNormalImage(normalFile, selectedFile, disabledFile, target, selector));
}

bool MenuItemImage::initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                                        const std::string& disabledFile, Ref* target,
                                        ObjectHandler selector) {
    auto sprite = [](const std::string& file) -> Node* {
        // An empty name gives a null picture without asking for a sprite.
        return file.empty() ? nullptr : Sprite::create(file);
    };
    return initWithNormalSprite(sprite(normalFile), sprite(selectedFile), sprite(disabledFile), target,
                                selector);
}

// ---- MenuItemLabel

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, ObjectHandler selector) {
    auto* item = new MenuItemLabel();
    return autoreleased(item, item->initWithLabel(label, target, selector));
}

bool MenuItemLabel::initWithLabel(Node* label, Ref* target, ObjectHandler selector) {
    if (!initWithTarget(target, selector)) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == label_) return;
    if (label_) removeChild(label_, true);
    label_ = label;
    if (label_) {
        if (label_->getParent()) label_->removeFromParentAndCleanup(false);
        label_->setAnchorPoint(Point(0, 0));
        label_->setPosition(Point(0, 0));
        addChild(label_);
        // The label's own colour is remembered before the disabled one is applied; the other way
        // round, enabling the item would bring back the disabled colour.
        labelColor_ = label_->getColor();
        if (!enabled_) label_->setColor(disabledColor_);
    }
    setContentSize(label_ ? label_->getContentSize() : Size());
}

void MenuItemLabel::setDisabledColor(const Color3B& color) {
    disabledColor_ = color;
    if (!enabled_ && label_) label_->setColor(disabledColor_);
}

void MenuItemLabel::selected() {
    if (!enabled_) return;
    // The resting scale is taken on the first call only. Without this check a second call would
    // read 1.2 as the resting scale, grow the item to 1.44 and never return it to 1.
    if (!selected_) {
        restScaleX_ = getScaleX();
        restScaleY_ = getScaleY();
        setScaleX(restScaleX_ * kSelectedScale);
        setScaleY(restScaleY_ * kSelectedScale);
    }
    MenuItem::selected();
}

void MenuItemLabel::unselected() {
    // Without a press there is no recorded scale to restore, and writing the defaults of 1 would
    // undo a scale set by the owner.
    if (selected_) {
        setScaleX(restScaleX_);
        setScaleY(restScaleY_);
    }
    MenuItem::unselected();
}

void MenuItemLabel::activate() {
    if (!enabled_) return;
    // The item is back at its resting scale before the callback runs, also when activate is called
    // without a menu.
    unselected();
    MenuItem::activate();
}

void MenuItemLabel::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Puts the scale back, so that an item disabled during a press does not stay enlarged.
    if (!enabled) unselected();
    MenuItem::setEnabled(enabled);
    if (label_) label_->setColor(enabled ? labelColor_ : disabledColor_);
}

void MenuItemLabel::setOpacity(std::uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    if (label_) label_->setOpacity(opacity);
}

void MenuItemLabel::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    labelColor_ = color;
    // While disabled, the new colour is only remembered; setEnabled(true) applies it.
    if (label_ && enabled_) label_->setColor(color);
}

}  // namespace engine
