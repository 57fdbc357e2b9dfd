// One frame of the place screen during a dialogue, headless (EGL offscreen
// on the software renderer): the demo story's tea room, a speaker's
// animated portrait with its emotion mark, and the line typing, started
// again whenever it is complete. The CPU time of the frame (update, visit,
// draw submission and the typed texture's upload) is counted; glFinish is
// left out.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "config/template/singleton_template.h"
#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/egl/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "manager/script_manager/script_manager.h"
#include "model/static/script_static.h"
#include "model/user/user_action.h"
#include "utils/pm_audio_engine.h"
#include "views/main/place/entity/script_label.h"
#include "views/main/place/layer/place_bottom_menu_layer.h"
#include "views/main/place/manager/place_manager.h"
#include "views/main/place/place_scene.h"

using namespace engine;

namespace {

constexpr int kFrameWidth = 720;
constexpr int kFrameHeight = 1280;
constexpr double kFrame = 1.0 / 60;

void BM_PlaceScreenFrameDuringADialogue(benchmark::State& state) {
    HeadlessGLContext context;
    std::string error;
    if (!context.create(kFrameWidth, kFrameHeight, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Renderer renderer;
    renderer.init();
    std::string writable = (std::filesystem::temp_directory_path() / "place_bench_XXXXXX").string();
    if (!mkdtemp(writable.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    FileUtils& files = FileUtils::shared();
    files.setSearchPaths({BUILD_CONTENT_DIR "/"});
    files.setWritablePath(writable + "/");
    setSharedAudioBackend(std::make_unique<RecordingAudioBackend>());
    Director& director = Director::shared();
    director.reset();
    director.setFrameSize(Size(kFrameWidth, kFrameHeight));
    director.setDesignResolutionSize(640, 640.0f * kFrameHeight / kFrameWidth, ResolutionPolicy::ExactFit);
    director.setRenderer(&renderer);

    DataController* data = DataController::SharedController();
    data->ReStartEpisode("ep_1_entity_id");
    auto* scene = new PlaceScene;
    scene->init();
    scene->ResetGameData(nullptr);
    director.runWithScene(scene);
    scene->release();
    double now = 0;
    for (int i = 0; i < 90; ++i) director.mainLoop(now += kFrame);
    // Entering, the tea room's owner talks: an animated pose, a mark, a
    // long line.
    ScriptStatic* current = ScriptManager::SharedManager()->script_static();
    if (!current || !current->Script()) {
        state.SkipWithError("no dialogue on entering the tea room");
        return;
    }
    ScriptLabel* label = scene->bottom_menu_layer()->script_label();
    const std::string line = current->Script();
    unsigned int typing_frames = 0;
    for (auto _ : state) {
        if (!label->animating()) label->ShowWithNonParsing(line.c_str());
        if (label->animating()) ++typing_frames;
        director.mainLoop(now += kFrame);
    }
    state.counters["typing_share"] =
        static_cast<double>(typing_frames) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = renderer.drawCallsLastFrame();

    director.reset();
    director.setRenderer(nullptr);
    ScriptManager::Purge();
    DataController::PurgeController();
    // The sound service holds the backend that goes next.
    Singleton<PMAudioEngine>::Purge();
    Singleton<SceneController>::Purge();
    Singleton<TutorialController>::Purge();
    AutoreleasePool::drainMain();
    setSharedAudioBackend(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(writable, ignored);
}
BENCHMARK(BM_PlaceScreenFrameDuringADialogue)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
