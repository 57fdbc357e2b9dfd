// One executed story action on the large generated content
// (game_data_content.h), loaded through the data controller with the first
// episode continued: the step as the game runs it (its effect, the closing
// of its step, the mission test, the records' syncs and its save file
// writes), the story work of the same step alone, and one save on its own.
//
// The story work is measured with the storage's save dictionary swapped for
// an empty one and no writable folder: the step's syncs still build and
// store every record they touch, and its saves convert only those records
// and write nothing. The save writes of a step are the difference.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "controller/data_controller.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "game_data_content.h"
#include "manager/model_manager/model_manager.h"
#include "manager/storage_manager/storage_manager.h"
#include "model/user/user_action.h"
#include "model/user/user_episode.h"
#include "model/user/user_event.h"
#include "model/user/user_place.h"
#include "utils/analytics/analytics_bridge.h"

using namespace game_data_content;

namespace {

constexpr int kScale = 1;

class SilentAnalytics : public AnalyticsBridge {
public:
    void StartSession(const std::string&) override {}
    void SetDebugLogEnabled(bool) override {}
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const Parameters&) override {}
};

// The game data loaded once, the first episode continued in the place whose
// items the item-state action changes.
DataController* Game() {
    static DataController* game = nullptr;
    if (game) return game;
    QuietPlatform quiet;
    UseContent(ContentOfScale(kScale));
    engine::setSharedAudioBackend(std::make_unique<engine::RecordingAudioBackend>());
    AnalyticsBridge::Install(std::make_unique<SilentAnalytics>());
    game = DataController::SharedController();
    game->ContinueEpisode("ep_0_entity_id");
    game->GetCurEpisode()->set_cur_place(Id(0, K("pl_", 0, 8)).c_str(), true);
    return game;
}

// The generated action of the type: "ac_0_<type - 1>" has that type. It
// ends its chain, so every run of it is a whole chain, and it carries an
// event of a later mission, which its step completes.
UserAction* ActionOfType(int type) {
    UserAction* action = Game()->FindUserActionByActionKey(K("ac_", 0, type - 1).c_str());
    action->set_next_action(nullptr, true);
    return action;
}

void Carry(UserAction* action) {
    action->set_trigger_event_id(Id(0, K("ev_", 0, 99)).c_str(), false);
}

// The dialogue line is closed by the dialogue, a move by its own step: one
// save each; every other step saves twice (its closing and the dispatch).
int SavesOf(int type) {
    return type == 2 || type == 10 ? 1 : 2;
}

void RunSteps(benchmark::State& state, bool with_saves) {
    QuietPlatform quiet;
    DataController* game = Game();
    const int type = static_cast<int>(state.range(0));
    UserAction* action = ActionOfType(type);
    StorageManager* storage = game->model()->storage();
    engine::RefPtr<engine::Dictionary> save(storage->save_data());
    const std::string writable = engine::FileUtils::shared().writablePath();
    if (!with_saves) {
        storage->set_save_data(engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary).get());
        engine::FileUtils::shared().setWritablePath("");
    }
    const int boxes = QuietPlatform::boxes;
    for (auto _ : state) {
        state.PauseTiming();
        Carry(action);
        state.ResumeTiming();
        benchmark::DoNotOptimize(game->ExcuteActionByUserAction(action));
    }
    storage->set_save_data(save.get());
    engine::FileUtils::shared().setWritablePath(writable);
    state.counters["failed_checks"] = QuietPlatform::boxes - boxes;
    state.counters["saves"] = SavesOf(type);
}

// The step as the game runs it, with its save file writes.
void BM_ActionStep(benchmark::State& state) {
    RunSteps(state, true);
}

// The same step's story work, without the save file. One frame of the game
// is 1/60 s.
void BM_ActionStepStoryWork(benchmark::State& state) {
    RunSteps(state, false);
}

void BM_SaveConversionToJson(benchmark::State& state) {
    StorageManager* storage = Game()->model()->storage();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = JsonParser::writeFromObject(storage->save_data());
        bytes = text.size();
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// DataController::Save: the conversion and the file replaced through a
// flushed temporary file.
void BM_SaveFile(benchmark::State& state) {
    QuietPlatform quiet;
    DataController* game = Game();
    for (auto _ : state) game->Save();
}

void StepTypes(benchmark::internal::Benchmark* bench) {
    // A puzzle result, a dialogue line, an item acquired, an item's state,
    // a counted event, a registered event.
    for (int type : {1, 2, 7, 9, 13, 15}) bench->Arg(type);
    bench->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_ActionStep)->Apply(StepTypes);
BENCHMARK(BM_ActionStepStoryWork)->Apply(StepTypes);
BENCHMARK(BM_SaveConversionToJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
