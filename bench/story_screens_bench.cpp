// The story screens of the real game on the demo content, headless at the
// phone's 720 x 1280 (EGL on Mesa's software renderer):
//
// BM_ScreenRoundTrips: fifty round trips main menu -> episode list ->
// newspaper (continue on the finished first episode) -> list -> main menu,
// driven by taps on the real buttons; resident memory and the live
// textures (count, CPU copies and uploaded bytes) after the first, tenth
// and fiftieth trip. Flat figures after the first trip mean a gone scene
// leaves nothing behind.
//
// BM_Frame/<screen>/<state>: one frame of a screen (the director's frame,
// drawing included, and the driver's end of frame), its time being the
// main thread's CPU time; wall_us is the wall time of the same frame (the
// software renderer's own threads work in it).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "config/template/singleton_template.h"
#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/audio/AudioBackend.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/egl/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "game_application.h"
#include "manager/model_manager/game_data_access.h"
#include "model/user/episode_dependent_user_data.h"
#include "model/user/user_action.h"
#include "model/user/user_episode.h"
#include "model/user/user_puzzle.h"
#include "support/TempDir.h"
#include "utils/pm_audio_engine.h"
#include "utils/scroll_view.h"
#include "utils/table_view.h"
#include "utils/velto_notificator.h"
#include "views/base/popup/popup_controller.h"
#include "views/episode/choice/entity/episode_choice_table_cell.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/episode/choice/layer/episode_choice_layer.h"
#include "views/episode/result/episode_result_scene.h"
#include "views/episode/result/layer/episode_result_layer.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/title/splash_scene.h"
#include "views/title/title_scene.h"
#include "views/title/title_sub_scene.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kTrips = 50;

double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

// Bytes the C heap has handed out and not had back.
double HeapInUseMiB() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Plays nothing and keeps nothing: the headless host's recording backend
// keeps a record of every sound, which is not the game's memory.
class SilentAudio : public engine::AudioBackend {
public:
    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override { playing_ = true; }
    void stopBackgroundMusic() override { playing_ = false; }
    void pauseBackgroundMusic() override { playing_ = false; }
    void resumeBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() const override { return playing_; }
    float getBackgroundMusicVolume() const override { return music_volume_; }
    void setBackgroundMusicVolume(float volume) override { music_volume_ = engine::clampVolume(volume); }
    void preloadEffect(const std::string&) override {}
    unsigned int playEffect(const std::string&, bool) override { return ++last_effect_; }
    void stopEffect(unsigned int) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    float getEffectsVolume() const override { return effects_volume_; }
    void setEffectsVolume(float volume) override { effects_volume_ = engine::clampVolume(volume); }
    void end() override {}

private:
    bool playing_ = false;
    float music_volume_ = 1;
    float effects_volume_ = 1;
    unsigned int last_effect_ = 0;
};

template <class T>
T* Running() {
    return dynamic_cast<T*>(engine::Director::shared().getRunningScene());
}

// The game launched in a fresh writable folder, its first episode finished
// as the story engine finishes one (puzzles solved, episode complete) and
// the store review done, so every trip shows the same screens.
class Game {
public:
    bool Start(std::string& error) {
        // The software renderer takes a thread per core unless told: the
        // machine is shared.
        setenv("LP_NUM_THREADS", "4", 0);
        if (!context_.create(kWidth, kHeight, &error)) return false;
        if (!renderer_.init()) {
            error = "the renderer could not start";
            return false;
        }
        engine::FileUtils& files = engine::FileUtils::shared();
        files.setSearchPaths({BUILD_CONTENT_DIR});
        files.setWritablePath(writable_.path() + "/");
        engine::setSharedAudioBackend(std::make_unique<SilentAudio>());
        engine::Director& director = engine::Director::shared();
        director.reset();
        director.setFrameSize(engine::Size(kWidth, kHeight));
        director.setRenderer(&renderer_);
        application_.applicationDidFinishLaunching();
        Seconds(2);
        FinishFirstEpisode();
        return Running<TitleScene>() != nullptr;
    }
    ~Game() {
        engine::Director& director = engine::Director::shared();
        director.reset();
        director.setRenderer(nullptr);
        DataController::PurgeController();
        Singleton<SceneController>::Purge();
        Singleton<TutorialController>::Purge();
        Singleton<PMAudioEngine>::Purge();
        VeltoNotificator::PurgeNotificator();
        GameDataAccess::Reset();
        EpisodeDependentUserData::SetEpisodeKey(nullptr);
        engine::AutoreleasePool::drainMain();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
        engine::setSharedAudioBackend(nullptr);
    }

