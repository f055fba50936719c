// A grid kernel's store, read into a fresh kernel with a tree grid control
// as a page is read (first byte even) or pasted into it (odd). Whatever
// loads must answer every tree and style question without looping, save,
// load again and, renumbered, save the same.

#include <set>

#include "CQKGridControlCell.h"
#include "CQKGridControlStyle.h"
#include "CQKGridControlStyleManager.h"
#include "FuzzSupport.h"
#include "TestTreeGrid.h"

namespace {

using Kernel = CQKTestGridKernel;

std::unique_ptr<Kernel> NewKernel()
{
    RegisterFrameworkClassRecords();
    auto kernel = std::make_unique<Kernel>();
    kernel->InitGridKernel();
    return kernel;
}

fuzz::Bytes Save(Kernel& kernel)
{
    return fuzz::Store([&](CQKArch& archive) { kernel.GetObjectManager()->Serialize(&archive); });
}

bool Load(Kernel& kernel, std::uint8_t const* data, std::size_t size)
{
    fuzz::LoadArchive archive(data, size);
    bool const read = kernel.GetObjectManager()->Serialize(archive.get());
    kernel.GetObjectManager()->AfterSerialize(archive.get());
    return read && !archive->HasError();
}

bool Paste(Kernel& kernel, std::uint8_t const* data, std::size_t size)
{
    fuzz::LoadArchive archive(data, size);
    std::map<int, int> pairs;
    return kernel.GetObjectManager()->Paste(archive.get(), {}, pairs) && !archive->HasError();
}

// Every question a view asks of the tree and the styles.
void Walk(Kernel& kernel)
{
    std::vector<CQKGridControlNode*> stack{kernel.Root()};
    std::set<CQKGridControlNode*> seen;
    while (!stack.empty()) {
        CQKGridControlNode* node = stack.back();
        stack.pop_back();
        FUZZ_CHECK(seen.insert(node).second);
        node->GetLevel();
        node->GetIndex();
        if (CQKGridControlRow* row = node->GetRow()) {
            for (int column = 0; column < row->GetCellCount(); ++column) {
                if (CQKGridControlCell* cell = row->GetCell(column)) {
                    CQKGridControlStyle* style = cell->GetDrawingStyle();
                    FUZZ_CHECK(style != nullptr);
                    style->MakePenByStyle(1, 4, 3, false);
                    style->MakeBrushByStyle(5, 6, 7, false, nullptr);
                    style->MakeFontValuesByStyle(13, 14, 15, 16);
                }
            }
        }
        for (int n = node->GetSubItemCount() - 1; n >= 0; --n) {
            if (CQKGridControlNode* child = node->GetSubItem(n))
                stack.push_back(child);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    bool const paste = (data[0] & 1) != 0;
    auto kernel = NewKernel();
    bool const read = paste ? Paste(*kernel, data + 1, size - 1) : Load(*kernel, data + 1, size - 1);
    if (!read)
        return 0;
    Walk(*kernel);
    fuzz::Bytes const saved = Save(*kernel);
    auto again = NewKernel();
    FUZZ_CHECK(Load(*again, saved.data(), saved.size()));
    Walk(*again);
    fuzz::Bytes const renumbered = Save(*again);
    auto third = NewKernel();
    FUZZ_CHECK(Load(*third, renumbered.data(), renumbered.size()));
    FUZZ_CHECK(Save(*third) == renumbered);
    // The whole tree goes, however it was read.
    kernel->GetUndoManager()->BeginGroup(nullptr);
    kernel->Root()->DelAllSubItems();
    kernel->GetUndoManager()->EndGroup();
    FUZZ_CHECK(kernel->Root()->GetSubItemCount() == 0);
    return 0;
}
