#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Texture2D;
}

// One pre-rendered fragment of a dialogue line: a growing prefix of the
// line as a texture, the part of it to show and the pause that follows it.
class ScriptObject : public engine::Ref {
public:
    ScriptObject();
    ~ScriptObject() override;

    // True when a texture was given.
    bool init(engine::Texture2D* texture, const engine::Rect& rect, float interval_scale);

    virtual engine::Texture2D* texture() const { return texture_.get(); }
    // Retained.
    virtual void set_texture(engine::Texture2D* texture);
    virtual const engine::Rect& rect() const { return rect_; }
    virtual void set_rect(const engine::Rect& rect) { rect_ = rect; }
    virtual float interval_scale() const { return interval_scale_; }
    virtual void set_interval_scale(float scale) { interval_scale_ = scale; }

private:
    engine::RefPtr<engine::Texture2D> texture_;
    engine::Rect rect_;
    float interval_scale_ = 1;
};
