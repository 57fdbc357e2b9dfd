// The rotate tiles' model without nodes: tile ids column by column, the
// sizes read with bad data, quarter turns, the shake over many random
// sources (never a solved board), the shown answer and the notifications
// the view follows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "puzzles/rotate_block/model/rotate_block_block_model.h"
#include "puzzles/rotate_block/model/rotate_block_model.h"
#include "support/PlatformCapture.h"
#include "utils/random_util.h"

namespace {

// The returned reference holds the dictionary until the end of the calling statement, long enough
// for the ReadSizes call it is passed to.
engine::RefPtr<engine::Dictionary> Args(const std::string& json) {
    return engine::RefPtr<engine::Dictionary>(JsonParser::parseToDictionary(json.c_str()));
}

// The order matters: the tiles are built from the sizes, so the sizes are read before the reload.
// The board comes back upright, which counts as solved, until a test shakes or turns it.
engine::RefPtr<RotateBlockModel> Board(const std::string& json) {
    auto model = engine::makeRef<RotateBlockModel>();
    model->init();
    model->ReadSizes(Args(json).get());
    model->ReloadBlockModelDic();
    return model;
}

// Position in the result equals tile id, so a whole board can be compared with one list.
std::vector<int> Angles(const RotateBlockModel& model) {
    std::vector<int> angles;
    for (int id = 0; id < static_cast<int>(model.block_count()); ++id)
        angles.push_back(static_cast<int>(model.GetBlockModelById(id)->angle()));
    return angles;
}

// A seeded random source for the shake.
class SeededRandom {
public:
    // The odd multiplier sends neighbouring seeds to distant, distinct states, and seed 0 starts
    // from 1. The lambda keeps this object's address, so the object must stay where it is for as
    // long as numbers are drawn.
    explicit SeededRandom(std::uint32_t seed) : state_(seed * 2654435761u + 1) {
        RandomUtil::SetSourceForTesting([this] {
            state_ = state_ * 1664525u + 1013904223u;
            return state_ >> 8;
        });
    }
    ~SeededRandom() { RandomUtil::SetSourceForTesting(nullptr); }

private:
    std::uint32_t state_;
};

// Counts the model's notifications by name.
class Listener : public engine::Ref {
public:
    // Tests create the listener after Board, so what it records starts with their own calls and
    // not with the building of the board.
    Listener() {
        engine::NotificationCenter::shared().addObserver(this, engine::objectHandler(&Listener::OnSet),
                                                         RotateBlockBlockModel::kDidSetRotation);
        engine::NotificationCenter::shared().addObserver(this, engine::objectHandler(&Listener::OnRotated),
                                                         RotateBlockBlockModel::kDidRotate);
    }
    // Must happen before the object dies, or the next notification would be delivered to a
    // destroyed listener.
    ~Listener() override { engine::NotificationCenter::shared().removeAllObservers(this); }
    // The object sent with the notification is the tile's model itself, which is how the id is
    // known.
    void OnSet(engine::Ref* object) { set.push_back(engine::as<RotateBlockBlockModel>(object)->id()); }
    void OnRotated(engine::Ref* object) { rotated.push_back(engine::as<RotateBlockBlockModel>(object)->id()); }
    // Ids in order of arrival with repeats kept, so both the order and the number of notifications
    // can be checked.
    std::vector<int> set, rotated;
};

// A tile's id is its column times y_size plus its row: with three rows, id 3 is column 1, row 0,
// and id 5 is 1 x 3 + 2. Id 6 is the first past the end and gives null.
TEST(RotateBlockModelTest, TilesAreNumberedColumnByColumn) {
    auto model = Board(R"({"x_size": 2, "y_size": 3})");
    ASSERT_EQ(model->block_count(), 6u);
    // Id 1: the left column, second row from the top.
    EXPECT_EQ(model->GetBlockModelById(1)->coord(), engine::Point(0, 1));
    EXPECT_EQ(model->GetBlockModelById(3)->coord(), engine::Point(1, 0));
    EXPECT_EQ(model->GetBlockModelById(5)->coord(), engine::Point(1, 2));
    EXPECT_EQ(model->GetBlockModelById(6), nullptr);
    EXPECT_EQ(Angles(*model), (std::vector<int>(6, 0)));
    EXPECT_TRUE(model->IsComplete());
}

// A negative number or a string is read as 0 with one failed check; a plain 0 or an absent key
// raises none. One bad size does not stop the other from being read, so -1 and 3 give 0 and 3.
TEST(RotateBlockModelTest, SizesThatCannotCountTilesAreRefused) {
    const struct {
        const char* json;
        unsigned x, y;
        std::size_t asserts;
    } cases[] = {
        {R"({"x_size": -1, "y_size": 3})", 0, 3, 1},
        {R"({"x_size": 2, "y_size": -4})", 2, 0, 1},
        {R"({"x_size": "2", "y_size": 3})", 0, 3, 1},
        {R"({"x_size": 0, "y_size": 3})", 0, 3, 0},
        {R"({"y_size": 3})", 0, 3, 0},  // absent: unchanged from 0
        {R"({})", 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the count of failed checks apart.
        testing_support::PlatformCapture capture;
        auto model = Board(c.json);
        EXPECT_EQ(model->x_size(), c.x) << c.json;
        EXPECT_EQ(model->y_size(), c.y) << c.json;
        EXPECT_EQ(capture.assertTexts().size(), c.asserts) << c.json;
        // An empty board: no tile, solved, and a shake does nothing.
        EXPECT_EQ(model->block_count(), 0u) << c.json;
        // A board without tiles always counts as solved, so a shake that simply repeated until the
        // board was unsolved would never return here.
        model->ShakePuzzle();
        EXPECT_TRUE(model->IsComplete()) << c.json;
    }
    // An absent key keeps what was read before.
    auto model = Board(R"({"x_size": 4, "y_size": 2})");
    // The tiles are not reloaded after this second read, so just the sizes are compared.
    model->ReadSizes(Args(R"({"y_size": 5})").get());
    EXPECT_EQ(model->x_size(), 4u);
    EXPECT_EQ(model->y_size(), 5u);
}

// The target is an absolute angle brought into 0 to 359: 450 gives 90 and -90 gives 270. The cases
// share one tile, which shows that the turns do not add up: 270 after 90 stays 270. Whole degrees
// are compared, so 180.7 counts as 180.
TEST(RotateBlockModelTest, QuarterTurnsWrapAtAFullTurn) {
    auto model = Board(R"({"x_size": 1, "y_size": 1})");
    RotateBlockBlockModel* tile = model->GetBlockModelById(0);
    const struct {
        float to;
        int angle;
    } cases[] = {{90, 90}, {270, 270}, {360, 0}, {450, 90}, {-90, 270}, {180.7f, 180}};
    for (const auto& c : cases) {
        tile->RotateToAngle(c.to);
        EXPECT_EQ(static_cast<int>(tile->angle()), c.angle) << c.to;
    }
    // From three quarters, one more turn makes 360, which must be stored as exactly 0, or the
    // board would not count as solved.
    tile->RotateToAngle(270);
    tile->Rotate();
    EXPECT_EQ(tile->angle(), 0);
    for (int i = 0; i < 4; ++i) tile->Rotate();
    EXPECT_EQ(tile->angle(), 0);
    EXPECT_TRUE(model->IsComplete());
    tile->Rotate();
    EXPECT_FALSE(model->IsComplete());
}

// With four equally likely angles a single tile lands upright once in 4 shakes and two tiles once
// in 16, but nine tiles only once in 262144. The one- and two-tile boards therefore exercise the
// repeated shake.
TEST(RotateBlockModelTest, ShakeNeverLeavesTheBoardSolvedAndTheAnswerSolvesIt) {
    for (std::uint32_t seed = 0; seed < 500; ++seed) {
        // Lives for one pass of the loop, so each seed starts its own sequence.
        SeededRandom random(seed);
        // Small boards are the ones a shake can leave upright.
        const std::string sizes = seed % 2 ? R"({"x_size": 1, "y_size": 1})" : R"({"x_size": 2, "y_size": 1})";
        // Every fifth seed takes the nine-tile board, 100 of the 500; the others split evenly
        // between one and two tiles.
        auto model = Board(seed % 5 == 0 ? R"({"x_size": 3, "y_size": 3})" : sizes);
        model->ShakePuzzle();
        EXPECT_FALSE(model->IsComplete()) << "seed " << seed;
        for (int angle : Angles(*model)) EXPECT_EQ(angle % 90, 0) << "seed " << seed;
        model->ShowAnswer();
        EXPECT_TRUE(model->IsComplete()) << "seed " << seed;
    }
}

// With a source stuck at 0 every shake ends upright. The model gives up after kMaxShakes and turns
// tile 0 by a quarter itself, so the loop is bounded and the board still starts unsolved.
TEST(RotateBlockModelTest, ShakeFromASourceThatOnlyDrawsUprightStillTurnsOneTile) {
    RandomUtil::SetSourceForTesting([] { return 0u; });
    auto model = Board(R"({"x_size": 2, "y_size": 2})");
    Listener listener;
    model->ShakePuzzle();
    // The angles are already in the model, so the source can go before the checks.
    RandomUtil::SetSourceForTesting(nullptr);
    EXPECT_EQ(Angles(*model), (std::vector<int>{90, 0, 0, 0}));
    EXPECT_FALSE(model->IsComplete());
    // Every shake was shown; the last tile set is the one turned.
    EXPECT_EQ(listener.set.size(), RotateBlockModel::kMaxShakes * 4u + 1);
    EXPECT_EQ(listener.set.back(), 0);
}

TEST(RotateBlockModelTest, ModelChangesArePostedForTheView) {
    SeededRandom random(7);
    auto model = Board(R"({"x_size": 2, "y_size": 2})");
    Listener listener;
    model->ShakePuzzle();
    // The next line takes the first four entries and would run past the end of a shorter list.
    // There may be more than four, because a shake that comes out solved is repeated over the
    // whole board.
    ASSERT_GE(listener.set.size(), 4u);
    EXPECT_EQ(std::vector<int>(listener.set.begin(), listener.set.begin() + 4), (std::vector<int>{0, 1, 2, 3}));
    // A shake posts the set notification and a turn the rotated one, so a listener can tell a tile
    // placed from a tile turned.
    EXPECT_TRUE(listener.rotated.empty());
    model->GetBlockModelById(2)->Rotate();
    EXPECT_EQ(listener.rotated, (std::vector<int>{2}));
    // The answer turns every tile, even one already upright.
    listener.rotated.clear();
    // The list was emptied first, since it still held tile 2 from the single turn above.
    model->ShowAnswer();
    EXPECT_EQ(listener.rotated, (std::vector<int>{0, 1, 2, 3}));
}

// The shake beforehand guarantees at least one turned tile, so the zeros must come from the
// reload.
TEST(RotateBlockModelTest, ReloadPutsEveryTileUpright) {
    SeededRandom random(3);
    auto model = Board(R"({"x_size": 3, "y_size": 2})");
    model->ShakePuzzle();
    model->ReloadBlockModelDic();
    EXPECT_EQ(Angles(*model), (std::vector<int>(6, 0)));
}

}  // namespace
