#pragma once

// The whole game as its process runs it, headless: the screens'
// environment (harness with its virtual clock and fresh writable folder,
// generated art, recording audio and analytics) under the real
// GameApplication, launched at the phone's 720 x 1280 and starting at the
// splash. A process end (the background's save, then everything but the
// save file gone) and a new launch are one call each.

#include <memory>
#include <string>

#include "engine/director/Director.h"
#include "support/ui/UiEnvironment.h"

class BasePopup;
class BaseScene;
class DataController;
class GameApplication;

namespace testing_support {

class GameSession {
public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    UiEnvironment& ui() { return ui_; }
    Harness& h() { return ui_.harness(); }
    GameApplication& application() { return *application_; }

    // The launch as a host makes it, and the frame that puts the splash on
    // stage.
    void Launch();
    // The application goes to the background (which saves) and comes back.
    void BackgroundAndForeground();
    // The application goes to the background and the process ends there:
    // scenes, the game's services and the frame's objects go; the save
    // file stays.
    void EndProcess();
    // A process that ended (or whose game asked to end) starts again.
    void Relaunch();
    // The game asked the engine to end, as the exit dialog does.
    bool Ended() const { return engine::Director::shared().isEnded(); }

    // The data controller (its first use loads the game data).
    DataController* data() const;
    std::string SavePath() const;
    std::string ReadSave() const;
    // The save file read by the game's own loader: it parses, holds the
    // save's records and is taken as it is (not replaced by a default
    // save). False with the reason otherwise.
    bool SaveLoads(std::string& why) const;

    BaseScene* Scene() const;
    template <class T>
    T* Running() const {
        return dynamic_cast<T*>(engine::Director::shared().getRunningScene());
    }
    // The top popup of the running game scene, or null.
    BasePopup* TopPopup() const;
    template <class T>
    T* Top() const {
        return dynamic_cast<T*>(TopPopup());
    }

    // Steps frames until the condition holds or the time runs out; whether
    // it held.
    template <class Condition>
    bool WaitFor(Condition condition, double seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            h().StepFrames(1);
        }
        return condition();
    }

private:
    UiEnvironment ui_;
    std::unique_ptr<GameApplication> application_;
};

}  // namespace testing_support
