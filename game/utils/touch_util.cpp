#include "utils/touch_util.h"

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

bool TouchUtil::isTouchForMe(const engine::Node* node, const engine::Touch* touch) {
    if (!node || !touch) return false;
    const engine::Size& size = node->getContentSize();
    const engine::Point& anchor = node->getAnchorPoint();
    engine::Rect rect(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height);
    return rect.containsPoint(node->convertTouchToNodeSpaceAR(touch));
}
