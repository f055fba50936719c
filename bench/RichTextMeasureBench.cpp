// The rich-text service measuring a map's worth of topic titles: 10,000
// distinct texts of two runs (a bold head, a plain tail, in our RTF) at the
// wrap width of 227, first as laid out (goal: under 400 ms for all), then
// again from the laid-out sizes the service keeps (goal: under 20 ms).
// Then measured ahead all at once, as a document that opens does, by the
// calling thread and 0 to 3 helpers, and found one by one.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "CQKRichTextService.h"
#include "RichTextMeasureCache.h"
#include "RtfWriter.h"
#include "Utf16Text.h"

namespace {

using namespace platform::text;

constexpr int kTitleCount = 10000;
constexpr double kTitleWidth = 227.0;

char16_t const* const kTitleWords[] = {u"Project", u"plan",  u"Budget", u"review", u"Meeting", u"notes",
                                       u"launch",  u"Risks", u"and",    u"issues", u"Design",  u"Timeline"};

std::vector<std::wstring> TitleTexts()
{
    std::vector<std::wstring> texts;
    texts.reserve(kTitleCount);
    std::uint32_t state = 2024;
    auto next = [&](std::uint32_t range) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    };
    for (int i = 0; i < kTitleCount; ++i) {
        std::u16string head = kTitleWords[next(12)] + std::u16string(u" ") +
                              platform::text::Utf8ToUtf16(std::to_string(i)).value();
        std::u16string tail;
        for (std::uint32_t w = 0, words = 2 + next(8); w < words; ++w)
            tail += u" " + std::u16string(kTitleWords[next(12)]);
        CharacterAttributes bold;
        bold.bold = true;
        bold.halfPoints = 28;
        CharacterAttributes plain;
        plain.foreground = 0x336699;
        AttributedText const text(PlatformString(head + tail), {{head.size(), bold}, {tail.size(), plain}}, {});
        texts.push_back(Utf16ToWide(platform::rtf::RtfWriter::Write(text)));
    }
    return texts;
}

double MeasureAll(IQKRichTextService& service, std::vector<std::wstring> const& texts)
{
    double total = 0;
    for (std::wstring const& text : texts) {
        TQKSize<double> size;
        service.GetTextDim(size, text, kTitleWidth);
        total += size.Height();
    }
    return total;
}

void BM_MeasureTitlesLaidOut(benchmark::State& state)
{
    std::vector<std::wstring> const texts = TitleTexts();
    CQKRichTextService service(nullptr, true, true);
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RichTextMeasureCache::Shared().Clear();
        state.ResumeTiming();
        total += MeasureAll(service, texts);
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kTitleCount);
}
BENCHMARK(BM_MeasureTitlesLaidOut)->Unit(benchmark::kMillisecond);

void BM_MeasureTitlesKept(benchmark::State& state)
{
    std::vector<std::wstring> const texts = TitleTexts();
    CQKRichTextService service(nullptr, true, true);
    RichTextMeasureCache::Shared().Clear();
    double total = MeasureAll(service, texts);
    for (auto _ : state)
        total += MeasureAll(service, texts);
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kTitleCount);
}
BENCHMARK(BM_MeasureTitlesKept)->Unit(benchmark::kMillisecond);

void BM_MeasureTitlesAhead(benchmark::State& state)
{
    std::vector<RichTextMeasureCache::TextAtWidth> texts;
    for (std::wstring& text : TitleTexts())
        texts.emplace_back(std::move(text), kTitleWidth);
    RichTextMeasureCache cache(RichTextMeasureCache::kDefaultTexts, RichTextMeasureCache::kDefaultUnits,
                               static_cast<unsigned>(state.range(0)));
    // The helpers make their fonts once, as in a process that opens a
    // second document.
    cache.MeasureAhead(texts);
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cache.Clear();
        state.ResumeTiming();
        cache.MeasureAhead(texts);
        for (auto const& [text, width] : texts)
            total += cache.Measure(text, width).Height();
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kTitleCount);
}
BENCHMARK(BM_MeasureTitlesAhead)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
