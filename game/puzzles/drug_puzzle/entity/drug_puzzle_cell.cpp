/*
 * Builds a sprite from the atlas frame named by two keys and stores the drug and board place with
 * it.
 */
#include "puzzles/drug_puzzle/entity/drug_puzzle_cell.h"

#include "engine/textures/SpriteFrameCache.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/drug_puzzle/entity/drug_puzzle_cell";

}  // namespace

DrugPuzzleCell::DrugPuzzleCell() = default;
DrugPuzzleCell::~DrugPuzzleCell() = default;

bool DrugPuzzleCell::initWithKeys(const std::string& system_key, const std::string& drug_key,
                                  const DrugPuzzleCoord& coord) {
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::shared().spriteFrameByName(system_key + "_" + drug_key + ".png");
    if (!frame || !initWithSpriteFrame(frame)) {
        PM_FAILED_CHECK(kSourcePath);
        // A plain init keeps the node usable without a picture, so the key and place below are set
        // either way.
        init();
    }
    set_drug_key(drug_key);
    set_coord(coord);
    return true;
}
