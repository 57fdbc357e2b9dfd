// The game data's start-up load and save on the large generated content set
// (game_data_content.h), each beside RapidJSON doing the plain part of the
// same job in the same run. Scale 2 doubles the content.
//
// The save records of the story kinds stand in for their record classes
// with a generic record that reads and writes the same members the same way
// (typed reads; a sync at the end of reading, or the entry kept as read,
// as the kind's class does).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"
#include "factory/user_data_factory.h"
#include "game_data_content.h"
#include "manager/locale_manager/locale_manager.h"
#include "manager/model_manager/game_data_access.h"
#include "manager/model_manager/model_manager.h"
#include "manager/storage_manager/storage_manager.h"
#include "model/record_value_reader.h"
#include "model/user/episode_dependent_user_data.h"
#include "utils/pm_file_util.h"

namespace {

using namespace game_data_content;

// ---- stand-in save records

enum class Member { kInt, kText, kTexts, kInts };
// The key is used three times: to read the member from the save entry, to hold it in the record,
// and to write it back.
struct MemberRule {
    std::string key;
    Member kind;
};

// Syncing at the end of reading or keeping the entry as read, as the real
// class of the kind does.
enum class AfterRead { kSync, kKeepEntry };

// Kind is a reference to a pointer variable because a string literal cannot be a template
// argument. Each kind therefore becomes a class of its own, with its member list and its reading
// style fixed at compile time.
template <class Base, const char* const& Kind, const std::vector<MemberRule>& Members, AfterRead After>
class BenchRecord : public Base {
public:
    // Members that were not read are left out of the result instead of being written with a
    // default. The common part comes from AbstractUserData directly, also when Base is
    // EpisodeDependentUserData.
    engine::Dictionary* MakeObjectToDic() override {
        engine::Dictionary* dic = AbstractUserData::MakeObjectToDic();
        for (const MemberRule& m : Members)
            if (engine::Ref* value = members_->objectForKey(m.key)) dic->setObject(value, m.key);
        return dic;
    }
    // UnMarshall() stores into this dictionary, so it has to be created before a save entry is
    // read.
    void LoadContainer() override {
        members_ = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
    }
    // Numbers and texts are put into the record as the objects that were read, while lists are
    // copied first. A member whose read gives null is skipped, so the record holds only what the
    // entry had in the expected type.
    void UnMarshall(engine::Dictionary* data) override {
        const record_value::Owner owner = this->SaveOwner(Kind);
        for (const MemberRule& m : Members) {
            if (m.kind == Member::kText || m.kind == Member::kInt) {
                engine::Ref* value =
                    m.kind == Member::kInt
                        ? static_cast<engine::Ref*>(record_value::Read<engine::Integer>(data, m.key, owner))
                        : record_value::Read<engine::String>(data, m.key, owner);
                if (value) members_->setObject(value, m.key);
            } else if (engine::Array* list = record_value::Read<engine::Array>(data, m.key, owner)) {
                // The record gets an array of its own, so adding to or removing from its list does
                // not alter the array in the parsed save. adopt() takes over the reference that
                // copy() returns, and the dictionary then holds its own.
                auto copy = engine::RefPtr<engine::Array>::adopt(list->copy());
                members_->setObject(copy.get(), m.key);
            }
        }
        if (After == AfterRead::kSync) Sync();
    }
    // This goes through the global access point, so the model must be set there before a syncing
    // record is read. LoadModel() sees to that.
    void Sync() override { GameDataAccess::model()->SaveUserData(Kind, this); }
    // The list is a static inside a member of a template, so there is one per kind, built on the
    // first call and then shared by all records of that kind. The common keys come first, then the
    // members in the order of their rules.
    const std::vector<std::string>& SaveKeys() const override {
        static const std::vector<std::string> keys = [] {
            std::vector<std::string> all = AbstractUserData::SaveKeysWith({});
            for (const MemberRule& m : Members) all.push_back(m.key);
            return all;
        }();
        return keys;
    }

private:
    engine::RefPtr<engine::Dictionary> members_;
};

// These texts are the section names that Generate() writes into the save, so both places must
// change together. The variables themselves serve as template arguments, which is why they live at
// namespace scope.
const char* const kEpisodes = "user_episodes";
const char* const kMissionsKind = "user_missions";
const char* const kEventsKind = "user_events";
const char* const kActionsKind = "user_actions";
const char* const kPlacesKind = "user_places";
const char* const kItemsKind = "user_items";
const char* const kPuzzlesKind = "user_puzzles";
const char* const kCharactersKind = "user_characters";

// Each rule has to match the type Generate() writes for that key: flags such as is_locked are
// written as 0 or 1 and so are read as kInt. A key missing from the list is neither read nor saved
// again.
const std::vector<MemberRule> kEpisodeMembers = {
    {"user_missions", Member::kTexts}, {"user_events", Member::kTexts}, {"user_places", Member::kTexts},
    {"user_items", Member::kTexts},    {"user_notes", Member::kTexts},  {"user_puzzles", Member::kTexts},
    {"cur_mission", Member::kText},    {"cur_action", Member::kText},   {"cur_place", Member::kText},
    {"cur_bgm", Member::kText},        {"clear_time", Member::kInt},    {"is_complete", Member::kInt},
    {"is_locked", Member::kInt}};
const std::vector<MemberRule> kMissionMembers = {{"user_events", Member::kTexts},
                                                 {"user_actions", Member::kTexts}};
const std::vector<MemberRule> kEventMembers = {
    {"is_completed", Member::kInt}, {"check_num", Member::kInt}, {"user_action", Member::kText}};
const std::vector<MemberRule> kActionMembers = {{"trigger_event_id", Member::kText},
                                                {"next_action", Member::kText},
                                                {"correct_by_once", Member::kInt},
                                                {"last_order", Member::kInt}};
const std::vector<MemberRule> kPlaceMembers = {{"is_locked", Member::kInt},
                                               {"image_no", Member::kInt},
                                               {"user_items", Member::kTexts},
                                               {"cur_script_key", Member::kText}};
const std::vector<MemberRule> kItemMembers = {{"state", Member::kInt}, {"use_place", Member::kText}};
const std::vector<MemberRule> kPuzzleMembers = {{"idx", Member::kInt},
                                                {"score", Member::kInt},
                                                {"clear_time", Member::kInt},
                                                {"is_cleared", Member::kInt},
                                                {"is_buy_hint", Member::kInt},
                                                {"is_buy_solution", Member::kInt},
                                                {"is_share_puzzle", Member::kInt}};
const std::vector<MemberRule> kCharacterMembers = {{"image_no_list", Member::kInts}};

// This gives each record class a plain function that returns the common base pointer, the form in
// which the kinds are registered with the factory.
template <class T>
AbstractUserData* New() {
    return new T;
}

engine::RefPtr<UserDataFactory> BenchFactory() {
    constexpr AfterRead kSync = AfterRead::kSync;
    constexpr AfterRead kKeep = AfterRead::kKeepEntry;
    auto factory = engine::RefPtr<UserDataFactory>::adopt(new UserDataFactory);
    factory->RegisterKind(kEpisodes, &New<BenchRecord<AbstractUserData, kEpisodes, kEpisodeMembers, kSync>>);
    factory->RegisterKind(kMissionsKind,
                          &New<BenchRecord<EpisodeDependentUserData, kMissionsKind, kMissionMembers, kSync>>);
    factory->RegisterKind(kEventsKind,
                          &New<BenchRecord<EpisodeDependentUserData, kEventsKind, kEventMembers, kKeep>>);
    factory->RegisterKind(kActionsKind,
                          &New<BenchRecord<EpisodeDependentUserData, kActionsKind, kActionMembers, kKeep>>);
    factory->RegisterKind(kPlacesKind,
                          &New<BenchRecord<EpisodeDependentUserData, kPlacesKind, kPlaceMembers, kKeep>>);
    factory->RegisterKind(kItemsKind,
                          &New<BenchRecord<EpisodeDependentUserData, kItemsKind, kItemMembers, kKeep>>);
    factory->RegisterKind(kPuzzlesKind,
                          &New<BenchRecord<AbstractUserData, kPuzzlesKind, kPuzzleMembers, kSync>>);
    factory->RegisterKind(kCharactersKind,
                          &New<BenchRecord<AbstractUserData, kCharactersKind, kCharacterMembers, kSync>>);
    return factory;
}

// The order matters. The factory and the global model pointer are set before init(), because
// records that sync while being read look the model up through GameDataAccess. The locale manager
// comes after init(), since it is filled from the model's storage.
engine::RefPtr<ModelManager> LoadModel() {
    auto model = engine::RefPtr<ModelManager>::adopt(new ModelManager);
    model->set_user_data_factory(BenchFactory().get());
    GameDataAccess::set_model(model.get());
    model->init();
    auto locale = engine::RefPtr<LocaleManager>::adopt(new LocaleManager);
    locale->initWithLocaleData(model->storage()->locale_data());
    GameDataAccess::set_locale_manager(locale.get());
    return model;
}

// Takes the caller's pointer by reference and leaves it null. The pool is drained last, so that
// objects put into it while the model and the globals are torn down are released too and do not
// burden the next iteration.
void Unload(engine::RefPtr<ModelManager>& model) {
    model.reset();
    GameDataAccess::Reset();
    EpisodeDependentUserData::SetEpisodeKey(nullptr);
    engine::AutoreleasePool::drainMain();
}

// Adds up the sizes of the inner dictionaries, one per kind: kinds with 20 and 400 records give
// 420. Values that are not dictionaries are passed over.
std::size_t CountRecords(engine::Dictionary* dictionary) {
    std::size_t count = 0;
    dictionary->forEachConst([&](const std::string&, engine::Ref* value) {
        if (auto* records = engine::as<engine::Dictionary>(value)) count += records->count();
    });
    return count;
}

// ---- benchmarks

void BM_GameDataLoad(benchmark::State& state) {
    QuietPlatform quiet;
    // The first use of a scale generates and writes its files, so this has to stay ahead of the
    // timed loop.
    const Folder& folder = ContentOfScale(static_cast<int>(state.range(0)));
    UseContent(folder);
    std::size_t static_records = 0, save_records = 0;
    for (auto _ : state) {
        engine::RefPtr<ModelManager> model = LoadModel();
        // The first frame ends by releasing the parse trees and whatever else
        // the load left to the pool: part of the load's cost.
        engine::AutoreleasePool::drainMain();
        // Counting the records and tearing the model down are kept out of the measured time. The
        // counts are overwritten in each iteration, so the counters below show the last one.
        state.PauseTiming();
        static_records = CountRecords(model->system_data_dic());
        save_records = CountRecords(model->user_data_dic());
        Unload(model);
        state.ResumeTiming();
    }
    state.counters["static_records"] = static_cast<double>(static_records);
    state.counters["save_records"] = static_cast<double>(save_records);
    state.counters["MB"] = static_cast<double>(folder.bytes) / 1e6;
    // The box count is static and is not reset between benchmarks, so this is a running total for
    // the process. A number above 0 means that a message box was asked for at some point while the
    // platform was silenced.
    state.counters["boxes"] = QuietPlatform::boxes;
}

// The baseline for the load ratio. Reading the files is inside the timed loop, as it is for the
// game's load, so both sides pay for it.
void BM_RapidJsonParseOfTheSameFiles(benchmark::State& state) {
    const Folder& folder = ContentOfScale(static_cast<int>(state.range(0)));
    // The content folder's path has no slash at its end and the writable folder's path has one,
    // hence the two ways of joining.
    const std::string paths[] = {folder.content + "/velto_data.json", folder.content + "/messages_ko_kr.json",
                                 folder.writable + "saved_user_data.json"};
    for (auto _ : state) {
        for (const std::string& path : paths) {
            const std::string text = ReadText(path);
            rapidjson::Document document;
            document.Parse(text.c_str(), text.size());
            if (document.HasParseError()) state.SkipWithError("parse error");
            // Using a value from the document keeps the compiler from dropping the parse as work
            // without a result.
            benchmark::DoNotOptimize(document.MemberCount());
        }
    }
}

// The JSON converter's share of the load: the same three files read into
// the engine's containers, nothing built from them.
void BM_JsonConverterParseOfTheSameFiles(benchmark::State& state) {
    QuietPlatform quiet;
    const Folder& folder = ContentOfScale(static_cast<int>(state.range(0)));
    const std::string paths[] = {folder.content + "/velto_data.json", folder.content + "/messages_ko_kr.json",
                                 folder.writable + "saved_user_data.json"};
    for (auto _ : state) {
        for (const std::string& path : paths)
            if (!StorageManager::LoadJsonData(path)) state.SkipWithError("parse error");
        // Here the release of the parsed containers is left out of the time, whereas
        // BM_GameDataLoad includes its first drain. Keep this in mind when subtracting one result
        // from the other.
        state.PauseTiming();
        engine::AutoreleasePool::drainMain();
        state.ResumeTiming();
    }
}

// The text is the save as serialised right after loading. It feeds the RapidJSON writer and gives
// the size for the MB counter.
struct LoadedSave {
    engine::RefPtr<ModelManager> model;
    std::string text;
};

// A loaded model per scale, kept for the save benchmarks.
LoadedSave& LargeSave(int scale) {
    // References into a std::map stay valid when other entries are added, so a caller may keep its
    // LoadedSave while another scale is loaded.
    static std::map<int, LoadedSave> loaded;
    auto found = loaded.find(scale);
    if (found == loaded.end()) {
        // The platform is silenced only while the model loads. The sinks are put back at the end
        // of this block, before the benchmark starts timing.
        QuietPlatform quiet;
        UseContent(ContentOfScale(scale));
        LoadedSave save;
        save.model = LoadModel();
        save.text = JsonParser::writeFromObject(save.model->storage()->save_data());
        found = loaded.emplace(scale, std::move(save)).first;
    }
    // Needed when the scale was already cached, because another benchmark may have switched the
    // folders since. Without it a save of scale 1 could go to the folder of scale 2.
    UseContent(ContentOfScale(scale));
    return found->second;
}

// Serialising is part of each iteration, so the time covers both turning the records into text and
// writing the file. LargeSave() has to run before the path is asked for, as it selects the
// writable folder.
void BM_SaveWrite(benchmark::State& state) {
    LoadedSave& save = LargeSave(static_cast<int>(state.range(0)));
    const std::string path = StorageManager::SaveFilePath();
    for (auto _ : state) {
        const std::string text = JsonParser::writeFromObject(save.model->storage()->save_data());
        if (!PMFileUtil::WriteToPath(path.c_str(), text.c_str())) state.SkipWithError("write failed");
    }
    state.counters["MB"] = static_cast<double>(save.text.size()) / 1e6;
}

// Times the storage's own save call as one piece, with whatever it does to the file, for
// comparison with the plain write above.
void BM_SaveAtomicReplaceWithFsync(benchmark::State& state) {
    LoadedSave& save = LargeSave(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!save.model->storage()->SaveDataIntoJson()) state.SkipWithError("save failed");
}

// The saved text is parsed once before the loop, so only the writing side is measured: the
// document to text, then the text to the file.
void BM_RapidJsonWriteOfTheSameSave(benchmark::State& state) {
    LoadedSave& save = LargeSave(static_cast<int>(state.range(0)));
    rapidjson::Document document;
    document.Parse(save.text.c_str(), save.text.size());
    const std::string path = StorageManager::SaveFilePath();
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        FILE* f = std::fopen(path.c_str(), "wt");
        // The tests stop at the first failure, so a null file is never written to. The result of
        // fclose() counts as well, because buffered text may reach the disk only at that point.
        if (!f || std::fputs(buffer.GetString(), f) < 0 || std::fclose(f) != 0)
            state.SkipWithError("write failed");
    }
}

}  // namespace

