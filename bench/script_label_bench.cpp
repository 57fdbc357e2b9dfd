// The typed dialogue label with the interview panel's settings (Helvetica
// 32 in a 576 x 132 box, left and centred): one typing step with 20 and 200
// characters typed, the typing of a whole 200-character line, and the
// rendering of that line once, which the whole typing is measured against
// (target: at most 3 x one rendering per line break of the line).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"
#include "engine/textures/Texture2D.h"
#include "views/main/place/entity/script_label.h"

using namespace engine;

namespace {

const char* const kFont = "Helvetica";
constexpr float kFontSize = 32;
const Size kBox(576, 132);

// The first n characters of a dialogue-like Korean text.
std::string Line(std::size_t characters) {
    static const std::string source =
        "오래된 저택의 서재에는 먼지 쌓인 책들이 가득했다. 탐정은 창가에 놓인 편지를 집어 들고 천천히 "
        "읽기 시작했다. 편지에는 사라진 보석과 마지막으로 그것을 본 사람에 대한 이야기가 적혀 있었다. "
        "그는 잠시 눈을 감고 어젯밤의 일을 떠올렸다. 누군가 계단을 오르내리는 소리, 그리고 갑자기 꺼진 "
        "불빛. 모든 단서가 하나의 방향을 가리키고 있었지만, 무언가 빠져 있었다. 그는 조용히 중얼거렸다. "
        "이제 남은 것은 단 하나의 질문뿐이었다.";
    std::size_t count = 0, end = 0;
    for (; end < source.size(); ++end) {
        const bool lead = (static_cast<unsigned char>(source[end]) & 0xC0) != 0x80;
        if (lead && count++ == characters) break;
    }
    return source.substr(0, end);
}

RefPtr<ScriptLabel> MakeLabel() {
    return RefPtr<ScriptLabel>(
        ScriptLabel::create(kFont, kFontSize, kBox, TextHAlignment::Left, TextVAlignment::Center));
}

TextStyle PanelStyle() {
    TextStyle style;
    style.fontName = kFont;
    style.fontSize = kFontSize;
    style.dimensions = kBox;
    style.hAlignment = TextHAlignment::Left;
    style.vAlignment = TextVAlignment::Center;
    return style;
}

// What an uncached step costs for the whole line: laid out, rasterised and
// made a texture.
void RenderOnce(const std::string& text) {
    const TextStyle style = PanelStyle();
    Texture2D* texture =
        Texture2D::create(std::make_shared<Image>(rasteriseLayout(layoutText(text, style))), 1, {});
    benchmark::DoNotOptimize(texture);
    AutoreleasePool::drainMain();
}

// One step that types the next character after `typed` of them.
void BM_TypingStep(benchmark::State& state) {
    const std::size_t typed = static_cast<std::size_t>(state.range(0));
    const std::string line = Line(typed + 1);
    RefPtr<ScriptLabel> label = MakeLabel();
    for (auto _ : state) {
        state.PauseTiming();
        label->ShowWithNonParsing(line.c_str());
        while (label->animating() && label->print_count() < typed) label->UpdateScriptWithParsing(0);
        state.ResumeTiming();
        label->UpdateScriptWithParsing(0);
        state.PauseTiming();
        label->Complete();
        AutoreleasePool::drainMain();
        state.ResumeTiming();
    }
}
// A fixed count: reaching the step costs far more than the step itself.
BENCHMARK(BM_TypingStep)->Arg(20)->Arg(200)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_RenderWholeLineOnce(benchmark::State& state) {
    const std::string line = Line(static_cast<std::size_t>(state.range(0)));
    RenderOnce(line);
    for (auto _ : state) RenderOnce(line);
    state.counters["lines"] = static_cast<double>(layoutText(line, PanelStyle()).lines.size());
}
BENCHMARK(BM_RenderWholeLineOnce)->Arg(200)->Unit(benchmark::kMicrosecond);

// Every step of a line, from its first character to the complete line.
void BM_TypingWholeLine(benchmark::State& state) {
    const std::string line = Line(static_cast<std::size_t>(state.range(0)));
    RefPtr<ScriptLabel> label = MakeLabel();
    unsigned int full = 0, added = 0;
    for (auto _ : state) {
        const unsigned int full_before = label->full_renders(), added_before = label->added_renders();
        label->ShowWithNonParsing(line.c_str());
        while (label->animating()) label->UpdateScriptWithParsing(0);
        full = label->full_renders() - full_before;
        added = label->added_renders() - added_before;
        state.PauseTiming();
        AutoreleasePool::drainMain();
        state.ResumeTiming();
    }
    // The budget: three renderings of the whole line per line it breaks
    // into.
    const std::size_t lines = layoutText(line, PanelStyle()).lines.size();
    constexpr int kRounds = 50;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) RenderOnce(line);
    const double render_once =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
    label->ShowWithNonParsing(line.c_str());
    const auto typing_start = std::chrono::steady_clock::now();
    while (label->animating()) label->UpdateScriptWithParsing(0);
    const double typing =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - typing_start).count();
    AutoreleasePool::drainMain();
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["full_renders"] = full;
    state.counters["added_renders"] = added;
    state.counters["typing_per_render_and_line"] = typing / (render_once * static_cast<double>(lines));
}
BENCHMARK(BM_TypingWholeLine)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
