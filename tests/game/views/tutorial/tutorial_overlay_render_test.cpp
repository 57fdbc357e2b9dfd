// The demo's tutorial played on the place screen through the controls' own
// gate: each step's overlay points at the control it waits for, a tap on
// that control passes it, and on screen the hole shows the place through
// the dimmed background.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "config/template/singleton_template.h"
#include "controller/tutorial_controller.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/egl/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "game/views/main/place/place_screen_fixture.h"
#include "model/static/tutorial_static.h"
#include "utils/table_view.h"
#include "views/main/place/entity/place_item.h"
#include "views/main/place/layer/note_ui_layer.h"
#include "views/main/place/layer/place_background_layer.h"
#include "views/main/place/layer/place_bottom_menu_layer.h"
#include "views/main/place/manager/place_manager.h"
#include "views/popup/center_popup/center_pop_a_one_type.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/popup/center_popup/center_pop_d_type.h"
#include "views/tutorial/entity/tutorial_arrow.h"
#include "views/tutorial/layer/tutorial_layer.h"

namespace place_test {
namespace {

constexpr int kFrameWidth = 720;
constexpr int kFrameHeight = 1280;
constexpr int kTolerance = 12;

// The placeholder art's colours (content/art_manifest.json).
const engine::Color3B kBar(176, 154, 112);
const engine::Color3B kTearoom(138, 106, 79);

engine::Color3B Scaled(const engine::Color3B& c, float factor) {
    return engine::Color3B(static_cast<std::uint8_t>(c.r * factor), static_cast<std::uint8_t>(c.g * factor),
                           static_cast<std::uint8_t>(c.b * factor));
}

class TutorialOnScreenTest : public PlaceScreenTest {
public:
    TutorialOnScreenTest() : PlaceScreenTest(CONTENT_SOURCE_DIR) {
        std::string error;
        have_gl_ = context_.create(kFrameWidth, kFrameHeight, &error) && renderer_.init();
        if (have_gl_) h().director().setRenderer(&renderer_);
    }
    ~TutorialOnScreenTest() override {
        // Everything that holds textures goes while the context still lives.
        Singleton<TutorialController>::Purge();
        h().director().reset();
        engine::AutoreleasePool::drainMain();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
        h().director().setRenderer(nullptr);
    }

    TutorialController* tutorial() { return TutorialController::SharedController(); }
    std::string StepKey() {
        TutorialStatic* step = tutorial()->tutorial_static();
        return step ? step->system_key() : "";
    }
    TutorialLayer* Overlay() {
        TutorialLayer* view = tutorial()->view();
        return view && view->getParent() == h().RunningScene() ? view : nullptr;
    }
    // Where the overlay's arrow points, in window coordinates.
    engine::Point Pointed() {
        TutorialLayer* view = Overlay();
        if (!view || !view->arrow()) return engine::Point(-1, -1);
        return view->arrow()->getParent()->convertToWorldSpace(view->arrow()->getPosition());
    }
    void ExpectPointsAt(const engine::Point& at) {
        const engine::Point pointed = Pointed();
        EXPECT_NEAR(pointed.x, at.x, 0.5);
        EXPECT_NEAR(pointed.y, at.y, 0.5);
    }
    // The colour drawn at a design point in the last frame.
    engine::Color3B Pixel(const engine::Point& design) {
        const engine::Image image = renderer_.readPixels();
        const float scale = static_cast<float>(kFrameWidth) / h().WinSize().width;
        const int x = static_cast<int>(design.x * scale);
        const int y = static_cast<int>(design.y * scale);
        const std::uint8_t* p = image.pixel(x, image.height - 1 - y);
        return engine::Color3B(p[0], p[1], p[2]);
    }
    static bool Near(const engine::Color3B& a, const engine::Color3B& b) {
        return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
               std::abs(a.b - b.b) <= kTolerance;
    }
    // Whatever the story waits for, other than the tutorial's control: the
    // dialogue's next line, a popup's button, the notebook's return.
    void Advance() {
        if (ScriptManager::SharedManager()->IsScripting()) {
            h().TapNode(Running()->bottom_menu_layer()->next_menu_item());
        } else if (auto* picture = TopPopup<CenterPopDType>()) {
            h().TapNode(picture->item());
        } else if (auto* message = TopPopup<CenterPopAOneType>()) {
            h().TapNode(message->yes_item());
        } else if (auto* note =
                       dynamic_cast<NoteUILayer*>(Running()->getChildByTag(place_scene::kBagOrNoteLayer))) {
            h().TapNode(note->return_button());
        }
        h().StepSeconds(0.5);
    }
    // Plays on until the tutorial waits at that step.
    bool PlayUntilStep(const std::string& key) {
        for (int i = 0; i < 80 && StepKey() != key; ++i) Advance();
        return StepKey() == key;
    }

