/*
 * Times layout, rasterising and label creation for one Korean paragraph in a single font, size and
 * box, and counts the glyphs rasterised for two equal labels. The benchmarks differ mainly in the
 * state of the glyph cache: some warm it with an untimed call before the loop, one makes a new
 * cache in each iteration, and the last clears the shared one. Those that create labels drain the
 * autorelease pool in each iteration so that labels do not pile up.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/label/LabelTTF.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"

using namespace engine;

namespace {

constexpr std::size_t kParagraphCharacters = 200;
constexpr float kFontSize = 20;
const Size kBox(320, 0);

// The first kParagraphCharacters code points of a dialogue-like text.
const std::string& paragraph() {
    static const std::string text = [] {
        const std::string source =
            "오래된 저택의 서재에는 먼지 쌓인 책들이 가득했다. 탐정은 창가에 놓인 편지를 집어 들고 천천히 "
            "읽기 시작했다. 편지에는 사라진 보석과 마지막으로 그것을 본 사람에 대한 이야기가 적혀 있었다. "
            "그는 잠시 눈을 감고 어젯밤의 일을 떠올렸다. 누군가 계단을 오르내리는 소리, 그리고 갑자기 꺼진 "
            "불빛. 모든 단서가 하나의 방향을 가리키고 있었지만, 무언가 빠져 있었다. 그는 조용히 중얼거렸다.";
        std::size_t count = 0, end = 0;
        for (; end < source.size(); ++end) {
            // UTF-8 continuation bytes have the form 10xxxxxx, so any other byte starts a code
            // point.
            const bool lead = (static_cast<unsigned char>(source[end]) & 0xC0) != 0x80;
            // Stops on the first byte of code point 201, so the cut never splits a character. A
            // shorter source would be used whole.
            if (lead && count++ == kParagraphCharacters) break;
        }
        return source.substr(0, end);
    }();
    return text;
}

TextStyle paragraphStyle() {
    TextStyle style;
    style.fontName = "Helvetica";
    style.fontSize = kFontSize;
    style.dimensions = kBox;
    return style;
}

// Glyphs already cached: the steady state of a dialogue panel.
void BM_MeasureParagraph(benchmark::State& state) {
    const TextStyle style = paragraphStyle();
    layoutText(paragraph(), style);
    for (auto _ : state) benchmark::DoNotOptimize(layoutText(paragraph(), style).textSize);
}
BENCHMARK(BM_MeasureParagraph)->Unit(benchmark::kMicrosecond);

// Layout is timed too, so the drawing alone is roughly this result less that of
// BM_MeasureParagraph.
void BM_MeasureAndRasteriseParagraph(benchmark::State& state) {
    const TextStyle style = paragraphStyle();
    layoutText(paragraph(), style);
    for (auto _ : state) benchmark::DoNotOptimize(rasteriseLayout(layoutText(paragraph(), style)).rgba.data());
}
BENCHMARK(BM_MeasureAndRasteriseParagraph)->Unit(benchmark::kMicrosecond);

// Every glyph rasterised anew: the first label of a font and size.
void BM_MeasureParagraphColdCache(benchmark::State& state) {
    const TextStyle style = paragraphStyle();
    for (auto _ : state) {
        // Declared inside the loop so that no glyph survives into the next iteration; building and
        // destroying the cache is therefore timed as well.
        GlyphCache cache;
        benchmark::DoNotOptimize(layoutText(paragraph(), style, FontLibrary::shared(), cache).textSize);
    }
}
BENCHMARK(BM_MeasureParagraphColdCache)->Unit(benchmark::kMicrosecond);

void BM_CreateLabel(benchmark::State& state) {
    // An untimed first label, so the loop measures creation with its glyphs already rasterised.
    // The drain inside the loop makes freeing the label part of the time.
    LabelTTF::create(paragraph(), "Helvetica", kFontSize, kBox, TextHAlignment::Left);
    AutoreleasePool::drainMain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LabelTTF::create(paragraph(), "Helvetica", kFontSize, kBox, TextHAlignment::Left));
        AutoreleasePool::drainMain();
    }
}
BENCHMARK(BM_CreateLabel)->Unit(benchmark::kMicrosecond);

// Rasterisations of the first and the second label of one font and size.
void BM_GlyphCacheReuse(benchmark::State& state) {
    std::size_t first = 0, second = 0;
    for (auto _ : state) {
        GlyphCache::shared().clear();
        LabelTTF::create(paragraph(), "Helvetica", kFontSize, kBox, TextHAlignment::Left);
        first = GlyphCache::shared().rasterisedGlyphCount();
        LabelTTF::create(paragraph(), "Helvetica", kFontSize, kBox, TextHAlignment::Left);
        // The count runs on across both labels, so the first reading is subtracted: 90 and then 90
        // again means the second label rasterised 0 glyphs. The first figure relies on clear()
        // restarting the count.
        second = GlyphCache::shared().rasterisedGlyphCount() - first;
        AutoreleasePool::drainMain();
    }
    // Set once after the loop, so the label figures are those of the last iteration, not sums.
    state.counters["first_label_rasterised"] = static_cast<double>(first);
    state.counters["second_label_rasterised"] = static_cast<double>(second);
    state.counters["hits"] = static_cast<double>(GlyphCache::shared().hitCount());
}
BENCHMARK(BM_GlyphCacheReuse)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