// The argument is the content scale: 1 stands for 20 episodes and 2 for 40. It becomes part of the
// run's name, as in BM_GameDataLoad/2, which PrintRatios() looks up. The load and the RapidJSON
// parse must keep the same time unit, or their ratio loses its meaning.
BENCHMARK(BM_GameDataLoad)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidJsonParseOfTheSameFiles)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonConverterParseOfTheSameFiles)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWrite)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAtomicReplaceWithFsync)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidJsonWriteOfTheSameSave)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

namespace {

// Console output plus, per content scale, the load's time over RapidJSON's
// plain parse of the same files measured in this run; with repetitions the
// medians are compared.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Medians and single runs are stored under the same name and argument, in separate maps.
    // Without a median the last repetition wins. Runs that ended in an error leave no entry, so
    // their ratio is not printed.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                times_[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
        }
        // The base class still prints the usual table; the maps are filled on the side.
        ConsoleReporter::ReportRuns(runs);
    }

    // Call this after the benchmarks have run. A scale is skipped when either time is missing, for
    // instance because a filter left one benchmark out. A load of 30 ms against a parse of 12 ms
    // prints 2.50.
    void PrintRatios() const {
        for (const char* scale : {"1", "2"}) {
            const double load = Time(std::string("BM_GameDataLoad/") + scale);
            const double parse = Time(std::string("BM_RapidJsonParseOfTheSameFiles/") + scale);
            if (load <= 0 || parse <= 0) continue;
            std::printf("load ratio at scale %s (game data load / RapidJSON parse): %.2f  (target <= 3.00)\n",
                        scale, load / parse);
        }
    }

private:
    // Prefers the median and falls back to the single run. 0 means that nothing was recorded,
    // which PrintRatios() takes as a reason to skip the line.
    double Time(const std::string& name) const {
        auto median = medians_.find(name);
        if (median != medians_.end()) return median->second;
        auto time = times_.find(name);
        return time == times_.end() ? 0 : time->second;
    }

    std::map<std::string, double> times_;
    std::map<std::string, double> medians_;
};

}  // namespace

// Initialize() removes the arguments it knows, so what is left is a mistake and ends the program
// with 1. The reporter is created here, not by the library, because its ratios are printed once
// all benchmarks are done.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
