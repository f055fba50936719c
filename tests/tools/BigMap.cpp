// Writes a native map of one page with about as many topics as asked, on
// four levels, for the window tests of long loads: `BigMap MAP TOPICS`.
// The page is laid out by hand and built in one batch of the kernel (the
// automatic layout of each topic inserted would take minutes).

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CKQDocument.h"
#include "CQKKernel.h"
#include "CQKRichTextService.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKQBranchPos.h"
#include "IKQBranch.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"
#include "Utf16Text.h"

namespace {

// Children per topic below the central topic: 40 x 50 x 49 makes 100,041
// with the central topic; fewer topics shrink the last level.
void AddTasks(IKJTask* parent, std::vector<int> const& levels, std::size_t level, int& count)
{
    for (int i = 0; i < levels[level]; ++i) {
        IKJTask* task = parent->NewSubTask(-1);
        if (task == nullptr)
            continue;
        task->SetName(L"Topic " + std::to_wstring(++count));
        if (level + 1 < levels.size())
            AddTasks(task, levels, level + 1, count);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: BigMap MAP TOPICS\n");
        return 2;
    }
    int const topics = std::atoi(argv[2]);
    std::vector<int> levels{40, 50, std::max(1, topics / 2000)};
    CQKRichTextService::RegisterFactory();
    CKQDocument document;
    document.Initialize();
    IKJProject* page = document.AddPage({0.0, 0.0});
    CKQBranchManager& branches = *KQBranchManagerOf(document.GetKernel());
    branches.SetHandleReposition();
    IKQBranchPos* central = branches.FindMainIdea(page);
    if (central == nullptr)
        return 1;
    int count = 1;
    document.GetDocumentKernel()->BeginUpdate();
    AddTasks(central->GetBranch()->GetTask(), levels, 0, count);
    document.GetDocumentKernel()->EndUpdate();
    std::wstring const path = platform::text::Utf8ToWide(argv[1]).value_or(std::wstring());
    return document.DoSaveDocument(path, L"") == 0 ? 0 : 1;
}
