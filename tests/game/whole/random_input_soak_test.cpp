// The whole game under random input from its launch: seeded taps, drags
// and back presses at random points (half of the taps near a button on
// screen, so the play goes past the first screens), with random pauses
// between them. Nothing may crash or report a failed check, and every
// hundred events the save file must parse and load. The game's own exit
// ends the process, which starts again as a player would start it.
//
// SOAK_EVENTS (events per seed) and SOAK_SEEDS (comma-separated seeds)
// make a longer run, e.g.
//   SOAK_EVENTS=20000 SOAK_SEEDS=1,2,3,4,5 build/tests/game_tests --gtest_filter='RandomInputSoak*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"
#include "support/game/GameSession.h"

namespace {

constexpr int kDefaultEvents = 300;
const std::vector<unsigned int> kDefaultSeeds = {1, 2, 3};
constexpr int kEventsPerSaveCheck = 100;

int EventsPerSeed() {
    const char* text = std::getenv("SOAK_EVENTS");
    const int events = text ? std::atoi(text) : 0;
    return events > 0 ? events : kDefaultEvents;
}

std::vector<unsigned int> Seeds() {
    const char* text = std::getenv("SOAK_SEEDS");
    if (!text || !*text) return kDefaultSeeds;
    std::vector<unsigned int> seeds;
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ','))
        if (!item.empty()) seeds.push_back(static_cast<unsigned int>(std::strtoul(item.c_str(), nullptr, 10)));
    return seeds.empty() ? kDefaultSeeds : seeds;
}

// Visible, enabled buttons on stage, the popups' and notifications' too.
void CollectButtons(engine::Node* node, std::vector<engine::MenuItem*>& out) {
    if (!node || !node->isVisible()) return;
    if (auto* item = dynamic_cast<engine::MenuItem*>(node))
        if (item->isEnabled()) out.push_back(item);
    for (engine::Node* child : node->getChildren()) CollectButtons(child, out);
}

class Soak {
public:
    explicit Soak(unsigned int seed) : random_(seed) {}

    // One random event and the frames after it; the log line says what.
    std::string Event() {
        testing_support::Harness& h = game_.h();
        const engine::Size size = h.WinSize();
        std::uniform_real_distribution<float> x(0, size.width), y(0, size.height);
        const int kind = Uniform(0, 99);
        std::ostringstream what;
        if (kind < 30) {
            const engine::Point at(x(random_), y(random_));
            what << "tap " << at.x << "," << at.y;
            h.Tap(at);
        } else if (kind < 60) {
            std::vector<engine::MenuItem*> buttons;
            CollectButtons(h.RunningScene(), buttons);
            CollectButtons(h.director().getNotificationNode(), buttons);
            if (buttons.empty()) return Event();
            engine::Point at = testing_support::Harness::WorldCentre(buttons[Uniform(0, buttons.size() - 1)]);
            at.x += static_cast<float>(Uniform(-8, 8));
            at.y += static_cast<float>(Uniform(-8, 8));
            what << "button tap " << at.x << "," << at.y;
            h.Tap(at);
        } else if (kind < 78) {
            const engine::Point from(x(random_), y(random_)), to(x(random_), y(random_));
            const int steps = Uniform(1, 20);
            what << "drag " << from.x << "," << from.y << " to " << to.x << "," << to.y;
            h.Drag(from, to, steps);
        } else if (kind < 86) {
            what << "back";
            h.PressBack();
        } else {
            const int frames = Uniform(10, 240);
            what << "wait " << frames;
            h.StepFrames(frames);
            return what.str();
        }
        h.StepFrames(Uniform(1, 30));
        return what.str();
    }

    void Run(int events) {
        game_.Launch();
        std::vector<std::string> recent;
        for (int i = 1; i <= events; ++i) {
            recent.push_back(Event());
            if (recent.size() > 8) recent.erase(recent.begin());
            if (game_.Ended()) {
                recent.push_back("(exit: the game starts again)");
                game_.Relaunch();
                // The splash's way to the title loads the data again.
                game_.h().StepSeconds(2);
            }
            const std::vector<std::string> asserts = game_.h().AssertTexts();
            ASSERT_TRUE(asserts.empty()) << "event " << i << ": " << asserts.front() << Recent(recent);
            if (i % kEventsPerSaveCheck == 0) {
                // The save as the background writes it.
                game_.BackgroundAndForeground();
                std::string why;
                ASSERT_TRUE(game_.SaveLoads(why)) << "event " << i << ": " << why << Recent(recent);
            }
        }
        // A new process takes the save as the last one left it.
        game_.Relaunch();
        game_.h().StepSeconds(2);
        EXPECT_TRUE(game_.h().AssertTexts().empty()) << game_.h().AssertTexts().front();
        std::string why;
        EXPECT_TRUE(game_.SaveLoads(why)) << why;
    }

private:
    static std::string Recent(const std::vector<std::string>& recent) {
        std::string text = "\nlast events:";
        for (const std::string& line : recent) text += "\n  " + line;
        return text;
    }
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    int Uniform(int low, std::size_t high) { return Uniform(low, static_cast<int>(high)); }

    std::mt19937 random_;
    testing_support::GameSession game_;
};

TEST(RandomInputSoakTest, TheGameSurvivesRandomPlayAndItsSaveAlwaysLoads) {
    const int events = EventsPerSeed();
    for (unsigned int seed : Seeds()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Soak(seed).Run(events);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
