// A map page of 10,000 topic drawings (100 main topics of 99 subtopics,
// each with its branch line and a picture): the page's objects written and
// read; one arrow-key step among them; and a parent's 2,000 branch lines
// brought up to date after its subtopics moved.

#include "ArchiveBytes.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicImageDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKArch.h"
#include "CQKObjectManagerT.h"
#include "QKDContext.h"
#include "QKDSelectionManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Each benchmark builds its own map through this class, so no state passes from one run to
// another. The constructor initializes the kernel before the manager is asked for drawings, and
// page filling, saving and loading all go through that one kernel. Setup and teardown stay outside
// the measured loops or inside paused stretches, which leaves only the operation named by the
// benchmark on the clock. The raw pointers in mains are used only while their map is alive.
class BenchMap {
public:
    BenchMap() : kernel(nullptr) { kernel.InitDrawKernel(); }

    CKQVozuDevDrawManager* Manager() { return kernel.GetVozuDevDrawManager(); }

    CKQTopicDrawing* Topic(double x, double y, CKQTopicDrawing* parent)
    {
        CKQTopicDrawing* topic = Manager()->CreateTopicDrawing();
        topic->SetOrigin(TQKPoint<double>(x, y));
        topic->SetSize(TQKSize<double>(100, 30));
        topic->SetText(L"{\\rtf1 topic}");
        // The remainder spreads the pictures over seven ids, 10000 to 10006: y = 40 gives 10005
        // and y = 80 gives 10003. A negative y would give an id below 10000, and the callers pass
        // none.
        topic->SetImageID(10000 + static_cast<int>(y) % 7);
        topic->SetEmbImageSize(TQKSize<double>(54, 34));
        topic->iUpdateImage();
        // Main topics pass null and skip both calls; a subtopic is shown only after it has its
        // parent.
        if (parent != nullptr) {
            topic->iSetParent(parent);
            topic->iShow();
        }
        return topic;
    }

    // 100 main topics in a column, each with 99 subtopics to its right.
    void FillPage()
    {
        kernel.GetContext()->BeginUpdate();
        for (int m = 0; m < 100; ++m) {
            // A group's last subtopic starts 98 * 40 = 3920 below its main topic and is 30 high,
            // so it ends at 3950, clear of the next group at 4000.
            CKQTopicDrawing* main = Topic(0, m * 4000.0, nullptr);
            mains.push_back(main);
            for (int c = 0; c < 99; ++c)
                Topic(300, m * 4000.0 + c * 40.0, main);
        }
        kernel.GetContext()->EndUpdate();
    }

    archive_bytes::Bytes Save()
    {
        return archive_bytes::StoreBytes([this](CQKArch* archive) { kernel.GetObjectManager()->Serialize(archive); });
    }

    CKQVozuDevDrawKernel kernel;
    std::vector<CKQTopicDrawing*> mains;
};

void BM_SaveTopicPage(benchmark::State& state)
{
    BenchMap map;
    map.FillPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(map.Save());
}
BENCHMARK(BM_SaveTopicPage)->Unit(benchmark::kMillisecond);

void BM_ReadTopicPage(benchmark::State& state)
{
    BenchMap map;
    map.FillPage();
    archive_bytes::Bytes const bytes = map.Save();
    for (auto _ : state) {
        state.PauseTiming();
        auto read = std::make_unique<BenchMap>();
        // The read starts from bytes in memory, as a document's does: the
        // archive's copy of them is made before the clock runs.
        auto archive = std::make_unique<archive_bytes::OwnedLoadArchive>(bytes);
        state.ResumeTiming();
        bool const loaded = read->kernel.GetObjectManager()->Serialize(archive->get());
        // The follow-up step belongs to the cost of a load, so it runs on the clock with the same
        // archive, which is destroyed only afterwards.
        read->kernel.GetObjectManager()->AfterSerialize(archive->get());
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        archive.reset();
        read.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadTopicPage)->Unit(benchmark::kMillisecond);

void BM_ArrowStep(benchmark::State& state)
{
    BenchMap map;
    map.FillPage();
    CKQVozuDevDrawManager* manager = map.Manager();
    manager->GetSelectionManager()->drAdd(map.mains[50]);
    for (auto _ : state) {
        manager->SelectDown();
        manager->SelectUp();
    }
    // Each iteration makes two steps, one down and one up, so the reported rate is per single
    // step.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ArrowStep)->Unit(benchmark::kMillisecond);

void BM_UpdateTwoThousandTails(benchmark::State& state)
{
    BenchMap map;
    map.kernel.GetContext()->BeginUpdate();
    // The children run from y = 0 to 1999 * 40 = 79960, which puts the parent near their middle,
    // with 1,000 of them on either side.
    CKQTopicDrawing* parent = map.Topic(0, 40000, nullptr);
    std::vector<CKQTopicDrawing*> children;
    for (int c = 0; c < 2000; ++c)
        children.push_back(map.Topic(c % 2 == 0 ? 300 : -300, c * 40.0, parent));
    map.kernel.GetContext()->EndUpdate();
    double shift = 1.0;
    for (auto _ : state) {
        state.PauseTiming();
        // The update stays open across the timed call, so the moves before it and whatever closing
        // the update costs are left out of the measure.
        map.kernel.GetContext()->BeginUpdate();
        for (CKQTopicDrawing* child : children)
            child->SetOrigin(TQKPoint<double>(child->GetOrigin().x, child->GetOrigin().y + shift));
        // Alternating +1 and -1 gives every iteration a real move, yet brings the children back to
        // their first places after two, so long runs do not drift.
        shift = -shift;
        state.ResumeTiming();
        parent->UpdateChildTails();
        state.PauseTiming();
        map.kernel.GetContext()->EndUpdate();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UpdateTwoThousandTails)->Unit(benchmark::kMillisecond);

}  // namespace
