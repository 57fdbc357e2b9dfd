#include "puzzles/pushpush/entity/pushpush_game_entity.h"

#include "views/puzzle_ui/puzzle_ui_util.h"

PushpushGameEntity::PushpushGameEntity() = default;

PushpushGameEntity::~PushpushGameEntity() = default;

bool PushpushGameEntity::initWithType(tagPushpushEntity type, const char* image) {
    entity_type_ = type;
    // A missing picture leaves an empty sprite, so the stage still plays.
    if (image && *image && puzzle_ui::ImageExists(image) && initWithFile(image)) return true;
    return init();
}
