#pragma once

// One round of the game's screens, as a player goes through them, for long
// sessions: from the main menu the settings, the collection hub with its
// achievement board, puzzle collection and characters, the episode list,
// a new game (or a continue) on the place screen with its prologue and
// first lines, a puzzle replay through the frame (the first episode's
// puzzles in turn, one a round), and back by the back key
// to the episode list and the main menu. Each step waits for its screen;
// a step whose screen does not come is skipped and named in missed().

#include <string>
#include <vector>

#include "support/game/GameSession.h"

namespace testing_support {

class ScreenRound {
public:
    explicit ScreenRound(GameSession& game) : game_(game) {}

    // From the launch to the main menu (the title's tap and the intro's).
    bool ReachMainMenu();
    // One round; the main menu runs again at its end. continue_game: the
    // episode list's continue in place of a new game.
    void Play(bool continue_game);

    const std::vector<std::string>& missed() const { return missed_; }

private:
    void Tap(const engine::Node* node);
    void Back();
    void Collections();
    void PlaceAndPuzzle(bool continue_game);
    void Miss(const std::string& what) { missed_.push_back(what); }

    GameSession& game_;
    std::vector<std::string> missed_;
    std::size_t replays_ = 0;
};

}  // namespace testing_support
