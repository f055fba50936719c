// Saving and loading a whole map document through the document object, as
// the shell does: a page of 10,000 or 100,000 topics on four levels, every
// topic with a note, 200 relations between topics of different branches.
// Text is measured by the real rich-text service, whose cache of sizes is
// emptied before each load; every save writes the preview information, and
// a save after a change to the page draws the preview anew.
// Loading includes making the document (as the shell does for every open);
// closing it is measured on its own.
//
// The load reports the process's peak resident memory over its last
// iteration as "peak_MB" (the high-water mark is reset before it), what
// the process held before that load as "before_MB", and the bytes the
// loaded document holds (the C library's heap and the small-block pool,
// taken before and after) per topic as "alloc_KB_per_topic"; the file is made in a
// child process, so the figures are those of a process that opens it.
// The first load of a process, a load followed by a new map once the
// document is closed, and the page built through the kernel are each
// measured in a process of their own (peak_MB, after_MB).
//
// The page of 100,000 topics is laid out by hand and built in one batch
// (built as the smaller one, it took the kernel well over ten minutes);
// that case runs only when VENTOMAP_BENCH_LARGE_DOCUMENT is set.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CKQDocument.h"
#include "CKQViewManager.h"
#include "CKQViewManager.h"
#include "CQKKernel.h"
#include "CQKRichTextService.h"
#include "CQKStateUndoManager.h"
#include "FileSystemPath.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItemManager.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQRelationManager.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"
#include "KQRelationManager.h"
#include "QKSmallBlockPoolStats.h"
#include "RichTextMeasureCache.h"

namespace {

constexpr int kRelations = 200;
constexpr int kAutomaticLayoutTopics = 10000;
// The small page built in the process, for heap and instruction counts.
constexpr int kSmallBuildTopics = 2021;

// Children per topic on the three levels below the central topic.
using LevelCounts = std::array<int, 3>;

LevelCounts LevelsFor(int topics)
{
    // 1 + 20 + 400 + 1,600 = 2,021; 1 + 20 + 400 + 9,600 = 10,021;
    // 1 + 40 + 2,000 + 98,000 = 100,041.
    if (topics <= kSmallBuildTopics)
        return LevelCounts{20, 20, 4};
    return topics <= 10000 ? LevelCounts{20, 20, 24} : LevelCounts{40, 50, 49};
}

class BenchDocumentBuilder {
public:
    explicit BenchDocumentBuilder(CKQDocument& document)
        : m_document(document), m_branches(*KQBranchManagerOf(document.GetKernel()))
    {
    }

    void AddTopics(IKQBranchPos* central, LevelCounts const& levels)
    {
        // One update bracket per main topic: a page is built as a user
        // would, branch by branch, and no bracket grows with the page.
        for (int main = 0; main < levels[0]; ++main) {
            m_document.GetDocumentKernel()->BeginUpdate();
            IKQBranchPos* branch = AddTopic(central);
            if (branch != nullptr)
                AddChildren(branch, levels, 1);
            m_document.GetDocumentKernel()->EndUpdate();
        }
    }

    // The large page in one batch, task by task: the branches follow from the
    // tasks' events when the bracket closes. A topic made through the branch
    // manager hands the kernel its events at once, and the kernel numbers
    // the whole tree again after each hand-over, which is quadratic.
    void AddTopicsInOneBatch(IKQBranchPos* central, LevelCounts const& levels)
    {
        std::vector<IKJTask*> leaves;
        m_document.GetDocumentKernel()->BeginUpdate();
        AddTasks(central->GetBranch()->GetTask(), levels, 0, leaves);
        m_document.GetDocumentKernel()->EndUpdate();
        for (IKJTask* task : leaves)
            if (IKQBranch* branch = m_branches.GetBranch(task))
                m_leaves.push_back(branch);
    }

