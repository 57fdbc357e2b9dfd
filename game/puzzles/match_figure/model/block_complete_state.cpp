/*
 * Makes a goal record through its virtual setters; the caller must retain it to keep it beyond
 * autorelease.
 */
#include "puzzles/match_figure/model/block_complete_state.h"

BlockCompleteState* BlockCompleteState::create(int type, const engine::Point& point, const std::vector<int>& angles) {
    auto* state = new BlockCompleteState;
    state->set_type(type);
    state->set_point(point);
    state->set_rotated_angle_arr(angles);
    state->autorelease();
    return state;
}
