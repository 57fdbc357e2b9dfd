#pragma once

#include "engine/scene/Node.h"

class PuzzleRootLayer;

// The base of every mini-puzzle manager: the only face the puzzle frame
// sees of a kind. The frame never knows which kind it plays; a type view
// makes the manager through the key table (views/puzzle_ui/layer/
// puzzle_type/puzzle_key_table.h), binds some of these operations and
// forwards the player's controls to them.
//
// What a kind gets and must keep to:
// - The manager is constructed, then Init(frame) runs once (a kind may use
//   its own init instead, see the key table), then the row's extra call,
//   then the binding. Nothing is played before RunPuzzle.
// - The type view holds the only reference to the manager and releases it
//   when the puzzle scene goes. The manager is never put on stage itself:
//   its views go under frame->game_board() (sized from the board's content
//   size, origin at the board's lower-left corner), and per-frame work or
//   actions are scheduled on those views, not on the manager.
// - The manager keeps the frame as a plain pointer (the frame outlives the
//   type view) and talks to the game only through the frame's services
//   (PuzzleRootLayer: the puzzle record, the solved report, the half-star
//   penalty, the retry confirmation, the controls). It never saves, never
//   changes scenes and never reads the story.
// - After every move that can change the result it reports
//   frame->UpdateUserSolution(solved, show). Kinds that judge themselves
//   pass show = solved, so the correct effect plays at once; choice kinds
//   pass false and leave the verdict to the decision button.
// - Pictures are named after the puzzle's keys; an atlas a kind loads
//   ("%s.plist") is loaded in Init or its extra call and unloaded in its
//   destructor.
class PuzzleAbstract : public engine::Node {
public:
    PuzzleAbstract();
    ~PuzzleAbstract() override;

    // Once, right after construction. Default: nothing.
    virtual void Init(PuzzleRootLayer* frame);
    // Bound: the first time the player closes the information panel.
    virtual void RunPuzzle();
    // Bound: the player shows the answer (paid now or bought before): the
    // kind shows its solution.
    virtual void RunPuzzleComplete();
    // Bound with stop: the type view is going (the puzzle scene is torn
    // down), before the manager is released.
    virtual void StopPuzzle();
    // Bound: the frame's retry and undo buttons. Default: the button click.
    // A kind that confirms its retry opens frame->RetryEventAlert(this,
    // RetryLogic) from here.
    virtual void RunRetry();
    virtual void RunUndo();
    // Never called by the frame: the usual target of the retry
    // confirmation.
    virtual void RetryLogic();
    // Bound with auto restart: after the player confirms a failed result.
    virtual void RunAutoRestart();
};
