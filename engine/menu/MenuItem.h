#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

// Something a menu can press. The callback is a member of the target taking
// the item as sender; it runs only when both are set. The target is not
// retained: items live in their target's node tree, and retaining it would
// make a cycle.
class MenuItem : public Node {
public:
    // Each is autoreleased. An item without a picture has no size until one
    // is given; the full-size one is as large as the window, for menus that
    // catch every touch on the screen (centred on its anchor, it covers the
    // window from a menu at its default place).
    static MenuItem* create();
    static MenuItem* create(Ref* target, ObjectHandler selector);
    static MenuItem* createFullSize(Ref* target = nullptr, ObjectHandler selector = nullptr);

    bool init() override;
    virtual bool initWithTarget(Ref* target, ObjectHandler selector);

    void setTarget(Ref* target, ObjectHandler selector);
    Ref* getTarget() const { return target_; }
    ObjectHandler getSelector() const { return selector_; }

    // The pressed look while a touch is on the item.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    // Calls the callback when the item is enabled.
    virtual void activate();

    // A disabled item keeps its place but takes no touches.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The item's rectangle in its parent's space (scale and rotation left
    // out; menus test touches in the item's own space instead).
    Rect rect() const;
    // Whether a point of world space falls on the item, bounds included.
    bool containsWorldPoint(const Point& world) const;

protected:
    Ref* target_ = nullptr;
    ObjectHandler selector_ = nullptr;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item over three picture nodes: normal, selected and disabled. The
// pictures are children of the item at its origin; the item takes the normal
// picture's size. A missing selected (disabled) picture shows the normal one
// in its place. Opacity and colour set on the item reach all three pictures.
class MenuItemSprite : public MenuItem {
public:
    // Autoreleased. Null pictures are allowed (an empty look).
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  Ref* target = nullptr, ObjectHandler selector = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Ref* target, ObjectHandler selector);
    virtual bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target,
                                      ObjectHandler selector);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    void setOpacity(std::uint8_t opacity) override;
    void setColor(const Color3B& color) override;

    // The picture now shown, or null.
    Node* visibleImage() const;

protected:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    // Children of the item; the node tree owns them.
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// A sprite item from picture files. An empty or missing file leaves that
// look empty; the texture cache reports the missing file.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile, Ref* target,
                                 ObjectHandler selector);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Ref* target, ObjectHandler selector);
    bool initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                             const std::string& disabledFile, Ref* target, ObjectHandler selector);
};

// An item over any label-like node. Pressed, it grows by kSelectedScale
// around its anchor; disabled, the label takes the disabled colour.
class MenuItemLabel : public MenuItem {
public:
    static constexpr float kSelectedScale = 1.2f;

    static MenuItemLabel* create(Node* label, Ref* target = nullptr, ObjectHandler selector = nullptr);
    bool initWithLabel(Node* label, Ref* target, ObjectHandler selector);

    // The label becomes the item's only picture; the item takes its size.
    void setLabel(Node* label);
    Node* getLabel() const { return label_; }

    void setDisabledColor(const Color3B& color);
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void selected() override;
    void unselected() override;
    void activate() override;
    void setEnabled(bool enabled) override;

    void setOpacity(std::uint8_t opacity) override;
    void setColor(const Color3B& color) override;

protected:
    Node* label_ = nullptr;  // a child of the item
    Color3B labelColor_;
    Color3B disabledColor_{126, 126, 126};
    float restScaleX_ = 1;
    float restScaleY_ = 1;
};

}  // namespace engine
