// The match figure's rules without nodes: the arguments read with bad data,
// angles, the 20 px reach, drags and taps, the completion walk over
// interchangeable pieces (a piece moved off its goal stops counting), the
// shown answer and the frozen figure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Dictionary.h"
#include "puzzles/match_figure/model/match_figure_model.h"
#include "support/PlatformCapture.h"

namespace {

using engine::Point;

// Turns JSON text into the dictionary that Load() reads, so a test can break the data by editing a
// string. Board() loads a model this way, Put() and PutAllHome() then set its pieces directly, and
// CompleteCheck() judges the result. The RefPtr has to outlive the use of the raw pointer taken
// from it.
engine::RefPtr<engine::Dictionary> Args(const std::string& json) {
    return engine::RefPtr<engine::Dictionary>(JsonParser::parseToDictionary(json.c_str()));
}

// Piece 0 alone; pieces 1 and 2 of one shape, pieces 3 and 4 of another.
// Goals (doubled): 0 at (100, 100), 1 at (200, 100), 2 at (300, 100), 3 at
// (100, 300), 4 at (300, 300).
const char kFive[] = R"({"block_num": 5, "rotate_angle": 90, "frame_y": 30,
    "point_x": [10, 20, 30, 40, 50], "point_y": [10, 10, 10, 10, 10], "rotated_angle": [0, 0, 0, 0, 0],
    "com_point_x": [50, 100, 150, 50, 150], "com_point_y": [50, 50, 50, 150, 150],
    "com_rotated_angle": ["{0,180}", "{90}", "{0}", "{0}", "{0}"],
    "same_blocks": ["{1,2}", "{3,4}"]})";

MatchFigureModel Board(const std::string& json = kFive) {
    MatchFigureModel model;
    // The temporary from Args() lives until the end of this full expression, so the dictionary is
    // valid throughout Load().
    EXPECT_TRUE(model.Load(Args(json).get())) << json;
    return model;
}

// Puts the piece at the point and angle.
void Put(MatchFigureModel& model, int piece, const Point& at, int angle) {
    // Writes to the statement itself, past DragBy() and Rotate(), so neither the drag threshold
    // nor the turning step applies. The angle setter still wraps full turns.
    model.statement(piece)->set_point(at);
    model.statement(piece)->set_rotated_angle(angle);
}

// Every piece on its own goal at the goal's first angle.
void PutAllHome(MatchFigureModel& model) {
    // Taking the goal's first angle matters for piece 1, whose goal lists only 90; the other
    // pieces go home at 0.
    for (int i = 0; i < model.block_num(); ++i)
        Put(model, i, model.goal(i)->point(), model.goal(i)->rotated_angle_arr().front());
}

TEST(MatchFigureModelTest, ArgumentsAreReadDoubledAndBadDataIsRefused) {
    MatchFigureModel model = Board();
    ASSERT_EQ(model.block_num(), 5);
    EXPECT_EQ(model.rotate_angle(), 90);
    EXPECT_EQ(model.frame_y(), 60);
    // Piece 2 is given as (30, 10) and kept doubled. The frame's y is doubled too, the turning
    // step is not.
    EXPECT_EQ(model.statement(2)->point(), Point(60, 20));
    // Types count from one, so piece 2 has type 3.
    EXPECT_EQ(model.statement(2)->type(), 3);
    EXPECT_FALSE(model.statement(2)->fixed());
    EXPECT_EQ(model.goal(4)->point(), Point(300, 300));
    EXPECT_EQ(model.goal(0)->rotated_angle_arr(), (std::vector<int>{0, 180}));
    EXPECT_EQ(model.same_blocks(), (std::vector<std::vector<int>>{{1, 2}, {3, 4}}));
    EXPECT_EQ(model.statement(5), nullptr);
    EXPECT_EQ(model.goal(-1), nullptr);

    // Each case breaks the good data in one way.
    struct Case {
        const char* from;
        const char* to;
    };
    // Counts, types, missing keys, list syntax and group members are broken in turn. A count of 6
    // fails because the arrays hold five values, and {3,5} because the last piece is 4.
    const Case kBad[] = {
        {"\"block_num\": 5", "\"block_num\": -1"},
        {"\"block_num\": 5", "\"block_num\": 6"},
        {"\"block_num\": 5", "\"block_num\": \"5\""},
        {"\"rotate_angle\": 90,", ""},
        {"\"frame_y\": 30,", ""},
        {"\"point_y\": [10, 10, 10, 10, 10]", "\"point_y\": [10, 10]"},
        {"\"rotated_angle\": [0, 0, 0, 0, 0]", "\"rotated_angle\": [0, 0, 0, 0, \"a\"]"},
        {"\"com_point_x\": [50, 100, 150, 50, 150]", "\"com_point_x\": 5"},
        {"\"{0,180}\"", "\"0,180\""},
        {"\"com_rotated_angle\"", "\"com_angles\""},
        {"\"{3,4}\"", "\"{3,5}\""},
        {"\"{1,2}\"", "\"{-1,2}\""},
    };
    for (const Case& c : kBad) {
        std::string json = kFive;
        // The opening quote in the fragment keeps "point_y" from matching inside "com_point_y".
        const std::size_t at = json.find(c.from);
        // A fragment that is not found would leave the data good and the case without meaning, and
        // replace() would throw on npos.
        ASSERT_NE(at, std::string::npos) << c.from;
        json.replace(at, std::string(c.from).size(), c.to);
        // Made anew for each case, so the single report counted below belongs to this case.
        testing_support::PlatformCapture capture;
        MatchFigureModel bad;
        EXPECT_FALSE(bad.Load(Args(json).get())) << c.to;
        // A failed load leaves no pieces behind, not a part of them.
        EXPECT_EQ(bad.block_num(), 0) << c.to;
        ASSERT_EQ(capture.assertTexts().size(), 1u) << c.to;
        EXPECT_NE(capture.assertTexts()[0].find("MakeInitDatas"), std::string::npos);
    }
    testing_support::PlatformCapture capture;
    MatchFigureModel none;
    EXPECT_FALSE(none.Load(nullptr));
    EXPECT_EQ(capture.assertTexts().size(), 1u);

    // No pieces at all: a board that never completes, without a fault.
    MatchFigureModel empty = Board(
        R"({"block_num": 0, "rotate_angle": 90, "frame_y": 0, "point_x": [], "point_y": [], "rotated_angle": [],
            "com_point_x": [], "com_point_y": [], "com_rotated_angle": []})");
    EXPECT_EQ(empty.block_num(), 0);
    // With no pieces, "every piece is home" would hold trivially; the model must still say no.
    // This data also has no same_blocks, and it loads without that key.
    EXPECT_FALSE(empty.CompleteCheck());
}

