/*
 * Holds the board's sizes and its tile models, keyed by id, and decides when the picture is
 * solved. A reset stores the puzzle, reads the sizes from its arguments and then builds the tiles
 * from them, so those steps cannot change places. Shaking and showing the answer go through the
 * tiles, which post their own changes. The init call comes first, as it makes the dictionary the
 * rest relies on.
 */
#include "puzzles/rotate_block/model/rotate_block_model.h"

#include "engine/base/Values.h"
#include "model/user/user_puzzle.h"
#include "puzzles/puzzle_args.h"
#include "puzzles/rotate_block/model/rotate_block_block_model.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/rotate_block/model/rotate_block_model";

// A size argument: unchanged when absent, 0 (with the failed check) when
// it cannot be a count of tiles.
void ReadSize(const engine::Dictionary* args, const char* key, unsigned* size) {
    engine::Ref* value = puzzle_args::Value(args, key);
    if (!value) return;
    int number = -1;
    // Only an integer object passes, so a real or a text fails like a negative number does. The
    // sign is tested before the cast, which would turn -1 into a huge size.
    if (!puzzle_args::Int(value, number) || number < 0) {
        PM_FAILED_CHECK(kSourcePath);
        *size = 0;
        return;
    }
    *size = static_cast<unsigned>(number);
}

}  // namespace

RotateBlockModel::RotateBlockModel() = default;

RotateBlockModel::~RotateBlockModel() = default;

bool RotateBlockModel::init() {
    LoadContainer();
    return true;
}

void RotateBlockModel::LoadContainer() {
    block_model_dic_ = engine::RefPtr<engine::IntDictionary>::adopt(new engine::IntDictionary);
}

void RotateBlockModel::set_user_puzzle(UserPuzzle* puzzle) {
    user_puzzle_ = puzzle;
}

const char* RotateBlockModel::GetSystemKey() const {
    return user_puzzle_ ? user_puzzle_->system_key() : nullptr;
}

void RotateBlockModel::ResetByUserPuzzle(UserPuzzle* puzzle) {
    set_user_puzzle(puzzle);
    ReloadData();
    ReloadBlockModelDic();
}

void RotateBlockModel::ReloadData() {
    // With no puzzle or no arguments the sizes keep their earlier values, and the rebuild that
    // follows uses those.
    if (!user_puzzle_) return;
    engine::Dictionary* args = user_puzzle_->GetArgs();
    if (!args) return;
    ReadSizes(args);
}

void RotateBlockModel::ReadSizes(const engine::Dictionary* args) {
    ReadSize(args, "x_size", &x_size_);
    ReadSize(args, "y_size", &y_size_);
}

void RotateBlockModel::ReloadBlockModelDic() {
    if (!block_model_dic_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // Old tiles must go first: a smaller board would otherwise keep the higher ids, and IsComplete
    // would still count them.
    block_model_dic_->removeAllObjects();
    for (unsigned i = 0; i < x_size_; ++i)
        for (unsigned j = 0; j < y_size_; ++j) {
            auto tile = engine::makeRef<RotateBlockBlockModel>();
            // Ids run down each column: with a y_size_ of 3, column 2 and row 1 give 2 * 3 + 1 =
            // 7. They stay unique because j is always below y_size_.
            const int id = static_cast<int>(i * y_size_ + j);
            tile->init(id, engine::Point(static_cast<float>(i), static_cast<float>(j)));
            block_model_dic_->setObject(tile.get(), id);
        }
}

RotateBlockBlockModel* RotateBlockModel::GetBlockModelById(int id) const {
    return block_model_dic_ ? engine::as<RotateBlockBlockModel>(block_model_dic_->objectForKey(id)) : nullptr;
}

void RotateBlockModel::ShakePuzzle() {
    // A board without tiles counts as complete, so every attempt below would be spent for nothing.
    if (!block_model_dic_ || block_model_dic_->count() == 0) return;
    for (int attempt = 0; attempt < kMaxShakes; ++attempt) {
        block_model_dic_->forEach([](const int&, engine::Ref* value) {
            if (auto* tile = engine::as<RotateBlockBlockModel>(value)) tile->Shake();
        });
        // A board that starts solved would let the decision pass untouched.
        if (!IsComplete()) return;
    }
    // Reached when every attempt came out solved. All tiles stand at 0 then, so one quarter turn
    // of the first tile is enough to unsolve the board. The flag makes the remaining calls do
    // nothing.
    block_model_dic_->forEach([done = false](const int&, engine::Ref* value) mutable {
        auto* tile = engine::as<RotateBlockBlockModel>(value);
        if (done || !tile) return;
        tile->ShakeTo(1);
        done = true;
    });
}

void RotateBlockModel::ShowAnswer() {
    if (!block_model_dic_) return;
    block_model_dic_->forEach([](const int&, engine::Ref* value) {
        // A tile already at 0 posts its turn too, and its block, aiming at 360, makes a full spin.
        if (auto* tile = engine::as<RotateBlockBlockModel>(value)) tile->RotateToZero();
    });
}

bool RotateBlockModel::IsComplete() const {
    bool complete = true;
    if (block_model_dic_)
        block_model_dic_->forEachConst([&complete](const int&, engine::Ref* value) {
            auto* tile = engine::as<RotateBlockBlockModel>(value);
            // Exact comparison works because the tiles store whole degrees, which a float holds
            // exactly, and reduce 360 to 0.
            if (tile && tile->angle() != 0) complete = false;
        });
    return complete;
}
