// Writes the seed stores of the draw kernel fuzz target with our own
// writer: a fresh kernel, one with a chain of styles, presets, attributes
// of every kind, layers and zones, a copy of a style chain as the clipboard
// holds it, an old (version 1) store, zones saved with every kind of
// listener list, and connectors nested five hundred deep. The same seeds
// go to each folder given.
// Usage: DrawKernelSeeds FOLDER...

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "CQKArch.h"
#include "CQKObjectManagerT.h"
#include "IQKMemoryFile.h"
#include "QKDConnector.h"
#include "QKDContext.h"
#include "QKDDrawManager.h"
#include "QKDLayer.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribPoint.h"
#include "QKDStyleAttribRect.h"
#include "QKDStyleAttribSize.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleDefaults.h"
#include "QKDStyleManager.h"
#include "QKDEditTextActiveZone.h"
#include "QKDResizeActiveZone.h"
#include "QKDShapeDrawing.h"
#include "QKDStateManager.h"
#include "QKDTextDrawing.h"
#include "QKDTriggerActiveZone.h"
#include "QKDrawKernel.h"

namespace {

using Bytes = std::vector<unsigned char>;

template <class Write>
Bytes Store(Write&& write)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    write(&archive);
    auto const* data = static_cast<unsigned char const*>(archive.GetMemoryFile()->GetBuffer());
    return Bytes(data, data + archive.GetLength());
}

