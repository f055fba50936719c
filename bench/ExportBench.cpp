// The exports of a whole document: a 10,000-topic document written as a
// text outline, and a 1,000-topic page with 200 web links written as PDF
// (drawings, destinations and links).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CKQExportOutline.h"
#include "CKQKernelOutlineDocument.h"
#include "CKQPdfExporter.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKKernel.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKStateUndoManager.h"
#include "IKQPdfDocument.h"
#include "IKQTopicSizeCalculator.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "KQBranchManager.h"
#include "KQBranchPos.h"
#include "KQKernel.h"
#include "KQSingleHyperLink.h"
#include "QKDContext.h"

namespace {

// Builds one kernel-backed document in memory and times two exporters over it. The document's
// constructor fills the kernel with topics, gives their branches places on a grid, then fills a
// separate draw kernel with one drawing per topic at the same places; a topic and its drawing are
// matched by index alone. The outline writer reads the kernel through Outline(), while the PDF
// exporter takes the whole document through the IKQPdfDocument interface. Building happens before
// the timed loops, and every iteration writes to the same temp path, which is removed after the
// loop.
class ExportBenchSize : public IKQTopicSizeCalculator {
public:
    TQKSize<double> CalcTopicBounds(std::wstring const&, CQKDStyle*, CKQTopicDrawing*, IKQBranchPos*) override
    {
        // A constant answer keeps text measurement out of the timings. It equals the size set on
        // each drawing in the document's constructor, so the two must change together.
        return {100.0, 30.0};
    }
};

// A map document's kernel with one page of topics: mains below the
// central topic, each with its subtopics.
class ExportBenchDocument : public IKQPdfDocument {
public:
    // The page holds 1 + mains * (1 + subtopics) topics: 100 and 99 give 10,001, 10 and 99 give
    // 1,001. The kernel is created with the address of m_undo, and the outline is built over the
    // finished kernel.
    ExportBenchDocument(int mains, int subtopics, int links)
        : m_kernel(static_cast<CQKKernel*>(CreateKQKernel(&m_undo))), m_outline(m_kernel.get())
    {
        auto* objects = m_kernel->GetObjectManager();
        auto* tasks = objects->GetManager<CKJTaskManager>();
        m_kernel->BeginUpdate();
        m_page = objects->GetManager<CKJProjectManager>()->NewProjectIn();
        CKJTask* central = tasks->NewTask(m_page->AsTaskIn(), -1);
        central->SetName(L"Central topic");
        // Creation order: the central topic, then each main followed by its own subtopics. The
        // link, position and drawing loops below all index by this order.
        std::vector<CKJTask*> all{central};
        for (int m = 0; m < mains; ++m) {
            CKJTask* main = tasks->NewTask(central, -1);
            main->SetName(L"Main topic " + std::to_wstring(m));
            main->SetNote(L"A note about main topic " + std::to_wstring(m));
            all.push_back(main);
            for (int s = 0; s < subtopics; ++s) {
                CKJTask* sub = tasks->NewTask(main, -1);
                sub->SetName(L"Subtopic " + std::to_wstring(s));
                all.push_back(sub);
            }
        }
        // The second bound stops the loop at the number of topics when more links are asked for
        // than there are topics.
        for (int n = 0; n < links && n < static_cast<int>(all.size()); ++n) {
            CKQHyperLink const link(L"https://example.org/" + std::to_wstring(n), eKQHyperLinkURL, eKQHyperLinkSaveNone);
            // Spreads the links evenly over the page. With 1,001 topics and 200 links, n = 1 lands
            // on index 5 and n = 199 on index 995. Multiplying before dividing keeps the fraction
            // from being lost, and n < links keeps the index inside the vector.
            all[static_cast<std::size_t>(n) * all.size() / static_cast<std::size_t>(links)]->SetHyperlink(
                CKQSingleHyperLink::MakeLinkString(link), 0);
        }
        m_kernel->EndUpdate();
        auto* branches = objects->GetManager<CKQBranchManager>();
        m_kernel->BeginUpdate();
        for (std::size_t n = 0; n < all.size(); ++n) {
            // Looked up after the batch that created the topics has closed; a topic without a
            // branch position is skipped. The grid has 40 columns, 120 apart, and rows 40 apart,
            // so topic 41 sits at (120, 40) and drawings of 100 by 30 don't overlap.
            auto* position = branches->GetBranchPos(all[n]->GetTreeItemMasterIn());
            if (position != nullptr)
                position->Data()->m_ptPos = TQKPoint<double>(static_cast<double>(n % 40) * 120.0, static_cast<double>(n / 40) * 40.0);
        }
        m_kernel->EndUpdate();
        m_drawing = std::make_unique<CKQVozuDevDrawKernel>(nullptr);
        m_drawing->InitDrawKernel();
        m_drawing->GetContext()->BeginUpdate();
        for (std::size_t n = 0; n < all.size(); ++n) {
            CKQTopicDrawing* topic = m_drawing->GetVozuDevDrawManager()->CreateTopicDrawing();
            // Takes the address of m_size, which is declared before m_drawing and so is destroyed
            // after the drawings.
            topic->InitTopicDrawing(&m_size);
            topic->SetOrigin(TQKPoint<double>(static_cast<double>(n % 40) * 120.0, static_cast<double>(n / 40) * 40.0));
            topic->SetSize(TQKSize<double>(100.0, 30.0));
        }
        m_drawing->GetContext()->EndUpdate();
    }

