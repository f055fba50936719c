// Creating topics through the branch manager in one update bracket, as
// the outline and OPML imports and a paste do: 100 main topics under the
// central topic, the rest spread evenly below them, each added after its
// last sibling with the kernel's repositioning off. The whole bracket is
// timed, its end included (the topics' events reach every listener there).
// With VENTOMAP_BENCH_DOCUMENT_FOLDER set, the page is saved there after
// the bracket (untimed), again after the bracket is undone and again after
// it is redone (created-N.wqzv, created-N-undone.wqzv, created-N-redone.wqzv),
// to compare binaries byte for byte.

#include "CKQDocument.h"
#include "CQKKernel.h"
#include "CQKRichTextService.h"
#include "FileSystemPath.h"
#include "IKJProject.h"
#include "IKQBranchPos.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kMainTopics = 100;

struct BranchCreatePage {
    CKQDocument document;
    CKQBranchManager* branches = nullptr;
    IKQBranchPos* central = nullptr;

    BranchCreatePage()
    {
        CQKRichTextService::RegisterFactory();
        document.Initialize();
        IKJProject* pPage = document.AddPage({0.0, 0.0});
        branches = KQBranchManagerOf(document.GetKernel());
        branches->SetRepositionMode(0);
        central = branches->FindMainIdea(pPage);
    }

    IKQBranchPos* AddAfterLast(IKQBranchPos* pParent)
    {
        int const nCount = pParent->GetSubBranchPosCount();
        IKQBranchPos* pLast = nCount > 0 ? pParent->GetSubBranchPos(nCount - 1) : nullptr;
        return static_cast<IKQBranchManager*>(branches)->CreateBranchPos(pParent, 0.0, 0.0, true, pLast);
    }

    // Returns the number of topics made.
    int AddTopics(int nTopics)
    {
        int nMade = 0;
        int const nPerMain = nTopics / kMainTopics - 1;
        document.GetDocumentKernel()->BeginUpdate();
        for (int nMain = 0; nMain < kMainTopics; ++nMain) {
            IKQBranchPos* pMain = AddAfterLast(central);
            nMade += pMain != nullptr ? 1 : 0;
            for (int nSub = 0; pMain != nullptr && nSub < nPerMain; ++nSub)
                nMade += AddAfterLast(pMain) != nullptr ? 1 : 0;
        }
        document.GetDocumentKernel()->EndUpdate();
        return nMade;
    }

    // False when a save, the undo or the redo failed.
    bool SaveUndoRedo(std::string const& folder, int nTopics)
    {
        std::string const stem = folder + "/created-" + std::to_string(nTopics);
        auto save = [this](std::string const& path) {
            return document.DoSaveDocument(*platform::filesystem::FromFileSystem(path), L"") == 0;
        };
        bool bDone = save(stem + ".wqzv");
        bDone = document.Undo() && save(stem + "-undone.wqzv") && bDone;
        return document.Redo() && save(stem + "-redone.wqzv") && bDone;
    }
};

void BM_CreateTopicsInOneBracket(benchmark::State& state)
{
    int const nTopics = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<BranchCreatePage>();
        state.ResumeTiming();
        if (page->AddTopics(nTopics) != nTopics)
            state.SkipWithError("a topic was not made");
        state.PauseTiming();
        if (char const* kept = std::getenv("VENTOMAP_BENCH_DOCUMENT_FOLDER"))
            if (!page->SaveUndoRedo(kept, nTopics))
                state.SkipWithError("the page was not saved, undone and redone");
        page.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_CreateTopicsInOneBracket)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(16000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
