// The balance scale's rules without sprites: reading the weights, the pan
// and its room, the beam's tilt and the search for the shown answer.
#include "puzzles/balance_puzzle/model/balance_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"

namespace {

// Passes every value on as given, so negative sizes, repeats and a zero scale reach the model's
// own checks. The RefPtr adopts the new dictionary's first reference.
engine::RefPtr<engine::Dictionary> Args(int object, int scale, const std::vector<int>& weights) {
    auto args = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
    args->setObject(engine::Integer::create(object), "object_weight");
    args->setObject(engine::Integer::create(scale), "scale_size");
    engine::Array* array = engine::Array::create();
    for (int w : weights) array->addObject(engine::Integer::create(w));
    args->setObject(array, "weights");
    return args;
}

// Drops the Problems that ResetByArgs returns; a test that needs them calls ResetByArgs itself.
// The RefPtr to the arguments is a temporary that ends with that statement, so the model can't
// lean on it for the dictionary later.
BalanceModel Model(int object, int scale, const std::vector<int>& weights) {
    BalanceModel model;
    model.ResetByArgs(Args(object, scale, weights).get());
    return model;
}

// The demo balance's geometry: a base 120 high, a beam 360 wide.
const BalanceModel::Geometry kGeometry{328, 120, 360};

TEST(BalanceModelTest, ReadsTheWeightsOnceEachAndFlagsAPanWithoutRoom) {
    BalanceModel model;
    // Null arguments count as a pan without room, an object weight of 0 and no weights.
    BalanceModel::Problems problems = model.ResetByArgs(nullptr);
    EXPECT_TRUE(problems.no_room);
    EXPECT_EQ(model.object_weight(), 0);
    EXPECT_TRUE(model.weights().empty());

    // The object weight of -5 is read as 0. The first 4, 2 and 9 are kept in list order, and the
    // second 4 and 2 are reported as repeats. The string "7" added below is not an integer and
    // ends up in neither list.
    auto args = Args(-5, 2, {4, 2, 4, 9, 2});
    engine::as<engine::Array>(args->objectForKey("weights"))->addObject(engine::String::create("7"));
    problems = model.ResetByArgs(args.get());
    EXPECT_FALSE(problems.no_room);
    EXPECT_EQ(model.object_weight(), 0);
    EXPECT_EQ(model.weights(), (std::vector<int>{4, 2, 9}));
    EXPECT_EQ(problems.repeated_weights, (std::vector<int>{4, 2}));

    // The same model is reset again: a scale of 0 raises no_room even though its weights are good.
    problems = model.ResetByArgs(Args(10, 0, {1, 2}).get());
    EXPECT_TRUE(problems.no_room);
}

TEST(BalanceModelTest, PanHoldsItsRoomAndNeverCountsAWeightTwice) {
    BalanceModel model = Model(15, 3, {1, 3, 4, 6, 8});
    // The steps share one model, so each row starts from the pan the row before it left; inserting
    // or moving a row changes the totals after it.
    const struct {
        const char* what;
        bool add;  // else remove
        int value;
        bool taken;
        int total;
    } steps[] = {
        {"8 on", true, 8, true, 8},
        {"no such weight", true, 5, false, 8},
        {"8 again: still once", true, 8, true, 8},
        {"1 on", true, 1, true, 9},
        {"6 on: balanced", true, 6, true, 15},
        {"the pan is full", true, 3, false, 15},
        {"8 again on a full pan: still once", true, 8, true, 15},
        {"1 off", false, 1, true, 14},
        {"1 off again", false, 1, true, 14},
        {"3 on", true, 3, true, 17},
    };
    for (const auto& s : steps) {
        if (s.add) {
            // A weight already on the pan is accepted without being added, even when the pan is
            // full, so that case has to be settled before the room is checked. An unknown weight
            // or a new one on a full pan gives false.
            EXPECT_EQ(model.AddToPan(s.value), s.taken) << s.what;
        } else {
            // Nothing is compared with taken here. Removing 1 a second time leaves the total at
            // 14.
            model.RemoveFromPan(s.value);
        }
        EXPECT_EQ(model.TotalWeight(), s.total) << s.what;
        // Only an exact match solves it: the last step's 17 is over 15 and counts as unsolved.
        EXPECT_EQ(model.IsSolved(), s.total == 15) << s.what;
        EXPECT_LE(model.pan().size(), 3u) << s.what;
    }
    // The pan keeps the order of placing: 8, 1, 6 loses 1, and 3 then joins at the end.
    EXPECT_EQ(model.pan(), (std::vector<int>{8, 6, 3}));
    EXPECT_TRUE(model.IsFulled());
    model.ClearPan();
    EXPECT_EQ(model.TotalWeight(), 0);
}

TEST(BalanceModelTest, BeamIsLevelAtTheObjectsWeightAndTiltsNoFurtherThanTwiceIt) {
    const float empty = BalanceModel::CalculateDegree(0, 15, kGeometry);
    const float half = BalanceModel::CalculateDegree(7, 15, kGeometry);
    const float level = BalanceModel::CalculateDegree(15, 15, kGeometry);
    const float heavier = BalanceModel::CalculateDegree(22, 15, kGeometry);
    const float twice = BalanceModel::CalculateDegree(30, 15, kGeometry);
    const float far_over = BalanceModel::CalculateDegree(100, 15, kGeometry);
    EXPECT_NEAR(level, 0, 1e-4);
    // Towards the object (the right pan up: anticlockwise) with too little.
    EXPECT_LT(empty, half);
    EXPECT_LT(half, 0);
    EXPECT_GT(heavier, 0);
    EXPECT_GT(twice, heavier);
    // A total past twice the object's weight is treated as twice, so 100 tilts the beam exactly as
    // 30 does.
    EXPECT_FLOAT_EQ(far_over, twice);
    // The steepest tilts: the base's height over the beam's reach.
    EXPECT_NEAR(empty, -std::asin(120.0 / 230) * 180 / 3.141592, 1e-3);
    // 0 and 30 both differ from 15 by 15, so their tilts mirror each other, at about 31.4 degrees
    // either way.
    EXPECT_NEAR(twice, -empty, 1e-3);
}

TEST(BalanceModelTest, TiltIsAlwaysANumber) {
    // A 0 object weight (0 / 0 and n / 0) and a base taller than the
    // beam's reach (an arcsine past 1) gave NaN.
    const struct {
        int total, object;
        BalanceModel::Geometry geometry;
        float degrees;
    } cases[] = {
        {0, 0, kGeometry, 0},
        {5, 0, kGeometry, static_cast<float>(std::asin(120.0 / 230) * 180 / 3.141592)},
        {0, 15, {328, 400, 100}, -90},
        {30, 15, {328, 400, 100}, 90},
    };
    for (const auto& c : cases) {
        const float degrees = BalanceModel::CalculateDegree(c.total, c.object, c.geometry);
        // EXPECT_NEAR would fail on NaN too; the separate check names the cause.
        EXPECT_FALSE(std::isnan(degrees)) << c.total << "/" << c.object;
        EXPECT_NEAR(degrees, c.degrees, 1e-3) << c.total << "/" << c.object;
    }
}

// The search follows the order of the weight list. For 15, 1 + 3 with a third weight reaches at
// most 12 and 1 + 4 at most 13, so 1 + 6 + 8 is the first hit.
TEST(BalanceModelTest, AnswerIsTheFirstBalancingCombinationDepthFirst) {
    const struct {
        const char* what;
        int object, scale;
        std::vector<int> weights;
        std::vector<int> answer;
    } cases[] = {
        {"the demo: 1 + 6 + 8 before 3 + 4 + 8", 15, 3, {1, 3, 4, 6, 8}, {1, 6, 8}},
        {"one weight that is the object, after every try with 1, 3 and 4", 6, 3, {1, 3, 4, 6, 8}, {6}},
        {"each value once: 2 is not 1 + 1", 2, 3, {1}, {}},
        {"no room for a third weight", 13, 2, {1, 4, 8}, {}},
        {"order of the weights decides", 9, 2, {5, 4, 8, 1}, {5, 4}},
        {"nothing balances", 100, 3, {1, 3, 4, 6, 8}, {}},
        {"a pan without room: nothing searched", 6, 0, {6}, {}},
    };
    for (const auto& c : cases) {
        BalanceModel model = Model(c.object, c.scale, c.weights);
        // Vectors compare element by element, so the order of the answer is checked as well as its
        // content.
        EXPECT_EQ(model.FindAnswer(), c.answer) << c.what;
    }
}

TEST(BalanceModelTest, ShownAnswerBalancesOnlyWhenACombinationWasFound) {
    BalanceModel model = Model(15, 3, {1, 3, 4, 6, 8});
    model.AddToPan(3);
    model.AddToPan(4);
    // The answer replaces what was on the pan; with 3 and 4 left there, it would have no room for
    // three more weights.
    ASSERT_TRUE(model.ShowAnswer());
    EXPECT_EQ(model.pan(), (std::vector<int>{1, 6, 8}));
    EXPECT_TRUE(model.IsSolved());

    // All three weights together make only 8, so the search fails and the pan keeps the 3 placed
    // before.
    BalanceModel none = Model(100, 3, {1, 3, 4});
    none.AddToPan(3);
    EXPECT_FALSE(none.ShowAnswer());
    EXPECT_EQ(none.pan(), (std::vector<int>{3}));
    EXPECT_FALSE(none.IsSolved());

    // The weight 6 alone would balance, but a scale of 0 refuses it both as an answer and by hand.
    BalanceModel no_room = Model(6, 0, {6});
    EXPECT_FALSE(no_room.ShowAnswer());
    EXPECT_FALSE(no_room.AddToPan(6));
}

TEST(BalanceModelTest, AnySearchResultBalancesAndAnEmptyOneMeansNoneExists) {
    // The fixed seed repeats the same 300 boards on each run, so a round number in a failure can
    // be reproduced.
    std::mt19937 random(2024);
    for (int round = 0; round < 300; ++round) {
        std::vector<int> weights;
        const int count = 1 + static_cast<int>(random() % 6);
        // Values are kept distinct because the model drops repeats, while the brute force below
        // would count them twice. At most 6 of 12 possible values are drawn, so the loop can
        // finish.
        while (static_cast<int>(weights.size()) < count) {
            const int w = 1 + static_cast<int>(random() % 12);
            if (std::find(weights.begin(), weights.end(), w) == weights.end()) weights.push_back(w);
        }
        const int object = 1 + static_cast<int>(random() % 30);
        const int scale = 1 + static_cast<int>(random() % 4);
        BalanceModel model = Model(object, scale, weights);
        const std::vector<int> answer = model.FindAnswer();
        // Every subset of at most scale weights, by brute force.
        bool exists = false;
        // Each bit of mask picks one weight; starting at 1 skips the empty subset. Six weights
        // give 63 subsets.
        for (unsigned mask = 1; mask < (1u << weights.size()); ++mask) {
            int sum = 0, size = 0;
            for (std::size_t i = 0; i < weights.size(); ++i)
                if (mask & (1u << i)) sum += weights[i], ++size;
            if (sum == object && size <= scale) exists = true;
        }
        SCOPED_TRACE(testing::Message() << "round " << round);
        // Checks both ways: no answer is missed, and none is returned where no subset fits.
        EXPECT_EQ(!answer.empty(), exists);
        if (answer.empty()) continue;
        EXPECT_LE(static_cast<int>(answer.size()), scale);
        int sum = 0;
        for (std::size_t i = 0; i < answer.size(); ++i) {
            sum += answer[i];
            EXPECT_TRUE(model.HasWeight(answer[i]));
            // Together with HasWeight, this makes the answer a real subset, so a sum reached by
            // using one weight twice would fail.
            EXPECT_EQ(std::count(answer.begin(), answer.end(), answer[i]), 1);
        }
        EXPECT_EQ(sum, object);
        ASSERT_TRUE(model.ShowAnswer());
        EXPECT_TRUE(model.IsSolved());
    }
}

}  // namespace