TEST(MatchFigureModelTest, AnglesTurnByTheStepAndWrapAtAFullTurn) {
    struct Case {
        int set;
        int stored;
    };
    // 350 + 45 = 395 is stored as 35, and 720 as 0. Negative angles are kept as they are: -90 does
    // not become 270.
    for (const Case& c : {Case{350 + 45, 35}, Case{360, 0}, Case{720, 0}, Case{359, 359}, Case{-90, -90}}) {
        MatchFigureModel model = Board();
        model.statement(0)->set_rotated_angle(c.set);
        EXPECT_EQ(model.statement(0)->rotated_angle(), c.stored) << c.set;
    }
    MatchFigureModel model = Board();
    Put(model, 1, Point(), 270);
    // 270 + 90 = 360 wraps to 0, and the next step gives 90.
    EXPECT_EQ(model.Rotate(1), 0);
    EXPECT_EQ(model.Rotate(1), 90);
    // There is no piece 9. The 0 returned for it looks the same as a real angle of 0.
    EXPECT_EQ(model.Rotate(9), 0);
}

TEST(MatchFigureModelTest, ReachIsBelowTwentyWholePixels) {
    struct Case {
        Point offset;
        bool near;
    };
    // The offset is cut to whole pixels before it is measured. (12.9, 15.9) is more than 20 long
    // but counts as (12, 15): 144 + 225 = 369, below 400, so it is near. (12, 16) gives exactly
    // 400 and is not.
    const Case kCases[] = {
        {Point(19.9f, 0), true},  {Point(20, 0), false},       {Point(0, -19.9f), true},
        {Point(12, 16), false},   {Point(12.9f, 15.9f), true}, {Point(14.9f, 14.9f), true},
        {Point(-15, -14), false},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(MatchFigureModel::IsSameLocated(Point(100, 100), Point(100, 100) + c.offset), c.near)
            << c.offset.x << ", " << c.offset.y;
    }
}

TEST(MatchFigureModelTest, DragsBelowTheThresholdAreTapsAndPiecesFollowAtAnyAngle) {
    struct Case {
        Point delta;
        bool moves;
    };
    // Both parts of the delta count together: 0.9 alone is less than the refused 1.1, yet 0.9 each
    // way moves the piece.
    const Case kCases[] = {{Point(1.1f, 0), false}, {Point(0, 1.2f), true}, {Point(0.9f, 0.9f), true},
                           {Point(0.5f, -0.5f), false}, {Point(-40, 25), true}};
    // The delta is in board space and is not turned with the piece. From (80, 20), a drag by (-40,
    // 25) ends at (40, 45) whatever the angle.
    for (int angle : {0, 45, 60, 89, 270}) {
        for (const Case& c : kCases) {
            MatchFigureModel model = Board();
            model.statement(3)->set_rotated_angle(angle);
            const Point start = model.statement(3)->point();
            EXPECT_EQ(model.DragBy(3, c.delta), c.moves) << angle;
            EXPECT_EQ(model.statement(3)->point(), c.moves ? start + c.delta : start) << angle;
        }
    }
}

