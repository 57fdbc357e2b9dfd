#pragma once

class MemorySelectionGameSprite;

// Told of every touch that begins on a bottle.
class MemorySelectionGameSpriteDelegate {
public:
    virtual ~MemorySelectionGameSpriteDelegate() = default;
    virtual void TouchedSelectionNode(MemorySelectionGameSprite* sprite) = 0;
};
