// The tutorial overlay: the elements a step's layout asks for, where they
// stand, their animations and the bubble's tap.

#include "views/tutorial/layer/tutorial_layer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Values.h"
#include "engine/label/LabelTTF.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "model/static/tutorial_static.h"
#include "support/ui/UiEnvironment.h"
#include "support/ui/UiProbes.h"
#include "views/base/layer/base_scene.h"
#include "views/tutorial/entity/tutorial_arrow.h"
#include "views/tutorial/entity/tutorial_bubble.h"
#include "views/tutorial/entity/tutorial_highlight.h"

namespace {

// Counts the notifications of one name.
class NotificationCounter : public engine::Ref {
public:
    // The name is copied into `name_` before the body runs, so adding and removing the observer
    // use the same string even if the caller's pointer is gone by then.
    explicit NotificationCounter(const char* name) : name_(name) {
        engine::NotificationCenter::shared().addObserver(
            this, engine::objectHandler(&NotificationCounter::OnPost), name_);
    }
    // Takes the observer out under the name it was added with, so a later post can't reach a
    // counter that has left its test's scope.
    ~NotificationCounter() override { engine::NotificationCenter::shared().removeObserver(this, name_); }
    void OnPost(engine::Ref*) { ++count; }
    int count = 0;

private:
    std::string name_;
};

// Gives each test a fresh environment with a running scene and one `TutorialLayer` on it. Tests
// build a step with `Step`, hand it to the layer's `Reset`, then read the resulting elements
// through the layer's accessors.
class TutorialLayerTest : public ::testing::Test {
protected:
    // The scene runs before the layer is added, so the layer joins a live scene. The fixture
    // adopts the reference that `new` made and keeps it, so the layer outlasts its removal from
    // the scene.
    TutorialLayerTest() {
        scene_ = BaseScene::create();
        h().Run(scene_);
        layer_ = engine::RefPtr<TutorialLayer>::adopt(new TutorialLayer);
        layer_->init();
        scene_->addChild(layer_.get(), TutorialLayer::kZOrderOnScene);
    }
    // A test may already have detached the layer or reset `layer_` to null, so both are checked
    // before it is taken off its parent.
    ~TutorialLayerTest() override {
        if (layer_ && layer_->getParent()) layer_->removeFromParentAndCleanup(true);
    }