bool WriteSeed(std::string const& path, Bytes const& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

template <class Attrib>
Attrib* Add(CQKDStyle* style, int id, ClassID const* record)
{
    return static_cast<Attrib*>(style->AddAttribIn(static_cast<EQKDStyleAttribID>(id), record));
}

// Styles in a chain with values of every kind, a preset, a hidden layer
// and zones that listen to each other.
std::vector<int> Populate(CQKDrawKernel& kernel)
{
    std::vector<int> copied;
    kernel.GetContext()->BeginUpdate();
    CQKDStyleManager* styles = kernel.GetStyleManager();
    CQKDStyle* upper = styles->DublicateStyle(styles->GetDefaultStyle(), true);
    upper->SetName(L"Upper");
    CQKDStyle* lower = styles->DublicateStyle(upper, true);
    Add<CQKDStyleAttribVariant>(lower, kQKDAttrLineWidth, &class_CQKDStyleAttribVariant)->SetValue(2.5);
    Add<CQKDStyleAttribVariant>(lower, kQKDAttrFontFace, &class_CQKDStyleAttribVariant)->SetValue(L"DejaVu Sans");
    Add<CQKDStyleAttribVariant>(lower, 300, &class_CQKDStyleAttribVariant)->SetValue(static_cast<unsigned char>(7));
    Add<CQKDStyleAttribVariant>(lower, 301, &class_CQKDStyleAttribVariant)->SetValue(true);
    Add<CQKDStyleAttribVariant>(lower, 302, &class_CQKDStyleAttribVariant)->SetValue(2.25f);
    Add<CQKDStyleAttribVariant>(lower, 303, &class_CQKDStyleAttribVariant)->SetValue(123456L);
    Add<CQKDStyleAttribColor>(upper, kQKDAttrLineColor, &class_CQKDStyleAttribColor)
        ->SetValue(QKDStyleDefaults::ColourFromWord(0x80112233));
    Add<CQKDStyleAttribPoint>(upper, 304, &class_CQKDStyleAttribPoint)->SetValue(TQKPoint<double>(1.5, -2.5));
    Add<CQKDStyleAttribSize>(upper, 305, &class_CQKDStyleAttribSize)->SetValue(TQKSize<double>(3.0, 4.0));
    Add<CQKDStyleAttribRect>(upper, 291, &class_CQKDStyleAttribRect)->SetValue(TQKRect<double>(20, 20, 20, 20));
    styles->DublicatePreset(lower)->SetName(L"Preset");
    CQKDLayer* hidden = kernel.GetDrawManager()->CreateLayer();
    hidden->SetVisibleProp(false);
    auto* objects = kernel.GetObjectManager();
    auto* zone = dynamic_cast<CQKDActiveZone*>(objects->CreateObjectByClassID(&class_CQKDActiveZone));
    auto* trigger = dynamic_cast<CQKDTriggerActiveZone*>(objects->CreateObjectByClassID(&class_CQKDTriggerActiveZone));
    trigger->SetOwner(zone);
    trigger->SetOrigin({4, 5});
    trigger->SetClickCount(3);
    zone->AddListener(kernel.GetDrawManager()->GetStateManager());
    objects->CreateObjectByClassID(&class_CQKDEditTextActiveZone);
    objects->CreateObjectByClassID(&class_CQKDLTActiveZone);
    // Drawings: a text drawing with a shared style, handles, a custom style
    // and a child with a text of its own, joined to another by a connector
    // whose destination is missing.
    CQKDDrawManager* drawings = kernel.GetDrawManager();
    auto* text = dynamic_cast<CQKDTextDrawing*>(drawings->CreateDrawing(&class_CQKDTextDrawing));
    text->SetSize({120, 40});
    text->SetOrigin({10, 20});
    text->SetStyleID(lower->GetID());
    text->EnableResizing(CQKDDrawing::kResizeAll);
    text->SetText(L"seed");
    text->GetCustomStyle();
    auto* other = dynamic_cast<CQKDTextDrawing*>(drawings->CreateDrawing(&class_CQKDTextDrawing));
    other->SetOrigin({200, 20});
    other->SetAlignment(1);
    text->drAdd(other);
    other->CreateActiveZone(1, &class_CQKDEditTextActiveZone);
    auto* connector = dynamic_cast<CQKDConnector*>(drawings->CreateDrawing(&class_CQKDConnector));
    connector->Connect(text, nullptr);
    auto* second = dynamic_cast<CQKDConnector*>(drawings->CreateDrawing(&class_CQKDConnector));
    second->Connect(text, other);
    kernel.GetContext()->EndUpdate();
    copied.push_back(lower->GetID());
    copied.push_back(text->GetID());
    copied.push_back(connector->GetID());
    return copied;
}

// Shape drawings as the tools make them, with every kind of segment, a
// closed and an open figure, and a copy.
void AddShapes(CQKDrawKernel& kernel)
{
    kernel.GetContext()->BeginUpdate();
    CQKDDrawManager* manager = kernel.GetDrawManager();
    auto* outline = dynamic_cast<CQKDShapeDrawing*>(manager->CreateDrawing(&class_CQKDShapeDrawing));
    outline->CreateFigure();
    outline->SetStyleFromData(manager->GetLastShapeFormat());
    outline->SetSize(TQKSize<double>(80, 50));
    outline->SetOrigin(TQKPoint<double>(10, 20));
    outline->AddLine(0, 0, 0, 1);
    outline->AddLine(0, 1, 1, 1);
    outline->AddLine(1, 1, 1, 0);
    outline->AddLine(1, 0, 0, 0);
    outline->GetFigure(outline->GetFiguresNumber() - 1)->CloseFigure(false);
    outline->AddEllipse(0.2, 0.2, 0.5, 0.5);
    outline->AddRectangle(0.1, 0.1, 0.3, 0.3);
    outline->RecalcInvalidateRect();
    auto* curve = dynamic_cast<CQKDShapeDrawing*>(manager->CreateDrawing(&class_CQKDShapeDrawing));
    curve->SetSize(TQKSize<double>(100, 100));
    curve->SetOrigin(TQKPoint<double>(200, 50));
    curve->InsertBezier({0, 0}, {0.3, -0.5}, {0.6, 1.5}, {1, 1}, 9, 9);
    curve->InsertArc(0, 0, 1, 1, 0.5, 2.0, 9, 9);
    curve->EndFigure(true);
    curve->RecalcNewRect();
    curve->RecalcInvalidateRect();
    curve->Clone();
    kernel.GetContext()->EndUpdate();
}

// Zones saved with each kind of listener list: their owner alone (the
// handles), their owner and others, a drawing that is not their owner (the
// owner changed after it listened), and none.
void AddZoneListeners(CQKDrawKernel& kernel)
{
    kernel.GetContext()->BeginUpdate();
    CQKDDrawManager* drawings = kernel.GetDrawManager();
    auto* first = dynamic_cast<CQKDTextDrawing*>(drawings->CreateDrawing(&class_CQKDTextDrawing));
    first->SetSize({80, 30});
    first->EnableResizing(CQKDDrawing::kResizeAll);
    auto* second = dynamic_cast<CQKDTextDrawing*>(drawings->CreateDrawing(&class_CQKDTextDrawing));
    second->SetOrigin({100, 0});
    CQKDActiveZone* heard = first->CreateActiveZone(1, &class_CQKDEditTextActiveZone);
    heard->AddListener(second);
    heard->AddListener(drawings->GetStateManager());
    CQKDActiveZone* moved = first->CreateActiveZone(1, &class_CQKDTriggerActiveZone);
    moved->SetOwner(second);
    auto* objects = kernel.GetObjectManager();
    auto* unowned = dynamic_cast<CQKDActiveZone*>(objects->CreateObjectByClassID(&class_CQKDActiveZone));
    unowned->AddListener(first);
    objects->CreateObjectByClassID(&class_CQKDActiveZone);
    kernel.GetContext()->EndUpdate();
}

// Connectors nested five hundred deep, each the only child of the one
// before, as a crafted store holds them: deeper than the owners a place
// adds one by one and than the hit tests go. (The tests load a hundred
// thousand; a seed that deep would not fit the fuzzer's megabyte, and a
// deep one slows every run of the few seconds of fuzzing.) They are linked in the records, as the
// store reads them (linking through drAdd would place every drawing below
// again at each step).
void NestConnectors(CQKDrawKernel& kernel, int depth)
{
    kernel.GetContext()->BeginUpdate();
    auto* objects = kernel.GetObjectManager();
    CQKDConnector* parent = nullptr;
    for (int n = 0; n < depth; ++n) {
        auto* connector = dynamic_cast<CQKDConnector*>(objects->CreateObjectByClassID(&class_CQKDConnector));
        connector->SetOriginProp(TQKPoint<double>(0.5, 0.25));
        connector->SetSizeProp(TQKSize<double>(8, 6));
        if (parent == nullptr) {
            kernel.GetDrawManager()->drAdd(connector);
        } else {
            parent->drAppend(connector);
            connector->SetOwnerProp(parent);
        }
        parent = connector;
    }
    kernel.GetContext()->EndUpdate();
}

bool WriteSeeds(std::string const& folder)
{
    CQKDrawKernel fresh(nullptr);
    fresh.InitDrawKernel();
    CQKDrawKernel populated(nullptr);
    populated.InitDrawKernel();
    std::vector<int> const copied = Populate(populated);
    auto save = [](CQKDrawKernel& kernel) {
        return Store([&kernel](CQKArch* archive) { kernel.GetObjectManager()->Serialize(archive); });
    };
    CQKDrawKernel shapes(nullptr);
    shapes.InitDrawKernel();
    AddShapes(shapes);
    CQKDrawKernel zones(nullptr);
    zones.InitDrawKernel();
    AddZoneListeners(zones);
    CQKDrawKernel nested(nullptr);
    nested.InitDrawKernel();
    NestConnectors(nested, 500);
    Bytes old = save(fresh);
    old[0] = 1;
    return WriteSeed(folder + "/fresh.bin", save(fresh)) && WriteSeed(folder + "/populated.bin", save(populated)) &&
           WriteSeed(folder + "/copy.bin",
                     Store([&](CQKArch* archive) { populated.GetObjectManager()->Copy(archive, copied); })) &&
           WriteSeed(folder + "/version1.bin", old) && WriteSeed(folder + "/shapes.bin", save(shapes)) &&
           WriteSeed(folder + "/zones.bin", save(zones)) && WriteSeed(folder + "/nested.bin", save(nested));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER...\n", argv[0]);
        return 2;
    }
    RegisterFrameworkClassRecords();
    for (int i = 1; i < argc; ++i) {
        if (!WriteSeeds(argv[i]))
            return 1;
    }
    return 0;
}
