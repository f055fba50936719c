// How often a long load reports its progress: a map of one page with
// 10,000 topics (100,000 when VENTOMAP_BENCH_LARGE_DOCUMENT is set) is
// loaded through the document object with a progress that only notes the
// time of each report (position, step, pulse). The progress window shows
// half a second into a run and is drawn at the reports, so the longest gap
// between two reports ("longest_gap_ms", from the start of the load to
// its end) bounds how late it shows and how long it goes undrawn; the goal
// is under 500 ms for 100,000 topics. "reports" counts them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "CKQDocument.h"
#include "CQKKernel.h"
#include "CQKRichTextService.h"
#include "FileSystemPath.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQDlgProgress.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"

namespace {

using Clock = std::chrono::steady_clock;

class ReportTimes : public IKQDlgProgress {
public:
    void NextStep() override { Note(); }
    int GetCurPos() override { return m_position; }
    void SetCurPos(int position) override
    {
        m_position = position;
        Note();
    }
    int GetRangeMax() override { return m_maximum; }
    void SetRange(int minimum, int maximum) override { m_maximum = maximum - minimum; }
    void SetStep(int) override {}
    void SetTitle(std::wstring const&) override {}
    void Pulse() override { Note(); }

    void Start()
    {
        m_last = Clock::now();
        m_longest = Clock::duration::zero();
        m_reports = 0;
    }
    void End() { Note(); }
    double LongestMs() const { return std::chrono::duration<double, std::milli>(m_longest).count(); }
    int Reports() const { return m_reports; }

private:
    void Note()
    {
        Clock::time_point const now = Clock::now();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        ++m_reports;
    }

    int m_position = 0;
    int m_maximum = 0;
    Clock::time_point m_last;
    Clock::duration m_longest{};
    int m_reports = 0;
};

void AddTasks(IKJTask* parent, std::vector<int> const& levels, std::size_t level, int& count)
{
    for (int i = 0; i < levels[level]; ++i) {
        IKJTask* task = parent->NewSubTask(-1);
        if (task == nullptr)
            continue;
        task->SetName(L"Topic " + std::to_wstring(++count));
        task->SetNote(L"A note of a few words for topic " + std::to_wstring(count));
        if (level + 1 < levels.size())
            AddTasks(task, levels, level + 1, count);
    }
}

// The map, built in a child process (the kernel keeps its small blocks)
// in one batch, laid out by hand.
std::string MakeMap(int topics)
{
    char folder[] = "/tmp/progress-pulse-benchXXXXXX";
    std::string const path = std::string(mkdtemp(folder)) + "/map.wqzv";
    pid_t const child = fork();
    if (child == 0) {
        CQKRichTextService::RegisterFactory();
        CKQDocument document;
        document.Initialize();
        IKJProject* page = document.AddPage({0.0, 0.0});
        CKQBranchManager& branches = *KQBranchManagerOf(document.GetKernel());
        branches.SetHandleReposition();
        int count = 1;
        std::vector<int> const levels =
            topics > 10000 ? std::vector<int>{40, 50, 49} : std::vector<int>{20, 20, 24};
        document.GetDocumentKernel()->BeginUpdate();
        AddTasks(branches.FindMainIdea(page)->GetBranch()->GetTask(), levels, 0, count);
        document.GetDocumentKernel()->EndUpdate();
        _exit(document.DoSaveDocument(*platform::filesystem::FromFileSystem(path), L"") == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return path;
}

void BM_LoadReports(benchmark::State& state)
{
    int const topics = static_cast<int>(state.range(0));
    if (topics > 10000 && std::getenv("VENTOMAP_BENCH_LARGE_DOCUMENT") == nullptr) {
        state.SkipWithError("set VENTOMAP_BENCH_LARGE_DOCUMENT to load 100,000 topics");
        return;
    }
    CQKRichTextService::RegisterFactory();
    std::string const file = MakeMap(topics);
    std::wstring const path = *platform::filesystem::FromFileSystem(file);
    ReportTimes progress;
    double longest = 0.0;
    int reports = 0;
    for (auto _ : state) {
        auto document = std::make_unique<CKQDocument>();
        document->Initialize();
        document->SetProgressDialog(&progress);
        int newer = 0;
        progress.Start();
        if (document->DoLoadDocument(path, newer) != 1) {
            state.SkipWithError("the map did not load");
            break;
        }
        progress.End();
        longest = std::max(longest, progress.LongestMs());
        reports = progress.Reports();
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["longest_gap_ms"] = longest;
    state.counters["reports"] = reports;
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(file).parent_path(), ignored);
}
BENCHMARK(BM_LoadReports)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
