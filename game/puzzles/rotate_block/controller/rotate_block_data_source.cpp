/*
 * Answers the view's questions by asking the controller for its model on each call. Nothing is
 * cached, so a model that is replaced or reset is seen at once. A missing controller or model
 * gives null or 0.
 */
#include "puzzles/rotate_block/controller/rotate_block_data_source.h"

#include "engine/base/Values.h"
#include "puzzles/rotate_block/controller/rotate_block_controller.h"
#include "puzzles/rotate_block/model/rotate_block_model.h"

RotateBlockDataSource::RotateBlockDataSource() = default;

RotateBlockDataSource::~RotateBlockDataSource() = default;

bool RotateBlockDataSource::init(RotateBlockController* controller) {
    controller_ = controller;
    return true;
}

const char* RotateBlockDataSource::GetSystemKey() const {
    RotateBlockModel* model = controller_ ? controller_->model() : nullptr;
    return model ? model->GetSystemKey() : nullptr;
}

std::string RotateBlockDataSource::GetImageName() const {
    // Passing null to %s is undefined, so a missing key is replaced first. A key of abc gives
    // abc_image.png.
    const char* key = GetSystemKey();
    return engine::formatString("%s_image.png", key ? key : "");
}

// Without a model both sizes are 0, which reads as a board with no tiles.
unsigned RotateBlockDataSource::GetXSize() const {
    RotateBlockModel* model = controller_ ? controller_->model() : nullptr;
    return model ? model->x_size() : 0;
}

unsigned RotateBlockDataSource::GetYSize() const {
    RotateBlockModel* model = controller_ ? controller_->model() : nullptr;
    return model ? model->y_size() : 0;
}

RotateBlockBlockModel* RotateBlockDataSource::GetBlockModelById(int id) const {
    RotateBlockModel* model = controller_ ? controller_->model() : nullptr;
    return model ? model->GetBlockModelById(id) : nullptr;
}
