// Creating topics through the branch manager in one update bracket, as
// the outline and OPML imports and a paste do: 100 main topics under the
// central topic, the rest spread evenly below them, each added after its
// last sibling with the kernel's repositioning off. The whole bracket is
// timed, its end included (the topics' events reach every listener there).

#include "CKQDocument.h"
#include "CQKKernel.h"
#include "CQKRichTextService.h"
#include "IKJProject.h"
#include "IKQBranchPos.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"

#include <benchmark/benchmark.h>

#include <memory>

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
        page.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_CreateTopicsInOneBracket)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(16000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
