/*
 * Checks who receives a back key press, in which order, and what happens when the receivers change
 * during it. The first tests drive a dispatcher owned by the fixture with Key objects that write
 * their names to a shared log. The last two use the director's dispatcher and real layers, which
 * register themselves as they enter and leave the stage.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../scene_test_support.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Logs its name before running onBack, so the log shows the call even when the callback removes
// this delegate. The log is borrowed and must outlive the key.
struct Key : Ref, KeypadDelegate {
    Key(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void keyBackClicked() override {
        log->push_back(name);
        if (onBack) onBack();
    }
    std::vector<std::string>* log;
    std::string name;
    std::function<void()> onBack;
};

class KeypadTest : public scene_test::EngineTest {
protected:
    KeypadDispatcher dispatcher;
    std::vector<std::string> log;
    RefPtr<Key> a = make("a"), b = make("b"), c = make("c"), d = make("d");

    // The adopt call takes over the reference that new starts with, so no extra release is needed.
    RefPtr<Key> make(const char* name) { return RefPtr<Key>::adopt(new Key(&log, name)); }
    void addAll() {
        for (Key* k : {a.get(), b.get(), c.get()}) dispatcher.addDelegate(k);
    }
    std::vector<std::string> press() {
        // Each result holds the calls of one press only, which lets a test compare several presses
        // in a row.
        log.clear();
        dispatcher.dispatchBackClicked();
        return log;
    }
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(KeypadTest, OnePressReachesEveryDelegateInSwitchOnOrder) {
    addAll();
    dispatcher.addDelegate(a.get());  // already on: keeps its place
    EXPECT_EQ(press(), (Names{"a", "b", "c"}));
}

TEST_F(KeypadTest, SwitchingOffAndOnMovesADelegateToTheEnd) {
    addAll();
    dispatcher.removeDelegate(a.get());
    dispatcher.addDelegate(a.get());
    EXPECT_EQ(press(), (Names{"b", "c", "a"}));
}

TEST_F(KeypadTest, DelegateSwitchedOnDuringAPressWaitsForTheNext) {
    addAll();
    // Here d joins while a is being served, yet must not be reached by the same press.
    a->onBack = [&] { dispatcher.addDelegate(d.get()); };
    EXPECT_EQ(press(), (Names{"a", "b", "c"}));
    a->onBack = nullptr;
    EXPECT_EQ(press(), (Names{"a", "b", "c", "d"}));
}

TEST_F(KeypadTest, RemovalDuringAPressIsSafe) {
    addAll();
    // Switching off and on again during the press: off now, on at the end,
    // and not served twice.
    a->onBack = [&] {
        dispatcher.removeDelegate(b.get());
        dispatcher.removeDelegate(a.get());
        dispatcher.removeDelegate(c.get());
        dispatcher.addDelegate(c.get());
    };
    // The press has already reached a. Both b and c were removed before their turn, and adding c
    // again counts only from the next press.
    EXPECT_EQ(press(), (Names{"a"}));
    EXPECT_EQ(press(), (Names{"c"}));
}

namespace {
// A popup closable by the back key: it removes itself from its parent,
// which holds the only reference, from inside its key handler.
class BackPopup : public Layer {
public:
    // Both pointers must be set before the popup is used or destroyed, as the destructor and the
    // handler write through them unchecked.
    bool* gone = nullptr;
    std::vector<std::string>* log = nullptr;
    ~BackPopup() override { *gone = true; }
    void keyBackClicked() override {
        removeFromParentAndCleanup(true);
        // Reads a member after the parent has let go, so the popup has to stay alive until its
        // handler returns.
        log->push_back("popup closed");
    }
};
}  // namespace

TEST_F(KeypadTest, LayerWithKeypadOnTakesTheBackKeyWhileOnStage) {
    bool gone = false;
    RefPtr<Scene> scene(Scene::create());
    auto* popup = new BackPopup;
    popup->init();
    popup->gone = &gone;
    popup->log = &log;
    popup->setKeypadEnabled(true);
    KeypadDispatcher& keys = *director().getKeypadDispatcher();
    // Switching the keypad on before the layer is on stage only notes the wish; it registers
    // later.
    EXPECT_FALSE(keys.isRegistered(popup));
    scene->addChild(popup);
    // Leaves the scene with the only reference, so that removal from it destroys the popup.
    popup->release();
    director().runWithScene(scene.get());
    director().mainLoop(0);
    EXPECT_TRUE(keys.isRegistered(popup));
    // The scene's own handler, switched on after the popup, runs after it.
    RefPtr<Key> sceneKey = make("scene");
    keys.addDelegate(sceneKey.get());

    // The press is queued and has been delivered by the time the next loop step returns.
    director().queueBackKey();
    director().mainLoop(0.1);
    EXPECT_TRUE(gone);
    EXPECT_EQ(log, (Names{"popup closed", "scene"}));
    // The director's dispatcher is not the fixture's own, so the key is taken out before its local
    // reference ends.
    keys.removeDelegate(sceneKey.get());
}

TEST_F(KeypadTest, LayerSwitchesItsKeypadOnAndOffOnStage) {
    RefPtr<Layer> layer(Layer::create());
    KeypadDispatcher& keys = *director().getKeypadDispatcher();
    // Calling onEnter and onExit by hand puts the layer on and off stage without a scene.
    layer->onEnter();
    layer->setKeypadEnabled(true);
    EXPECT_TRUE(keys.isRegistered(layer.get()));
    layer->onExit();
    EXPECT_FALSE(keys.isRegistered(layer.get()));
    // Leaving the stage unregisters the layer but keeps the setting, which is why the next onEnter
    // registers it again.
    EXPECT_TRUE(layer->isKeypadEnabled());
    layer->onEnter();
    EXPECT_TRUE(keys.isRegistered(layer.get()));
    layer->setKeypadEnabled(false);
    EXPECT_FALSE(keys.isRegistered(layer.get()));
    layer->onExit();
}
