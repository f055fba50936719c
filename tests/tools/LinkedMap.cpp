// Writes a native map of one page whose central topic, "Plan", links to a
// file, for the window tests of following links: `LinkedMap MAP FILE`. The
// file need not exist. A test tool, not installed.

#include <cstdio>
#include <string>

#include "CKQDocument.h"
#include "CQKKernel.h"
#include "CQKRichTextService.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"
#include "KQHyperLink.h"
#include "KQSingleHyperLink.h"
#include "Utf16Text.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: LinkedMap MAP FILE\n");
        return 64;
    }
    CQKRichTextService::RegisterFactory();
    CKQDocument document;
    document.Initialize();
    IKJProject* page = document.AddPage({0.0, 0.0});
    IKQBranchPos* central = KQBranchManagerOf(document.GetKernel())->FindMainIdea(page);
    if (central == nullptr)
        return 1;
    CKQSingleHyperLink links;
    links.SetByIdx(0, CKQHyperLink(platform::text::Utf8ToWide(argv[2]).value_or(std::wstring()), eKQHyperLinkFile,
                                   eKQHyperLinkSaveAbsolute));
    IKJTask* task = central->GetBranch()->GetTask();
    document.GetDocumentKernel()->BeginUpdate();
    task->SetName(L"Plan");
    task->SetHyperlink(links.MakeString(), -1);
    document.GetDocumentKernel()->EndUpdate();
    std::wstring const path = platform::text::Utf8ToWide(argv[1]).value_or(std::wstring());
    return document.DoSaveDocument(path, L"") == 0 ? 0 : 1;
}
