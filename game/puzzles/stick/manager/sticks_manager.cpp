/*
 * Applies the matchstick rules to one set of 25 bit entries. ActOnEdge stores a snapshot, then
 * picks up or puts down according to the mode, and each success flips the mode. Snapshots
 * therefore come in pairs, one per pick-up and one per put-down, and undoSticks relies on that
 * pairing.
 */
#include "puzzles/stick/manager/sticks_manager.h"

#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"

namespace {

const char* const kSourcePath = "puzzles/stick/manager/sticks_manager";

constexpr int kAllKinds = kPM_XX | kPM_XY | kPM_YX | kPM_YY;

bool IsEdgeKind(int kind) {
    return kind == kPM_XX || kind == kPM_YY;
}

}  // namespace

bool SticksManager::IsStickSet(const StickSet& set) {
    if (set.size() != static_cast<std::size_t>(kBoxes)) return false;
    // An entry of 9 (top and left edge) passes; 16 has a bit outside the four kinds and is
    // refused, as is -1.
    for (int entry : set)
        if (entry < 0 || (entry & ~kAllKinds) != 0) return false;
    return true;
}

void SticksManager::addMatrixValues(const StickSet& values) {
    if (!IsStickSet(values)) {
        PM_FAILED_CHECK(kSourcePath);
        matrix_values_.assign(kBoxes, 0);
        return;
    }
    matrix_values_ = values;
}

void SticksManager::putCorrectArr(const StickSet& answer) {
    if (!IsStickSet(answer)) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    correct_answers_.push_back(answer);
}

void SticksManager::setStickGameLayer(StickGameLayer* layer) {
    if (!layer) PM_FAILED_CHECK(kSourcePath);
    game_layer_ = layer;
}

int SticksManager::EntryAt(int index) const {
    return IsBox(index) ? matrix_values_[static_cast<std::size_t>(index)] : 0;
}

bool SticksManager::removeStick(int index, int kind) {
    // Only pick-ups are counted and limited. putStick has no such check, so a stick taken with the
    // last move can still be put down.
    if (action_num_ >= action_chance_num_) return false;
    if (!IsBox(index) || !IsEdgeKind(kind)) return false;
    int& entry = matrix_values_[static_cast<std::size_t>(index)];
    if ((entry & kind) == 0) return false;
    PMAudioEngine::SharedObject()->PlayTouchObject();
    ++action_num_;
    entry &= ~kind;
    pick_mode_ = false;
    return true;
}

bool SticksManager::putStick(int index, int kind) {
    if (!IsBox(index) || !IsEdgeKind(kind)) return false;
    int& entry = matrix_values_[static_cast<std::size_t>(index)];
    if ((entry & kind) != 0) return false;
    PMAudioEngine::SharedObject()->PlayPutObject();
    entry |= kind;
    pick_mode_ = true;
    return true;
}

bool SticksManager::ActOnEdge(int index, int kind) {
    // The snapshot must be taken before the set changes; a refused action drops it again to keep
    // the pairing.
    AddStickHistory();
    const bool done = pick_mode_ ? removeStick(index, kind) : putStick(index, kind);
    if (!done) RemoveLastHistory();
    return done;
}

// The sets must match in every entry, diagonals included.
bool SticksManager::isCorrectAnswer() const {
    for (const StickSet& answer : correct_answers_)
        if (answer == matrix_values_) return true;
    return false;
}

bool SticksManager::makeCorrectAnswer() {
    if (correct_answers_.empty()) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    matrix_values_ = correct_answers_.front();
    return true;
}

void SticksManager::AddStickHistory() {
    history_.push_back(matrix_values_);
}

void SticksManager::RemoveLastHistory() {
    if (!history_.empty()) history_.pop_back();
}

bool SticksManager::undoSticks() {
    if (history_.empty()) return false;
    // With 3 snapshots a stick is in the hand, and one is dropped. With 4 the last move is
    // complete: the set returns to history_[2] and two are dropped.
    if (history_.size() % 2 == 1) {
        // A stick in the hand goes back where it was.
        matrix_values_ = history_.back();
        history_.pop_back();
    } else {
        // The whole last move: before its pick-up.
        matrix_values_ = history_[history_.size() - 2];
        history_.resize(history_.size() - 2);
    }
    // Either branch takes back exactly one pick-up, so the count falls by one.
    if (action_num_ > 0) --action_num_;
    pick_mode_ = true;
    return true;
}
