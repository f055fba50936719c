// Throughput of the typed stream operators over a memory file and a file:
// mixed primitives (integers, doubles, short wide strings), each operation
// taking the stream's own lock as it does in the application.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "CQKFile.h"
#include "CQKMemoryFile.h"

namespace {

// One round writes five primitives.
constexpr int kPrimitivesPerRound = 5;
const std::wstring kShortText = L"abc";

// Writes an int, a double, a wide string, an unsigned short and a long, in the order ReadRound
// extracts them. The stream is read back by position, so a change of type or order here needs the
// same change there, and in kPrimitivesPerRound if the count changes.
void WriteRound(IQKBaseFileStream& stream, int round)
{
    stream << round << static_cast<double>(round) * 0.5 << kShortText << static_cast<unsigned short>(round)
           << static_cast<long>(-round);
}

// Recovers the round from its first value and checks the others against it: the long is its
// negative, so the two sum to 0, and the unsigned short is its low 16 bits, so round 70000 comes
// back as 4464. The text is compared by length alone, and the double is left out of the result.
bool ReadRound(IQKBaseFileStream& stream, std::wstring& text)
{
    int integer = 0;
    double real = 0;
    unsigned short small = 0;
    long wide = 0;
    stream >> integer >> real >> text >> small >> wide;
    benchmark::DoNotOptimize(real);
    return integer + wide == 0 && text.size() == kShortText.size() && small == static_cast<unsigned short>(integer);
}

// Takes the bytes and rounds of one iteration. A rate counter is divided by the time of the whole
// run, so both are first multiplied by the number of iterations.
void Report(benchmark::State& state, QKULong bytes, std::int64_t rounds)
{
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
    state.counters["primitives"] = benchmark::Counter(
        static_cast<double>(rounds * kPrimitivesPerRound) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

// The file is made inside the timed loop, so each pass starts empty and pays for the growth of its
// buffer.
void MemoryWrite(benchmark::State& state)
{
    const std::int64_t rounds = state.range(0) / kPrimitivesPerRound;
    QKULong bytes = 0;
    for (auto _ : state) {
        CQKMemoryFile memory(4096, 4096);
        for (std::int64_t round = 0; round < rounds; ++round) WriteRound(memory, static_cast<int>(round));
        bytes = memory.GetLength();
    }
    Report(state, bytes, rounds);
}

// The same writes into storage that is already there: the stream and lock
// path alone, without the growth of a fresh buffer (page faults included).
void MemoryRewrite(benchmark::State& state)
{
    const std::int64_t rounds = state.range(0) / kPrimitivesPerRound;
    CQKMemoryFile memory(4096, 4096);
    // This untimed pass brings the storage to its full length before the loop starts.
    for (std::int64_t round = 0; round < rounds; ++round) WriteRound(memory, static_cast<int>(round));
    for (auto _ : state) {
        // Without the return to the start, a pass would append and grow the buffer again.
        memory.Seek(0, IQKBaseFile::spBegin);
        for (std::int64_t round = 0; round < rounds; ++round) WriteRound(memory, static_cast<int>(round));
    }
    Report(state, memory.GetLength(), rounds);
}

void MemoryRead(benchmark::State& state)
{
    const std::int64_t rounds = state.range(0) / kPrimitivesPerRound;
    CQKMemoryFile memory(4096, 4096);
    for (std::int64_t round = 0; round < rounds; ++round) WriteRound(memory, static_cast<int>(round));
    // Kept across rounds, so the string object is not made anew for each read.
    std::wstring text;
    for (auto _ : state) {
        memory.Seek(0, IQKBaseFile::spBegin);
        for (std::int64_t round = 0; round < rounds; ++round) {
            if (!ReadRound(memory, text)) state.SkipWithError("read back differs");
        }
    }
    Report(state, memory.GetLength(), rounds);
}

constexpr auto kTemporary = IQKBaseFileStream::omRead | IQKBaseFileStream::omWrite | IQKBaseFileStream::omBinary;

// Opening the file and flushing it are part of the measured time.
void FileWrite(benchmark::State& state)
{
    const std::int64_t rounds = state.range(0) / kPrimitivesPerRound;
    QKULong bytes = 0;
    for (auto _ : state) {
        CQKFile file;
        if (!file.Open(nullptr, kTemporary)) state.SkipWithError("no temporary file");
        for (std::int64_t round = 0; round < rounds; ++round) WriteRound(file, static_cast<int>(round));
        file.Flush();
        // The position after the last write is the byte count of this pass.
        bytes = file.Tell();
    }
    Report(state, bytes, rounds);
}

void FileRead(benchmark::State& state)
{
    const std::int64_t rounds = state.range(0) / kPrimitivesPerRound;
    CQKFile file;
    if (!file.Open(nullptr, kTemporary)) state.SkipWithError("no temporary file");
    for (std::int64_t round = 0; round < rounds; ++round) WriteRound(file, static_cast<int>(round));
    file.Flush();
    // Taken before the loop seeks back, while the position still marks the end of the written
    // data.
    const QKULong bytes = file.Tell();
    std::wstring text;
    for (auto _ : state) {
        file.Seek(0, IQKBaseFile::spBegin);
        for (std::int64_t round = 0; round < rounds; ++round) {
            if (!ReadRound(file, text)) state.SkipWithError("read back differs");
        }
    }
    Report(state, bytes, rounds);
}

// At five primitives a round this makes 2,000,000 rounds, which fits the int that WriteRound
// takes.
constexpr std::int64_t kPrimitives = 10'000'000;

}  // namespace

// One iteration is already a full pass over all the primitives, so the library is kept from
// choosing a count of its own.
BENCHMARK(MemoryWrite)->Arg(kPrimitives)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MemoryRewrite)->Arg(kPrimitives)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MemoryRead)->Arg(kPrimitives)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FileWrite)->Arg(kPrimitives)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FileRead)->Arg(kPrimitives)->Iterations(1)->Unit(benchmark::kMillisecond);
