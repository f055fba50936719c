// Saving and loading a whole map document through the document object: a
// page of 10,000 topics on four levels, every topic with a note. Loading
// includes making the document (as the shell does for every open).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "CKQDocument.h"
#include "CQKKernel.h"
#include "CQKStateUndoManager.h"
#include "FileSystemPath.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItemManager.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"

namespace {

constexpr int kPerLevel = 21;  // 1 + 21 + 441 + 9261 = 9724 topics

void AddChildren(CKQBranchManager& branches, IKQBranchPos* parent, int levels, int& count)
{
    if (levels == 0)
        return;
    for (int i = 0; i < kPerLevel; ++i) {
        IKQBranchPos* child = branches.CreateBranchPos(parent, 0.0, 0.0, true, nullptr);
        if (child == nullptr)
            return;
        IKJTask* task = child->GetBranch()->GetTask();
        task->SetName(L"Topic " + std::to_wstring(++count));
        task->SetNote(L"A note of a few words for topic " + std::to_wstring(count));
        AddChildren(branches, child, levels - 1, count);
    }
}

struct BenchDocumentFile {
    std::string path;
    BenchDocumentFile()
    {
        char folder[] = "/tmp/map-document-benchXXXXXX";
        path = std::string(mkdtemp(folder)) + "/big.wqzv";
        CKQDocument document;
        document.Initialize();
        IKJProject* page = document.AddPage({0.0, 0.0});
        CKQBranchManager& branches = *KQBranchManagerOf(document.GetKernel());
        int count = 1;
        document.GetDocumentKernel()->BeginUpdate();
        AddChildren(branches, branches.FindMainIdea(page), 3, count);
        document.GetDocumentKernel()->EndUpdate();
        document.DoSaveDocument(Wide(), L"");
    }
    ~BenchDocumentFile()
    {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ignored);
    }
    std::wstring Wide() const { return *platform::filesystem::FromFileSystem(path); }
};

BenchDocumentFile const& BigFile()
{
    static BenchDocumentFile const file;
    return file;
}

void BM_LoadMapDocument(benchmark::State& state)
{
    std::wstring const path = BigFile().Wide();
    for (auto _ : state) {
        CKQDocument document;
        document.Initialize();
        int newer = 0;
        if (document.DoLoadDocument(path, newer) != 1)
            state.SkipWithError("the document did not load");
    }
}
BENCHMARK(BM_LoadMapDocument)->Unit(benchmark::kMillisecond);

void BM_SaveMapDocument(benchmark::State& state)
{
    std::wstring const path = BigFile().Wide();
    CKQDocument document;
    document.Initialize();
    int newer = 0;
    document.DoLoadDocument(path, newer);
    std::wstring const copy = path + L".copy.wqzv";
    for (auto _ : state)
        if (document.DoSaveDocument(copy, L"") != 0)
            state.SkipWithError("the document was not saved");
}
BENCHMARK(BM_SaveMapDocument)->Unit(benchmark::kMillisecond);

}  // namespace
