// Writes seed documents for MapDocumentLoadFuzz into the folder given as
// the only argument, through the document object's own writer: an empty
// document, one page, and two pages with renamed topics, a note, a file
// link that follows the document and the sticky layout mode.

#include <cstdio>
#include <memory>
#include <string>

#include "CKQDocument.h"
#include "CQKKernel.h"
#include "CQKStateUndoManager.h"
#include "FileSystemPath.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"
#include "KQSingleHyperLink.h"

namespace {

IKJTask* Central(CKQDocument& document, int page)
{
    IKQBranchPos* central = KQBranchManagerOf(document.GetKernel())->FindMainIdea(document.GetPage(page));
    return central != nullptr && central->GetBranch() != nullptr ? central->GetBranch()->GetTask() : nullptr;
}

void FillTwoPages(CKQDocument& document)
{
    document.AddPage({0.0, 0.0});
    document.AddPage({40.0, -20.0});
    document.GetDocumentKernel()->BeginUpdate();
    if (IKJTask* task = Central(document, 0)) {
        task->SetName(L"Plan \u00e9t\u00e9 \U0001F600");
        task->SetNote(L"A note");
        CKQSingleHyperLink links;
        links.Add(CKQHyperLink(L"/tmp/seed/picture.png", eKQHyperLinkFile, eKQHyperLinkSaveRelative));
        task->SetHyperlink(links.MakeString(), -1);
    }
    if (IKJTask* task = Central(document, 1))
        task->SetName(L"{\\rtf1\\ansi Second {\\b page}\\par}");
    document.GetDocumentKernel()->EndUpdate();
    KQBranchManagerOf(document.GetKernel())->SetAutomaticReposition();
}

struct Seed {
    char const* name;
    int pages;
    bool filled;
};

bool WriteSeed(std::string const& folder, Seed const& seed)
{
    CKQDocument document;
    document.Initialize();
    if (seed.filled)
        FillTwoPages(document);
    for (int i = 0; i < seed.pages; ++i)
        document.AddPage({0.0, 0.0});
    std::wstring const path = *platform::filesystem::FromFileSystem(folder + "/" + seed.name);
    return document.DoSaveDocument(path, L"") == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    for (Seed const& seed : {Seed{"empty.wqzv", 0, false}, Seed{"one-page.wqzv", 1, false},
                             Seed{"two-pages.wqzv", 0, true}}) {
        if (!WriteSeed(argv[1], seed)) {
            std::fprintf(stderr, "could not write %s\n", seed.name);
            return 1;
        }
    }
    return 0;
}
