#pragma once

#include "engine/scene/Sprite.h"
#include "puzzles/pushpush/model/pushpush_stage.h"

// The sprite of one stage object: a wall (no image: the background draws
// walls), a goal, a box or the player. Where it stands is the stage's
// (PushpushStage); the sprite shows it.
class PushpushGameEntity : public engine::Sprite {
public:
    using tagPushpushEntity = PushpushStage::EntityType;

    PushpushGameEntity();
    ~PushpushGameEntity() override;

    // The image file, or none for an empty sprite.
    bool initWithType(tagPushpushEntity type, const char* image);

    virtual tagPushpushEntity entity_type() const { return entity_type_; }
    virtual void set_entity_type(tagPushpushEntity type) { entity_type_ = type; }
    const PushpushStage::Coord& tile_coord() const { return tile_coord_; }
    void set_tile_coord(const PushpushStage::Coord& coord) { tile_coord_ = coord; }

private:
    tagPushpushEntity entity_type_ = PushpushStage::kNone;
    PushpushStage::Coord tile_coord_;
};
