#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

class PuzzleAbstract;
class PuzzleRootLayer;
struct PuzzleKeyRow;
struct PuzzleKeyTable;
class UserPuzzle;

// The base of the four puzzle view types. A type view builds the game
// board, makes the mini-puzzle manager its key table names, holds the only
// reference to it and binds a subset of its operations; the frame then
// drives the play only through the forwarders below, each of which calls
// its bound operation when both the target and the operation are set and
// does nothing otherwise.
class PuzzleTypeManager : public engine::Layer {
public:
    explicit PuzzleTypeManager(PuzzleRootLayer* frame);
    // Forwards the stop (when still bound) while the manager is alive, then
    // lets go of the board, the manager and the rest.
    ~PuzzleTypeManager() override;

    // ---- binding
    // Target, run, complete, retry, undo and data; the stop becomes none.
    // The target is not retained.
    void MakePuzzleStartFunc(engine::Ref* target, engine::VoidHandler run, engine::VoidHandler complete,
                             engine::VoidHandler retry, engine::VoidHandler undo, engine::Dictionary* data);
    void MakePuzzleStartFunc(engine::Ref* target, engine::VoidHandler run, engine::VoidHandler complete,
                             engine::VoidHandler stop, engine::VoidHandler retry, engine::VoidHandler undo,
                             engine::Dictionary* data);
    // Binds the manager's RunPuzzle, RunPuzzleComplete, RunRetry and RunUndo
    // (virtual calls) with no stop. Without a manager: the failed check and
    // nothing bound.
    void StartPuzzleWithData(engine::Dictionary* data);
    // The same, with StopPuzzle as the stop.
    void StartPuzzleWithDataAndStop(engine::Dictionary* data);
    // RunAutoRestart as the auto restart of the bound target (before or
    // after the binding call).
    void MakeAutoRestart();
    void RemoveStopSelector();

    // ---- forwarding
    void RunPuzzle();
    void RunPUzzleComplete();
    void RunPuzzleOnExit();
    // Also the frame's retry and undo buttons' callbacks (sender ignored).
    void RunRetry(engine::Ref* sender = nullptr);
    void RunUndo(engine::Ref* sender = nullptr);
    void RunPuzzleAutoRestart();

    // ---- what the type view holds
    PuzzleRootLayer* frame() const { return frame_; }
    engine::Ref* target() const { return target_; }
    engine::VoidHandler run_func() const { return run_; }
    engine::VoidHandler complete_func() const { return complete_; }
    engine::VoidHandler stop_func() const { return stop_; }
    engine::VoidHandler retry_func() const { return retry_; }
    engine::VoidHandler undo_func() const { return undo_; }
    engine::VoidHandler auto_restart_func() const { return auto_restart_; }
    engine::Dictionary* data() const { return data_.get(); }
    // None for the picture quiz and when no kind is made.
    PuzzleAbstract* puzzle_manager() const { return puzzle_manager_.get(); }
    // The key-table row that made the manager, or null.
    const PuzzleKeyRow* key_row() const { return key_row_; }

protected:
    // Looks the key up in the table (rows in order, the first match
    // decides), makes, initialises and binds the manager. No row leaves the
    // board empty with nothing bound and logs the key. True when a manager
    // was made.
    bool MakeKindFromTable(const PuzzleKeyTable& table, UserPuzzle* puzzle);
    // Takes over the one reference of a new manager.
    void AdoptPuzzleManager(PuzzleAbstract* manager);

    PuzzleRootLayer* frame_;  // not retained: the frame owns this view

private:
    void BindManager(engine::Dictionary* data, bool with_stop);

    engine::Ref* target_ = nullptr;
    engine::VoidHandler run_ = nullptr;
    engine::VoidHandler complete_ = nullptr;
    engine::VoidHandler stop_ = nullptr;
    engine::VoidHandler retry_ = nullptr;
    engine::VoidHandler undo_ = nullptr;
    engine::VoidHandler auto_restart_ = nullptr;
    engine::RefPtr<engine::Dictionary> data_;
    engine::RefPtr<PuzzleAbstract> puzzle_manager_;
    const PuzzleKeyRow* key_row_ = nullptr;
};
