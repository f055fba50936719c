// The RTF codec over a map's worth of topic texts: 10,000 texts of about 300
// characters in three runs, each read from our dialect and each written to
// it. One iteration handles all 10,000; the goal is under 20 ms each way.
// Also one long double-byte text, which must read in linear time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RtfReader.h"
#include "RtfWriter.h"

namespace {

using namespace platform::text;
using platform::rtf::RtfReader;
using platform::rtf::RtfWriter;

constexpr int kTopicCount = 10000;

CharacterAttributes Run(std::u16string font, int halfPoints, bool bold, std::optional<RgbColor> color)
{
    CharacterAttributes attributes;
    attributes.fontName = std::move(font);
    attributes.halfPoints = halfPoints;
    attributes.bold = bold;
    attributes.foreground = color;
    return attributes;
}

// A title, a body and a closing remark; a few characters beyond ASCII.
AttributedText TopicText(int n)
{
    const std::u16string number(u"0123456789", 0, static_cast<std::size_t>(n % 10 + 1));
    const std::u16string title = u"Phase " + number + u": caf\u00E9 review {draft}\n";
    std::u16string body = u"Gather the requirements of every team, weigh the costs against the plan, ";
    body += u"agree on the dates with the resources, and record the risks with their owners. ";
    body += u"Deliverables: design notes, test plan, schedule \u2014 each checked twice.\n";
    const std::u16string remark = u"Next review in two weeks; see the linked note for the details and the minutes.";
    return AttributedText(PlatformString(title + body + remark),
                          {{title.size(), Run(u"Helvetica", 28, true, 0x0000FF)},
                           {body.size(), Run(u"Helvetica", 24, false, std::nullopt)},
                           {remark.size(), Run(u"Times", 20, false, 0x336699)}},
                          {TextAlignment::Center, TextAlignment::Left, TextAlignment::Left});
}

std::vector<AttributedText> TopicTexts()
{
    std::vector<AttributedText> texts;
    texts.reserve(kTopicCount);
    for (int n = 0; n < kTopicCount; ++n) texts.push_back(TopicText(n));
    return texts;
}

void BM_WriteTopicTexts(benchmark::State& state)
{
    const std::vector<AttributedText> texts = TopicTexts();
    std::size_t characters = 0;
    for (auto _ : state) {
        for (const AttributedText& text : texts) {
            std::u16string rtf = RtfWriter::Write(text);
            characters += rtf.size();
            benchmark::DoNotOptimize(rtf);
        }
    }
    state.counters["topics"] = benchmark::Counter(static_cast<double>(kTopicCount) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    state.counters["rtf_chars"] = benchmark::Counter(static_cast<double>(characters), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WriteTopicTexts)->Unit(benchmark::kMillisecond);

void BM_ReadTopicTexts(benchmark::State& state)
{
    std::vector<std::u16string> rtfs;
    rtfs.reserve(kTopicCount);
    for (const AttributedText& text : TopicTexts()) rtfs.push_back(RtfWriter::Write(text));
    for (auto _ : state) {
        for (const std::u16string& rtf : rtfs) {
            AttributedText text = RtfReader::Read(rtf);
            benchmark::DoNotOptimize(text);
        }
    }
    state.counters["topics"] = benchmark::Counter(static_cast<double>(kTopicCount) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadTopicTexts)->Unit(benchmark::kMillisecond);

// A double-byte text whose second bytes come as plain characters ("\'82a"),
// one unbroken run of pending bytes; the argument is the RTF's length in
// characters. Reading stays linear: the time per character is flat across
// the sizes.
void BM_ReadDoubleByteRun(benchmark::State& state)
{
    const auto length = static_cast<std::size_t>(state.range(0));
    std::u16string rtf = u"{\\rtf1\\ansi\\ansicpg932 ";
    while (rtf.size() < length) rtf += u"\\'82a";
    rtf += u"}";
    for (auto _ : state) {
        AttributedText text = RtfReader::Read(rtf);
        benchmark::DoNotOptimize(text);
    }
    state.SetComplexityN(static_cast<std::int64_t>(rtf.size()));
    state.counters["rtf_chars"] = benchmark::Counter(static_cast<double>(rtf.size()) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadDoubleByteRun)->Arg(10000)->Arg(100000)->Arg(1000000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
