/*
 * Checks the helpers that build picture buttons and put captions on them. Each test starts a
 * harness and most register a made-up picture of known size, so positions and sizes can be worked
 * out by hand. The button helper returns an item the caller owns, and the tests adopt it; the
 * caption helper attaches its label to the item it is given. Clicks are checked both by direct
 * activation and by a tap through a running scene.
 */
#include <gtest/gtest.h>

#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/Harness.h"
#include "utils/engine_scene_util.h"

using engine::Color3B;
using engine::Point;

namespace {

// Remembers the sender of the latest click. The pointer is not retained, so it is good only for
// comparing while the item is alive.
class Clicks : public engine::Ref {
public:
    void OnClick(engine::Ref* sender) { last = sender; }
    engine::Ref* last = nullptr;
};

TEST(MakeButtonLabelTest, CentresACaptionOnTheItem) {
    testing_support::Harness h;
    ASSERT_TRUE(h.AddPicture("button.png", 200, 80));
    auto item = engine::RefPtr<engine::MenuItemSprite>::adopt(MakeMenuItemSprite("button.png", nullptr, nullptr));
    ASSERT_TRUE(item);
    engine::LabelTTF* label = MakeButtonLabel(nullptr, item.get(), "확인");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), item.get());
    EXPECT_EQ(label->getString(), "확인");
    EXPECT_EQ(label->getFontName(), "Helvetica");
    EXPECT_EQ(label->getFontSize(), 40);
    EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0.5f));
    // Half of the 200 by 80 picture. With the anchor at 0.5 the caption's middle lands on the
    // item's middle.
    EXPECT_EQ(label->getPosition(), Point(100, 40));
    EXPECT_GT(label->getContentSize().width, 0);

    // The five-argument form makes its own label and then sets font and size.
    engine::LabelTTF* unused = engine::LabelTTF::create("x", "Helvetica", 10);
    engine::LabelTTF* styled = MakeButtonLabel(unused, item.get(), "닫기", "Helvetica-Bold", 28);
    // The label passed in is neither returned nor attached to the item.
    EXPECT_NE(styled, unused);
    EXPECT_EQ(unused->getParent(), nullptr);
    EXPECT_EQ(styled->getFontName(), "Helvetica-Bold");
    EXPECT_EQ(styled->getFontSize(), 28);
    EXPECT_EQ(item->getChildrenCount(), 2u + 3u);  // two captions beside the three looks
}

TEST(MakeMenuItemSpriteTest, GreysThePressedAndDisabledLooksAndCallsBack) {
    testing_support::Harness h;
    ASSERT_TRUE(h.AddPicture("button.png", 60, 30));
    auto clicks = engine::makeRef<Clicks>();

    // The two rounds flip exactly one axis each, first y and then x, so swapped flip arguments
    // would be noticed.
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip);
        auto item = engine::RefPtr<engine::MenuItemSprite>::adopt(MakeMenuItemSprite(
            "button.png", clicks.get(), engine::objectHandler(&Clicks::OnClick), flip, !flip));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->referenceCount(), 1u);  // the caller's, not autoreleased
        EXPECT_EQ(item->getContentSize(), engine::Size(60, 30));

        auto* normal = engine::as<engine::Sprite>(item->getNormalImage());
        auto* selected = engine::as<engine::Sprite>(item->getSelectedImage());
        auto* disabled = engine::as<engine::Sprite>(item->getDisabledImage());
        // The casts give null for a missing look or another type, so this guards the accesses
        // below.
        ASSERT_TRUE(normal && selected && disabled);
        EXPECT_EQ(normal->getColor(), Color3B(255, 255, 255));
        // The same picture serves all three looks, and only the tint sets the pressed and disabled
        // ones apart from the normal one.
        EXPECT_EQ(selected->getColor(), Color3B(166, 166, 166));
        EXPECT_EQ(disabled->getColor(), Color3B(166, 166, 166));
        for (auto* sprite : {normal, selected, disabled}) {
            EXPECT_EQ(sprite->isFlipX(), flip);
            EXPECT_EQ(sprite->isFlipY(), !flip);
        }

        // Fires the handler directly, so no menu, scene or touch is involved.
        item->activate();
        EXPECT_EQ(clicks->last, item.get());
        // The item is released at the end of this round. Clearing the pointer keeps a stale
        // address from satisfying the check in the next one.
        clicks->last = nullptr;
    }
}

TEST(MakeMenuItemSpriteTest, ThreeArgumentFormDoesNotFlipAndWorksInAMenu) {
    testing_support::Harness h;
    ASSERT_TRUE(h.AddPicture("button.png", 60, 30));
    auto clicks = engine::makeRef<Clicks>();
    auto item = engine::RefPtr<engine::MenuItemSprite>::adopt(
        MakeMenuItemSprite("button.png", clicks.get(), engine::objectHandler(&Clicks::OnClick)));
    ASSERT_TRUE(item);
    EXPECT_FALSE(engine::as<engine::Sprite>(item->getNormalImage())->isFlipX());
    item->setPosition(Point(100, 100));
    engine::Menu* menu = engine::Menu::create(item.get(), nullptr);
    // With the menu at the origin, the item's position is also its place in the scene.
    menu->setPosition(Point(0, 0));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(menu);
    h.Run(scene);

    // The point is 25 right of and 10 above the item's position, inside the half size of 30 by 15.
    h.Tap(Point(125, 110));
    EXPECT_EQ(clicks->last, item.get());
}

TEST(MakeMenuItemSpriteTest, MissingPictureGivesAnItemWithoutALook) {
    testing_support::Harness h;
    auto item =
        engine::RefPtr<engine::MenuItemSprite>::adopt(MakeMenuItemSprite("absent.png", nullptr, nullptr));
    ASSERT_TRUE(item);
    // A missing file still gives a usable item, only with no image and no size, so callers need
    // not expect null.
    EXPECT_EQ(item->getNormalImage(), nullptr);
    EXPECT_EQ(item->getContentSize(), engine::Size(0, 0));
    auto none = engine::RefPtr<engine::MenuItemSprite>::adopt(
        MakeMenuItemSprite(static_cast<const char*>(nullptr), nullptr, nullptr));
    EXPECT_TRUE(none);
}

}  // namespace
