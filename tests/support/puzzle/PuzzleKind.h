#pragma once

// The running mini-puzzle kind of a puzzle frame, for the tests and the
// screenshot tour (header only: the tour links no test support).

#include "engine/base/Ref.h"
#include "puzzles/puzzle_abstract.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace testing_support {

// The frame's kind as Manager; null without a frame, before the frame has
// its kind view, or when another kind runs. Every kind is a PuzzleAbstract
// (an engine::Ref), so the checked cast serves them all.
template <class Manager>
Manager* PuzzleKindOf(const PuzzleRootLayer* frame) {
    PuzzleTypeManager* view = frame ? frame->type_view() : nullptr;
    return view ? engine::as<Manager>(view->puzzle_manager()) : nullptr;
}

}  // namespace testing_support
