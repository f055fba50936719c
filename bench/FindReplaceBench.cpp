// Find and replace and the icons palette on a 10,000-topic page: Find Next
// through every name and note with no match; Replace All of a word in every
// name (one undo step), in the model alone and with the page's refresh of
// its drawings and rows; a symbol put on 5,000 selected topics. Each run's
// change is undone outside the timing, so every run starts alike.

#include "CKQIconViewDlgController.h"
#include "CKQFindDlgData.h"
#include "CKQSymbolManager.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKKernel.h"
#include "CQKRichTextService.h"
#include "CVJImageList.h"
#include "IKQTopicDrawing.h"
#include "IKQPageDocument.h"
#include "KQFindReplaceController.h"
#include "KQTempRTS.h"
#include "PageDocumentFixture.h"
#include "QKDDrawing.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace find_replace_bench {

using page_views_test::PageDocument;

// Runs the find-and-replace controller and the icons palette against pages that MakePage fills
// with rich-text names and notes. ReplaceAllInEveryName is a template so that one loop serves both
// ModelDocument, which has just a kernel and an undo manager, and PageDocument, which has views;
// the gap between the two timings is the cost of the views. Rtf inserts its text unescaped, so
// callers must pass words without braces or backslashes.
std::wstring Rtf(std::wstring const& text)
{
    return L"{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs22 " + text + L"}";
}

// The kernel alone: no page views, so a change costs the model only.
class ModelDocument : public IKQPageDocument {
public:
    // The class records are registered before the kernel is created, which is why the kernel is
    // set in the body and not in the initialiser list.
    ModelDocument()
    {
        RegisterFrameworkClassRecords();
        m_kernel.reset(static_cast<CQKKernel*>(CreateKQKernel(&m_undo)));
    }
    IQKKernel* GetKernel() const override { return m_kernel.get(); }
    // The interface asks a const method for a mutable manager. Writing through the result is well
    // defined as long as the document itself isn't a const object, and the one made below is a
    // plain local.
    CQKStateUndoManager* GetStateUndoManager() const override { return const_cast<CQKStateUndoManager*>(&m_undo); }
    // Null here and in the two picture getters: code run over this document must manage without
    // presets and pictures.
    CKQStylePresetManager* GetStylePresetManager() const override { return nullptr; }
    CVJImageList* GetBackgroundPictures() const override { return nullptr; }
    CVJImageList* GetTopicPictures() const override { return nullptr; }
    void SetModified(bool) override {}
    void OnPageUndoRedo(int, EQKUndoObjectEventType) override {}
    CQKStateUndoManager& Undo() { return m_undo; }

private:
    // Declared before the kernel, which is created with its address, so that it is destroyed after
    // the kernel.
    CQKStateUndoManager m_undo;
    std::unique_ptr<CQKKernel> m_kernel;
};

// A central topic with 100 main topics of 99 sub-topics each, every name
// and note rich text; returns the page.
IKJProject* MakePage(IQKKernel& kernel)
{
    auto* projects = kernel.GetObjectManager()->GetManager<CKJProjectManager>();
    auto* tasks = kernel.GetObjectManager()->GetManager<CKJTaskManager>();
    CKJProject* page = nullptr;
    // The page gets an update batch of its own, closed before the topics are added in a second
    // one.
    kernel.BeginUpdate();
    page = projects->NewProjectIn();
    kernel.EndUpdate();
    kernel.BeginUpdate();
    CKJTask* central = tasks->NewTask(page->AsTaskIn(), -1);
    central->SetName(Rtf(L"Central alpha"));
    // Shared by mains and sub-topics, so the numbers run from 1 to 10,000 without repeats: the
    // first main is 1, its sub-topics 2 to 100, the second main 101. The word alpha occurs once in
    // each name and in no note, which the replaced count checked below relies on.
    int number = 0;
    for (int main = 0; main < 100; ++main) {
        CKJTask* topic = tasks->NewTask(central, -1);
        topic->SetName(Rtf(L"Topic alpha " + std::to_wstring(++number)));
        topic->SetNote(Rtf(L"A note on the topic, with a few words in it."));
        for (int sub = 0; sub < 99; ++sub) {
            CKJTask* leaf = tasks->NewTask(topic, -1);
            leaf->SetName(Rtf(L"Topic alpha " + std::to_wstring(++number)));
            leaf->SetNote(Rtf(L"A note on the topic, with a few words in it."));
        }
    }
    kernel.EndUpdate();
    return page;
}

