// A foreign map's record tree of 10,000 topics, 500 relationships and
// task data on every tenth topic, imported into one page of a document
// (its drawings made by the page's views) and arranged.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "CKQDocument.h"
#include "CKQManImporter.h"
#include "CQKRichTextService.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IQKKernel.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"
#include "VORERecords.h"

namespace {

// The central topic, 19 mains, 20 topics each, 25 below each of those:
// 1 + 19 + 380 + 9,500 = 9,900, and 100 floating topics make 10,000.
constexpr int kMains = 19;
constexpr int kSeconds = 20;
constexpr int kThirds = 25;
constexpr int kFloating = 100;
constexpr int kRelations = 500;
constexpr int kTaskEvery = 10;

void AddTaskData(VORE_TOPIC& topic, int number)
{
    // Numbers run from 1 to 9,880 over the second and third levels, so 988 topics get task data.
    // The central topic, the mains and the floating topics are never passed here.
    if (number % kTaskEvery != 0)
        return;
    // The mask names the four fields filled in below; a field added or dropped there needs its bit
    // changed here too.
    topic.m_Task.m_nMask = VORE_TASK::eStart | VORE_TASK::eDeadline | VORE_TASK::ePercentage | VORE_TASK::eResources;
    topic.m_Task.m_sStartDate = "2007-12-03T08:00:00";
    topic.m_Task.m_sDeadlineDate = "2007-12-21T17:00:00";
    // The number is a multiple of ten at this point, so the percentage is one of 0, 10 and so on
    // up to 90: topic 130 gets 30.
    topic.m_Task.m_nPercentage = number % 100;
    topic.m_Task.m_sResources = "Ann; Worker " + std::to_string(number % 7);
}

std::unique_ptr<VORE_CENTRAL_TOPIC> RecordTree()
{
    auto root = std::make_unique<VORE_CENTRAL_TOPIC>();
    root->m_sText = "Central topic";
    // Collects the possible ends of relationships: the 380 second-level and 9,500 third-level
    // topics, 9,880 in creation order.
    std::vector<VORE_TOPIC*> all;
    int number = 0;
    for (int m = 0; m < kMains; ++m) {
        VORE_TOPIC* main = root->AddChild();
        main->m_sText = "Main topic " + std::to_string(m);
        for (int s = 0; s < kSeconds; ++s) {
            VORE_TOPIC* second = main->AddChild();
            second->m_sText = "Topic " + std::to_string(m) + "." + std::to_string(s);
            AddTaskData(*second, ++number);
            all.push_back(second);
            for (int t = 0; t < kThirds; ++t) {
                VORE_TOPIC* third = second->AddChild();
                third->m_sText = "Subtopic " + std::to_string(t);
                third->m_sNotes = "A note";
                AddTaskData(*third, ++number);
                all.push_back(third);
            }
        }
    }
    for (int f = 0; f < kFloating; ++f) {
        // Made directly rather than with AddChild, and kept in a list of their own, so they are no
        // children of the central topic and no ends of relationships.
        root->m_arFloatingTopics.push_back(new VORE_TOPIC(nullptr));
        root->m_arFloatingTopics.back()->m_sText = "Floating " + std::to_string(f);
    }
    for (int r = 0; r < kRelations; ++r) {
        VORE_RELATION relation;
        // Relationship r runs from index 19r to 37r + 11, both wrapped to the 9,880 topics: r = 1
        // joins 19 to 48, and r = 300 joins 5,700 to 1,231. The sources stay below 9,880 and so
        // are all different. The two indexes differ by 18r + 11, an odd number, which is no
        // multiple of 9,880, so no topic is related to itself.
        relation.m_pTarget = all[static_cast<std::size_t>(r * 37 + 11) % all.size()];
        all[static_cast<std::size_t>(r * 19) % all.size()]->m_arRelations.push_back(relation);
    }
    return root;
}

void BM_ImportRecordTreeOf10000TopicsWith500Relations(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    // Built once and lent to every import as a plain pointer; the records stay owned here until
    // the benchmark ends.
    std::unique_ptr<VORE_CENTRAL_TOPIC> const root = RecordTree();
    for (auto _ : state) {
        // Each iteration imports into a new document, since a second import would otherwise meet
        // the topics of the first. Making and destroying the document are kept off the clock.
        state.PauseTiming();
        auto document = std::make_unique<CKQDocument>();
        document->Initialize();
        state.ResumeTiming();
        CKQBranchManager* branches = KQBranchManagerOf(document->GetKernel());
        // As the import road runs it: the layout's repositioning off while
        // the topics are made.
        int const mode = branches->SetRepositionMode(0);
        CKQManImporter importer(*document, CKQManImporter::eMindManager);
        importer.CreateProjects(1);
        importer.Process(0, {root.get()});
        // The saved mode is put back before the arranging below, which therefore runs with the
        // document's usual repositioning.
        branches->SetRepositionMode(mode);
        IKQBranchPos* central = branches->FindMainIdea(document->GetPage(0));
        // The central topic must have its 19 mains as sub-branches and nothing more, so a floating
        // topic hung under it would fail the check as well.
        if (central == nullptr || central->GetSubBranchPosCount() != kMains) {
            state.SkipWithError("the records were not imported");
            // SkipWithError records the failure but doesn't leave the function, and going on could
            // use a null central position.
            return;
        }
        document->GetKernel()->BeginUpdate();
        branches->ArrangeBranches(central, 0, central->GetBranch()->GetSubtopicOrder());
        document->GetKernel()->EndUpdate();
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportRecordTreeOf10000TopicsWith500Relations)->Unit(benchmark::kMillisecond)->Iterations(3);

// An older page whose topics hang in one chain: each new topic's work
// should not grow with its depth.
void BM_ImportChainOfTopics(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    auto const depth = static_cast<int>(state.range(0));
    VORE_CENTRAL_TOPIC root;
    root.m_sText = "Central topic";
    // Moves down to each new child, so a depth of 500 gives 500 nested levels with one topic on
    // each.
    VORE_TOPIC* last = &root;
    for (int n = 0; n < depth; ++n) {
        last = last->AddChild();
        last->m_sText = "Topic " + std::to_string(n);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<CKQDocument>();
        document->Initialize();
        state.ResumeTiming();
        CKQManImporter importer(*document, CKQManImporter::eOlderNative);
        importer.CreateProjects(1);
        importer.Process(0, {&root});
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}
// Each depth is twice the one before. If a topic costs the same at any depth, the time about
// doubles from step to step; if its cost grows with the depth, the time about quadruples.
BENCHMARK(BM_ImportChainOfTopics)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
