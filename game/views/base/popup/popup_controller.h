#pragma once

#include <cstdint>
#include <map>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class BasePopup;
class BaseScene;
class VeltoBlockLayer;

// The popup stack of one game scene. Open popups are kept bottom first and
// shown in a root layer that lies above the rest of the scene; one shared
// dimming blocker lies under them while any of them was opened with block;
// opening a popup with only takes the ones below it off the screen (they
// stay on the stack) until it closes.
//
// The static operations act on the scene that runs once the current frame's
// scene change (if any) is done, so a popup opened in the frame in which its
// scene is being replaced opens on the scene that is about to run rather
// than on the one that is going away.
class PopupController : public engine::Ref {
public:
    // The stack's initial room; it grows as needed.
    static constexpr unsigned int kStackCapacity = 5;
    // The blocker's picture strength ("block_bg_50.png").
    static constexpr int kBlockerType = 1;

    PopupController();
    ~PopupController() override;
    bool Init() { return true; }

    // Adds the root layer to the scene at the z-order and remembers both.
    void AttachToScene(engine::Scene* scene, int z_order);
    void DetachFromScene();
    void ReorderWithZOrder(int z_order);

    void OpenPopup(BasePopup* popup, bool block, bool only);
    // Takes the popup off the stack wherever it stands and off the screen,
    // then shows again the popups the closed one may have covered. A popup
    // that is not on the stack changes nothing. True when it was removed.
    // The popup stays valid until the frame's drain.
    bool ClosePopup(BasePopup* popup);

    // Adds the node to the root layer unless it already has a parent.
    void ShowPopup(engine::Node* node);
    // Removes the node from its parent, with cleanup.
    void HidePopup(engine::Node* node);
    void AddBlock();
    void RemoveBlock();

    // Open popups, bottom first (shown or hidden).
    engine::Array* popups() const { return stack_.get(); }
    engine::Layer* root_layer() const { return root_.get(); }
    VeltoBlockLayer* blocker() const { return blocker_.get(); }
    bool IsBlockShown() const;

    // ---- on the scene about to run
    // Its stack holds at least one popup, shown or hidden.
    static bool IsExistPopupOnScreen();
    // Nothing is shown (and a line is logged) when that scene is not a game
    // scene.
    static void OpenPopupOnScene(BasePopup* popup, bool block, bool only);
    // Also looks at the running scene when a change is pending, so a popup
    // of the scene going away can still close.
    static void ClosePopupOnScene(BasePopup* popup);
    // The popup is the top of the stack of that scene or, while a change is
    // pending, of the running scene.
    static bool IsTopPopup(const BasePopup* popup);
    // The game scene that runs once the current frame's scene change is
    // done, or null when it is not a game scene.
    static BaseScene* TargetScene();

private:
    // The popups to bring back after a close: from the top down to the first
    // one opened with only, that one included; added bottom-up, so the upper
    // one is drawn above and served first at equal touch priority.
    void ShowUncoveredPopups();
    void AddToRoot(BasePopup* popup);

    engine::RefPtr<engine::Layer> root_;
    engine::RefPtr<engine::Layer> holder_;
    engine::RefPtr<VeltoBlockLayer> blocker_;
    engine::RefPtr<engine::Array> stack_;
    engine::Scene* scene_ = nullptr;  // not retained: the scene owns this stack
    int z_order_ = 0;
    // When the blocker and each shown popup were last added: equal touch
    // priorities serve the later registration first.
    std::uint64_t next_order_ = 0;
    std::uint64_t blocker_order_ = 0;
    std::map<const BasePopup*, std::uint64_t> added_order_;
};
