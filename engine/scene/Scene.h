#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director runs: window-sized, anchor ignored.
class Scene : public Node {
public:
    static Scene* create();  // autoreleased
    bool init() override;
};

}  // namespace engine