    IteratorT<IKJProject*> CreatePageIterator() override { return m_outline.CreatePageIterator(); }
    // Ignores the page asked for, which holds as long as the constructor makes a single page.
    CKQVozuDevDrawManager* GetPageDrawManager(IKJProject*) override { return m_drawing->GetVozuDevDrawManager(); }
    IKQBranchManager* GetBranchManager() override
    {
        return m_kernel->GetObjectManager()->GetManager<CKQBranchManager>();
    }
    std::wstring GetAuthor() override { return L"Benchmark"; }
    CKQKernelOutlineDocument& Outline() { return m_outline; }

private:
    // Declaration order matters here: the kernel is created with a pointer to m_undo and the
    // outline with a pointer to the kernel, so each must be built before, and destroyed after,
    // what refers to it.
    CQKStateUndoManager m_undo;
    std::unique_ptr<CQKKernel> m_kernel;
    CKQKernelOutlineDocument m_outline;
    CKJProject* m_page = nullptr;
    ExportBenchSize m_size;
    std::unique_ptr<CKQVozuDevDrawKernel> m_drawing;
};

std::wstring ExportBenchPath(char const* name)
{
    return (std::filesystem::temp_directory_path() / name).wstring();
}

void BM_TextOutlineOf10000Topics(benchmark::State& state)
{
    ExportBenchDocument document(100, 99, 0);
    auto writer = CKQExportOutline::Create(CKQExportOutline::eKQExportOutlineTextOnly);
    writer->SetDocument(&document.Outline());
    std::wstring const path = ExportBenchPath("ventomap-bench-outline.txt");
    KQOutlineWriteOptions const options{L"\t", true, true, true};
    for (auto _ : state) {
        if (!writer->WriteTopicsOutline(path, options))
            state.SkipWithError("the outline was not written");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_TextOutlineOf10000Topics)->Unit(benchmark::kMillisecond);

void BM_PdfOf1000TopicsWith200Links(benchmark::State& state)
{
    ExportBenchDocument document(10, 99, 200);
    CKQPdfExporter exporter(&document);
    std::wstring const path = ExportBenchPath("ventomap-bench-map.pdf");
    for (auto _ : state) {
        if (!exporter.ExportTo(path))
            state.SkipWithError("the PDF was not written");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_PdfOf1000TopicsWith200Links)->Unit(benchmark::kMillisecond);

}  // namespace
