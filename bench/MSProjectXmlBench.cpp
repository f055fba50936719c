// A project of 10,000 tasks (2,000 links, 500 resources, 5,000
// assignments) exported as Microsoft Project XML.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "CQKKernel.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKStateUndoManager.h"
#include "CVJImportExport_MSPXML.h"
#include "KJAssignmentManager.h"
#include "KJKernel.h"
#include "KJLinkManager.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJResourceManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"

namespace {

// Times the export of one large project to an XML file. The project is built in memory once,
// through the kernel's managers, and the benchmark then writes it out again and again from the
// same kernel. Building stays outside the timed loop, so the figure covers the exporter and its
// file output alone.
constexpr int kGroups = 100;
constexpr int kTasksPerGroup = 99;  // with the group task, 10,000 in all
constexpr int kLinks = 2000;
constexpr int kResources = 500;
constexpr int kAssignments = 5000;

class BenchProject {
public:
    BenchProject() : m_kernel(static_cast<CQKKernel*>(CreateKJKernel(&m_undo)))
    {
        auto* objects = m_kernel->GetObjectManager();
        auto* tasks = objects->GetManager<CKJTaskManager>();
        std::vector<CKJTask*> leaves;
        m_kernel->BeginUpdate();
        CKJProject* page = objects->GetManager<CKJProjectManager>()->NewProjectIn();
        for (int g = 0; g < kGroups; ++g) {
            CKJTask* group = tasks->NewTask(page->AsTaskIn(), -1);
            group->SetName(L"Group " + std::to_wstring(g));
            for (int t = 0; t < kTasksPerGroup; ++t) {
                CKJTask* task = tasks->NewTask(group, -1);
                task->SetName(L"Task " + std::to_wstring(g) + L"." + std::to_wstring(t));
                // Tasks 0, 10, ... 90 of each group get the note, 1,000 in all; its markup
                // characters and CDATA end mark cannot stand in XML text as they are.
                task->SetNote(t % 10 == 0 ? L"a note with <markup> & ]]> in it" : L"");
                leaves.push_back(task);
            }
        }
        m_kernel->EndUpdate();

        m_kernel->BeginUpdate();
        auto* links = static_cast<IKJLinkManager*>(objects->GetManager<CKJLinkManager>());
        for (int n = 0; n < kLinks; ++n) {
            // Chains inside each group, so no link closes a cycle.
            int const group = n % kGroups;
            // The groups take turns: n = 0 to 99 gives each group its first link, n = 100 the
            // second of group 0. With 2,000 links step ends at 19, so step + 1 reaches leaf 20 of
            // the group's 99; kLinks above 9,800 would run into the next group.
            int const step = n / kGroups;
            links->NewLink(leaves[group * kTasksPerGroup + step], leaves[group * kTasksPerGroup + step + 1],
                           eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false);
        }
        auto* resources = static_cast<IKJResourceManager*>(objects->GetManager<CKJResourceManager>());
        std::vector<IKJResource*> people;
        for (int r = 0; r < kResources; ++r) {
            IKJResource* resource = resources->NewResource(r % 10 == 0 ? eVJResTypeMaterial : eVJResTypeWorker, false);
            resource->SetName(L"Resource " + std::to_wstring(r));
            people.push_back(resource);
        }
        auto* assignments = static_cast<IKJAssignmentManager*>(objects->GetManager<CKJAssignmentManager>());
        // 7 shares no factor with the 9,900 leaves, so the 5,000 assignments fall on different
        // tasks: a = 1,500 gives 10,500 % 9,900 = 600. Each resource gets ten.
        for (int a = 0; a < kAssignments; ++a)
            assignments->NewAssignment(people[a % kResources], leaves[(a * 7) % leaves.size()], 100.0);
        m_kernel->EndUpdate();
    }

    IQKKernel* Kernel() const { return m_kernel.get(); }

private:
    // Declared before the kernel, which is given its address: members are destroyed in reverse
    // order, so the undo manager outlives the kernel.
    CQKStateUndoManager m_undo;
    std::unique_ptr<CQKKernel> m_kernel;
};

void BM_ExportProjectXml(benchmark::State& state)
{
    // Static, because the library may call this function several times while it settles the
    // iteration count; the project is built on the first call only.
    static BenchProject project;
    // The process id keeps runs going on at the same time from writing to one file.
    std::filesystem::path const file =
        std::filesystem::temp_directory_path() / ("ventomap-bench-" + std::to_string(::getpid()) + ".xml");
    for (auto _ : state) {
        CVJImportExport_MSPXML exchange;
        if (!exchange.Export(file.wstring(), project.Kernel(), nullptr, {}))
            state.SkipWithError("the export failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_ExportProjectXml)->Unit(benchmark::kMillisecond);

}  // namespace
