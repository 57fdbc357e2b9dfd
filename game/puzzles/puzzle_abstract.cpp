/*
 * Supplies defaults for a puzzle kind's operations: most do nothing, while retry and undo play the
 * button click, which an override keeps by calling the base method.
 */
#include "puzzles/puzzle_abstract.h"

#include "utils/pm_audio_engine.h"

PuzzleAbstract::PuzzleAbstract() = default;
PuzzleAbstract::~PuzzleAbstract() = default;

void PuzzleAbstract::Init(PuzzleRootLayer*) {}

void PuzzleAbstract::RunPuzzle() {}

void PuzzleAbstract::RunPuzzleComplete() {}

void PuzzleAbstract::StopPuzzle() {}

void PuzzleAbstract::RunRetry() {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
}

void PuzzleAbstract::RunUndo() {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
}

void PuzzleAbstract::RetryLogic() {}

void PuzzleAbstract::RunAutoRestart() {}