    // Relations between leaves far apart in the page (different main topics).
    void AddRelations()
    {
        auto* relations = static_cast<IKQRelationManager*>(
            m_document.GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>());
        if (relations == nullptr || m_leaves.size() < 2)
            return;
        std::size_t const step = m_leaves.size() / kRelations;
        m_document.GetDocumentKernel()->BeginUpdate();
        for (std::size_t r = 0; r < kRelations; ++r) {
            IKQBranch* from = m_leaves[(r * step) % m_leaves.size()];
            IKQBranch* to = m_leaves[(r * step + m_leaves.size() / 2 + 7) % m_leaves.size()];
            relations->NewRelation(from, to);
        }
        m_document.GetDocumentKernel()->EndUpdate();
    }

private:
    IKQBranchPos* AddTopic(IKQBranchPos* parent)
    {
        IKQBranchPos* child = m_branches.CreateBranchPos(parent, 0.0, 0.0, true, nullptr);
        if (child == nullptr)
            return nullptr;
        Describe(child->GetBranch()->GetTask());
        return child;
    }

    void Describe(IKJTask* task)
    {
        task->SetName(L"Topic " + std::to_wstring(++m_count));
        task->SetNote(L"A note of a few words for topic " + std::to_wstring(m_count));
    }

    void AddTasks(IKJTask* parent, LevelCounts const& levels, std::size_t level, std::vector<IKJTask*>& leaves)
    {
        for (int i = 0; i < levels[level]; ++i) {
            IKJTask* task = parent->NewSubTask(-1);
            if (task == nullptr)
                continue;
            Describe(task);
            if (level + 1 == levels.size())
                leaves.push_back(task);
            else
                AddTasks(task, levels, level + 1, leaves);
        }
    }

    void AddChildren(IKQBranchPos* parent, LevelCounts const& levels, std::size_t level)
    {
        if (level == levels.size()) {
            m_leaves.push_back(parent->GetBranch());
            return;
        }
        for (int i = 0; i < levels[level]; ++i)
            if (IKQBranchPos* child = AddTopic(parent))
                AddChildren(child, levels, level + 1);
    }

    CKQDocument& m_document;
    CKQBranchManager& m_branches;
    std::vector<IKQBranch*> m_leaves;
    int m_count = 1;
};

// The file is made by a child process: the kernel keeps the memory of its
// small blocks for reuse, so a page built here would leave the loads a
// heap that no application opening a file starts with, and its peak.
class BenchDocumentFile {
public:
    explicit BenchDocumentFile(int topics)
    {
        CQKRichTextService::RegisterFactory();
        // A folder named by VENTOMAP_BENCH_DOCUMENT_FOLDER keeps the files
        // and serves them to later runs (to profile a load on its own).
        if (char const* kept = std::getenv("VENTOMAP_BENCH_DOCUMENT_FOLDER")) {
            m_path = std::string(kept) + "/map-" + std::to_string(topics) + ".wqzv";
            m_kept = true;
            if (std::filesystem::exists(m_path))
                return;
        } else {
            char folder[] = "/tmp/map-document-benchXXXXXX";
            m_path = std::string(mkdtemp(folder)) + "/big.wqzv";
        }
        pid_t const child = fork();
        if (child == 0)
            _exit(Build(topics) ? 0 : 1);
        int status = 0;
        if (child > 0)
            waitpid(child, &status, 0);
    }
    ~BenchDocumentFile()
    {
        if (m_kept)
            return;
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(m_path).parent_path(), ignored);
    }
    BenchDocumentFile(BenchDocumentFile const&) = delete;
    BenchDocumentFile& operator=(BenchDocumentFile const&) = delete;

    std::wstring Wide() const { return *platform::filesystem::FromFileSystem(m_path); }

private:
    bool Build(int topics) const
    {
        CKQDocument document;
        document.Initialize();
        IKJProject* page = document.AddPage({0.0, 0.0});
        CKQBranchManager& branches = *KQBranchManagerOf(document.GetKernel());
        BenchDocumentBuilder builder(document);
        // The large page is laid out by hand and built in one batch: the
        // automatic layout moving the siblings of every topic inserted, and
        // the tree numbering the kernel renews after every topic, took the
        // kernel well over ten minutes for it.
        if (topics > kAutomaticLayoutTopics) {
            branches.SetHandleReposition();
            builder.AddTopicsInOneBatch(branches.FindMainIdea(page), LevelsFor(topics));
        } else {
            builder.AddTopics(branches.FindMainIdea(page), LevelsFor(topics));
        }
        builder.AddRelations();
        return document.DoSaveDocument(Wide(), L"") == 0;
    }

    std::string m_path;
    bool m_kept = false;
};

