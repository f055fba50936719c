// Writes the seed stores of the grid kernel fuzz target with our own
// writer: a kernel just set up, a tree with rows, cells and custom style
// chains, a collapsed tree with presets, and each as a paste. The first
// byte of a seed picks load (even) or paste (odd).
// Usage: GridKernelSeeds FOLDER

#include <cstdio>
#include <fstream>
#include <string>

#include "CQKGridControlCell.h"
#include "CQKGridControlStyle.h"
#include "CQKGridControlStyleAttribColor.h"
#include "CQKGridControlStyleAttribVariant.h"
#include "CQKGridControlStyleManager.h"
#include "FuzzSupport.h"
#include "TestTreeGrid.h"

namespace {

std::unique_ptr<CQKTestGridKernel> NewKernel()
{
    RegisterFrameworkClassRecords();
    auto kernel = std::make_unique<CQKTestGridKernel>();
    kernel->InitGridKernel();
    return kernel;
}

void Tree(CQKTestGridKernel& kernel, bool collapsed)
{
    CQKGridControlRoot* root = kernel.Root();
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
    cellStyle->SetMasterStyle(rowStyle);
    auto* colour = dynamic_cast<CQKGridControlStyleAttribColor*>(
        cellStyle->AddAttribIn(static_cast<EQKDStyleAttribID>(18), &class_CQKGridControlStyleAttribColor));
    GY_COLOR red;
    red.SetColorRGB(GY_ARGB{0, 200, 10, 10});
    colour->SetValue(red);
    b->GetRow()->GetCell(0)->SetStyleID(static_cast<int>(rowStyle->GetID()));
    if (collapsed) {
        a->ShowSubItems(false);
        kernel.GetStyleManager()->DublicatePreset(cellStyle);
    }
}

bool Write(std::string const& path, unsigned char mode, fuzz::Bytes const& store)
{
    std::ofstream out(path, std::ios::binary);
    out.put(static_cast<char>(mode));
    out.write(reinterpret_cast<char const*>(store.data()), static_cast<std::streamsize>(store.size()));
    return static_cast<bool>(out);
}

fuzz::Bytes Save(CQKTestGridKernel& kernel)
{
    return fuzz::Store([&](CQKArch& archive) { kernel.GetObjectManager()->Serialize(&archive); });
}

fuzz::Bytes CopyAll(CQKTestGridKernel& kernel)
{
    std::vector<int> ids;
    kernel.GetObjectManager()->ForEachObject([&](CQKObjectT<ClassID const*>* object) {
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
