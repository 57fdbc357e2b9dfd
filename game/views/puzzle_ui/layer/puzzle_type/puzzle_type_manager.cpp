/*
 * Holds a mini-puzzle manager and the member pointers through which it is played.
 * MakeKindFromTable finds the row for the key, makes and adopts the manager, then binds its
 * operations to target_; after that the Run methods invoke the stored pointers on that target.
 * Adoption has to come before binding, which fails its check when there is no manager.
 */
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

#include "engine/platform/Platform.h"
#include "puzzles/puzzle_abstract.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_key_table.h"

namespace {

const char* const kSourcePath = "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager";

}  // namespace

PuzzleTypeManager::PuzzleTypeManager(PuzzleRootLayer* frame) : frame_(frame) {
    init();
}

PuzzleTypeManager::~PuzzleTypeManager() {
    // A bound stop runs while the manager is still alive.
    RunPuzzleOnExit();
    // target_ is a plain pointer, usually to the manager, so it is cleared before the manager's
    // reference is dropped; a forward made during the teardown then does nothing.
    target_ = nullptr;
    data_.reset();
    puzzle_manager_.reset();
    removeAllChildrenWithCleanup(true);
}

void PuzzleTypeManager::MakePuzzleStartFunc(engine::Ref* target, engine::VoidHandler run,
                                            engine::VoidHandler complete, engine::VoidHandler retry,
                                            engine::VoidHandler undo, engine::Dictionary* data) {
    // Passing null for the stop also drops one left by an earlier binding.
    MakePuzzleStartFunc(target, run, complete, nullptr, retry, undo, data);
}

void PuzzleTypeManager::MakePuzzleStartFunc(engine::Ref* target, engine::VoidHandler run,
                                            engine::VoidHandler complete, engine::VoidHandler stop,
                                            engine::VoidHandler retry, engine::VoidHandler undo,
                                            engine::Dictionary* data) {
    // Replaces everything bound before except auto_restart_, which is why MakeAutoRestart may come
    // before this call.
    target_ = target;
    run_ = run;
    complete_ = complete;
    stop_ = stop;
    retry_ = retry;
    undo_ = undo;
    data_ = data;
}

void PuzzleTypeManager::StartPuzzleWithData(engine::Dictionary* data) {
    if (!puzzle_manager_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    BindManager(data, false);
}

void PuzzleTypeManager::StartPuzzleWithDataAndStop(engine::Dictionary* data) {
    if (!puzzle_manager_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    BindManager(data, true);
}

void PuzzleTypeManager::BindManager(engine::Dictionary* data, bool with_stop) {
    // Member pointers to virtual functions: the kind's overrides run.
    MakePuzzleStartFunc(puzzle_manager_.get(), engine::voidHandler(&PuzzleAbstract::RunPuzzle),
                        engine::voidHandler(&PuzzleAbstract::RunPuzzleComplete),
                        with_stop ? engine::voidHandler(&PuzzleAbstract::StopPuzzle) : nullptr,
                        engine::voidHandler(&PuzzleAbstract::RunRetry),
                        engine::voidHandler(&PuzzleAbstract::RunUndo), data);
}

void PuzzleTypeManager::MakeAutoRestart() {
    // Only the operation is stored; it runs on whatever target_ is when RunPuzzleAutoRestart is
    // called.
    auto_restart_ = engine::voidHandler(&PuzzleAbstract::RunAutoRestart);
}

void PuzzleTypeManager::RemoveStopSelector() {
    stop_ = nullptr;
}

void PuzzleTypeManager::RunPuzzle() {
    engine::invoke(target_, run_);
}

void PuzzleTypeManager::RunPUzzleComplete() {
    engine::invoke(target_, complete_);
}

void PuzzleTypeManager::RunPuzzleOnExit() {
    engine::VoidHandler stop = stop_;
    // Runs once, whoever asks first.
    stop_ = nullptr;
    // Uses the local copy, since stop_ is already empty. If the stop itself leads back here, or a
    // base destructor calls again, there is nothing left to run.
    engine::invoke(target_, stop);
}

void PuzzleTypeManager::RunRetry(engine::Ref*) {
    engine::invoke(target_, retry_);
}

void PuzzleTypeManager::RunUndo(engine::Ref*) {
    engine::invoke(target_, undo_);
}

void PuzzleTypeManager::RunPuzzleAutoRestart() {
    engine::invoke(target_, auto_restart_);
}

void PuzzleTypeManager::AdoptPuzzleManager(PuzzleAbstract* manager) {
    // A new manager comes with one reference, and adopt takes it over without adding another, so
    // it is freed with this view unless something else retained it.
    puzzle_manager_ = engine::RefPtr<PuzzleAbstract>::adopt(manager);
}

bool PuzzleTypeManager::MakeKindFromTable(const PuzzleKeyTable& table, UserPuzzle* puzzle) {
    // A null puzzle gives a null key, which finds no row and ends in the log line below.
    const char* key = puzzle ? puzzle->system_key() : nullptr;
    const PuzzleKeyRow* row = FindPuzzleKeyRow(table, key);
    if (!row) {
        engine::log("[PUZZLE] no kind for the key %s: the board stays empty", key ? key : "(none)");
        return false;
    }
    key_row_ = row;
    // The maker also runs the init and the extra call, so the manager is set up before its
    // operations are bound.
    AdoptPuzzleManager(row->kind.make(frame_, puzzle));
    // A row is found only for a non-empty key, so puzzle cannot be null here.
    engine::Dictionary* data = row->data == PuzzleBindingData::kArgs ? puzzle->GetArgs() : nullptr;
    // For example, "p_draw_3" finds a kStartAndStop row with kArgs, so StopPuzzle is bound and
    // data_ gets the puzzle's arguments.
    switch (row->binding) {
        case PuzzleBinding::kStart:
            StartPuzzleWithData(data);
            break;
        case PuzzleBinding::kStartAndStop:
            StartPuzzleWithDataAndStop(data);
            break;
        case PuzzleBinding::kAutoRestartThenStart:
            MakeAutoRestart();
            StartPuzzleWithData(data);
            break;
    }
    return true;
}
