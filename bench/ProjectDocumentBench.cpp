// A planner's project document of 10 projects with 10,000 tasks, 1,000
// resources and 20,000 assignments opened as a map through the document
// object: the kernel read, copied into the map's kernel, and every page
// finished (drawings and rows made, arranged, the tasks' topics marked).
// The document is made from our own project kernel (ProjectDocumentBytes.h).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CKQDocument.h"
#include "CQKRichTextService.h"
#include "CQKStateUndoManager.h"
#include "KJAssignmentManager.h"
#include "KJKernel.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJResource.h"
#include "KJResourceManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "ProjectDocumentBytes.h"

namespace {

// Times the import of a project document that is generated once, before the loop.
// WriteProjectDocument fills a project kernel of its own, writes it in serialized form to a
// temporary file and returns the path. The benchmark opens that file in a new document in each
// iteration and removes it at the end. The constants set both the generated load and the check on
// the result, which expects one page for each project.
constexpr int kProjects = 10;
constexpr int kPhases = 10;
constexpr int kTasksPerPhase = 99;  // 10 x (10 + 990) = 10,000 tasks
constexpr int kResources = 1000;
constexpr int kAssignmentsPerTask = 2;  // 20,000
constexpr double kMonday = 45292.0;

std::filesystem::path WriteProjectDocument()
{
    // The kernel is given this object's address, so it is declared first and outlives the kernel.
    // Undo is switched off before anything is created.
    CQKStateUndoManager undo;
    undo.Disable();
    std::unique_ptr<CQKKernel> kernel(static_cast<CQKKernel*>(CreateKJKernel(&undo)));
    auto* objects = kernel->GetObjectManager();
    auto* projects = objects->GetManager<CKJProjectManager>();
    auto* tasks = objects->GetManager<CKJTaskManager>();
    auto* resources = objects->GetManager<CKJResourceManager>();
    auto* assignments = objects->GetManager<CKJAssignmentManager>();
    std::vector<CKJTask*> all;
    std::vector<CKJResource*> people;
    kernel->BeginUpdate();
    for (int r = 0; r < kResources; ++r) {
        people.push_back(resources->NewResourceIn(eVJResTypeWorker, true));
        people.back()->SetName(L"Person " + std::to_wstring(r));
    }
    for (int p = 0; p < kProjects; ++p) {
        CKJProject* project = projects->NewProjectIn();
        project->SetProjectName(L"Project " + std::to_wstring(p));
        for (int h = 0; h < kPhases; ++h) {
            CKJTask* phase = tasks->NewTask(project->AsTaskIn(), -1);
            phase->SetName(L"Phase " + std::to_wstring(h));
            // Phases join the list along with their tasks, so they get assignments too: 100 phases
            // and 9,900 tasks make the 10,000 entries.
            all.push_back(phase);
            for (int t = 0; t < kTasksPerPhase; ++t) {
                CKJTask* task = tasks->NewTask(phase, -1);
                task->SetName(L"Task " + std::to_wstring(t));
                // Starts cycle through 20 days and lengths through 1 to 3: t = 25 starts at
                // kMonday + 5 and finishes at kMonday + 7.
                task->SetBaseStartFinish(kMonday + t % 20, kMonday + t % 20 + 1 + t % 3);
                all.push_back(task);
            }
        }
    }
    // Deals people out in order, two different ones per entry: entry 499 gets 998 and 999, entry
    // 500 wraps to 0 and 1. Each person ends with 20 assignments.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (int a = 0; a < kAssignmentsPerTask; ++a)
            assignments->NewAssignment(people[(i * kAssignmentsPerTask + a) % people.size()], all[i], 1.0);
    kernel->EndUpdate();
    std::filesystem::path const path = std::filesystem::temp_directory_path() / "ventomap-bench-project.wqp";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << project_document_bytes::ProjectDocumentBytes(*kernel);
    return path;
}

void BM_ImportProjectDocumentOf10000TasksAnd20000Assignments(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    std::filesystem::path const path = WriteProjectDocument();
    for (auto _ : state) {
        auto document = std::make_unique<CKQDocument>();
        document->Initialize();
        if (document->DoImportWQProject(path.wstring()) == 0 || document->GetPageCount() != kProjects)
            state.SkipWithError("the project document was not read");
        // Destroying the document is kept out of the time; creating and initializing it is
        // included.
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ImportProjectDocumentOf10000TasksAnd20000Assignments)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