// One file per size, made once per process.
BenchDocumentFile const& FileOf(int topics)
{
    static std::map<int, std::unique_ptr<BenchDocumentFile>> files;
    auto& file = files[topics];
    if (!file)
        file = std::make_unique<BenchDocumentFile>(topics);
    return *file;
}

// The process's resident memory and its high-water mark, in MB.
double StatusMegabytes(char const* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    std::string const prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::strtod(line.c_str() + prefix.size(), nullptr) / 1024.0;
    return 0.0;
}

// Bytes allocated and not freed: the C library's heap (its arena and its
// mapped blocks) and the calling thread's small-block pool.
double HeapBytesInUse()
{
    struct mallinfo2 const info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd + QKSmallBlockPool::GetLiveBytes());
}

// The topics of a page of the given size, as the builder makes them.
double TopicsOf(int topics)
{
    LevelCounts const levels = LevelsFor(topics);
    double count = 1.0;
    double level = 1.0;
    for (int children : levels)
        count += level *= children;
    return count;
}

// Resets the high-water mark to the memory now resident, after handing
// back what earlier iterations freed, so the next peak is one load's.
void ResetPeakMemory()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A document made and loaded as the shell opens one; null when it failed.
std::unique_ptr<CKQDocument> LoadDocument(std::wstring const& path)
{
    auto document = std::make_unique<CKQDocument>();
    document->Initialize();
    int newer = 0;
    if (document->DoLoadDocument(path, newer) != 1)
        return nullptr;
    return document;
}

// What a fresh process measured of one step it ran: its peak resident
// memory, what it held after the step, and the step's wall-clock time.
struct ChildFigures {
    double peakMB = 0.0;
    double afterMB = 0.0;
    double seconds = 0.0;
    // Bytes allocated over the step and not freed by its end.
    double heldBytes = 0.0;
    bool ok = false;
};

// Runs step in a child process, which starts with a heap no earlier
// iteration touched, as an application opening its first map does; the
// child hands its figures back through a pipe.
template <class Step>
ChildFigures InFreshProcess(Step const& step)
{
    ChildFigures figures;
    int ends[2];
    if (pipe(ends) != 0)
        return figures;
    pid_t const child = fork();
    if (child == 0) {
        close(ends[0]);
        ChildFigures measured;
        ResetPeakMemory();
        double const heapBefore = HeapBytesInUse();
        auto const start = std::chrono::steady_clock::now();
        measured.ok = step();
        measured.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        measured.heldBytes = HeapBytesInUse() - heapBefore;
        measured.peakMB = StatusMegabytes("VmHWM");
        measured.afterMB = StatusMegabytes("VmRSS");
        bool const sent = write(ends[1], &measured, sizeof measured) == static_cast<ssize_t>(sizeof measured);
        _exit(sent ? 0 : 1);
    }
    close(ends[1]);
    if (child > 0) {
        if (read(ends[0], &figures, sizeof figures) != static_cast<ssize_t>(sizeof figures))
            figures.ok = false;
        int status = 0;
        waitpid(child, &status, 0);
    }
    close(ends[0]);
    return figures;
}

// Reports a fresh process's figures as the benchmark's time and counters.
void ReportFresh(benchmark::State& state, ChildFigures const& figures)
{
    if (!figures.ok)
        state.SkipWithError("the step failed in the child process");
    state.SetIterationTime(figures.seconds);
    state.counters["peak_MB"] = figures.peakMB;
    state.counters["after_MB"] = figures.afterMB;
}

// The first load of a process: its peak is what opening the map costs an
// application (the document benchmark's own loads reuse the memory the
// earlier ones left).
void BM_FirstLoadMapDocument(benchmark::State& state)
{
    std::wstring const path = FileOf(static_cast<int>(state.range(0))).Wide();
    for (auto _ : state) {
        ChildFigures const figures = InFreshProcess([&path] {
            // Kept open: the child ends without closing it.
            static std::unique_ptr<CKQDocument> document;
            document = LoadDocument(path);
            return document != nullptr;
        });
        ReportFresh(state, figures);
        state.counters["alloc_KB_per_topic"] = figures.heldBytes / 1024.0 / TopicsOf(static_cast<int>(state.range(0)));
    }
}

