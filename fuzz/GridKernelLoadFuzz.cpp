// A grid kernel's store, read into a fresh kernel with the tree grid
// control as a page is read (first byte even) or pasted into it (odd).
// Whatever loads must answer every tree, column, layout and style question
// without looping, keep a valid view order and a cell per column, save,
// load again and, renumbered, save the same.

#include <cmath>
#include <set>

#include "CQKGridControlCell.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlRow.h"
#include "CQKGridControlStyle.h"
#include "CQKGridControlStyleManager.h"
#include "FuzzSupport.h"
#include "TreeGridKernel.h"

namespace {

using Kernel = TQKTreeGridKernel<>;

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
    QKPastedIDs pairs;
    return kernel.GetObjectManager()->Paste(archive.get(), {}, pairs) && !archive->HasError();
}

// The columns: a view order naming each column once, finite widths.
void CheckColumns(CQKGridControl& grid)
{
    std::set<int> shown;
    for (int index : grid.GetViewOrder()) {
        FUZZ_CHECK(index >= 0 && index < grid.GetColumnHeaderCount());
        FUZZ_CHECK(shown.insert(index).second);
    }
    for (int index = 0; index < grid.GetColumnHeaderCount(); ++index) {
        CQKGridControlColumnHeader* column = grid.GetColumnHeader(index);
        FUZZ_CHECK(column != nullptr && std::isfinite(column->GetColumnWidth()));
    }
    FUZZ_CHECK(std::isfinite(grid.GetVirtualWidth()) && std::isfinite(grid.GetVirtualHeight()));
}

// Every question a view asks of the tree, the caches and the styles.
void Walk(Kernel& kernel, bool loaded)
{
    CQKGridControl& grid = *kernel.Grid_();
    CheckColumns(grid);
    std::vector<CQKGridControlNode*> stack{grid.GetRoot()};
    std::set<CQKGridControlNode*> seen;
    int const columns = grid.GetColumnHeaderCount();
    while (!stack.empty()) {
        CQKGridControlNode* node = stack.back();
        stack.pop_back();
        FUZZ_CHECK(seen.insert(node).second);
        node->GetLevel();
        node->GetIndex();
        if (CQKGridControlRow* row = node->GetRow()) {
            // Loading gives every row a cell per column; a paste binds nothing.
            FUZZ_CHECK(!loaded || row->GetCellCount() == columns);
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
    // The caches answer lookups across the whole extent.
    double const height = grid.GetVirtualHeight();
    for (double y = -1.0; y <= height + 1.0 && y < 1e6; y += std::max(1.0, height / 64.0))
        grid.GetRowForPosition(y, nullptr, true);
    grid.UpdateGridList();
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
    Walk(*kernel, !paste);
    fuzz::Bytes const saved = Save(*kernel);
    auto again = NewKernel();
    FUZZ_CHECK(Load(*again, saved.data(), saved.size()));
    Walk(*again, true);
    fuzz::Bytes const renumbered = Save(*again);
    auto third = NewKernel();
    FUZZ_CHECK(Load(*third, renumbered.data(), renumbered.size()));
    FUZZ_CHECK(Save(*third) == renumbered);
    // The whole tree goes, however it was read.
    CQKGridControl* grid = kernel->Grid_();
    grid->BeginUpdate();
    while (grid->GetRoot()->GetSubItemCount() > 0)
        grid->DelSubItem(grid->GetRoot(), 0);
    grid->EndUpdate();
    FUZZ_CHECK(grid->GetRoot()->GetSubItemCount() == 0);
    FUZZ_CHECK(grid->GetShownRowCount() == 1);
    return 0;
}
