// Listing one large block of the settings store: the tag walk of the
// preferences archive (every value with its text, one after the other)
// against listing the names and then reading each value by its name, the
// way the walk used to go. The block is read from a file written here, so
// that setting up 20,000 values costs one parse.

#include <benchmark/benchmark.h>

#include "CQKPreferencesArch.h"
#include "IQKAppProperty.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::wstring kStoreName = L"Preferences bench";

// A settings folder of its own holding one block of `count` text values,
// the store read from it for as long as this lives.
class LargeBlockStore
{
public:
    explicit LargeBlockStore(int count)
    {
        std::string pattern = (fs::temp_directory_path() / "prefsbenchXXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_home = pattern;
        setenv("XDG_CONFIG_HOME", m_home.c_str(), 1);
        fs::create_directories(m_home / "Brevanti");
        std::ofstream file(m_home / "Brevanti" / "Preferences bench.plist");
        file << "<plist version='1.0'><dict><key>Large</key><dict>\n";
        for (int i = 0; i < count; ++i)
            file << "<key>Setting " << i << "</key><string>value " << i << "</string>\n";
        file << "</dict></dict></plist>\n";
        file.close();
        IQKAppProperty::AddPropertyType(aptApplication, kStoreName);
        m_store = IQKAppProperty::GetAppProperty(aptApplication);
    }
    ~LargeBlockStore()
    {
        m_store = safe_ptr<IQKAppProperty>();
        IQKAppProperty::RemovePropertyType(aptApplication);
        std::error_code ignored;
        fs::remove_all(m_home, ignored);
    }

private:
    fs::path m_home;
    safe_ptr<IQKAppProperty> m_store;
};

void ReportValues(benchmark::State& state, int listed)
{
    if (listed != state.range(0))
        state.SkipWithError("the listing missed values");
    state.SetComplexityN(state.range(0));
    state.counters["values"] = benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
}

void BM_TagWalk(benchmark::State& state)
{
    const LargeBlockStore store(static_cast<int>(state.range(0)));
    int listed = 0;
    for (auto _ : state) {
        CQKPreferencesArch arch(CQKArch::smLoad);
        arch.OpenBlock(L"Large");
        listed = 0;
        for (CQKXMLTag tag;; ++listed) {
            tag.SetName(std::wstring());
            arch >> tag;
            if (tag.GetName().empty())
                break;
            benchmark::DoNotOptimize(tag.GetText().data());
        }
    }
    ReportValues(state, listed);
}
BENCHMARK(BM_TagWalk)->RangeMultiplier(2)->Range(2500, 20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Each value found again from the start of its block.
void BM_NamesThenReadByName(benchmark::State& state)
{
    const LargeBlockStore store(static_cast<int>(state.range(0)));
    int listed = 0;
    for (auto _ : state) {
        CQKPreferencesArch arch(CQKArch::smLoad);
        arch.OpenBlock(L"Large");
        std::vector<std::wstring> names;
        arch.ReadValues(names);
        listed = 0;
        for (const std::wstring& name : names) {
            std::wstring text;
            listed += arch.ReadValue(name, text) ? 1 : 0;
            benchmark::DoNotOptimize(text.data());
        }
    }
    ReportValues(state, listed);
}
BENCHMARK(BM_NamesThenReadByName)
    ->RangeMultiplier(2)
    ->Range(2500, 20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);

}  // namespace