// A map loaded and closed, and a new map made: what the process keeps
// after (after_MB) is what the closed document left behind.
void BM_NewMapAfterClose(benchmark::State& state)
{
    std::wstring const path = FileOf(static_cast<int>(state.range(0))).Wide();
    for (auto _ : state)
        ReportFresh(state, InFreshProcess([&path] {
                        bool const loaded = LoadDocument(path) != nullptr;
                        auto fresh = std::make_unique<CKQDocument>();
                        return loaded && fresh->Initialize() && fresh->AddPage({0.0, 0.0}) != nullptr;
                    }));
}

// The 10,000-topic page built through the kernel as a user would, one
// update bracket per main topic, with undo recording on.
// The document is kept, so alloc_KB_per_topic is what the built page
// holds, its undo steps included.
void BM_BuildMapDocument(benchmark::State& state)
{
    for (auto _ : state) {
        ChildFigures const figures = InFreshProcess([] {
            static std::unique_ptr<CKQDocument> document;
            document = std::make_unique<CKQDocument>();
            document->Initialize();
            IKJProject* page = document->AddPage({0.0, 0.0});
            CKQBranchManager& branches = *KQBranchManagerOf(document->GetKernel());
            BenchDocumentBuilder(*document).AddTopics(branches.FindMainIdea(page), LevelsFor(kAutomaticLayoutTopics));
            return page != nullptr;
        });
        ReportFresh(state, figures);
        state.counters["alloc_KB_per_topic"] = figures.heldBytes / 1024.0 / TopicsOf(kAutomaticLayoutTopics);
    }
}

// The 2,021-topic page built the same way in this process, so that a heap
// or instruction profiler run on the benchmark sees it (filter on this
// name alone). With VENTOMAP_BENCH_DOCUMENT_FOLDER set, the page is saved
// there as built, and again after its brackets are undone and redone
// (built-2021.wqzv, built-2021-redone.wqzv), to compare binaries byte for
// byte.
void BM_BuildSmallMapDocument(benchmark::State& state)
{
    for (auto _ : state) {
        double const heapBefore = HeapBytesInUse();
        auto document = std::make_unique<CKQDocument>();
        document->Initialize();
        IKJProject* page = document->AddPage({0.0, 0.0});
        CKQBranchManager& branches = *KQBranchManagerOf(document->GetKernel());
        LevelCounts const levels = LevelsFor(kSmallBuildTopics);
        BenchDocumentBuilder(*document).AddTopics(branches.FindMainIdea(page), levels);
        state.counters["alloc_KB_per_topic"] = (HeapBytesInUse() - heapBefore) / 1024.0 / TopicsOf(kSmallBuildTopics);
        if (char const* kept = std::getenv("VENTOMAP_BENCH_DOCUMENT_FOLDER")) {
            std::string const folder(kept);
            auto save = [&document, &folder](char const* name) {
                return document->DoSaveDocument(*platform::filesystem::FromFileSystem(folder + "/" + name), L"") == 0;
            };
            bool saved = save("built-2021.wqzv");
            for (int bracket = 0; bracket < levels[0]; ++bracket)
                saved = document->Undo() && saved;
            for (int bracket = 0; bracket < levels[0]; ++bracket)
                saved = document->Redo() && saved;
            if (!(save("built-2021-redone.wqzv") && saved))
                state.SkipWithError("the built page was not saved, undone and redone");
        }
    }
}
BENCHMARK(BM_BuildSmallMapDocument)->Iterations(1)->Unit(benchmark::kMillisecond);

// Closing the document is a step of its own (BM_CloseMapDocument).
void BM_LoadMapDocument(benchmark::State& state)
{
    std::wstring const path = FileOf(static_cast<int>(state.range(0))).Wide();
    double before = 0.0;
    double peak = 0.0;
    double held = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        RichTextMeasureCache::Shared().Clear();
        ResetPeakMemory();
        before = StatusMegabytes("VmRSS");
        double const heapBefore = HeapBytesInUse();
        state.ResumeTiming();
        std::unique_ptr<CKQDocument> document = LoadDocument(path);
        if (document == nullptr)
            state.SkipWithError("the document did not load");
        state.PauseTiming();
        peak = StatusMegabytes("VmHWM");
        held = HeapBytesInUse() - heapBefore;
        document.reset();
        state.ResumeTiming();
    }
    state.counters["before_MB"] = before;
    state.counters["peak_MB"] = peak;
    state.counters["alloc_KB_per_topic"] = held / 1024.0 / TopicsOf(static_cast<int>(state.range(0)));
}
// The sizes measured: 10,000 topics, and 100,000 when asked for.
void DocumentSizes(benchmark::internal::Benchmark* bench)
{
    bench->Arg(10000);
    if (std::getenv("VENTOMAP_BENCH_LARGE_DOCUMENT") != nullptr)
        bench->Arg(100000);
}

