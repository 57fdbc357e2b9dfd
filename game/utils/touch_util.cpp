/*
 * Tests whether a touch hits a node, first against its content rectangle and then, for shaped
 * pictures, against the opacity mask under the touched point.
 */
#include "utils/touch_util.h"

#include "engine/input/Touch.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "utils/textures/pm_alpha_map.h"

bool TouchUtil::isTouchForMe(const engine::Node* node, const engine::Touch* touch) {
    if (!node || !touch) return false;
    const engine::Size& size = node->getContentSize();
    const engine::Point& anchor = node->getAnchorPoint();
    // Relative to the anchor, as the converted touch is: a 100 x 40 node anchored at (0.5, 0.5)
    // spans (-50, -20) to (50, 20).
    engine::Rect rect(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height);
    return rect.containsPoint(node->convertTouchToNodeSpaceAR(touch));
}

bool TouchUtil::isTouchOnOpaquePixel(const engine::Node* node, const engine::Touch* touch, const PMAlphaMap* mask) {
    if (!mask || !isTouchForMe(node, touch)) return false;
    const engine::Point local = node->convertTouchToNodeSpace(touch);
    const float scale = engine::Director::shared().getContentScaleFactor();
    // Node space counts up from the bottom, mask rows down from the top: with height 40 and scale
    // 2, local (10, 30) reads mask pixel (20, 20).
    const float x = local.x * scale, y = (node->getContentSize().height - local.y) * scale;
    return x >= 0 && y >= 0 && mask->CheckByXByY(static_cast<unsigned>(x), static_cast<unsigned>(y));
}
