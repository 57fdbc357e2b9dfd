/*
 * Puts menus on a running scene, sends touches through a harness and checks which item's callback
 * fires, what an item shows while pressed and which touches reach handlers behind the menu. Clicks
 * records the sender of each callback, and Probe counts the touches that got past. Menus are moved
 * to the origin so that item positions can be read as scene positions. Table-driven tests build
 * fresh nodes for each row and empty the scene after it, since leftovers would overlap the next
 * row. The item look tests at the end call the state methods directly and use no touches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/Harness.h"

using engine::Layer;
using engine::Menu;
using engine::MenuItem;
using engine::Node;
using engine::Point;
using engine::Ref;
using engine::Scene;
using engine::Size;
using engine::Touch;
using testing_support::Harness;

namespace {

// Receives menu callbacks and says which item sent each.
class Clicks : public Ref {
public:
    void OnClick(Ref* sender) { senders.push_back(sender); }
    // Raw pointers kept for comparison only; an item may be gone by the time they are read.
    std::vector<Ref*> senders;
};

// A plain touch handler to see which touches get past the menus.
class Probe : public Layer {
public:
    // Everything is set before the probe is added to the scene, so it registers with its final
    // priority. The caller must add it to a parent to keep it beyond the autorelease pool.
    static Probe* create(int priority, bool swallows = false) {
        auto* p = new Probe;
        p->init();
        p->setTouchPriority(priority);
        p->setSwallowsTouches(swallows);
        p->setTouchEnabled(true);
        p->autorelease();
        return p;
    }
    bool onTouchBegan(Touch*) override {
        ++began;
        // Claims the touch, but without swallowing by default, so counting does not hide it from
        // the menus.
        return true;
    }
    int began = 0;
};

// The position is the item's centre: 100 x 60 at (200, 300) covers x 150 to 250 and y 270 to 330.
MenuItem* MakeItem(Clicks* clicks, const Point& position, const Size& size = Size(100, 60)) {
    MenuItem* item = MenuItem::create(clicks, engine::objectHandler(&Clicks::OnClick));
    item->setContentSize(size);
    item->setPosition(position);
    return item;
}

Menu* MenuAtOrigin(std::initializer_list<MenuItem*> items) {
    Menu* menu = Menu::create(items);
    // A new menu stands at the window centre, which would shift every item by half a window.
    menu->setPosition(Point(0, 0));
    return menu;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        clicks = engine::makeRef<Clicks>();
        scene = Scene::create();
        h.Run(scene);
    }

    Harness h;
    engine::RefPtr<Clicks> clicks;
    Scene* scene = nullptr;
};

TEST_F(MenuTest, ClaimsOnlyTouchesOnEnabledItemsOfAShownMenu) {
    struct Case {
        const char* name;
        // Applied after everything is on the stage, so each row also shows that the change works
        // on a menu already registered.
        std::function<void(Node* holder, Menu* menu, MenuItem* item)> change;
        Point touch;
        bool claimed;
    };
    const Point onItem(200, 300);  // the item spans (150..250, 270..330)
    const Case cases[] = {
        {"touch on item", [](Node*, Menu*, MenuItem*) {}, onItem, true},
        {"bottom-left corner counts", [](Node*, Menu*, MenuItem*) {}, Point(150, 270), true},
        {"touch off items", [](Node*, Menu*, MenuItem*) {}, Point(260, 300), false},
        {"hidden ancestor", [](Node* holder, Menu*, MenuItem*) { holder->setVisible(false); }, onItem, false},
        {"hidden menu", [](Node*, Menu* menu, MenuItem*) { menu->setVisible(false); }, onItem, false},
        {"disabled menu", [](Node*, Menu* menu, MenuItem*) { menu->setEnabled(false); }, onItem, false},
        {"disabled item", [](Node*, Menu*, MenuItem* item) { item->setEnabled(false); }, onItem, false},
        {"hidden item", [](Node*, Menu*, MenuItem* item) { item->setVisible(false); }, onItem, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe* probe = Probe::create(0);
        // Sits at priority 0 and is added before the menu, so it sees the touch only if the menu
        // lets it pass.
        scene->addChild(probe);
        // An extra level between scene and menu, so that visibility is tested on an ancestor and
        // not just on the menu itself.
        Node* holder = Node::create();
        scene->addChild(holder);
        MenuItem* item = MakeItem(clicks.get(), Point(200, 300));
        Menu* menu = MenuAtOrigin({item});
        holder->addChild(menu);
        c.change(holder, menu, item);
        clicks->senders.clear();

        h.Tap(c.touch);

        // A claimed touch is swallowed: the probe behind the menu misses it.
        EXPECT_EQ(probe->began, c.claimed ? 0 : 1);
        EXPECT_EQ(clicks->senders.size(), c.claimed ? 1u : 0u);
        // The probe is read before this point, as removal may free it.
        scene->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(MenuTest, ItemShowsSelectedOnlyWhileTheTouchIsOnIt) {
    MenuItem* item = MakeItem(clicks.get(), Point(200, 300));
    scene->addChild(MenuAtOrigin({item}));

    h.TouchBegan(Point(200, 300));
    EXPECT_TRUE(item->isSelected());
    // x = 400 is outside the item's 150 to 250, yet the menu keeps the touch: coming back to (210,
    // 310) selects the item again and the release there activates it.
    h.TouchMoved(Point(400, 300));
    EXPECT_FALSE(item->isSelected());
    h.TouchMoved(Point(210, 310));
    EXPECT_TRUE(item->isSelected());
    h.TouchEnded(Point(210, 310));
    EXPECT_FALSE(item->isSelected());
    ASSERT_EQ(clicks->senders.size(), 1u);
    EXPECT_EQ(clicks->senders[0], item);
}

TEST_F(MenuTest, ActivatesOnlyWhenReleasedOverTheItemThatWasPressed) {
    struct Case {
        const char* name;
        std::vector<Point> moves;
        Point release;
        bool cancel;
        std::size_t clicksOnA;
    };
    // Item A covers x 150 to 250 and item B x 350 to 450, so the two do not overlap, and nowhere
    // lies above both.
    const Point a(200, 300), b(400, 300), nowhere(300, 600);
    const Case cases[] = {
        {"released on it", {}, a, false, 1},
        {"slid off and back", {nowhere, a}, a, false, 1},
        {"released off it", {nowhere}, nowhere, false, 0},
        {"released on another item", {b}, b, false, 0},
        {"cancelled on it", {}, a, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuItem* itemA = MakeItem(clicks.get(), a);
        MenuItem* itemB = MakeItem(clicks.get(), b);
        scene->addChild(MenuAtOrigin({itemA, itemB}));
        clicks->senders.clear();

        h.TouchBegan(a);
        for (const Point& p : c.moves) h.TouchMoved(p);
        // Sliding onto B while A is the pressed item must not light B up, nor may releasing there
        // click either of them.
        EXPECT_FALSE(itemB->isSelected());
        if (c.cancel)
            h.TouchCancelled(c.release);
        else
            h.TouchEnded(c.release);

        EXPECT_EQ(clicks->senders.size(), c.clicksOnA);
        // The count alone would accept a click from B, so the sender is checked too.
        for (Ref* sender : clicks->senders) EXPECT_EQ(sender, itemA);
        EXPECT_FALSE(itemA->isSelected());
        scene->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(MenuTest, SwallowsOnlyFromHandlersOfHigherPriorityValues) {
    Probe* before = Probe::create(engine::kMenuHandlerPriority - 1);
    Probe* after = Probe::create(engine::kMenuHandlerPriority + 1);
    scene->addChild(before);
    scene->addChild(after);
    // The probe one below the menu's priority is asked first and claims without swallowing, so the
    // menu still gets the touch. The menu then swallows it, and the probe one above sees nothing.
    scene->addChild(MenuAtOrigin({MakeItem(clicks.get(), Point(200, 300))}));

    h.Tap(Point(200, 300));

    EXPECT_EQ(before->began, 1);
    EXPECT_EQ(after->began, 0);
    EXPECT_EQ(clicks->senders.size(), 1u);
}

TEST_F(MenuTest, AmongOverlappingMenusLowerPriorityThenLaterRegistrationWins) {
    struct Case {
        const char* name;
        int firstPriority;
        int secondPriority;
        int winner;  // 0 first menu, 1 second
    };
    const Case cases[] = {
        {"equal priority: the later one", engine::kMenuHandlerPriority, engine::kMenuHandlerPriority, 1},
        {"lower value first", engine::kMenuHandlerPriority, engine::kMenuHandlerPriority + 1, 0},
        {"lower value first, added later", engine::kMenuHandlerPriority + 1, engine::kMenuHandlerPriority, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both items cover the same spot, so only priority and order of registration can decide.
        // In the second row the first menu wins although it was added earlier; in the third the
        // later one wins because its value is lower.
        MenuItem* items[2] = {MakeItem(clicks.get(), Point(200, 300)),
                              MakeItem(clicks.get(), Point(200, 300))};
        for (int i = 0; i < 2; ++i) {
            Menu* menu = MenuAtOrigin({items[i]});
            menu->setTouchPriority(i == 0 ? c.firstPriority : c.secondPriority);
            scene->addChild(menu);
        }
        clicks->senders.clear();

        h.Tap(Point(200, 300));

        ASSERT_EQ(clicks->senders.size(), 1u);
        EXPECT_EQ(clicks->senders[0], items[c.winner]);
        scene->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(MenuTest, PriorityChangeOfARegisteredMenuTakesEffectAtOnce) {
    MenuItem* first = MakeItem(clicks.get(), Point(200, 300));
    MenuItem* second = MakeItem(clicks.get(), Point(200, 300));
    Menu* firstMenu = MenuAtOrigin({first});
    scene->addChild(firstMenu);
    scene->addChild(MenuAtOrigin({second}));

    // At equal priority the second menu, added later, would win. The change is made with both on
    // the stage and must move the first ahead without adding it again.
    firstMenu->setTouchPriority(engine::kMenuHandlerPriority - 1);
    h.Tap(Point(200, 300));

    ASSERT_EQ(clicks->senders.size(), 1u);
    EXPECT_EQ(clicks->senders[0], first);
}

TEST_F(MenuTest, DefaultMenuStandsAtTheWindowCentre) {
    MenuItem* item = MakeItem(clicks.get(), Point(0, 0), Size(20, 20));
    // The argument list ends with a null pointer. The menu's position is left alone, so an item at
    // (0, 0) inside it is centred on the window and the tap at half the window size hits it.
    scene->addChild(Menu::create(item, nullptr));
    Size win = h.WinSize();

    h.Tap(Point(win.width / 2, win.height / 2));

    EXPECT_EQ(clicks->senders.size(), 1u);
}

TEST_F(MenuTest, FullSizeItemCoversTheWindow) {
    MenuItem* item = MenuItem::createFullSize(clicks.get(), engine::objectHandler(&Clicks::OnClick));
    // Makes the item extend from the corner. With a centred anchor it would reach only to half the
    // window size, and the tap at the far corner would miss.
    item->setAnchorPoint(Point(0, 0));
    scene->addChild(MenuAtOrigin({item}));
    Size win = h.WinSize();

    h.Tap(Point(1, 1));
    h.Tap(Point(win.width - 1, win.height - 1));

    EXPECT_EQ(item->getContentSize(), win);
    EXPECT_EQ(clicks->senders.size(), 2u);
}

TEST_F(MenuTest, TouchTestUsesTheItemsScaleAndRotation) {
    MenuItem* item = MakeItem(clicks.get(), Point(200, 300), Size(100, 20));
    item->setRotation(90);  // now 20 wide and 100 tall around (200, 300)
    scene->addChild(MenuAtOrigin({item}));

    // This point is 40 to the side of the centre: inside the unrotated 100 wide shape, but outside
    // the rotated one, which spans x 190 to 210. The next tap, 40 above the centre, is the reverse
    // case.
    h.Tap(Point(240, 300));
    EXPECT_EQ(clicks->senders.size(), 0u);
    h.Tap(Point(200, 340));
    EXPECT_EQ(clicks->senders.size(), 1u);
}

// A popup of the usual shape: a full-window blocker menu and its own close
// menu, both at the menu priority, over a scene whose menu sits under the
// close button. The close callback takes the popup off the stage, which
// frees it while its menu is still inside the touch callback.
class Popup : public Layer {
public:
    static Popup* create(const Point& closeAt) {
        auto* p = new Popup;
        p->init();
        MenuItem* blocker = MenuItem::createFullSize();
        blocker->setAnchorPoint(Point(0, 0));
        // Added before the close menu on purpose: at equal priority the later registration is
        // asked first, so the button gets its touches and the blocker takes the rest.
        p->addChild(MenuAtOrigin({blocker}));
        p->close = MenuItem::create(p, engine::objectHandler(&Popup::OnClose));
        p->close->setContentSize(Size(80, 80));
        p->close->setPosition(closeAt);
        p->addChild(MenuAtOrigin({p->close}));
        p->autorelease();
        return p;
    }
    // The scene's reference goes here, while the close menu, itself a child of this popup, is
    // still handling the release that called this.
    void OnClose(Ref*) { removeFromParentAndCleanup(true); }
    MenuItem* close = nullptr;
};

TEST_F(MenuTest, PopupClosedFromItsOwnMenuCallbackBlocksUntilItGoes) {
    MenuItem* under = MakeItem(clicks.get(), Point(200, 300));
    scene->addChild(MenuAtOrigin({under}));
    MenuItem* elsewhere = MakeItem(clicks.get(), Point(400, 800));
    scene->addChild(MenuAtOrigin({elsewhere}));
    // Added last, so both of its menus are asked before the two scene menus at the same priority.
    scene->addChild(Popup::create(Point(200, 300)));
    h.StepFrames(1);

    h.Tap(Point(400, 800));  // blocked
    EXPECT_TRUE(clicks->senders.empty());

    h.Tap(Point(200, 300));  // closes the popup only
    // The button lies exactly over the under item. The touch that closes the popup stays
    // swallowed, so that item must not be clicked by it.
    EXPECT_TRUE(clicks->senders.empty());
    EXPECT_EQ(Harness::FindByType<Popup>(scene), nullptr);

    // With the popup gone the same two points reach the scene menus, so the earlier silence came
    // from the popup and not from misplaced items.
    h.Tap(Point(200, 300));
    h.Tap(Point(400, 800));
    ASSERT_EQ(clicks->senders.size(), 2u);
    EXPECT_EQ(clicks->senders[0], under);
    EXPECT_EQ(clicks->senders[1], elsewhere);
}

TEST_F(MenuTest, MenuLeavingTheStageMidTouchForgetsIt) {
    MenuItem* item = MakeItem(clicks.get(), Point(200, 300));
    Menu* menu = MenuAtOrigin({item});
    // Keeps the menu alive through the removal, because it is checked and added to the scene again
    // below.
    engine::RefPtr<Menu> keep(menu);
    scene->addChild(menu);

    h.TouchBegan(Point(200, 300));
    // Leaving the stage must deselect the pressed item and drop the touch; the release that
    // follows then activates nothing.
    menu->removeFromParentAndCleanup(true);
    EXPECT_FALSE(item->isSelected());
    h.TouchEnded(Point(200, 300));
    EXPECT_TRUE(clicks->senders.empty());

    scene->addChild(menu);
    h.StepFrames(1);
    h.Tap(Point(200, 300));
    // Exactly one click: the abandoned touch left no state that would block or double the new one.
    EXPECT_EQ(clicks->senders.size(), 1u);
}

// ---- item looks

TEST(MenuItemSpriteTest, ShowsTheLookOfItsState) {
    Harness h;
    Node* normal = Node::create();
    // Only the normal look has a size, which shows that the item takes its content size from that
    // one.
    normal->setContentSize(Size(40, 30));
    Node* selected = Node::create();
    Node* disabled = Node::create();
    auto* item = engine::MenuItemSprite::create(normal, selected, disabled);
    EXPECT_EQ(item->getContentSize(), Size(40, 30));
    EXPECT_EQ(item->visibleImage(), normal);

    item->selected();
    // Looks are switched by visibility, so the chosen node is shown and the normal one hidden.
    EXPECT_EQ(item->visibleImage(), selected);
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
    item->unselected();
    EXPECT_EQ(item->visibleImage(), normal);

    item->setEnabled(false);
    EXPECT_EQ(item->visibleImage(), disabled);
    EXPECT_FALSE(normal->isVisible());
    item->setEnabled(true);
    EXPECT_EQ(item->visibleImage(), normal);

    item->setOpacity(100);
    // Opacity reaches the hidden looks too, so a later change of state does not bring back the old
    // value.
    for (Node* image : {normal, selected, disabled}) EXPECT_EQ(image->getOpacity(), 100);
}

TEST(MenuItemSpriteTest, MissingLooksFallBackToTheNormalOne) {
    Harness h;
    Node* normal = Node::create();
    // The selected look is null and the disabled one is left out, so both states have to show the
    // normal node.
    auto* item = engine::MenuItemSprite::create(normal, nullptr);
    item->selected();
    EXPECT_EQ(item->visibleImage(), normal);
    // Disabled while still selected, so the fallback is checked with both states on at once.
    item->setEnabled(false);
    EXPECT_EQ(item->visibleImage(), normal);
    EXPECT_TRUE(normal->isVisible());
}

TEST(MenuItemLabelTest, GrowsWhilePressedAndGreysWhenDisabled) {
    Harness h;
    Node* label = Node::create();
    label->setContentSize(Size(120, 40));
    label->setColor(engine::Color3B(10, 20, 30));
    auto* item = engine::MenuItemLabel::create(label);
    // A scale other than 1 shows that pressing multiplies the item's own scale: 0.5 grows to 0.5 *
    // kSelectedScale, and letting go returns to 0.5 and not to 1.
    item->setScale(0.5f);
    EXPECT_EQ(item->getContentSize(), Size(120, 40));

    item->selected();
    EXPECT_FLOAT_EQ(item->getScaleX(), 0.5f * engine::MenuItemLabel::kSelectedScale);
    item->unselected();
    EXPECT_FLOAT_EQ(item->getScaleX(), 0.5f);

    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), item->getDisabledColor());
    // A disabled item ignores selection, so the scale stays at 0.5.
    item->selected();
    EXPECT_FLOAT_EQ(item->getScaleX(), 0.5f);
    item->setEnabled(true);
    // The label's own colour must be remembered when it is greyed, or enabling could not bring
    // back (10, 20, 30).
    EXPECT_EQ(label->getColor(), engine::Color3B(10, 20, 30));
}

}  // namespace
