/*
 * Builds pieces through the setters, so a starting angle is reduced just like one set later.
 */
#include "puzzles/match_figure/model/block_statement.h"

namespace {
constexpr int kFullTurn = 360;
}

BlockStatement* BlockStatement::create(int type, const engine::Point& point, int angle, bool fixed) {
    auto* statement = new BlockStatement;
    statement->set_type(type);
    statement->set_point(point);
    statement->set_rotated_angle(angle);
    statement->set_fixed(fixed);
    statement->autorelease();
    return statement;
}

void BlockStatement::set_rotated_angle(int angle) {
    // 370 becomes 10 and 360 becomes 0, while -30 stays -30.
    rotated_angle_ = angle >= kFullTurn ? angle % kFullTurn : angle;
}
