// The JSON converter against the library's own document on a text shaped
// like the static data file: categories of many small records with key
// members, Korean texts, key lists and a few reals. Run the whole binary: the
// closing lines give each converter time over the library's time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Ref.h"

namespace {

// About 5 MiB, split evenly over the six categories at 873,813 bytes each. A category stops after
// the record that reaches its share, so the text ends slightly larger.
constexpr std::size_t kTargetBytes = 5u << 20;
// The standard fixes the output of mt19937 for a given seed, so each run measures the same text.
constexpr std::uint32_t kSeed = 20240611;

// Builds the text by appending to out_. integer(), korean(), keyList() and real() leave a trailing
// comma, key() and member() do not, and record() closes with a field that has none. out_ is not
// cleared, so an object serves for one generate() call.
class DataGenerator {
public:
    std::string generate() {
        out_.reserve(kTargetBytes + (64u << 10));
        out_ +=
            "{\"general\":{\"initial_coin\":{\"value\":300},"
            "\"gplay_url\":{\"value\":\"https://example.com/store/app\"}},"
            "\"sound_cache\":{\"sound\":[\"button_click1\",\"popup_open\",\"page_turn\"]}";
        // Each name ends in s because record() cuts the last letter to get the key prefix. A name
        // without its own branch there is written as an item.
        const char* categories[] = {"scripts", "actions", "events", "missions", "places", "items"};
        const std::size_t perCategory = kTargetBytes / (sizeof categories / sizeof *categories);
        for (const char* category : categories) {
            out_ += ",\"";
            out_ += category;
            out_ += "\":{";
            const std::size_t start = out_.size();
            for (int n = 0; out_.size() - start < perCategory; ++n) {
                if (n) out_ += ',';
                record(category, n);
            }
            out_ += '}';
        }
        out_ += '}';
        return out_;
    }

private:
    // Gives 0 to n - 1, and n must not be zero. Each call advances the generator, so adding or
    // moving a random field changes the values after it.
    std::uint32_t below(std::uint32_t n) { return rng_() % n; }

    // Prefix script and number 42 give "script_000042", quotes included. A prefix too long for the
    // buffer would be cut and lose its closing quote.
    void key(const char* prefix, int n) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "\"%s_%06d\"", prefix, n);
        out_ += buf;
    }

    void member(const char* name) {
        out_ += '"';
        out_ += name;
        out_ += "\":";
    }

    void integer(const char* name, int value) {
        member(name);
        out_ += std::to_string(value);
        out_ += ',';
    }

    // The length is minSyllables to maxSyllables - 1 units, so 10 and 60 give 10 to 59. After the
    // first, about one unit in five is a space or a full stop and space. Equal bounds would make
    // below() divide by zero.
    void korean(const char* name, int minSyllables, int maxSyllables) {
        member(name);
        out_ += '"';
        const int count =
            minSyllables + static_cast<int>(below(static_cast<std::uint32_t>(maxSyllables - minSyllables)));
        for (int i = 0; i < count; ++i) {
            if (i && below(5) == 0) {
                out_ += below(8) == 0 ? ". " : " ";
                continue;
            }
            // One of the 11172 precomposed Hangul syllables, U+AC00 to U+D7A3, which all take
            // three bytes in UTF-8: U+AC00 becomes EA B0 80. None needs escaping in JSON.
            const std::uint32_t cp = 0xAC00 + below(11172);
            out_ += static_cast<char>(0xE0 | (cp >> 12));
            out_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out_ += static_cast<char>(0x80 | (cp & 0x3F));
        }
        out_ += "\",";
    }

    // A count of 0, which places can draw, gives an empty list. The numbers are drawn without
    // regard to the records written, so a key may repeat or match no record.
    void keyList(const char* name, const char* prefix, int count) {
        member(name);
        out_ += '[';
        for (int i = 0; i < count; ++i) {
            if (i) out_ += ',';
            key(prefix, static_cast<int>(below(20000)));
        }
        out_ += "],";
    }

    void real(const char* name) {
        member(name);
        char buf[32];
        // The two decimals keep the point in the text even for a whole value. A draw of 1234 gives
        // 12.59, and the range is 0.25 to 1000.24.
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(below(100000)) / 100.0 + 0.25);
        out_ += buf;
        out_ += ',';
    }

    void record(const std::string& category, int n) {
        const std::string prefix = category.substr(0, category.size() - 1);
        key(prefix.c_str(), n);
        out_ += ":{\"system_key\":";
        key(prefix.c_str(), n);
        out_ += ',';
        if (category == "scripts") {
            member("character");
            key("character", static_cast<int>(below(40)));
            out_ += ',';
            korean("text", 10, 60);
            integer("emotion", static_cast<int>(below(8)));
            member("is_hidden");
            out_ += below(10) == 0 ? "true," : "false,";
            keyList("next_scripts", "script", 1);
        } else if (category == "actions") {
            integer("type", static_cast<int>(below(12)));
            member("target");
            key("item", static_cast<int>(below(500)));
            out_ += ',';
            integer("value", static_cast<int>(below(5)));
            // Only about one action in four has this member, so records of one category differ in
            // shape.
            if (below(4) == 0) real("delay");
            keyList("next_actions", "action", 1 + static_cast<int>(below(3)));
        } else if (category == "events") {
            integer("source_type", static_cast<int>(below(3)));
            member("source_key");
            key("place", static_cast<int>(below(300)));
            out_ += ',';
            integer("type", 1 + static_cast<int>(below(5)));
            integer("check_num", static_cast<int>(below(4)));
            member("required");
            out_ += below(2) ? "true," : "false,";
            keyList("actions", "action", 1 + static_cast<int>(below(4)));
        } else if (category == "missions") {
            integer("event_count", static_cast<int>(below(6)));
            korean("title", 4, 12);
            keyList("events", "event", 2 + static_cast<int>(below(6)));
            keyList("next_missions", "mission", 1);
        } else if (category == "places") {
            korean("name", 2, 8);
            korean("description", 20, 80);
            member("background");
            key("bg_place", n);
            out_ += ',';
            real("scale");
            keyList("items", "item", static_cast<int>(below(6)));
        } else {
            korean("name", 2, 8);
            korean("description", 15, 50);
            integer("max_count", 1 + static_cast<int>(below(9)));
            member("picture");
            key("item_pic", n);
            out_ += ',';
        }
        // Stays the last field: it absorbs the comma left by the field before it and adds none
        // before the closing brace.
        out_ += "\"order\":";
        out_ += std::to_string(n);
        out_ += '}';
    }

    std::mt19937 rng_{kSeed};
    std::string out_;
};

