#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "support/PlatformCapture.h"

namespace engine {
class Scene;
}

namespace testing_support {

// A headless run of the engine for one test. On construction it resets the
// director, sets the frame size and a 640-wide exact-fit design resolution
// (the game's), makes a temporary folder (writable path, and a pictures
// folder searched first), points the content search paths at it, content/
// and the test fixtures, empties the texture and sprite-frame caches, and
// starts capturing log lines and message boxes. On destruction it takes
// every scene off, empties the caches, drains the autorelease pool and
// restores what it changed.
//
// Time is virtual: every step runs one director frame 1/60 s after the last.
// Input goes through the director's queue like a host's, and each injected
// event is followed by one frame so that it is dispatched.
//
//   Harness h;
//   h.Run(MyScene::create());
//   h.TapNode(Harness::FindByTagPath(h.RunningScene(), {2, 5}));
//   h.StepSeconds(0.5);
class Harness {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    static constexpr float kDesignWidth = 640;

    // A 720 x 1280 frame unless told otherwise.
    Harness();
    explicit Harness(const engine::Size& frameSize, float designWidth = kDesignWidth);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::Director& director() const { return engine::Director::shared(); }
    engine::Size WinSize() const { return director().getWinSize(); }
    engine::Scene* RunningScene() const { return director().getRunningScene(); }
    // Runs (or replaces) the scene and steps one frame so it is on stage.
    void Run(engine::Scene* scene);

    // ---- virtual clock
    void StepFrames(int frames = 1);
    // Whole frames covering the time (at least one for a positive time).
    void StepSeconds(double seconds);
    // The virtual time of the last frame.
    double Now() const { return now_; }

    // ---- input, in design points
    void TouchBegan(const engine::Point& point);
    void TouchMoved(const engine::Point& point);
    void TouchEnded(const engine::Point& point);
    void TouchCancelled(const engine::Point& point);
    // Began and ended at one point (two frames).
    void Tap(const engine::Point& point);
    // Taps the node's centre in world space; a null node fails the test.
    void TapNode(const engine::Node* node);
    // Began at from, `steps` moves along the line, ended at to.
    void Drag(const engine::Point& from, const engine::Point& to, int steps = 10);
    void PressBack();

    // The centre of a node's content in world space.
    static engine::Point WorldCentre(const engine::Node* node);

    // ---- finding nodes
    // Follows child tags from root: {2, 5} is root's child tagged 2, then its
    // child tagged 5. Null when a step is missing.
    static engine::Node* FindByTagPath(engine::Node* root, std::initializer_list<int> tags);
    // Depth first, root included, children in drawing order.
    template <class T>
    static T* FindByType(engine::Node* root) {
        if (!root) return nullptr;
        if (auto* found = dynamic_cast<T*>(root)) return found;
        for (engine::Node* child : root->getChildren())
            if (T* found = FindByType<T>(child)) return found;
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindAllByType(engine::Node* root) {
        std::vector<T*> out;
        CollectByType(root, out);
        return out;
    }

    // ---- captured output
    PlatformCapture& capture() { return capture_; }
    // Message boxes titled "Assert error".
    std::vector<std::string> AssertTexts() const { return capture_.assertTexts(); }
    const std::string& WritablePath() const { return writablePath_; }

    // ---- made assets
    // Writes a one-colour PNG of that size into the searched pictures folder,
    // so Sprite::create(name) finds it. False (and a test failure) when it
    // cannot be written.
    bool AddPicture(const std::string& name, int width, int height);

private:
    template <class T>
    static void CollectByType(engine::Node* node, std::vector<T*>& out) {
        if (!node) return;
        if (auto* found = dynamic_cast<T*>(node)) out.push_back(found);
        for (engine::Node* child : node->getChildren()) CollectByType(child, out);
    }

    PlatformCapture capture_;
    double now_ = 0;
    std::string writablePath_;
    std::string picturesPath_;

    std::vector<std::string> savedSearchPaths_;
    std::string savedWritablePath_;
    bool savedPopupNotify_ = true;
};

}  // namespace testing_support
