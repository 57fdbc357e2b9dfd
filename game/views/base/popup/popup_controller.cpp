#include "views/base/popup/popup_controller.h"

#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "utils/velto_block_layer.h"
#include "views/base/layer/base_scene.h"
#include "views/base/popup/base_popup.h"

PopupController::PopupController()
    : root_(engine::Layer::create()),
      holder_(engine::Layer::create()),
      stack_(engine::RefPtr<engine::Array>::adopt(new engine::Array)) {
    // First child of the root: the blocker it holds is drawn under every
    // popup added after it.
    root_->addChild(holder_.get());
    blocker_ = engine::RefPtr<VeltoBlockLayer>::adopt(new VeltoBlockLayer);
    blocker_->init(kBlockerType);
    stack_->reserve(kStackCapacity);
}

PopupController::~PopupController() {
    root_->removeFromParentAndCleanup(true);
    root_->removeAllChildrenWithCleanup(true);
    stack_->removeAllObjects();
    RemoveBlock();
}

void PopupController::AttachToScene(engine::Scene* scene, int z_order) {
    scene_ = scene;
    z_order_ = z_order;
    if (scene) scene->addChild(root_.get(), z_order);
}

void PopupController::DetachFromScene() {
    root_->removeFromParentAndCleanup(true);
}

void PopupController::ReorderWithZOrder(int z_order) {
    if (!scene_) return;
    if (root_->getParent() == scene_) scene_->reorderChild(root_.get(), z_order);
    z_order_ = z_order;
}

bool PopupController::IsBlockShown() const {
    return blocker_->getParent() == holder_.get();
}

void PopupController::OpenPopup(BasePopup* popup, bool block, bool only) {
    if (!popup) return;
    if (scene_ && !root_->getParent()) scene_->addChild(root_.get(), z_order_);
    if (stack_->containsObject(popup)) {
        engine::log("popup already open on this scene; not opened again");
        return;
    }
    popup->set_block(block);
    popup->set_only(only);
    if (only) {
        for (std::size_t i = stack_->count(); i-- > 0;)
            HidePopup(static_cast<BasePopup*>(stack_->objectAtIndex(i)));
    }
    // Added again even when it is there, so that it takes touches after
    // the popups already shown (equal priorities: the later registration is
    // served first) and before the new one.
    if (block) AddBlock();
    stack_->addObject(popup);
    AddToRoot(popup);
}

bool PopupController::ClosePopup(BasePopup* popup) {
    if (!popup) return false;
    // Often called from the popup's own callback: it must outlive it.
    popup->retain();
    popup->autorelease();

    bool removed = false;
    const std::size_t count = stack_->count();
    if (count > 0 && stack_->lastObject() == popup) {
        stack_->removeLastObject();
        removed = true;
    } else {
        for (std::size_t i = count > 0 ? count - 1 : 0; i-- > 0;) {
            if (stack_->objectAtIndex(i) == popup) {
                stack_->removeObjectAtIndex(i);
                removed = true;
                break;
            }
        }
    }
    if (!removed) return false;
    added_order_.erase(popup);
    if (popup->getParent() == root_.get()) HidePopup(popup);
    ShowUncoveredPopups();
    return true;
}

void PopupController::ShowUncoveredPopups() {
    // What is shown once the walk is done: from the top down to the first
    // popup opened with only, that one included; listed bottom-up.
    std::vector<BasePopup*> shown;
    bool need_block = false;
    for (std::size_t i = stack_->count(); i-- > 0;) {
        auto* popup = static_cast<BasePopup*>(stack_->objectAtIndex(i));
        need_block = need_block || popup->is_block();
    }
    for (std::size_t i = stack_->count(); i-- > 0;) {
        auto* popup = static_cast<BasePopup*>(stack_->objectAtIndex(i));
        shown.insert(shown.begin(), popup);
        if (popup->is_only()) break;
    }
    if (!need_block) RemoveBlock();

    // The blocker lies (in touch order) just under the topmost popup opened
    // with block, or under all of them when that one is further down.
    std::size_t top_block = 0;
    for (std::size_t i = shown.size(); i-- > 0;) {
        if (shown[i]->is_block()) {
            top_block = i;
            break;
        }
    }
    // The lowest one that comes back; those above it are added again after
    // it, so drawing and touch order keep following the stack.
    std::size_t first_added = shown.size();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!shown[i]->getParent()) {
            first_added = i;
            break;
        }
    }
    bool place_block = false;
    if (need_block) {
        place_block = !IsBlockShown() || first_added < top_block;
        for (std::size_t i = 0; i < shown.size() && !place_block; ++i) {
            auto it = added_order_.find(shown[i]);
            if (!shown[i]->getParent() || it == added_order_.end()) continue;
            const bool above_blocker = it->second > blocker_order_;
            if (above_blocker != (i >= top_block)) place_block = true;
        }
    }
    const std::size_t start = place_block ? std::min(first_added, top_block) : first_added;
    for (std::size_t i = start; i < shown.size(); ++i) {
        if (place_block && i == top_block) AddBlock();
        BasePopup* popup = shown[i];
        // Still shown: taken out without cleanup, so its actions and timers
        // go on where they were.
        if (popup->getParent() == root_.get()) popup->removeFromParentAndCleanup(false);
        AddToRoot(popup);
    }
}

void PopupController::AddToRoot(BasePopup* popup) {
    if (popup->getParent()) return;
    root_->addChild(popup, popup->getZOrder());
    added_order_[popup] = ++next_order_;
}

void PopupController::ShowPopup(engine::Node* node) {
    if (node && !node->getParent()) root_->addChild(node, node->getZOrder());
}

void PopupController::HidePopup(engine::Node* node) {
    if (node && node->getParent()) node->removeFromParentAndCleanup(true);
}

void PopupController::AddBlock() {
    RemoveBlock();
    holder_->addChild(blocker_.get());
    blocker_order_ = ++next_order_;
}

void PopupController::RemoveBlock() {
    if (blocker_->getParent() == holder_.get()) holder_->removeChild(blocker_.get(), true);
}

BaseScene* PopupController::TargetScene() {
    return dynamic_cast<BaseScene*>(engine::Director::shared().getNextScene());
}

bool PopupController::IsExistPopupOnScreen() {
    BaseScene* scene = TargetScene();
    PopupController* controller = scene ? scene->popup_controller() : nullptr;
    return controller && controller->popups()->count() > 0;
}

void PopupController::OpenPopupOnScene(BasePopup* popup, bool block, bool only) {
    BaseScene* scene = TargetScene();
    PopupController* controller = scene ? scene->popup_controller() : nullptr;
    if (!controller) {
        engine::log("popup not shown: the scene is not a game scene");
        return;
    }
    controller->OpenPopup(popup, block, only);
}

void PopupController::ClosePopupOnScene(BasePopup* popup) {
    BaseScene* target = TargetScene();
    PopupController* controller = target ? target->popup_controller() : nullptr;
    if (controller && controller->ClosePopup(popup)) return;
    auto* running = dynamic_cast<BaseScene*>(engine::Director::shared().getRunningScene());
    if (running && running != target && running->popup_controller())
        running->popup_controller()->ClosePopup(popup);
}

bool PopupController::IsTopPopup(const BasePopup* popup) {
    auto top_of = [popup](BaseScene* scene) {
        PopupController* controller = scene ? scene->popup_controller() : nullptr;
        return controller && controller->popups()->count() > 0 && controller->popups()->lastObject() == popup;
    };
    return top_of(TargetScene()) ||
           top_of(dynamic_cast<BaseScene*>(engine::Director::shared().getRunningScene()));
}