    bool have_gl_ = false;
    engine::HeadlessGLContext context_;
    engine::Renderer renderer_;
};

TEST_F(TutorialOnScreenTest, DemoTutorialPlaysThroughItsControlsWithTheHoleShowingThePlace) {
    if (!have_gl_) GTEST_SKIP() << "no offscreen GL";
    NewGame("ep_1");
    // The step the opening's chain ends with, as the story starts it.
    Enter(Action("a_1_tutorial"));
    h().StepSeconds(1.5);
    PlaceScene* scene = Running();
    ASSERT_NE(scene, nullptr);
    PlaceBottomMenuLayer* bar = scene->bottom_menu_layer();
    ASSERT_EQ(StepKey(), "tu_1_talk");
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->getZOrder(), TutorialLayer::kZOrderOnScene);
    engine::MenuItem* interview = bar->button(PlaceBottomMenuLayer::kTagInterviewButton);
    ExpectPointsAt(interview->getPosition());

    // On screen: the bar and the place dimmed by half, the hole around the
    // interview button (just above the bar) showing the place as it is.
    const engine::Point in_hole = interview->getPosition() + engine::Point(0, 72);
    EXPECT_TRUE(Near(Pixel(in_hole), kTearoom)) << "in the hole";
    EXPECT_TRUE(Near(Pixel(engine::Point(60, 60)), Scaled(kBar, 0.5f))) << "the bar outside the hole";
    EXPECT_TRUE(Near(Pixel(engine::Point(320, 750)), Scaled(kTearoom, 0.5f))) << "the place";

    // Only the awaited control passes: the search button is refused.
    h().TapNode(bar->button(PlaceBottomMenuLayer::kTagSearchButton));
    h().StepFrames(1);
    EXPECT_EQ(StepKey(), "tu_1_talk");
    EXPECT_EQ(bar->shown_search_button(), bar->button(PlaceBottomMenuLayer::kTagSearchButton));
    h().TapNode(interview);
    h().StepFrames(1);
    ASSERT_EQ(StepKey(), "tu_1_search");
    ExpectPointsAt(bar->button(PlaceBottomMenuLayer::kTagSearchButton)->getPosition());

    // Min's dialogue, then the search button.
    for (int i = 0; i < 12 && ScriptManager::SharedManager()->IsScripting(); ++i) Advance();
    h().TapNode(bar->button(PlaceBottomMenuLayer::kTagSearchButton));
    h().StepFrames(1);
    ASSERT_EQ(StepKey(), "tu_1_item");
    auto* umbrella = engine::as<PlaceItem>(
        scene->background_layer()->item_dic()->objectForKey(std::string("ep_1_it_umbrella_entity_id")));
    ASSERT_NE(umbrella, nullptr);
    ExpectPointsAt(testing_support::Harness::WorldCentre(umbrella));
    // No dimming for this step: the place shows as it is.
    h().StepFrames(1);
    EXPECT_TRUE(Near(Pixel(engine::Point(320, 750)), kTearoom));
    h().TapNode(umbrella);
    h().StepSeconds(0.5);
    EXPECT_EQ(StepKey(), "");
    EXPECT_EQ(tutorial()->view(), nullptr) << "the last step took its overlay with it";

    // The umbrella's chain ends with the next tutorial: the movement list.
    ASSERT_TRUE(PlayUntilStep("tu_2_move"));
    h().StepFrames(2);
    ASSERT_NE(Overlay(), nullptr);
    engine::MenuItem* movement = bar->button(PlaceBottomMenuLayer::kTagMovementButton);
    ExpectPointsAt(movement->getPosition());
    // The dark block leaves the place at 30 %; the hole doubles what lies
    // under it.
    EXPECT_TRUE(Near(Pixel(engine::Point(320, 750)), Scaled(kTearoom, 0.3f)));
    EXPECT_TRUE(Near(Pixel(movement->getPosition() + engine::Point(-72, 0)), Scaled(kBar, 0.6f)))
        << "in the hole, beside the button";
    h().TapNode(movement);
    h().StepSeconds(0.5);
    ASSERT_EQ(StepKey(), "tu_2_place");
    // Pointed at the garden's cell once the list rests.
    TableView* table = bar->movement_table_view();
    const engine::Point garden = table->convertToWorldSpace(
        table->getContentOffset() + table->OffsetFromIndex(1) + engine::Point(95, 73.5f));
    ExpectPointsAt(garden);
    h().Tap(garden - engine::Point(0, 13));
    h().StepFrames(1);
    EXPECT_EQ(StepKey(), "");
    ASSERT_NE(TopPopup<CenterPopAType>(), nullptr) << "the move is asked";
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

}  // namespace
}  // namespace place_test
