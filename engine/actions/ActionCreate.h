#pragma once

namespace engine {

// The create() pattern of the action classes: autoreleased when init
// succeeded, freed and null otherwise.
template <class T>
T* autoreleaseIfInit(T* obj, bool initialised) {
    if (!initialised) {
        obj->release();
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

}  // namespace engine
