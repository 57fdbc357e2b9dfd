/*
 * Drives the start of the game through simulated time, touches and the back key: the splash gives
 * way to the title, a tap there shows the main menu prepared behind it, and the menu opens its
 * popups and the episode list. The fixture's helpers put one of these scenes on the director and
 * look up the running scene and the popup on top. Results are read from the scenes themselves and
 * from what the environment records, such as sounds, events, analytics calls and message boxes.
 * Those records grow during a test, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/data_controller.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Values.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "manager/locale_manager/locale_manager.h"
#include "support/ui/RunningPopups.h"
#include "support/ui/UiEnvironment.h"
#include "utils/activity_bridge/desktop/desktop_activity_bridge.h"
#include "utils/pm_audio_engine.h"
#include "views/base/popup/popup_controller.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/popup/center_popup/exit_popup.h"
#include "views/popup/collection_popup/popup_collection_layer.h"
#include "views/popup/intro/layer/intro_popup.h"
#include "views/popup/setting_popup/popup_setting_layer.h"
#include "views/title/splash_scene.h"
#include "views/title/title_scene.h"
#include "views/title/title_sub_scene.h"

using Names = std::vector<std::string>;

namespace {

class TitleScenesTest : public ::testing::Test {
protected:
    testing_support::Harness& h() { return env_.harness(); }
    template <class T>
    T* Running() {
        // Null when another kind of scene is running, which the tests use to tell whether a change
        // of scene has happened.
        return dynamic_cast<T*>(h().RunningScene());
    }
    engine::Array* Stack() { return testing_support::RunningPopups(); }
    template <class T>
    T* Top() {
        return testing_support::TopRunningPopup<T>();
    }
    TitleScene* RunTitle() {
        auto* title = new TitleScene;
        title->Init();
        h().Run(title);
        // The director holds the running scene, so the reference from new is given back. The
        // returned pointer is good only while the director keeps that scene.
        title->release();
        return title;
    }
    // A main menu as the other screens open it: no intro.
    TitleSubScene* RunMenu() {
        auto* menu = new TitleSubScene;
        menu->Init(false);
        h().Run(menu);
        menu->release();
        return menu;
    }
    // The first main menu after start-up, its intro left by a touch.
    TitleSubScene* RunFirstMenu() {
        RunTitle();
        // Leaves the title for its prepared menu, which opens the intro as it is entered.
        h().Tap(engine::Point(320, 500));
        auto* menu = Running<TitleSubScene>();
        // The second touch closes the intro and is skipped without one, as it could press a menu
        // button instead.
        if (menu && menu->intro_popup()) h().Tap(engine::Point(320, 500));
        return menu;
    }
    // Counts over the whole record since the test began, so a caller interested in one step
    // compares with an earlier count.
    std::size_t Sessions() const {
        std::size_t count = 0;
        for (const auto& call : env_.analytics()) count += call.kind == "start_session";
        return count;
    }
    // Expected texts come from the game's own locale data, so the checks do not depend on the
    // wording of a language.
    static std::string Text(const char* key) {
        return DataController::SharedController()->locale_manager()->LocaledStr(nullptr, key);
    }
    // Takes the first label among the direct children; a button without one gives a text that no
    // caption is expected to have.
    static std::string CaptionOf(engine::Node* button) {
        for (engine::Node* child : button->getChildren())
            if (auto* label = engine::as<engine::LabelTTF>(child)) return label->getString();
        return "<none>";
    }

    testing_support::UiEnvironment env_;
};

TEST_F(TitleScenesTest, SplashGivesWayToTheTitleAfterItsDelayLoadingTheGameDataOnTheWay) {
    h().Run(SplashScene::scene());
    // Just short of the change: at 1.4 s the splash still stands, and 0.2 s later, at 1.6 s, the
    // title must be running.
    h().StepSeconds(1.4);
    EXPECT_EQ(Running<TitleScene>(), nullptr);
    // This log line marks the loading of the game data. Missing now and present after the change,
    // it shows that the splash is on screen before the loading starts.
    EXPECT_FALSE(h().capture().logged("full path = "));
    h().StepSeconds(0.2);
    TitleScene* title = Running<TitleScene>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(h().capture().logged("full path = "));
    // The main menu is ready, with its intro.
    ASSERT_NE(title->sub_scene(), nullptr);
    EXPECT_NE(title->sub_scene()->intro_popup(), nullptr);
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(TitleScenesTest, TitleShowsItsPicturesAndBlinksItsPrompt) {
    TitleScene* title = RunTitle();
    const engine::Size win = h().WinSize();
    EXPECT_EQ(title->background()->getPosition(), engine::Point(win.width / 2, win.height / 2));
    EXPECT_FLOAT_EQ(title->tap_sprite()->getPositionX(), win.width / 2);
    EXPECT_FLOAT_EQ(title->tap_sprite()->getPositionY(), win.height / 14);
    // Out over a second, in over the next, and again.
    h().StepSeconds(0.5);
    // The bounds are loose because the fade moves in frame steps: about half gone at 0.5 s, nearly
    // invisible at 1 s, nearly full at 2 s and invisible again at 3 s. The last reading proves
    // that the blinking repeats.
    EXPECT_LT(title->tap_sprite()->getOpacity(), 200);
    h().StepSeconds(0.5);
    EXPECT_LT(title->tap_sprite()->getOpacity(), 20);
    h().StepSeconds(1.0);
    EXPECT_GT(title->tap_sprite()->getOpacity(), 235);
    h().StepSeconds(1.0);
    EXPECT_LT(title->tap_sprite()->getOpacity(), 20);
}

TEST_F(TitleScenesTest, TapOnTheTitleShowsThePreparedMenuWhichOpensTheIntroOnce) {
    TitleScene* title = RunTitle();
    TitleSubScene* prepared = title->sub_scene();
    // A weak reference does not keep the menu alive, so it can show later that the old menu was
    // really freed and not merely hidden.
    engine::WeakRef<TitleSubScene> first(prepared);
    h().Tap(engine::Point(100, 900));
    // Compared by pointer: the tap must show the very menu the title prepared, not a second one.
    ASSERT_EQ(h().RunningScene(), prepared);
    auto* intro = Top<IntroPopup>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(prepared->intro_popup(), intro);
    EXPECT_EQ(intro->sub_scene(), prepared);
    EXPECT_EQ(PMAudioEngine::SharedObject()->cur_bgm(), std::string("intro"));

    // A touch leaves the intro: the slot cleared, the music going.
    h().Tap(engine::Point(320, 500));
    EXPECT_EQ(Stack()->count(), 0u);
    EXPECT_EQ(prepared->intro_popup(), nullptr);
    // No track may be waiting to follow, or the intro's music would be replaced once it is gone.
    EXPECT_EQ(PMAudioEngine::SharedObject()->next_bgm(), nullptr);

    // Back from the episode list: a new menu, without the intro.
    h().TapNode(prepared->episode_button());
    ASSERT_NE(Running<EpisodeChoiceScene>(), nullptr);
    h().PressBack();
    TitleSubScene* again = Running<TitleSubScene>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(again->intro_popup(), nullptr);
    EXPECT_EQ(Stack()->count(), 0u);
    EXPECT_TRUE(h().AssertTexts().empty());
}

// The menu keeps a pointer to its intro, which would dangle if one way of closing did not clear
// it. The touch is covered above; these are the other two ways.
TEST_F(TitleScenesTest, IntroSlotIsClearedHoweverTheIntroCloses) {
    for (const char* how : {"back key", "close"}) {
        RunTitle();
        h().Tap(engine::Point(320, 500));
        TitleSubScene* menu = Running<TitleSubScene>();
        ASSERT_NE(menu, nullptr) << how;
        IntroPopup* intro = menu->intro_popup();
        ASSERT_NE(intro, nullptr) << how;
        if (std::string(how) == "back key")
            h().PressBack();
        else
            intro->ClosePopup();
        // Gives the closing a frame to finish before the slot and the stack are read.
        h().StepFrames(1);
        EXPECT_EQ(menu->intro_popup(), nullptr) << how;
        EXPECT_EQ(Stack()->count(), 0u) << how;
    }
}

// Pushing a scene and popping it makes the same menu enter twice. The intro belongs to the first
// entry only, while a session starts on each.
TEST_F(TitleScenesTest, MenuEnteredAgainAfterAPopOpensNoIntroAndStartsASession) {
    for (bool close_first : {true, false}) {
        RunTitle();
        h().Tap(engine::Point(320, 500));
        TitleSubScene* menu = Running<TitleSubScene>();
        ASSERT_NE(menu, nullptr);
        // Closed by the back key, the intro is freed with the frame.
        if (close_first) h().PressBack();
        // Taken after the first entry, so the difference below belongs to the return alone.
        const std::size_t sessions = Sessions();
        h().director().pushScene(BaseScene::create());
        h().StepFrames(2);
        h().director().popScene();
        h().StepFrames(2);
        ASSERT_EQ(h().RunningScene(), menu);
        EXPECT_EQ(Sessions(), sessions + 1);
        // Left open, it is still the one on the stack; never a second.
        EXPECT_EQ(Stack()->count(), close_first ? 0u : 1u);
        // The slot must agree with the stack: null when the intro was closed, still set when it
        // was left open.
        EXPECT_EQ(menu->intro_popup() != nullptr, !close_first);
    }
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(TitleScenesTest, TitleThatGoesWithoutATapTakesItsUnopenedIntroAlong) {
    engine::WeakRef<IntroPopup> intro;
    engine::WeakRef<TitleSubScene> menu;
    {
        // This title is never run, so the local reference is its only owner and the release below
        // destroys it along with the menu it prepared.
        auto* title = new TitleScene;
        title->Init();
        intro = title->sub_scene()->intro_popup();
        menu = title->sub_scene();
        title->release();
    }
    // Objects created with autorelease stay alive until the pool is drained, so the weak
    // references can be judged only after this.
    engine::AutoreleasePool::drainMain();
    EXPECT_TRUE(menu.expired());
    EXPECT_TRUE(intro.expired());
}

TEST_F(TitleScenesTest, BackKeyOnEitherTitleSceneAsksToQuitAndTapsLeaveTheTitleAlone) {
    TitleScene* title = RunTitle();
    h().PressBack();
    ASSERT_NE(Top<ExitPopup>(), nullptr);
    // The confirmation keeps the touch: the title stays.
    h().Tap(engine::Point(40, 40));
    EXPECT_EQ(h().RunningScene(), title);
    h().TapNode(Top<ExitPopup>()->no_item());
    EXPECT_EQ(Stack()->count(), 0u);
    EXPECT_EQ(h().RunningScene(), title);

    RunMenu();
    h().PressBack();
    ASSERT_NE(Top<ExitPopup>(), nullptr);
    // With the question open, the back key answers it with no: the popup goes and the game keeps
    // running.
    h().PressBack();
    EXPECT_EQ(Stack()->count(), 0u);
    EXPECT_FALSE(h().director().isEnded());
}

TEST_F(TitleScenesTest, MenuLaysOutItsButtonsInTheirGrid) {
    TitleSubScene* menu = RunMenu();
    const engine::Size win = h().WinSize();
    // Offsets are fractions of half the window. With a half width of 320, for example, 0.43 puts a
    // column 137.6 from the centre.
    const float half_w = win.width / 2, half_h = win.height / 2;
    // The distance between two rows is the button's height plus a tenth, so the grid follows the
    // size of the picture.
    const float row = 1.1f * menu->setting_button()->getContentSize().height;
    // Positions from the window centre, where the menu stands; each button
    // hangs from the middle of its top edge.
    const struct {
        engine::MenuItemSprite* button;
        engine::Point at;
        const char* caption;
    } buttons[] = {
        {menu->episode_button(), {0, 0}, "episode_selection"},
        {menu->setting_button(), {0.43f * half_w, -0.4f * half_h}, "main_setting"},
        {menu->collection_button(), {-0.43f * half_w, -0.4f * half_h - row}, "main_collection"},
        {menu->share_button(), {0.43f * half_w, -0.4f * half_h - row}, "main_fb"},
        {menu->invite_button(), {0.43f * half_w, -0.4f * half_h - row}, "shop_facebook"},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->getAnchorPoint(), engine::Point(0.5f, 1)) << b.caption;
        EXPECT_NEAR(b.button->getPositionX(), b.at.x, 0.01) << b.caption;
        EXPECT_NEAR(b.button->getPositionY(), b.at.y, 0.01) << b.caption;
        EXPECT_EQ(CaptionOf(b.button), Text(b.caption)) << b.caption;
    }
    // Share and invite have the same place in the table above, so exactly one of them may be
    // visible; without a login it is share.
    EXPECT_TRUE(menu->share_button()->isVisible());
    EXPECT_FALSE(menu->invite_button()->isVisible());
}

TEST_F(TitleScenesTest, MenuButtonsOpenTheirScreensWithTheClick) {
    TitleSubScene* menu = RunMenu();
    h().TapNode(menu->collection_button());
    EXPECT_NE(Top<PopupCollectionLayer>(), nullptr);
    EXPECT_EQ(env_.Events(), (Names{"btn_collection from=main"}));
    h().PressBack();
    EXPECT_EQ(Stack()->count(), 0u);

    h().TapNode(menu->setting_button());
    EXPECT_NE(Top<PopupSettingLayer>(), nullptr);
    h().PressBack();

    h().TapNode(menu->episode_button());
    EXPECT_NE(Running<EpisodeChoiceScene>(), nullptr);
    // One click for each of the three buttons, and an opening sound for the two popups only. The
    // episode list is a scene and has none, and closing with the back key adds nothing.
    EXPECT_EQ(env_.Effects(),
              (Names{"button_click1", "popup_open", "button_click1", "popup_open", "button_click1"}));
}

TEST_F(TitleScenesTest, ShareWithoutTheMessengerSaysSoAndWithItSendsTheLink) {
    TitleSubScene* menu = RunMenu();
    // The environment starts without the messenger, so the first tap ends in a message box.
    h().TapNode(menu->share_button());
    ASSERT_EQ(h().capture().boxes().size(), 1u);
    EXPECT_EQ(h().capture().boxes()[0].text, Text("required_kakaotalk"));
    EXPECT_EQ(h().capture().boxes()[0].title, "Velto");
    EXPECT_EQ(env_.Events(), (Names{"KakaoLink_Click"}));

    auto bridge = std::make_unique<DesktopActivityBridge>();
    // Kept because the next lines move the ownership into the installed bridge, while the test
    // still needs to read its calls.
    DesktopActivityBridge* messenger = bridge.get();
    messenger->set_kakao_talk_installed(true);
    ActivityBridge::Install(std::move(bridge));
    h().TapNode(menu->share_button());
    // Still the one box from the first tap; with the messenger present no further message is
    // shown.
    EXPECT_EQ(h().capture().boxes().size(), 1u);
    const auto calls = messenger->calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().method, "sendUrlLink");
    EXPECT_EQ(calls.back().args, (Names{".", Text("share_desc"), Text("share_title")}));
    // The click is logged on both taps, whether or not the link could be sent.
    EXPECT_EQ(env_.Events(), (Names{"KakaoLink_Click", "KakaoLink_Click"}));
}

TEST_F(TitleScenesTest, LoginNoticeOfOneShowsTheInviteButtonWhichDoesNothing) {
    TitleSubScene* menu = RunMenu();
    // A notice of 0 must leave the buttons as they are; only the 1 posted next swaps them.
    engine::NotificationCenter::shared().postNotification("fb_login_callback", engine::Integer::create(0));
    EXPECT_TRUE(menu->share_button()->isVisible());
    engine::NotificationCenter::shared().postNotification("fb_login_callback", engine::Integer::create(1));
    EXPECT_FALSE(menu->share_button()->isVisible());
    EXPECT_TRUE(menu->invite_button()->isVisible());
    h().TapNode(menu->invite_button());
    // Not even the click sound is played, unlike with the other buttons of the menu.
    EXPECT_TRUE(env_.Effects().empty());
    EXPECT_TRUE(env_.Events().empty());
    EXPECT_TRUE(h().capture().boxes().empty());
}

TEST_F(TitleScenesTest, EveryEntryOfTheMenuStartsASessionWithoutDebugLogging) {
    RunFirstMenu();
    RunMenu();
    Names calls;
    for (const auto& call : env_.analytics())
        if (call.kind != "log_event") calls.push_back(call.kind + " " + call.name);
    // The key is read from the bridge, so the expected line stays right when the key changes.
    const std::string session = std::string("start_session ") + AnalyticsBridge::ApiKey();
    // One pair for each menu entered, with the debug logging switched off before the session
    // starts. The title shown before the first menu adds no pair, although it has already prepared
    // that menu.
    EXPECT_EQ(calls, (Names{"debug_log off", session, "debug_log off", session}));
}

}  // namespace
