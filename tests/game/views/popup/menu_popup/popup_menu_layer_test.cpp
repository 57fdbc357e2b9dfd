/*
 * Opens the in-place menu over a running game scene and checks its layout and where each way out
 * of it leads. SetUp leaves the menu as the one popup on the scene's stack, with "rain" playing
 * and a counting delegate attached. The tests then tap rows, the close button or bare panel, or
 * press back, and read the outcome from the running scene, the popup stack, the delegate's list of
 * closed popups and the recorded audio calls. Leaving for another scene is not reported to the
 * delegate as a close, while the close button and the back key are.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "support/ui/UiEnvironment.h"
#include "support/ui/UiProbes.h"
#include "utils/pm_audio_engine.h"
#include "views/base/layer/base_scene.h"
#include "views/base/popup/popup_controller.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/popup/menu_popup/layer/popup_menu_layer.h"
#include "views/popup/setting_popup/popup_setting_layer.h"
#include "views/title/title_sub_scene.h"

using Op = engine::RecordingAudioBackend::Op;

namespace {

// The in-place menu as the top menu opens it: with a delegate, blocking and
// alone, then made closable by the back key; over a plain game scene with
// its music playing.
class PopupMenuLayerTest : public ::testing::Test {
protected:
    // The scene has to be running before the menu opens: OpenPopup is given no scene, yet the
    // tests expect the menu in this scene's popup controller.
    void SetUp() override {
        scene_ = BaseScene::create();
        h().Run(scene_);
        PMAudioEngine::SharedObject()->PlayBackgroundMusic("rain", true);
        h().StepSeconds(2);
        menu_ = new PopupMenuLayer;
        EXPECT_TRUE(menu_->InitWithDelegate(&delegate_));
        menu_->OpenPopup(true, true);
        // Gives up the reference that came with new. From here on the raw menu_ pointer is good
        // only as long as the popup stack keeps the menu.
        menu_->release();
        menu_->set_controlled_by_back(true);
    }
    testing_support::Harness& h() { return env_.harness(); }
    engine::Array* Stack() const { return scene_->popup_controller()->popups(); }
    std::string Text(int row) const {
        auto* label = dynamic_cast<engine::LabelTTF*>(menu_->row_item(row)->getLabel());
        return label ? label->getString() : "<none>";
    }

    testing_support::UiEnvironment env_;
    BaseScene* scene_ = nullptr;
    PopupMenuLayer* menu_ = nullptr;
    testing_support::CountingPopupDelegate delegate_;
};

TEST_F(PopupMenuLayerTest, ThreeRowsAndACloseButtonOnThePanel) {
    engine::Sprite* panel = menu_->panel();
    EXPECT_EQ(menu_->getChildByTag(PopupMenuLayer::kPanelZOrder), panel);
    const float pw = panel->getContentSize().width;
    const float ph = panel->getContentSize().height;
    // Tops are measured down from the panel's upper edge in steps of 104: 126, 230, then an unused
    // slot at 334, then 438. With the anchor at (0.5, 1) the position is the middle of a row's top
    // edge.
    struct RowCase {
        int row;
        const char* text;
        float top;
        int z_order;
    };
    for (const RowCase& c : {RowCase{0, "사건 선택", ph - 126, PopupMenuLayer::kEpisodeRowZOrder},
                             RowCase{1, "타이틀로", ph - 230, PopupMenuLayer::kTitleRowZOrder},
                             RowCase{2, "설정", ph - 438, PopupMenuLayer::kSettingRowZOrder}}) {
        engine::MenuItemLabel* item = menu_->row_item(c.row);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Text(c.row), c.text);
        EXPECT_EQ(item->getPosition(), engine::Point(pw / 2 - 4, c.top));
        EXPECT_EQ(item->getAnchorPoint(), engine::Point(0.5f, 1));
        EXPECT_EQ(item->getContentSize(), engine::Size(360, 98));
        EXPECT_EQ(item->getParent(), panel->getChildByTag(c.z_order));
        EXPECT_EQ(item->getLabel()->getColor(), engine::Color3B(0, 0, 0));
    }
    // Lines under the first two rows only.
    std::vector<float> lines;
    // Separators share one tag, so they are gathered by walking the children. A line lies at the
    // bottom of its row, top minus the row height of 98, and the comparison also fixes their
    // order.
    for (engine::Node* child : panel->getChildren())
        if (child->getTag() == PopupMenuLayer::kSeparatorZOrder) lines.push_back(child->getPositionY());
    EXPECT_EQ(lines, (std::vector<float>{ph - 126 - 98, ph - 230 - 98}));
    EXPECT_EQ(menu_->close_item()->getPosition(), engine::Point(pw / 2, 40));
    // The opener, not the menu, makes it closable by the back key.
    auto fresh = engine::RefPtr<PopupMenuLayer>::adopt(new PopupMenuLayer);
    // A second menu is needed here because SetUp has already switched the flag on for menu_.
    fresh->InitWithDelegate(nullptr);
    EXPECT_FALSE(fresh->controlled_by_back());
}

TEST_F(PopupMenuLayerTest, TheEpisodeRowGoesToTheEpisodeListAndFadesTheMusic) {
    // The tap replaces the scene that holds the menu, so this reference keeps the row alive for
    // the isEnabled() check afterwards.
    engine::RefPtr<engine::MenuItemLabel> row(menu_->row_item(0));
    h().TapNode(row.get());
    EXPECT_NE(dynamic_cast<EpisodeChoiceScene*>(h().RunningScene()), nullptr);
    EXPECT_TRUE(row->isEnabled());
    EXPECT_TRUE(delegate_.closed.empty());
    EXPECT_EQ(env_.Effects().back(), "button_click1");
    // The place's music fades out and stops (the list then plays its own).
    h().StepSeconds(2);
    EXPECT_EQ(env_.audio()->callsOf(Op::StopMusic).size(), 1u);
    EXPECT_NE(env_.audio()->currentMusic(), "rain.mp3");
}

TEST_F(PopupMenuLayerTest, TheTitleRowGoesToTheMainMenuWithoutTheIntroAndLeavesTheMusic) {
    h().TapNode(menu_->row_item(1));
    auto* title = dynamic_cast<TitleSubScene*>(h().RunningScene());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->intro_popup(), nullptr);
    EXPECT_EQ(title->popup_controller()->popups()->count(), 0u);
    EXPECT_EQ(env_.Effects().back(), "button_click1");
    // The same two seconds in which the episode row's fade reaches its stop, so the absence of a
    // stop here shows that no fade was started.
    h().StepSeconds(2);
    EXPECT_TRUE(env_.audio()->callsOf(Op::StopMusic).empty());
    EXPECT_EQ(env_.audio()->currentMusic(), "rain.mp3");
}

TEST_F(PopupMenuLayerTest, SettingsOpenAloneAndClosingThemBringsTheMenuBack) {
    h().TapNode(menu_->row_item(2));
    ASSERT_EQ(Stack()->count(), 2u);
    auto* settings = dynamic_cast<PopupSettingLayer*>(Stack()->lastObject());
    ASSERT_NE(settings, nullptr);
    // Opening alone takes the popups below off the screen without closing them, which is why the
    // stack counts two while the menu has no parent.
    EXPECT_TRUE(settings->is_only());
    // The menu stays on the stack, off the screen.
    EXPECT_EQ(menu_->getParent(), nullptr);
    h().PressBack();
    ASSERT_EQ(Stack()->count(), 1u);
    EXPECT_EQ(menu_->getParent(), scene_->popup_controller()->root_layer());
    EXPECT_TRUE(delegate_.closed.empty());
    // One back key closes the menu; its delegate hears it once.
    h().PressBack();
    EXPECT_EQ(Stack()->count(), 0u);
    // Only the address of menu_ is compared, so the check holds even if closing has already freed
    // the menu.
    EXPECT_EQ(delegate_.closed, (std::vector<BasePopup*>{menu_}));
}

TEST_F(PopupMenuLayerTest, CloseButtonClicksTellsTheDelegateAndCloses) {
    // Sounds played before the tap are counted first; exactly one more means that closing adds no
    // sound of its own to the click.
    const std::size_t effects = env_.Effects().size();
    h().TapNode(menu_->close_item());
    EXPECT_EQ(Stack()->count(), 0u);
    EXPECT_EQ(delegate_.closed.size(), 1u);
    EXPECT_EQ(env_.Effects().size(), effects + 1);
    EXPECT_EQ(env_.Effects().back(), "button_click1");
}

TEST_F(PopupMenuLayerTest, TapsOnThePanelOutsideItsRowsGoNowhere) {
    std::vector<std::string> log;
    auto* behind = new testing_support::TouchProbe(&log, "behind", 0);
    // The first tap lands 126 + 2 * 104 + 49 = 383 below the panel's top, the middle of the empty
    // slot from 334 to 432. The title row ends at 328 and the settings row begins at 438. Points
    // are converted because they are given in the panel's own coordinates.
    engine::Sprite* panel = menu_->panel();
    // The empty row between the main menu and the settings rows.
    h().Tap(panel->convertToWorldSpace(engine::Point(panel->getContentSize().width / 2,
                                                     panel->getContentSize().height - 126 - 2 * 104 - 49)));
    h().Tap(panel->convertToWorldSpace(engine::Point(10, 10)));
    // An empty log means the menu kept both taps from the probe behind it; the checks after it
    // show that the menu did not act on them either.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Stack()->count(), 1u);
    EXPECT_EQ(h().RunningScene(), scene_);
    // The probe is unregistered before its reference is dropped, and while the local log it was
    // given still exists.
    behind->Unregister();
    behind->release();
}

}  // namespace
