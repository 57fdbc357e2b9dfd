#pragma once

namespace engine {

// An object that carries a number of its own for sorts by object id.
class SortableObject {
public:
    virtual ~SortableObject() = default;
    virtual void setObjectID(unsigned int id) = 0;
    virtual unsigned int getObjectID() = 0;
};

}  // namespace engine
