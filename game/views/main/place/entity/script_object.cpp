/*
 * Fills a fragment with its texture, shown area and pause; init stores them even when it returns
 * false for a null texture.
 */
#include "views/main/place/entity/script_object.h"

#include "engine/textures/Texture2D.h"

ScriptObject::ScriptObject() = default;
ScriptObject::~ScriptObject() = default;

bool ScriptObject::init(engine::Texture2D* texture, const engine::Rect& rect, float interval_scale) {
    set_texture(texture);
    set_rect(rect);
    set_interval_scale(interval_scale);
    return texture != nullptr;
}

void ScriptObject::set_texture(engine::Texture2D* texture) {
    texture_ = texture;
}
