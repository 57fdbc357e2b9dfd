#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "puzzles/drug_puzzle/model/drug_puzzle_coord.h"

// One cell of the drug board: the picture of its drug, the frame
// "<system key>_<drug key>.png" of the puzzle's atlas. The model holds the
// cell's state; the sprite shows it.
class DrugPuzzleCell : public engine::Sprite {
public:
    DrugPuzzleCell();
    ~DrugPuzzleCell() override;

    // The frame of the key and the drug; a missing frame is the failed check
    // and leaves an empty sprite. True.
    bool initWithKeys(const std::string& system_key, const std::string& drug_key, const DrugPuzzleCoord& coord);

    virtual const DrugPuzzleCoord& coord() const { return coord_; }
    virtual void set_coord(const DrugPuzzleCoord& coord) { coord_ = coord; }
    const std::string& drug_key() const { return drug_key_; }
    void set_drug_key(const std::string& key) { drug_key_ = key; }

private:
    std::string drug_key_;
    DrugPuzzleCoord coord_;
};