BENCHMARK(BM_LoadMapDocument)->Apply(DocumentSizes)->Unit(benchmark::kMillisecond);

void BM_CloseMapDocument(benchmark::State& state)
{
    std::wstring const path = FileOf(static_cast<int>(state.range(0))).Wide();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CKQDocument> document = LoadDocument(path);
        if (document == nullptr)
            state.SkipWithError("the document did not load");
        state.ResumeTiming();
        document.reset();
    }
}
BENCHMARK(BM_CloseMapDocument)->Apply(DocumentSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLoadMapDocument)->Apply(DocumentSizes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewMapAfterClose)->Apply(DocumentSizes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildMapDocument)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A change to the page, made between the timed steps: the central
// topic's name, in turn one of two.
class PageChange {
public:
    explicit PageChange(CKQDocument& document) : m_document(document) {}
    void Make()
    {
        IKJProject* page = m_document.GetPage(0);
        IKQBranchPos* central = page != nullptr ? KQBranchManagerOf(m_document.GetKernel())->FindMainIdea(page) : nullptr;
        if (central == nullptr)
            return;
        m_document.GetDocumentKernel()->BeginUpdate();
        central->GetBranch()->GetTask()->SetName((m_odd = !m_odd) ? L"Central topic" : L"The central topic");
        m_document.GetDocumentKernel()->EndUpdate();
    }

private:
    CKQDocument& m_document;
    bool m_odd = false;
};

// Saves in a row with nothing changed between them (the preview drawn for
// the first is stored again by the others).
void BM_SaveMapDocument(benchmark::State& state)
{
    std::unique_ptr<CKQDocument> document = LoadDocument(FileOf(static_cast<int>(state.range(0))).Wide());
    if (document == nullptr) {
        state.SkipWithError("the document did not load");
        return;
    }
    std::wstring const copy = FileOf(static_cast<int>(state.range(0))).Wide() + L".copy.wqzv";
    for (auto _ : state)
        if (document->DoSaveDocument(copy, L"") != 0)
            state.SkipWithError("the document was not saved");
}
BENCHMARK(BM_SaveMapDocument)->Apply(DocumentSizes)->Unit(benchmark::kMillisecond);

// A save after a change to the page: its preview is drawn anew.
void BM_SaveChangedMapDocument(benchmark::State& state)
{
    std::unique_ptr<CKQDocument> document = LoadDocument(FileOf(static_cast<int>(state.range(0))).Wide());
    if (document == nullptr) {
        state.SkipWithError("the document did not load");
        return;
    }
    PageChange change(*document);
    std::wstring const copy = FileOf(static_cast<int>(state.range(0))).Wide() + L".copy.wqzv";
    for (auto _ : state) {
        state.PauseTiming();
        change.Make();
        state.ResumeTiming();
        if (document->DoSaveDocument(copy, L"") != 0)
            state.SkipWithError("the document was not saved");
    }
}
BENCHMARK(BM_SaveChangedMapDocument)->Apply(DocumentSizes)->Unit(benchmark::kMillisecond);

// The preview a save stores (property 297 at 1) on its own: the first page
// drawn at 640 x 480 by the page view manager after a change to the page.
void BM_PagePreview(benchmark::State& state)
{
    std::unique_ptr<CKQDocument> document = LoadDocument(FileOf(static_cast<int>(state.range(0))).Wide());
    CKQViewManager* views = document != nullptr ? document->GetViewManager() : nullptr;
    if (views == nullptr) {
        state.SkipWithError("the document did not load");
        return;
    }
    PageChange change(*document);
    for (auto _ : state) {
        state.PauseTiming();
        change.Make();
        state.ResumeTiming();
        if (views->GetPrivewImage() == nullptr)
            state.SkipWithError("no preview was drawn");
    }
}
BENCHMARK(BM_PagePreview)->Apply(DocumentSizes)->Unit(benchmark::kMillisecond);

}  // namespace
