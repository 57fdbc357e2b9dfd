#pragma once

#include <string>

#include "engine/base/Ref.h"

class RotateBlockBlockModel;
class RotateBlockController;

// What the tiles' view reads of the model, through the controller.
class RotateBlockDataSource : public engine::Ref {
public:
    RotateBlockDataSource();
    ~RotateBlockDataSource() override;

    bool init(RotateBlockController* controller);

    // The puzzle's system key; null without a model or a puzzle.
    const char* GetSystemKey() const;
    // "<system key>_image.png", the picture the tiles are cut from.
    std::string GetImageName() const;
    unsigned GetXSize() const;
    unsigned GetYSize() const;
    // Null when the model holds no tile of that id.
    RotateBlockBlockModel* GetBlockModelById(int id) const;

private:
    RotateBlockController* controller_ = nullptr;  // owns this
};
