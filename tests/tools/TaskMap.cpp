// Writes a native map of one page whose main topics "Design" and "Build"
// show their start and finish dates, for the window tests of the calendar
// export: `TaskMap MAP`.

#include <cstdio>
#include <string>
#include <vector>

#include "CKQDocument.h"
#include "CQKKernel.h"
#include "CQKRichTextService.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"
#include "Utf16Text.h"

namespace {

// Task flags: the topic shows its start date and its finish date.
constexpr int kShowsStartAndFinish = 1 | 2;
// OLE Automation dates of two working weeks in 2026.
constexpr double kFirstMonday = 46027.0;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: TaskMap MAP\n");
        return 2;
    }
    CQKRichTextService::RegisterFactory();
    CKQDocument document;
    document.Initialize();
    IKJProject* page = document.AddPage({0.0, 0.0});
    CKQBranchManager& branches = *KQBranchManagerOf(document.GetKernel());
    IKQBranchPos* central = branches.FindMainIdea(page);
    if (central == nullptr)
        return 1;
    std::vector<IKJTask*> tasks;
    double start = kFirstMonday;
    for (wchar_t const* name : {L"Design", L"Build"}) {
        IKJTask* task = central->GetBranch()->GetTask()->NewSubTask(-1);
        if (task == nullptr)
            return 1;
        task->SetName(name);
        task->SetBaseStartFinish(start, start + 4.0);
        tasks.push_back(task);
        start += 7.0;
    }
    // The topics exist once their tasks are in the page.
    for (IKJTask* task : tasks) {
        IKQBranch* topic = branches.GetBranch(task);
        if (topic == nullptr)
            return 1;
        topic->SetTaskFlags(kShowsStartAndFinish, true);
    }
    std::wstring const path = platform::text::Utf8ToWide(argv[1]).value_or(std::wstring());
    return document.DoSaveDocument(path, L"") == 0 ? 0 : 1;
}
