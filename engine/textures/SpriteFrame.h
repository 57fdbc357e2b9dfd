#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/textures/Texture2D.h"

namespace engine {

// A rectangle of a texture, in points. For a rotated atlas frame `rect`
// has the frame's upright size and its region in the texture is that size
// turned a quarter clockwise (width and height swapped). `offset` and
// `originalSize` describe trimming: the untrimmed size and where the kept
// rectangle's centre sits relative to the untrimmed centre.
class SpriteFrame : public Ref {
public:
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset, const Size& originalSize)
        : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset),
          originalSize_(originalSize.width > 0 || originalSize.height > 0 ? originalSize : rect.size) {}

    // Autoreleased.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false,
                               const Point& offset = Point(), const Size& originalSize = Size()) {
        auto* f = new SpriteFrame(texture, rect, rotated, offset, originalSize);
        f->autorelease();
        return f;
    }

    Texture2D* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Point& offset() const { return offset_; }
    const Size& originalSize() const { return originalSize_; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_;
    Point offset_;
    Size originalSize_;
};

}  // namespace engine
