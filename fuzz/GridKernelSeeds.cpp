// Writes the seed stores of the grid kernel fuzz target with our own
// writer: a kernel just set up, a tree grid with columns (one hidden, one
// moved, a fixed one, the header shown), rows, cells and custom style
// chains, the same collapsed with presets, and each as a paste. The first
// byte of a seed picks load (even) or paste (odd).
// Usage: GridKernelSeeds FOLDER

#include <cstdio>
#include <fstream>
#include <string>

#include "CQKGridControlCell.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlRow.h"
#include "CQKGridControlStyle.h"
#include "CQKGridControlStyleAttribColor.h"
#include "CQKGridControlStyleAttribVariant.h"
#include "CQKGridControlStyleManager.h"
#include "FuzzSupport.h"
#include "TreeGridKernel.h"

namespace {

using Kernel = TQKTreeGridKernel<>;

// The caller owns the kernel returned, which has already been through InitGridKernel. The class
// records are registered first, before any kernel object is made. main takes a new kernel for each
// state, so what Tree changes in one never shows up in the seeds of another.
std::unique_ptr<Kernel> NewKernel()
{
    RegisterFrameworkClassRecords();
    auto kernel = std::make_unique<Kernel>();
    kernel->InitGridKernel();
    return kernel;
}

void Columns(CQKGridControl& grid)
{
    grid.InitDefValues();
    grid.AppendColumn(120.0, L"Topics");
    grid.AppendColumn(60.0, L"Symbols");
    grid.AppendColumn(30.0, L"ico");
    grid.AppendColumn(30.0, L"Num");
    // Index -1 is the hidden column, here the fourth one appended; the next call moves the third
    // to the front, index 0. The stored order thus differs from the order of appending.
    grid.SetHeaderIndex(3, -1);
    grid.SetHeaderIndex(2, 0);
    grid.SetFixedColumnCount(1);
    grid.SetShowHeader(true);
    // The limits 20 and 200 enclose each width appended above (120, 60 and 30), so they are stored
    // without contradicting a width.
    grid.GetColumnHeader(1)->SetMinWidth(20.0);
    grid.GetColumnHeader(1)->SetMaxWidth(200.0);
    grid.SetFocusColumn(0);
    grid.SetControlCol(0);
}

// Builds root with children a and b, then a1 below a and one more node below a1, so the store
// holds three levels under the root. Columns runs first because the cells filled here belong to
// its columns.
void Tree(Kernel& kernel, bool collapsed)
{
    CQKGridControl& grid = *kernel.Grid_();
    Columns(grid);
    CQKGridControlRoot* root = grid.GetRoot();
    CQKGridControlNode* a = root->AddSubItem(-1);
    CQKGridControlNode* b = root->AddSubItem(-1);
    CQKGridControlNode* a1 = a->AddSubItem(-1);
    a1->AddSubItem(-1)->GetRow()->GetCell(1)->SetText(L"deep");
    a->GetRow()->GetCell(0)->SetText(L"Topic");
    b->GetRow()->SetHeight(33.0);
    b->GetRow()->SetMaxHeight(60.0);
    CQKGridControlStyle* rowStyle = a->GetRow()->GetCustomStyle();
    auto* size = dynamic_cast<CQKGridControlStyleAttribVariant*>(
        rowStyle->AddAttribIn(static_cast<EQKDStyleAttribID>(14), &class_CQKGridControlStyleAttribVariant));
    size->SetValue(12);
    CQKGridControlStyle* cellStyle = a1->GetRow()->GetCell(2)->GetCustomStyle();
    // The cell's style takes the row's style as its master, which puts a reference between two
    // custom styles into the store.
    cellStyle->SetMasterStyle(rowStyle);
    auto* colour = dynamic_cast<CQKGridControlStyleAttribColor*>(
        cellStyle->AddAttribIn(static_cast<EQKDStyleAttribID>(18), &class_CQKGridControlStyleAttribColor));
    GY_COLOR red;
    red.SetColorRGB(GY_ARGB{0, 200, 10, 10});
    colour->SetValue(red);
    // Row b's first cell names the style made for row a by its ID, so one style is referred to
    // from two rows.
    b->GetRow()->GetCell(0)->SetStyleID(static_cast<int>(rowStyle->GetID()));
    // This comes last because the preset is duplicated from cellStyle, which by now has its master
    // and its colour.
    if (collapsed) {
        a->ShowSubItems(false);
        kernel.GetStyleManager()->DublicatePreset(cellStyle);
        grid.SetTreeSupport(false);
    }
}

// A failed open leaves the stream in a failed state, so the writes do nothing and the result is
// false.
bool Write(std::string const& path, unsigned char mode, fuzz::Bytes const& store)
{
    std::ofstream out(path, std::ios::binary);
    out.put(static_cast<char>(mode));
    out.write(reinterpret_cast<char const*>(store.data()), static_cast<std::streamsize>(store.size()));
    return static_cast<bool>(out);
}

fuzz::Bytes Save(Kernel& kernel)
{
    return fuzz::Store([&](CQKArch& archive) { kernel.GetObjectManager()->Serialize(&archive); });
}

fuzz::Bytes CopyAll(Kernel& kernel)
{
    std::vector<int> ids;
    kernel.GetObjectManager()->ForEachObject([&](CQKObjectT<ClassID const*>* object) {
        // Keeps the nodes Tree added and drops the root, which is itself a node; other kinds of
        // object fail the first cast.
        if (dynamic_cast<CQKGridControlNode*>(object) == nullptr || dynamic_cast<CQKGridControlRoot*>(object) != nullptr)
            return;
        ids.push_back(static_cast<int>(object->GetID()));
    });
    return fuzz::Store([&](CQKArch& archive) { kernel.GetObjectManager()->Copy(&archive, ids); });
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::string const folder = argv[1];
    auto plain = NewKernel();
    auto tree = NewKernel();
    Tree(*tree, false);
    auto collapsed = NewKernel();
    Tree(*collapsed, true);
    // The first failed write ends the chain, so later seeds are neither built nor written.
    bool const written = Write(folder + "/initial.bin", 0, Save(*plain)) && Write(folder + "/tree.bin", 0, Save(*tree)) &&
                         Write(folder + "/collapsed.bin", 0, Save(*collapsed)) &&
                         Write(folder + "/tree-paste.bin", 1, CopyAll(*tree)) &&
                         Write(folder + "/collapsed-paste.bin", 1, CopyAll(*collapsed));
    if (!written) {
        std::fprintf(stderr, "cannot write the seeds into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
