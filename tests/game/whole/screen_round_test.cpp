// A few rounds of the game's screens in one process: every screen of the
// round comes, nothing reports a failed check, and the engine's texture
// cache holds no more after later rounds than after the first.
#include <gtest/gtest.h>

#include "engine/textures/TextureCache.h"
#include "support/game/ScreenRound.h"

namespace {

TEST(ScreenRoundTest, RoundsReachEveryScreenAndKeepTheTexturesFlat) {
    testing_support::GameSession game;
    testing_support::ScreenRound round(game);
    game.Launch();
    ASSERT_TRUE(round.ReachMainMenu());
    round.Play(false);
    const std::size_t after_first = engine::TextureCache::shared().count();
    for (int i = 0; i < 3; ++i) round.Play(i % 2 == 0);
    EXPECT_LE(engine::TextureCache::shared().count(), after_first);
    for (const std::string& miss : round.missed()) ADD_FAILURE() << "missed: " << miss;
    EXPECT_TRUE(game.h().AssertTexts().empty()) << game.h().AssertTexts().front();
}

}  // namespace