    testing_support::Harness& h() { return env_.harness(); }
    // A step of the demo's text with the given layout fields.
    engine::RefPtr<TutorialStatic> Step(std::initializer_list<std::pair<const char*, int>> fields,
                                        const char* key = "tu_1_talk") {
        // Builds the step from a dictionary, as integers under their field names plus the text
        // key. Fields a test doesn't name stay out of the record, which is how tests ask for a
        // step without a hole or an arrow.
        auto record = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
        record->setObject(engine::String::create(key), "system_key");
        for (const auto& [name, value] : fields) record->setObject(engine::Integer::create(value), name);
        auto step = engine::RefPtr<TutorialStatic>::adopt(new TutorialStatic);
        step->initByParentKeyByData("tutorials", record.get());
        return step;
    }
    // The window point a child of the background stands on.
    engine::Point OnWindow(const engine::Node* node) const {
        // A node's position is given in its parent's space, so the parent does the conversion; the
        // node's own space would add its offset a second time. The node must have a parent.
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // Compares texture identity with the cache entry, not pixels: a sprite drawing the same image
    // from another texture object doesn't count, and neither does a null sprite.
    static bool Shows(const engine::Sprite* sprite, const char* picture) {
        return sprite && sprite->getTexture() == engine::TextureCache::shared().textureForKey(picture);
    }

    // Declared first so that it is destroyed last: `layer_` lets go of its reference while the
    // environment is still up.
    testing_support::UiEnvironment env_;
    BaseScene* scene_ = nullptr;
    engine::RefPtr<TutorialLayer> layer_;
};

TEST_F(TutorialLayerTest, BackgroundDimsByBlockType) {
    // Picture and opacity are checked apart because types without a dimming picture still get a
    // background, at opacity 0, that carries the other elements.
    const struct {
        int type;
        const char* picture;
        std::uint8_t opacity;
    } cases[] = {
        {0, "block_bg_50.png", 0},
        {-1, "block_bg_50.png", 0},
        {1, "block_bg_50.png", 255},
        {2, "block_bg_70.png", 255},
        // No picture of its own: the place stays in sight.
        {3, "block_bg_50.png", 0},
    };
    // The same layer goes through all the cases, so type 3 also shows that the 255 left by type 2
    // doesn't carry over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto step = Step({{"block_type", c.type}, {"bubble_type", 1}});
        layer_->Reset("", engine::Point(100, 100), 0, "input_touch_bag", step.get());
        ASSERT_NE(layer_->bg(), nullptr);
        EXPECT_TRUE(Shows(layer_->bg(), c.picture));
        EXPECT_EQ(layer_->bg()->getOpacity(), c.opacity);
        EXPECT_EQ(layer_->bg()->getParent(), layer_.get());
        EXPECT_EQ(layer_->bg()->getPosition(),
                  engine::Point(h().WinSize().width / 2, h().WinSize().height / 2));
        // The other elements still show on it.
        EXPECT_EQ(layer_->bubble()->getParent(), layer_->bg());
    }
}

TEST_F(TutorialLayerTest, EveryElementCentresOnThePointedControl) {
    auto step = Step({{"block_type", 1},
                      {"hole_type", 1},
                      {"character_type", 1},
                      {"bubble_type", 1},
                      {"arrow_type", 1},
                      {"arrow_angle", 270}});
    // x and y differ, so swapped coordinates would fail the checks below.
    const engine::Point pointed(328, 160);
    layer_->Reset("main_b(01)_02.png", pointed, 3, "input_touch_interview", step.get());
    const struct {
        engine::Node* node;
        int z_order;
    } elements[] = {
        {layer_->hole(), TutorialLayer::kHoleZ},           {layer_->character(), TutorialLayer::kCharacterZ},
        {layer_->highlight(), TutorialLayer::kHighlightZ}, {layer_->button(), TutorialLayer::kButtonZ},
        {layer_->arrow(), TutorialLayer::kArrowZ},         {layer_->bubble(), TutorialLayer::kBubbleZ},
    };
    // Z orders only rank siblings, so the shared parent matters as much as the numbers.
    for (const auto& element : elements) {
        ASSERT_NE(element.node, nullptr);
        EXPECT_EQ(element.node->getParent(), layer_->bg());
        EXPECT_EQ(element.node->getZOrder(), element.z_order);
    }
    // The guide and the bubble are left out, since their places come from the step's own position
    // fields. The casts give the braced list the single element type it needs.
    for (engine::Node* pointer :
         {static_cast<engine::Node*>(layer_->hole()), static_cast<engine::Node*>(layer_->button()),
          static_cast<engine::Node*>(layer_->highlight()), static_cast<engine::Node*>(layer_->arrow())}) {
        EXPECT_NEAR(OnWindow(pointer).x, pointed.x, 0.01);
        EXPECT_NEAR(OnWindow(pointer).y, pointed.y, 0.01);
    }
    // The hole brightens what lies under it.
    EXPECT_EQ(layer_->hole()->getBlendFunc().src, engine::blend::kDstColor);
    // With these factors the result is source × destination + destination. A white spot of the
    // hole doubles what is below, 0.3 becoming 0.6, and a black spot leaves it unchanged.
    EXPECT_EQ(layer_->hole()->getBlendFunc().dst, engine::blend::kOne);
    EXPECT_TRUE(Shows(layer_->button(), "main_b(01)_02.png"));
    EXPECT_EQ(layer_->arrow()->getRotation(), 270);
    EXPECT_EQ(layer_->bubble()->input_key(), std::string("input_touch_interview"));
    EXPECT_EQ(layer_->bubble()->script()->getString(),
              "인터뷰 버튼을 눌러 민 사장님의 이야기를 들어 보세요.");
    // The streamed message is evaluated only when the check fails, so `front()` is never called on
    // an empty list.
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

TEST_F(TutorialLayerTest, GuideStandsOnTheBottomEdgeAtItsSide) {
    const engine::Size win = h().WinSize();
    // The guide's centre is half its width plus a 20 margin from the edge: 90 + 20 = 110 on the
    // left, and the window width less 110 on the right.
    const struct {
        int position;
        float x;  // in window coordinates; the guide is 180 wide
    } cases[] = {
        {0, 90 + 20},
        {1, win.width - (90 + 20)},
        {2, win.width / 2},
        // No side of its own: it keeps the pointed control's x.
        {7, 250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        auto step = Step({{"character_type", 1}, {"character_position", c.position}, {"arrow_type", 1}});
        // The pointed x of 250 is what position 7 must keep, while the y of 600 must have no
        // effect in any case.
        layer_->Reset("", engine::Point(250, 600), 0, "", step.get());
        ASSERT_NE(layer_->character(), nullptr);
        EXPECT_NEAR(OnWindow(layer_->character()).x, c.x, 0.01);
        // A centre at half the guide's height puts its lower edge on the window's bottom.
        EXPECT_NEAR(OnWindow(layer_->character()).y, layer_->character()->getContentSize().height / 2, 0.01);
    }
}

TEST_F(TutorialLayerTest, BubbleSitsByItsPositionAndTypeWithItsTextUpright) {
    const engine::Size win = h().WinSize();
    constexpr float kBubbleWidth = 420;
    // The side positions leave 12 between bubble and window edge, so the centre is 420 / 2 + 12 =
    // 222 from it. Positions 1 and 4 mirror in x, and 3, 4 and 5 in y.
    const struct {
        int position;
        int type;
        float x;
        float mirror_x, mirror_y;
        bool near_top;
    } cases[] = {
        {0, 1, kBubbleWidth / 2 + 12, 1, 1, true},
        {1, 1, win.width - (kBubbleWidth / 2 + 12), -1, 1, true},
        {2, 2, win.width / 2, 1, 1, false},
        {3, 1, kBubbleWidth / 2 + 12, 1, -1, false},
        // Right edge, both ways mirrored, its lower edge 240 above the bottom.
        {4, 1, win.width - (kBubbleWidth / 2 + 12), -1, -1, false},
        {5, 2, win.width / 2, 1, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + "/" + std::to_string(c.type));
        auto step = Step({{"bubble_type", c.type}, {"bubble_position", c.position}});
        layer_->Reset("", engine::Point(0, 0), 0, "", step.get());
        TutorialBubble* bubble = layer_->bubble();
        ASSERT_NE(bubble, nullptr);
        const engine::Size size = bubble->getContentSize();
        EXPECT_NEAR(OnWindow(bubble).x, c.x, 0.01);
        // Either the upper edge is 50 below the window's top or the lower edge is 240 above its
        // bottom. A bubble 200 high would have its centre at 340 in the second case.
        const float y = c.near_top ? win.height - (size.height / 2 + 50) : size.height / 2 + 240;
        EXPECT_NEAR(OnWindow(bubble).y, y, 0.01);
        EXPECT_EQ(bubble->getScaleX(), c.mirror_x);
        EXPECT_EQ(bubble->getScaleY(), c.mirror_y);
        // Its text turns with it, so it reads the right way.
        EXPECT_EQ(bubble->script()->getScaleX(), c.mirror_x);
        // The text is a child of the bubble, so the two scales multiply: -1 × -1 gives 1 on
        // screen.
        EXPECT_EQ(bubble->script()->getScaleY(), c.mirror_y);
        // The text is centred in the bubble less a strip, 88 at the bottom for type 1 and 63 at
        // the top for type 2. At a height of 288, type 1 gives 200 / 2 + 88 = 188. This is in the
        // bubble's own space, so mirroring doesn't change it.
        const float text_y = c.type == 1 ? (size.height - 88) / 2 + 88 : (size.height - 63) / 2;
        EXPECT_EQ(bubble->script()->getPosition(), engine::Point(size.width / 2, text_y));
    }
    // Another type keeps the guide's height.
    auto step = Step({{"bubble_type", 1}, {"character_type", 1}, {"bubble_position", 2}});
    layer_->Reset("", engine::Point(0, 0), 0, "", step.get());
    // Changed only after `Reset` has built a type 1 bubble, so `ArrangeView` has a bubble to place
    // and just the placing sees type 3.
    step->set_bubble_type(3);
    layer_->ArrangeView(step.get(), engine::Point(0, 0));
    EXPECT_FLOAT_EQ(layer_->bubble()->getPositionY(), layer_->character()->getPositionY());
}

TEST_F(TutorialLayerTest, AStepWithoutPointersShowsOnlyItsGuideAndBubble) {
    // A note step: no hole, no arrow, no highlight.
    auto note = Step({{"block_type", 0}, {"character_type", 1}, {"bubble_type", 2}});
    layer_->Reset("interview_icon_note.png", engine::Point(550, 900), 0, "input_touch_note", note.get());
    EXPECT_EQ(layer_->hole(), nullptr);
    EXPECT_EQ(layer_->arrow(), nullptr);
    EXPECT_EQ(layer_->highlight(), nullptr);
    EXPECT_NE(layer_->button(), nullptr);
    EXPECT_NE(layer_->character(), nullptr);
    EXPECT_NE(layer_->bubble(), nullptr);
    // Button, guide and bubble. Counting the children also catches an element that was added but
    // that no accessor returns.
    EXPECT_EQ(layer_->bg()->getChildren().size(), 3u);

    // A control that is not there: its pointers are left out.
    auto full = Step(
        {{"block_type", 1}, {"hole_type", 1}, {"character_type", 1}, {"bubble_type", 1}, {"arrow_type", 1}});
    // The last argument says the control is absent. The button goes too, although a picture is
    // named, which leaves the guide and the bubble.
    layer_->Reset("main_b(01)_02.png", engine::Point(300, 300), 3, "", full.get(), false);
    EXPECT_EQ(layer_->hole(), nullptr);
    EXPECT_EQ(layer_->arrow(), nullptr);
    EXPECT_EQ(layer_->highlight(), nullptr);
    EXPECT_EQ(layer_->button(), nullptr);
    EXPECT_EQ(layer_->bg()->getChildren().size(), 2u);
    // Nothing at all without a step.
    engine::Sprite* bg = layer_->bg();
    // A null step leaves the earlier view standing: the background is still the same sprite.
    layer_->Reset("", engine::Point(0, 0), 0, "", nullptr);
    EXPECT_EQ(layer_->bg(), bg);
}

TEST_F(TutorialLayerTest, ASecondResetRemovesEveryElementOfTheFirst) {
    auto first = Step(
        {{"block_type", 1}, {"hole_type", 1}, {"character_type", 1}, {"bubble_type", 1}, {"arrow_type", 1}});
    layer_->Reset("main_b(01)_02.png", engine::Point(300, 300), 3, "", first.get());
    // These references keep the first set alive through the second `Reset`. Without them
    // `isRunning` would read freed nodes, and a new element could reuse an old address and spoil
    // the pointer comparisons.
    const std::vector<engine::RefPtr<engine::Node>> old = {
        engine::RefPtr<engine::Node>(layer_->bg()),        engine::RefPtr<engine::Node>(layer_->hole()),
        engine::RefPtr<engine::Node>(layer_->button()),    engine::RefPtr<engine::Node>(layer_->highlight()),
        engine::RefPtr<engine::Node>(layer_->character()), engine::RefPtr<engine::Node>(layer_->bubble()),
        engine::RefPtr<engine::Node>(layer_->arrow())};
    auto second = Step(
        {{"block_type", 2}, {"hole_type", 1}, {"character_type", 2}, {"bubble_type", 2}, {"arrow_type", 1}},
        "tu_1_search");
    layer_->Reset("main_b(02)_02.png", engine::Point(430, 160), 3, "", second.get());
    for (const auto& node : old) {
        EXPECT_FALSE(node->isRunning());
        EXPECT_NE(node.get(), layer_->bg());
        EXPECT_NE(node.get(), layer_->hole());
        EXPECT_NE(node.get(), layer_->bubble());
    }
    // Hole, button, highlight, guide, bubble and arrow; anything left on this background from the
    // first step would raise the count.
    EXPECT_EQ(layer_->bg()->getChildren().size(), 6u);
    EXPECT_EQ(layer_->bubble()->script()->getString(), "탐색 버튼을 누르면 주변을 살펴볼 수 있어요.");
}

TEST_F(TutorialLayerTest, ArrowBobsAwayFromTheControlAndHighlightBlinks) {
    auto step = Step({{"arrow_type", 1}, {"arrow_angle", 0}});
    layer_->Reset("", engine::Point(300, 300), 4, "", step.get());
    h().StepFrames(1);
    // The bobbing moves this inner sprite while the arrow node stays on the pointed spot, so the
    // node's rotation also turns the direction of the bob.
    engine::Sprite* arrow = layer_->arrow()->view();
    ASSERT_NE(arrow, nullptr);
    const float rest = arrow->getContentSize().height / 2;
    EXPECT_FLOAT_EQ(arrow->getPositionY(), rest) << "its tip on the pointed spot";
    h().StepSeconds(0.6);
    // The sprite goes 30 out in 0.6 seconds and back in the next 0.6. The tolerance of 2 allows
    // for frames that don't land exactly on the turning point.
    EXPECT_NEAR(arrow->getPositionY(), rest + 30, 2);
    h().StepSeconds(0.6);
    EXPECT_NEAR(arrow->getPositionY(), rest, 2);

    // A new highlight starts clear and blinks a second each way.
    layer_->Reset("", engine::Point(300, 300), 4, "", step.get());
    // The first highlight has been blinking for over a second by now, so an opacity of 0 shows
    // that `Reset` built or restarted it.
    ASSERT_NE(layer_->highlight(), nullptr);
    EXPECT_EQ(layer_->highlight()->getOpacity(), 0);
    h().StepFrames(60);
    EXPECT_GT(layer_->highlight()->getOpacity(), 240);
    h().StepFrames(60);
    EXPECT_LT(layer_->highlight()->getOpacity(), 15);
}

TEST_F(TutorialLayerTest, TapOnTheBubblePostsItsKeyAndOtherTouchesPass) {
    NotificationCounter posted("input_touch_puzzle_hint");
    // Position 0 puts the bubble at the top left, which leaves the bottom right corner free for
    // the tap that must miss it.
    auto step = Step({{"bubble_type", 1}, {"bubble_position", 0}});
    layer_->Reset("", engine::Point(0, 0), 0, "input_touch_puzzle_hint", step.get());
    h().StepFrames(1);
    // Declared before the probe, which writes through a pointer to it, so the log is destroyed
    // after the probe's reference.
    std::vector<std::string> log;
    auto behind = engine::RefPtr<testing_support::TouchProbe>::adopt(
        new testing_support::TouchProbe(&log, "behind", -200, false));
    h().TapNode(layer_->bubble());
    EXPECT_EQ(posted.count, 1);
    EXPECT_TRUE(log.empty()) << "the bubble swallows its tap";
    h().Tap(engine::Point(h().WinSize().width - 20, 20));
    EXPECT_EQ(posted.count, 1);
    // One tap leaves two entries in the probe's log, so a single touch went through here.
    EXPECT_EQ(log.size(), 2u) << "a touch off the bubble goes on";
    // Takes the probe out of touch handling before its log goes out of scope.
    behind->Unregister();
}

TEST_F(TutorialLayerTest, AtlasComesAndGoesWithTheLayer) {
    // No `Reset` has run yet, so the frames come with setting up the layer and not with a step.
    EXPECT_NE(engine::SpriteFrameCache::shared().spriteFrameByName("tutorial_hole.png"), nullptr);
    // The scene and the fixture each hold the layer, so both must let go before it is destroyed
    // and its frames leave the cache. The fixture's destructor then finds `layer_` null.
    layer_->removeFromParentAndCleanup(true);
    layer_.reset();
    EXPECT_EQ(engine::SpriteFrameCache::shared().spriteFrameByName("tutorial_hole.png"), nullptr);
}

}  // namespace