    void Frame() {
        engine::Director::shared().mainLoop(now_ += kFrameSeconds);
        context_.finishFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrameSeconds + 0.5)); }
    void Tap(const engine::Point& point) {
        engine::Director::shared().queueTouchBegan(point);
        Frame();
        engine::Director::shared().queueTouchEnded(point);
        Frame();
    }
    void TapNode(const engine::Node* node) {
        if (!node) return;
        const engine::Size size = node->getContentSize();
        Tap(node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)));
    }

    // The main menu as the other screens open it.
    void ShowMenu() {
        auto* menu = new TitleSubScene;
        menu->Init(false);
        engine::Director::shared().replaceScene(menu);
        menu->release();
        Frames(2);
    }
    EpisodeChoiceLayer* List() {
        auto* scene = Running<EpisodeChoiceScene>();
        return scene ? scene->choice_layer() : nullptr;
    }
    EpisodeResultLayer* Newspaper() {
        auto* scene = Running<EpisodeResultScene>();
        return scene ? scene->result_layer() : nullptr;
    }

    // Main menu -> list -> newspaper -> list -> main menu, by taps.
    bool RoundTrip() {
        auto* menu = Running<TitleSubScene>();
        if (!menu) return false;
        TapNode(menu->episode_button());
        Frames(2);
        if (!List()) return false;
        TapNode(List()->continue_button());
        BaseScene* scene = PopupController::TargetScene();
        engine::Array* popups = scene ? scene->popup_controller()->popups() : nullptr;
        auto* dialog =
            popups && popups->count() ? engine::as<CenterPopAType>(popups->objectAtIndex(0)) : nullptr;
        if (!dialog) return false;
        TapNode(dialog->yes_item());
        Frames(2);
        if (!Newspaper()) return false;
        TapNode(Newspaper()->close_button());
        Frames(2);
        if (!List()) return false;
        // The first trip's newspaper raised the cleared-episode banner,
        // which lies over the return button while it shows.
        WaitForBanner();
        TapNode(List()->return_button());
        Frames(2);
        return Running<TitleSubScene>() != nullptr;
    }

    void WaitForBanner() {
        for (int i = 0; i < 60 * 10; ++i) {
            if (VeltoNotificator::SharedNotificator()->state() == VeltoNotificator::kStateIdle) return;
            Frame();
        }
    }
    double now() const { return now_; }

private:
    void FinishFirstEpisode() {
        DataController* data = DataController::SharedController();
        UserEpisode* first = nullptr;
        for (engine::Ref* element : *data->GetEpisodeList()) {
            auto* episode = engine::as<UserEpisode>(element);
            if (episode && episode->GetOrder() == 1) first = episode;
        }
        if (!first) return;
        data->ReStartEpisode(first->entity_id());
        for (engine::Ref* record : *first->GetPuzzleList(false, false)) {
            auto* puzzle = engine::as<UserPuzzle>(record);
            puzzle->set_score(7, true);
            puzzle->set_clear_time(static_cast<long>(std::time(nullptr)), true);
            puzzle->set_is_cleared(true, true);
        }
        first->SetToComplete();
        data->SetCompleteReview();
        data->Save();
    }

    testing_support::TempDir writable_{"story_screens_bench"};
    engine::HeadlessGLContext context_;
    engine::Renderer renderer_;
    GameApplication application_;
    double now_ = 0;
};

void BM_ScreenRoundTrips(benchmark::State& state) {
    Game game;
    std::string error;
    if (!game.Start(error)) {
        state.SkipWithError(error.empty() ? "the game did not reach its title" : error.c_str());
        return;
    }
    game.ShowMenu();
    struct Sample {
        double rss = 0;
        double heap = 0;
        engine::Texture2D::Memory textures;
    } at[3];
    for (auto _ : state) {
        for (int trip = 1; trip <= kTrips; ++trip) {
            if (!game.RoundTrip()) {
                state.SkipWithError(("round trip " + std::to_string(trip) + " lost its way").c_str());
                return;
            }
            const int slot = trip == 1 ? 0 : trip == 10 ? 1 : trip == kTrips ? 2 : -1;
            if (slot >= 0) at[slot] = {ResidentMiB(), HeapInUseMiB(), engine::Texture2D::liveMemory()};
        }
    }
    const char* names[] = {"trip01", "trip10", "trip50"};
    for (int i = 0; i < 3; ++i) {
        const std::string when = names[i];
        state.counters["rss_MiB_" + when] = at[i].rss;
        state.counters["heap_MiB_" + when] = at[i].heap;
        state.counters["textures_" + when] = static_cast<double>(at[i].textures.textures);
        state.counters["pixel_KiB_" + when] = at[i].textures.pixelBytes / 1024.0;
        state.counters["uploaded_KiB_" + when] = at[i].textures.uploadedBytes / 1024.0;
    }
    state.counters["rss_growth_MiB_after_trip01"] = at[2].rss - at[0].rss;
    state.counters["heap_growth_MiB_after_trip01"] = at[2].heap - at[0].heap;
}