TEST(MatchFigureModelTest, CompletionTable) {
    struct Case {
        const char* name;
        // Applied after every piece is put on its own goal.
        void (*change)(MatchFigureModel&);
        bool complete;
    };
    const Case kCases[] = {
        {"every piece home", [](MatchFigureModel&) {}, true},
        {"the other accepted angle", [](MatchFigureModel& m) { m.statement(0)->set_rotated_angle(180); }, true},
        {"an angle the goal does not list", [](MatchFigureModel& m) { m.statement(0)->set_rotated_angle(90); },
         false},
        {"19.9 px aside", [](MatchFigureModel& m) { Put(m, 0, Point(119.9f, 100), 0); }, true},
        {"20 px aside", [](MatchFigureModel& m) { Put(m, 0, Point(120, 100), 0); }, false},
        {"a group's pieces swapped",
         [](MatchFigureModel& m) {
             // The accepted angle belongs to the goal, not to the piece: goal 2 lists 0 and goal 1
             // lists 90, so swapped pieces swap their angles too.
             Put(m, 1, m.goal(2)->point(), 0);
             Put(m, 2, m.goal(1)->point(), 90);
         },
         true},
        {"swapped at the other goal's angle",
         [](MatchFigureModel& m) {
             // The places are right for the group, but each piece keeps the angle of the goal it
             // left, which the new goal does not list.
             Put(m, 1, m.goal(2)->point(), 90);
             Put(m, 2, m.goal(1)->point(), 0);
         },
         false},
        {"two of the first group on one goal", [](MatchFigureModel& m) { Put(m, 2, m.goal(1)->point(), 90); }, false},
        {"two of the last group on one goal", [](MatchFigureModel& m) { Put(m, 4, m.goal(3)->point(), 0); }, false},
        {"a lone piece on another shape's goal", [](MatchFigureModel& m) { Put(m, 0, m.goal(3)->point(), 0); },
         false},
        {"a group left loose", [](MatchFigureModel& m) {
             Put(m, 3, Point(500, 500), 0);
             Put(m, 4, Point(600, 600), 0);
         },
         false},
    };
    for (const Case& c : kCases) {
        // Checks leave marks in the model, so each case starts from a new one.
        MatchFigureModel model = Board();
        PutAllHome(model);
        c.change(model);
        EXPECT_EQ(model.CompleteCheck(), c.complete) << c.name;
        EXPECT_EQ(model.completed(), c.complete) << c.name;
    }

    // Without groups, only a piece's own goal counts.
    std::string json = kFive;
    const std::string groups = "\"same_blocks\": [\"{1,2}\", \"{3,4}\"]";
    json.replace(json.find(groups), groups.size(), "\"same_blocks\": []");
    MatchFigureModel model = Board(json);
    PutAllHome(model);
    // The same swap that completed the figure above; with the groups emptied it must fail.
    Put(model, 1, model.goal(2)->point(), 0);
    Put(model, 2, model.goal(1)->point(), 90);
    EXPECT_FALSE(model.IsSameType(2, 3));
    EXPECT_FALSE(model.CompleteCheck());
    PutAllHome(model);
    // The failed check before this leaves nothing that blocks a later success.
    EXPECT_TRUE(model.CompleteCheck());
}

TEST(MatchFigureModelTest, PieceMovedOffItsGoalStopsCounting) {
    MatchFigureModel model = Board();
    PutAllHome(model);
    Put(model, 0, Point(600, 600), 0);
    // Piece 1 found on its goal while piece 0 is away.
    EXPECT_FALSE(model.CompleteCheck());
    // Piece 0 being away does not keep the check from marking piece 1.
    EXPECT_EQ(model.checking(1), 1);
    // Piece 1 taken away, piece 0 brought home: incomplete.
    model.DragBy(1, Point(150, 150));
    Put(model, 0, model.goal(0)->point(), 0);
    EXPECT_FALSE(model.CompleteCheck());
    // All the other pieces are home here, so a mark left over from the first check would wrongly
    // complete the figure.
    EXPECT_EQ(model.checking(1), 0);
    // Back on the other member's goal it counts again.
    Put(model, 1, model.goal(2)->point(), 0);
    // Piece 1 has taken goal 2, so piece 2 must cover goal 1; two pieces on one goal would not
    // complete.
    Put(model, 2, model.goal(1)->point(), 90);
    EXPECT_TRUE(model.CompleteCheck());
}

TEST(MatchFigureModelTest, ShownAnswerCompletesAndFreezesTheFigure) {
    MatchFigureModel model = Board();
    // Turns piece 0 to 90, an angle its goal does not list, so the answer has to correct the angle
    // as well as the place.
    model.Rotate(0);
    model.ShowAnswer();
    EXPECT_TRUE(model.completed());
    for (int i = 0; i < model.block_num(); ++i) {
        EXPECT_EQ(model.statement(i)->point(), model.goal(i)->point()) << i;
        EXPECT_EQ(model.statement(i)->rotated_angle(), model.goal(i)->rotated_angle_arr().front()) << i;
    }
    // Frozen: neither drags nor turns change it.
    EXPECT_FALSE(model.DragBy(0, Point(50, 50)));
    // Returns the unchanged angle; a turn that went through would give 90.
    EXPECT_EQ(model.Rotate(0), 0);
    EXPECT_EQ(model.statement(0)->point(), model.goal(0)->point());
    EXPECT_TRUE(model.CompleteCheck());
}

}  // namespace
