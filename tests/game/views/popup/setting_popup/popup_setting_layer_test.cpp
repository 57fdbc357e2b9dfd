/*
 * Opens the settings popup over a running scene and checks its layout, what its switches do to the
 * sound service, and how it shares the screen with the credits. A tap on a switch goes to the
 * popup as the switch's delegate, from there to PMAudioEngine, and on to the save hook, which
 * UseSwitches points at the fixture's own struct. UseSwitches has to run before Open, because the
 * popup shows the values the service holds when it opens. One test leaves the hooks out and
 * follows the values through the player record and the save file instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/template/singleton_template.h"
#include "controller/data_controller.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "manager/model_manager/model_manager.h"
#include "model/user/User.h"
#include "support/ui/UiEnvironment.h"
#include "support/ui/UiProbes.h"
#include "utils/pm_audio_engine.h"
#include "utils/sprite_button.h"
#include "views/base/layer/base_scene.h"
#include "views/base/popup/popup_controller.h"
#include "views/popup/ending_credit/ending_credit_popup.h"
#include "views/popup/setting_popup/entity/on_off_control.h"
#include "views/popup/setting_popup/popup_setting_layer.h"
#include "views/title/title_sub_scene.h"

using Names = std::vector<std::string>;

namespace {

// The player's three switches behind the sound service, and what it writes
// back into them.
struct Switches {
    bool bgm_on = true;
    bool effect_on = true;
    bool vibrate_on = true;
    // Kept in the order of the writes, so a test compares both what was saved and when.
    std::vector<std::pair<kPM_SOUND_SWITCH, bool>> saves;
};

class PopupSettingLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = BaseScene::create();
        h().Run(scene_);
    }
    testing_support::Harness& h() { return env_.harness(); }
    // The sound service reads the switches again; what that writes back is
    // not the popup's doing.
    void UseSwitches(bool bgm, bool effect, bool vibrate) {
        switches_.bgm_on = bgm;
        switches_.effect_on = effect;
        switches_.vibrate_on = vibrate;
        // The hooks keep a pointer into the fixture, so they may be used only while the fixture
        // lives.
        Switches* s = &switches_;
        PMAudioEngineHooks hooks;
        // The values are read at the time of the call, so a load sees whatever UseSwitches set
        // last.
        hooks.load_switches = [s](bool* b, bool* e, bool* v) {
            *b = s->bgm_on;
            *e = s->effect_on;
            *v = s->vibrate_on;
            return true;
        };
        hooks.save_switch = [s](kPM_SOUND_SWITCH which, bool on) { s->saves.emplace_back(which, on); };
        // The game data, once loaded (the popups' texts load it), would put
        // the player record's hooks in place of these.
        DataController::SharedController();
        PMAudioEngine::SetHooks(hooks);
        // The load reads through the hooks, so they must be in place first.
        PMAudioEngine::SharedObject()->LoadSetting();
        // Both records are emptied last, so whatever they hold later came after this setup, and
        // tests can compare whole lists.
        switches_.saves.clear();
        env_.audio()->clearCalls();
    }
    // The release gives up the reference from new, and the open popup is then held by the popup
    // stack. The returned pointer is borrowed: after the popup closes it must not be used.
    PopupSettingLayer* Open() {
        auto* popup = new PopupSettingLayer;
        EXPECT_TRUE(popup->InitWithDelegate(nullptr));
        popup->OpenPopup(true, true);
        popup->release();
        return popup;
    }
    // The stack of this fixture's own scene. A test that runs another scene has to ask that scene
    // for its stack.
    engine::Array* Stack() const { return scene_->popup_controller()->popups(); }
    Names Clicks() const {
        Names clicks;
        for (const std::string& e : env_.Effects())
            if (e == "button_click1") clicks.push_back(e);
        return clicks;
    }
    // A tap on the switch's half for the value.
    void TapSwitch(OnOffControl* control, bool on) {
        // The tap is aimed well away from the middle. On a switch 200 by 60, on is tapped at (40,
        // 30) and off at (160, 30), in the switch's own space. It is a real touch at a window
        // position, so a popup lying over the switch can keep it from arriving.
        const engine::Size size = control->getContentSize();
        h().Tap(
            control->convertToWorldSpace(engine::Point(size.width * (on ? 0.2f : 0.8f), size.height / 2)));
    }

    testing_support::UiEnvironment env_;
    BaseScene* scene_ = nullptr;
    Switches switches_;
};

TEST_F(PopupSettingLayerTest, ThreeRowsOfLabelAndSwitchOnThePanel) {
    UseSwitches(true, true, true);
    PopupSettingLayer* popup = Open();
    EXPECT_TRUE(popup->controlled_by_back());
    engine::Sprite* panel = popup->panel();
    const engine::Size win = h().WinSize();
    EXPECT_EQ(panel->getPosition(), engine::Point(win.width / 2, win.height / 2));
    // The z order constants serve as tags too, which is how the panel and its parts are found.
    EXPECT_EQ(popup->getChildByTag(PopupSettingLayer::kPanelZOrder), panel);
    const float ph = panel->getContentSize().height;
    const float pw = panel->getContentSize().width;

    struct RowCase {
        int index;
        OnOffControl* control;
        int label_tag;
        const char* text;
    };
    for (const RowCase& row :
         {RowCase{0, popup->bgm_control(), PopupSettingLayer::kBgmLabelZOrder, "배경음"},
          RowCase{1, popup->effect_control(), PopupSettingLayer::kEffectLabelZOrder, "효과음"},
          RowCase{2, popup->vibrate_control(), PopupSettingLayer::kVibrateLabelZOrder, "진동"}}) {
        auto* label = dynamic_cast<engine::LabelTTF*>(panel->getChildByTag(row.label_tag));
        ASSERT_NE(label, nullptr) << row.index;
        // Tops lie 126, 230 and 334 below the panel's upper edge. On a panel 700 high that gives y
        // 574, 470 and 366.
        const float top = ph - 126 - 104.0f * row.index;
        EXPECT_EQ(label->getString(), row.text);
        EXPECT_EQ(label->getPosition(), engine::Point(38, top));
        EXPECT_EQ(label->getAnchorPoint(), engine::Point(0, 1));
        EXPECT_EQ(label->getDimensions(), engine::Size(140, 98));
        EXPECT_EQ(label->getColor(), engine::Color3B(0, 0, 0));
        ASSERT_NE(row.control, nullptr);
        // Each switch carries the tag right after its label's, so a new constant between the two
        // would break this lookup.
        EXPECT_EQ(panel->getChildByTag(row.label_tag + 1), row.control);
        // The switch starts where the 140 wide label ends, at x 178, and its anchor at half height
        // puts it level with the middle of the 98 high label.
        EXPECT_EQ(row.control->getPosition(), engine::Point(38 + 140, top - 49));
        EXPECT_EQ(row.control->getAnchorPoint(), engine::Point(0, 0.5f));
        EXPECT_EQ(row.control->delegate(), popup);
        EXPECT_TRUE(row.control->option());
    }
    // A line under every row.
    int separators = 0;
    // All three lines share one tag, so they are told apart by child order: the first one found
    // must belong to the first row.
    for (engine::Node* child : panel->getChildren())
        if (child->getTag() == PopupSettingLayer::kSeparatorZOrder) {
            EXPECT_FLOAT_EQ(child->getPositionX(), pw / 2 - 4);
            // Each line lies on the lower edge of its row's label, 224, 328 and 432 below the
            // panel's top. The next row begins 6 points further down.
            EXPECT_FLOAT_EQ(child->getPositionY(), ph - 126 - 104.0f * separators - 98);
            ++separators;
        }
    EXPECT_EQ(separators, 3);
    EXPECT_EQ(popup->close_item()->getPosition(), engine::Point(pw / 2, 40));
    EXPECT_EQ(popup->credit_item()->getPosition(), engine::Point(pw / 2, 204));
    auto* close_label = testing_support::Harness::FindByType<engine::LabelTTF>(popup->close_item());
    ASSERT_NE(close_label, nullptr);
    EXPECT_EQ(close_label->getString(), "닫기");
    auto* credit_label = testing_support::Harness::FindByType<engine::LabelTTF>(popup->credit_item());
    ASSERT_NE(credit_label, nullptr);
    EXPECT_EQ(credit_label->getString(), "만든 사람들");
    // With every switch on, only the popup's own sound plays.
    EXPECT_EQ(env_.Effects(), (Names{"popup_open"}));
    // Showing the stored values must not count as changing them, or each opening would write to
    // the player's data.
    EXPECT_TRUE(switches_.saves.empty());
}

TEST_F(PopupSettingLayerTest, ASwitchStoredOffShowsOffWithoutAClickOrAWrite) {
    UseSwitches(false, true, true);
    PopupSettingLayer* popup = Open();
    EXPECT_FALSE(popup->bgm_control()->option());
    // The knob is checked as well as the value, since a switch can look different from what it
    // holds.
    EXPECT_FLOAT_EQ(popup->bgm_control()->knob()->getPositionX(), popup->bgm_control()->off_position());
    EXPECT_TRUE(popup->effect_control()->option());
    EXPECT_TRUE(popup->vibrate_control()->option());
    // The switch is put to off without a report, so the popup's opening sound stands alone.
    EXPECT_EQ(env_.Effects(), (Names{"popup_open"}));
    EXPECT_TRUE(switches_.saves.empty());
    EXPECT_FALSE(PMAudioEngine::SharedObject()->bgm_on());
}

TEST_F(PopupSettingLayerTest, EachSwitchSetsItsFlagOnTheSoundService) {
    UseSwitches(true, true, true);
    PopupSettingLayer* popup = Open();
    PMAudioEngine* audio = PMAudioEngine::SharedObject();
    // Vibration goes off and on again so that both directions are saved. The effects switch comes
    // last, because no click can be heard after it.
    TapSwitch(popup->vibrate_control(), false);
    EXPECT_FALSE(audio->vibrate_on());
    TapSwitch(popup->vibrate_control(), true);
    EXPECT_TRUE(audio->vibrate_on());
    TapSwitch(popup->bgm_control(), false);
    EXPECT_FALSE(audio->bgm_on());
    TapSwitch(popup->effect_control(), false);
    EXPECT_FALSE(audio->effect_on());
    using Save = std::pair<kPM_SOUND_SWITCH, bool>;
    EXPECT_EQ(switches_.saves, (std::vector<Save>{{kPM_SOUND_SWITCH_VIBRATE, false},
                                                  {kPM_SOUND_SWITCH_VIBRATE, true},
                                                  {kPM_SOUND_SWITCH_BGM, false},
                                                  {kPM_SOUND_SWITCH_EFFECT, false}}));
    // Each change clicks, the one that turns effects off too (before it
    // takes effect); none plays once they are off.
    EXPECT_EQ(Clicks().size(), 4u);
    // Vibration was left on above, so this tap is a real change, and the unchanged count shows
    // that effects are muted.
    TapSwitch(popup->vibrate_control(), false);
    EXPECT_EQ(Clicks().size(), 4u);
    // Closed and opened again, the switches show the last values.
    h().TapNode(popup->close_item());
    EXPECT_EQ(Stack()->count(), 0u);
    // The save hook only notes its calls and leaves the stored values on, so the off positions
    // shown here come from the service's own flags.
    PopupSettingLayer* again = Open();
    EXPECT_FALSE(again->bgm_control()->option());
    EXPECT_FALSE(again->effect_control()->option());
    EXPECT_FALSE(again->vibrate_control()->option());
}

TEST_F(PopupSettingLayerTest, SwitchesReachThePlayerRecordAndTheSaveFile) {
    // The data is loaded before the service is purged, so the service made next finds the player
    // record to read. UseSwitches is not called here, as its hooks would cut the record off.
    DataController* data = DataController::SharedController();
    User* user = data->model()->user();
    ASSERT_NE(user, nullptr);
    // A tap on the off half changes something only if the switch starts on.
    ASSERT_TRUE(user->bgm_on());
    Singleton<PMAudioEngine>::Purge();  // the service reads the player record
    PopupSettingLayer* popup = Open();
    TapSwitch(popup->bgm_control(), false);
    TapSwitch(popup->vibrate_control(), false);
    // The record has the new values at once, before anything is saved to the file.
    EXPECT_FALSE(user->bgm_on());
    EXPECT_FALSE(user->vibrate_on());
    EXPECT_TRUE(user->effect_on());
    // Without this the unload below would leave nothing for the next run to find.
    data->Save();
    h().PressBack();

    // The next run reads them from the file.
    env_.UnloadServices();
    // Loaded before the first use of the sound service, so that the service has a record to read
    // its switches from.
    DataController::SharedController();
    EXPECT_FALSE(PMAudioEngine::SharedObject()->bgm_on());
    EXPECT_FALSE(PMAudioEngine::SharedObject()->vibrate_on());
    EXPECT_TRUE(PMAudioEngine::SharedObject()->effect_on());
    PopupSettingLayer* next = Open();
    EXPECT_FALSE(next->bgm_control()->option());
    EXPECT_TRUE(next->effect_control()->option());
    EXPECT_FALSE(next->vibrate_control()->option());
}

TEST_F(PopupSettingLayerTest, TheCreditsOpenOverTheSettingsWhichAnswerTouchesAgainOnceTheyClose) {
    UseSwitches(true, true, true);
    PopupSettingLayer* popup = Open();
    h().TapNode(popup->credit_item());
    ASSERT_EQ(Stack()->count(), 2u);
    auto* credits = dynamic_cast<EndingCreditPopup*>(Stack()->lastObject());
    ASSERT_NE(credits, nullptr);
    // Blocking without being the only popup is the combination that keeps the settings visible but
    // out of reach of touches.
    EXPECT_TRUE(credits->is_block());
    EXPECT_FALSE(credits->is_only());
    // The settings stay shown beneath, and take no touch meanwhile.
    EXPECT_EQ(popup->getParent(), scene_->popup_controller()->root_layer());
    // Aimed at the switch's place in the window, this tap meets the credits lying over it, so the
    // flag stays on.
    TapSwitch(popup->vibrate_control(), false);
    EXPECT_TRUE(PMAudioEngine::SharedObject()->vibrate_on());

    // Closed by its button, the settings' switches and buttons work again.
    h().TapNode(testing_support::Harness::FindByType<SpriteButton>(credits));
    ASSERT_EQ(Stack()->count(), 1u);
    // The same tap as before now arrives, which shows that only the credits stood in its way.
    TapSwitch(popup->vibrate_control(), false);
    EXPECT_FALSE(PMAudioEngine::SharedObject()->vibrate_on());
    h().TapNode(popup->credit_item());
    ASSERT_EQ(Stack()->count(), 2u);
    // Closed by the back key, too; a second back key closes the settings.
    h().PressBack();
    ASSERT_EQ(Stack()->count(), 1u);
    EXPECT_EQ(Stack()->lastObject(), popup);
    // The music switch is used because vibration is already off, and tapping its off half again
    // would change nothing.
    TapSwitch(popup->bgm_control(), false);
    EXPECT_FALSE(PMAudioEngine::SharedObject()->bgm_on());
    h().PressBack();
    EXPECT_EQ(Stack()->count(), 0u);
}

TEST_F(PopupSettingLayerTest, TapsOnThePanelsEmptyPartsGoNowhere) {
    UseSwitches(true, true, true);
    std::vector<std::string> log;
    // A touch listener outside the popup; its log would gain an entry if a touch got past the
    // panel.
    auto* behind = new testing_support::TouchProbe(&log, "behind", 0);
    PopupSettingLayer* popup = Open();
    engine::Sprite* panel = popup->panel();
    // Between the header and the first row, at the right edge.
    h().Tap(panel->convertToWorldSpace(
        engine::Point(panel->getContentSize().width - 10, panel->getContentSize().height - 100)));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Stack()->count(), 1u);
    // Taken out of the touch handling before the reference is given up, so no later touch can
    // reach it.
    behind->Unregister();
    behind->release();
}

TEST_F(PopupSettingLayerTest, CloseButtonClicksAndCloses) {
    UseSwitches(true, true, true);
    PopupSettingLayer* popup = Open();
    // An own reference, since the popup and its items may be gone once it closes, and the item is
    // still asked for its state below.
    engine::RefPtr<engine::MenuItemSprite> close(popup->close_item());
    h().TapNode(close.get());
    EXPECT_EQ(Stack()->count(), 0u);
    EXPECT_TRUE(close->isEnabled());
    // The whole list is compared, so an extra closing sound would fail here.
    EXPECT_EQ(env_.Effects(), (Names{"popup_open", "button_click1"}));
}

// The way a player comes to them: the first main menu, its intro tapped
// away, the settings button.
TEST_F(PopupSettingLayerTest, OpenedFromTheMainMenuTheyWorkAndTheCreditsRoll) {
    UseSwitches(true, true, true);
    auto* menu = new TitleSubScene;
    menu->Init(true);
    menu->autorelease();
    h().Run(menu);
    // Stack() would look at the fixture's first scene, which no longer runs.
    engine::Array* stack = menu->popup_controller()->popups();
    // The one popup at this point is the intro, and it must go before the settings button can be
    // tapped.
    ASSERT_EQ(stack->count(), 1u);
    h().Tap(engine::Point(h().WinSize().width / 2, h().WinSize().height / 2));
    ASSERT_EQ(stack->count(), 0u);

    h().TapNode(menu->setting_button());
    ASSERT_EQ(stack->count(), 1u);
    auto* popup = dynamic_cast<PopupSettingLayer*>(stack->lastObject());
    ASSERT_NE(popup, nullptr);
    TapSwitch(popup->bgm_control(), false);
    EXPECT_FALSE(PMAudioEngine::SharedObject()->bgm_on());
    h().TapNode(popup->credit_item());
    ASSERT_EQ(stack->count(), 2u);
    // The first back key closes the credits and the second the settings. A further one would go to
    // the menu itself.
    h().PressBack();
    h().PressBack();
    EXPECT_EQ(stack->count(), 0u);
    EXPECT_EQ(h().RunningScene(), menu);
    EXPECT_TRUE(h().AssertTexts().empty());
}

}  // namespace