void BM_FindNextWithNoMatchThroughNamesAndNotes(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    PageDocument doc;
    IKJProject* page = MakePage(*doc.GetKernel());
    KQFindReplaceController find;
    find.Init();
    // Widens the search to the notes; the replace benchmarks don't set this. As no name or note
    // contains the word sought, each search has to go through all the text.
    find.GetFindData()->SetInNotes(true, eValueStateKeep);
    find.PrepareFindReplace(nullptr, &doc, page);
    for (auto _ : state) {
        benchmark::DoNotOptimize(find.OnFind(L"zebra", false, true, false));
        find.CompleteSearch();
    }
}
BENCHMARK(BM_FindNextWithNoMatchThroughNamesAndNotes)->Unit(benchmark::kMillisecond)->Iterations(5);

// Document must be accepted by PrepareFindReplace and offer Undo(); nothing else is asked of it,
// so both kinds of document fit.
template <class Document>
void ReplaceAllInEveryName(benchmark::State& state, Document& doc, IKJProject* page)
{
    KQFindReplaceController find;
    find.Init();
    find.PrepareFindReplace(nullptr, &doc, page);
    for (auto _ : state) {
        benchmark::DoNotOptimize(find.OnReplaceAll(L"alpha", L"beta", false, true));
        state.PauseTiming();
        // One central topic, 100 mains and 9,900 sub-topics make 10,001 names, each with one
        // match.
        if (find.GetReplacedCount() != 10001)
            state.SkipWithError("not every name replaced");
        // Puts alpha back into the names, without which the next iteration would find nothing to
        // replace. A single call is enough because Replace All is one undo step.
        doc.Undo().OnUndo();
        state.ResumeTiming();
    }
}

void BM_ReplaceAllInEveryNameInTheModel(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    ModelDocument doc;
    IKJProject* page = MakePage(*doc.GetKernel());
    ReplaceAllInEveryName(state, doc, page);
}
BENCHMARK(BM_ReplaceAllInEveryNameInTheModel)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReplaceAllInEveryNameWithThePagesRefresh(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    PageDocument doc;
    IKJProject* page = MakePage(*doc.GetKernel());
    ReplaceAllInEveryName(state, doc, page);
}
BENCHMARK(BM_ReplaceAllInEveryNameWithThePagesRefresh)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SymbolOn5000SelectedTopics(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    PageDocument doc;
    IKJProject* page = MakePage(*doc.GetKernel());
    CKQVozuDevViewController* controller = doc.Views().GetController(static_cast<int>(page->GetID()));
    CKQVozuDevDrawManager* map = controller->GetVozuDevDrawManager();
    std::vector<IKQBranch*> topics;
    // The selection changes go into a group that is closed before the loop, apart from the step
    // that each iteration makes and undoes.
    doc.Undo().BeginGroup(nullptr);
    map->ClearSelection();
    for (auto const& placed : controller->PlacedTopicsByID()) {
        if (topics.size() == 5000)
            break;
        // Each placed topic goes both into the map's selection and, as its branch, into the list
        // for the palette, so the two describe the same 5,000 topics.
        map->SelectDrawing(dynamic_cast<CQKDDrawing*>(placed.drawing));
        topics.push_back(placed.position->GetBranch());
    }
    doc.Undo().EndGroup();
    // The palette is given the address of this manager, so it is declared first and destroyed
    // last.
    CKQSymbolManager symbols;
    CKQIconViewDlgController palette(&symbols);
    palette.Init();
    palette.OnChangeTopicSelection(topics, &doc, controller);
    if (controller->SelectedTopics().size() != 5000)
        state.SkipWithError("not 5,000 topics selected");
    for (auto _ : state) {
        // Acts on the whole selection handed over above. The undo after it runs with the clock
        // stopped, so each click meets the topics as they were before the first one.
        palette.OnGridClick(15);
        state.PauseTiming();
        doc.Undo().OnUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SymbolOn5000SelectedTopics)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace find_replace_bench