// One screen in one state: `prepare` reaches it, `drive` runs before each
// timed frame (inputs that keep it animating).
void MeasureFrames(benchmark::State& state, const std::function<bool(Game&)>& prepare,
                   const std::function<void(Game&, long)>& drive) {
    Game game;
    std::string error;
    if (!game.Start(error) || !prepare(game)) {
        state.SkipWithError(error.empty() ? "the screen could not be reached" : error.c_str());
        return;
    }
    double wall = 0;
    long frame = 0;
    for (auto _ : state) {
        if (drive) drive(game, frame);
        const auto wall_start = std::chrono::steady_clock::now();
        const double cpu_start = ThreadSeconds();
        game.Frame();
        state.SetIterationTime(ThreadSeconds() - cpu_start);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
        ++frame;
    }
    state.counters["wall_us"] = frame ? wall / frame * 1e6 : 0;
}

// The splash only lasts 1.5 s: a fresh one comes every second.
void BM_FrameSplashAtRest(benchmark::State& state) {
    MeasureFrames(
        state,
        [](Game&) {
            engine::Director::shared().replaceScene(SplashScene::scene());
            return true;
        },
        [](Game& game, long frame) {
            if (frame % 60 != 0) return;
            engine::Director::shared().replaceScene(SplashScene::scene());
            game.Frame();
        });
}

void BM_FrameTitleBlinking(benchmark::State& state) {
    MeasureFrames(state, [](Game&) { return Running<TitleScene>() != nullptr; }, {});
}

void BM_FrameMainMenuAtRest(benchmark::State& state) {
    MeasureFrames(state,
                  [](Game& game) {
                      game.ShowMenu();
                      return Running<TitleSubScene>() != nullptr;
                  },
                  {});
}

bool ReachList(Game& game) {
    game.ShowMenu();
    if (auto* menu = Running<TitleSubScene>()) game.TapNode(menu->episode_button());
    game.Seconds(2);  // the stamp comes down and its dust clears
    return game.List() != nullptr;
}

void BM_FrameEpisodeListAtRest(benchmark::State& state) {
    MeasureFrames(state, ReachList, {});
}

// The pages turn to and fro, each move animated.
void BM_FrameEpisodeListPaging(benchmark::State& state) {
    MeasureFrames(state, ReachList, [](Game& game, long frame) {
        if (frame % 20 != 0) return;
        TableView* table = game.List()->table();
        table->ScrollAtIndex(table->GetCurrentIndex() == 0 ? 1 : 0, true);
    });
}

// The stamp slammed down with its dust, again and again.
void BM_FrameEpisodeListStamp(benchmark::State& state) {
    MeasureFrames(state, ReachList, [](Game& game, long frame) {
        if (frame % 90 != 0) return;
        if (EpisodeChoiceTableCell* cell = game.List()->CurrentCell()) cell->RunCompleteAction();
    });
}

bool ReachNewspaper(Game& game) {
    if (!ReachList(game)) return false;
    game.TapNode(game.List()->continue_button());
    BaseScene* scene = PopupController::TargetScene();
    engine::Array* popups = scene ? scene->popup_controller()->popups() : nullptr;
    auto* dialog = popups && popups->count() ? engine::as<CenterPopAType>(popups->objectAtIndex(0)) : nullptr;
    if (!dialog) return false;
    game.TapNode(dialog->yes_item());
    game.WaitForBanner();
    return game.Newspaper() != nullptr;
}

void BM_FrameNewspaperAtRest(benchmark::State& state) {
    MeasureFrames(state, ReachNewspaper, {});
}

// The article dragged up and down, so it moves on every frame.
void BM_FrameNewspaperScrolling(benchmark::State& state) {
    MeasureFrames(state, ReachNewspaper, [](Game& game, long frame) {
        ScrollView* view = game.Newspaper()->scroll_view();
        const float span = view->getViewSize().height * 0.6f;
        const long step = frame % 40;
        const float y = view->getViewSize().height * 0.2f + span * (step < 20 ? step : 40 - step) / 20.0f;
        const engine::Point at = view->convertToWorldSpace(engine::Point(200, y));
        engine::Director& director = engine::Director::shared();
        if (step == 0) director.queueTouchBegan(at);
        director.queueTouchMoved(at);
        if (step == 39) director.queueTouchEnded(at);
    });
}

}  // namespace

BENCHMARK(BM_ScreenRoundTrips)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FrameSplashAtRest)->UseManualTime()->MinTime(0.25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTitleBlinking)->UseManualTime()->MinTime(0.25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMainMenuAtRest)->UseManualTime()->MinTime(0.25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameEpisodeListAtRest)->UseManualTime()->MinTime(0.25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameEpisodeListPaging)->UseManualTime()->MinTime(0.25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameEpisodeListStamp)->UseManualTime()->MinTime(0.25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameNewspaperAtRest)->UseManualTime()->MinTime(0.25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameNewspaperScrolling)->UseManualTime()->MinTime(0.25)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
