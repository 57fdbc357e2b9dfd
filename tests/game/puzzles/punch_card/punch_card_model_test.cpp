// The punch cards apart from their sprites: laying and turning cards, the
// solved test, the letters read as whole UTF-8 characters from texts of
// any length, parameters with bad data, and the demo record's answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/punch_card/model/punch_card_model.h"
#include "support/Harness.h"

namespace {

PunchCardModel Model(int degree1, int degree2) {
    PunchCardModel::Params p;
    p.characters = PunchCardModel::SplitCharacters("ABCDEFGHIJKLMNOPQRSTUVWXY", 25);
    p.caps[0] = {0, 1};
    p.caps[1] = {24};
    p.degrees = {degree1, degree2};
    PunchCardModel model;
    model.Reset(p);
    return model;
}

TEST(PunchCardModelTest, CardsAreLaidAndTurnedToTheirTargets) {
    // Steps: 'a'/'b' lay card 1/2, 't' turns the card on top.
    struct Case {
        int degree1, degree2;
        const char* steps;
        bool solved;
        int top, rotation1, rotation2;
    };
    const Case cases[] = {
        {90, 0, "atb", true, 1, 90, 0},
        {90, 0, "abt", false, 1, 0, 90},
        {90, 0, "at", false, 0, 90, 0},       // card 2 not laid
        {0, 0, "atttt", false, 0, 0, 0},       // four turns back to 0
        {0, 0, "attttb", true, 1, 0, 0},
        {180, 270, "abtttatt", true, 0, 180, 270},
        {0, 0, "t", false, -1, 0, 0},          // nothing to turn
        {90, 0, "atbat", false, 0, 180, 0},    // back on top, rotation kept
        {45, 0, "atb", false, 1, 90, 0},       // a target no turn reaches
    };
    for (const Case& c : cases) {
        PunchCardModel model = Model(c.degree1, c.degree2);
        for (const char* s = c.steps; *s; ++s) {
            if (*s == 'a') model.ShowCard(0);
            if (*s == 'b') model.ShowCard(1);
            if (*s == 't') model.RotateTopCard();
        }
        EXPECT_EQ(model.IsPuzzleCompleted(), c.solved) << c.steps;
        EXPECT_EQ(model.top_card(), c.top) << c.steps;
        EXPECT_EQ(model.rotation(0), c.rotation1) << c.steps;
        EXPECT_EQ(model.rotation(1), c.rotation2) << c.steps;
    }
}

TEST(PunchCardModelTest, CapsTurnWithTheirCard) {
    struct Case {
        int cell, degrees, expected;
    };
    // A quarter clockwise takes the top-left corner to the top-right.
    const Case cases[] = {{0, 0, 0},    {0, 90, 4},   {0, 180, 24}, {0, 270, 20},
                          {12, 90, 12}, {1, 90, 9},   {0, 360, 0},  {0, 45, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PunchCardModel::RotatedCell(c.cell, c.degrees), c.expected) << c.cell << " by " << c.degrees;
    PunchCardModel model = Model(0, 0);
    EXPECT_TRUE(model.IsCellVisible(0)) << "no card laid";
    model.ShowCard(0);
    EXPECT_FALSE(model.IsCellVisible(0));
    EXPECT_TRUE(model.IsCellVisible(2));
    model.RotateTopCard();
    EXPECT_TRUE(model.IsCellVisible(0));
    EXPECT_FALSE(model.IsCellVisible(4));
}

TEST(PunchCardModelTest, LettersAreWholeCharactersOfAnyText) {
    struct Case {
        std::string text;
        std::vector<std::string> first;  // the letters expected first
        std::size_t letters;             // how many letters the text gives
    };
    const Case cases[] = {
        {"상화창", {"상", "화", "창"}, 3},
        {"AB가", {"A", "B", "가"}, 3},
        {"", {}, 0},
        // A cut-off character at the end and a stray byte in the middle.
        {std::string("가\xEA\xB0", 5), {"가", "\xEF\xBF\xBD"}, 2},
        {std::string("A\x80" "B", 3), {"A", "\xEF\xBF\xBD", "B"}, 3},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> letters = PunchCardModel::SplitCharacters(c.text, 25);
        ASSERT_EQ(letters.size(), c.letters) << c.text;
        for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(letters[i], c.first[i]) << c.text;
    }
    std::string long_text;
    for (int i = 0; i < 30; ++i) long_text += "한";
    EXPECT_EQ(PunchCardModel::SplitCharacters(long_text, 25).size(), 25u);
}

TEST(PunchCardModelTest, ParametersWithBadData) {
    testing_support::Harness h;
    auto* caps = engine::Array::create();
    for (int cell : {3, 25, -1, 7}) caps->addObject(engine::Integer::create(cell));
    auto* args = engine::Dictionary::create();
    args->setObject(engine::String::create("가나다"), "character_list");
    args->setObject(caps, "card_cap_1");
    args->setObject(engine::Integer::create(90), "card_degree_1");
    const PunchCardModel::Params p = PunchCardModel::ReadParams(args);
    // Short letters, two caps off the grid, no second card's caps or degree.
    EXPECT_GE(h.AssertTexts().size(), 3u);
    EXPECT_EQ(p.caps[0], (std::vector<int>{3, 7}));
    EXPECT_TRUE(p.caps[1].empty());
    EXPECT_EQ(p.degrees[0], 90);

    PunchCardModel model;
    model.Reset(p);
    EXPECT_EQ(model.character(0), "가");
    EXPECT_EQ(model.character(2), "다");
    EXPECT_EQ(model.character(3), "") << "past the short text";
    EXPECT_EQ(model.character(24), "");
    EXPECT_EQ(model.character(25), "");
    EXPECT_EQ(model.character(-1), "");

    const PunchCardModel::Params none = PunchCardModel::ReadParams(nullptr);
    model.Reset(none);
    EXPECT_EQ(model.character(0), "");
    model.ShowCard(5);
    EXPECT_EQ(model.top_card(), -1);
}

}  // namespace