// Generated on the first call and kept, so the benchmarks share one text and its cost stays out of
// their loops.
const std::string& dataText() {
    static const std::string text = DataGenerator().generate();
    return text;
}

// The call alone: the tree is freed outside the timing, as the game frees
// it at the end of the frame.
void BM_JsonParserParse(benchmark::State& state) {
    const std::string& text = dataText();
    for (auto _ : state) {
        engine::Ref* root = JsonParser::parseToObject(text.c_str());
        benchmark::DoNotOptimize(root);
        if (!root) state.SkipWithError("parse failed");
        // Draining in each iteration keeps the trees from piling up in memory, and the stopped
        // clock keeps that work out of the result.
        state.PauseTiming();
        engine::AutoreleasePool::drainMain();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParserParse)->Unit(benchmark::kMillisecond);

// The call and the freeing of its tree.
void BM_JsonParserParseAndFree(benchmark::State& state) {
    const std::string& text = dataText();
    for (auto _ : state) {
        engine::Ref* root = JsonParser::parseToObject(text.c_str());
        benchmark::DoNotOptimize(root);
        if (!root) state.SkipWithError("parse failed");
        engine::AutoreleasePool::drainMain();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParserParseAndFree)->Unit(benchmark::kMillisecond);

// Parsing and freeing the document; its pool allocator frees in a few calls.
void BM_RapidJsonDomParse(benchmark::State& state) {
    const std::string& text = dataText();
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse(text.c_str());
        if (!doc.IsObject()) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(doc.MemberCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidJsonDomParse)->Unit(benchmark::kMillisecond);

void BM_JsonParserWrite(benchmark::State& state) {
    // The RefPtr must hold the tree before the pool is drained; with the pool's reference alone
    // the tree would be gone before the first write.
    engine::RefPtr<engine::Ref> tree(JsonParser::parseToObject(dataText().c_str()));
    engine::AutoreleasePool::drainMain();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = JsonParser::writeFromObject(tree.get());
        if (out.empty()) state.SkipWithError("write failed");
        // Throughput is counted on what this writer produced, which need not be as long as the
        // input text.
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_JsonParserWrite)->Unit(benchmark::kMillisecond);

void BM_RapidJsonWriterWrite(benchmark::State& state) {
    rapidjson::Document doc;
    doc.Parse(dataText().c_str());
    std::size_t bytes = 0;
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        if (!doc.Accept(writer)) state.SkipWithError("write failed");
        // The copy into a std::string is timed on purpose of a fair pair: the converter also hands
        // back a std::string.
        std::string out(buffer.GetString(), buffer.GetSize());
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_RapidJsonWriterWrite)->Unit(benchmark::kMillisecond);

// Console output plus the ratios of the pairs measured in this run; with
// repetitions the medians are compared.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps one time per benchmark function, a later run replacing an earlier one, then passes the
    // runs on so that the usual table is still printed.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A failed run leaves no entry, so its ratio is left out rather than computed from a
            // meaningless time.
            if (run.error_occurred) continue;
            // The bare function name, without argument or repetition suffixes. It must match the
            // strings in printRatios().
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                times_[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        // Both parse ratios divide by the same library time, which includes freeing the document.
        ratio("parse", "BM_JsonParserParse", "BM_RapidJsonDomParse");
        ratio("parse and free", "BM_JsonParserParseAndFree", "BM_RapidJsonDomParse");
        ratio("write", "BM_JsonParserWrite", "BM_RapidJsonWriterWrite");
    }

private:
    // Prefers the median, falls back to the last plain run, and returns 0 for a benchmark that was
    // not measured.
    double time(const std::string& name) const {
        auto m = medians_.find(name);
        if (m != medians_.end()) return m->second;
        auto t = times_.find(name);
        return t == times_.end() ? 0 : t->second;
    }

    // Prints nothing unless both halves of the pair ran, as when a filter drops one. The times are
    // in each benchmark's own unit, so a pair must be registered with the same one: 60 ms against
    // 40 ms gives 1.50. The target is only printed and does not affect the exit code.
    void ratio(const char* what, const std::string& ours, const std::string& theirs) const {
        const double a = time(ours);
        const double b = time(theirs);
        if (a <= 0 || b <= 0) return;
        std::printf("%s ratio (JsonParser / RapidJSON): %.2f  (target <= 2.00)\n", what, a / b);
    }

    std::map<std::string, double> times_;
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Also forces the text to be generated before any benchmark starts.
    std::printf("document: %zu bytes\n", dataText().size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Has to follow the run, which fills the reporter's maps.
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
