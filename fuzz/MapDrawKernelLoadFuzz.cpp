// A map page's draw kernel read from outside bytes, as a document's page
// item hands it over: topic drawings with their branch lines and pictures,
// relations and the map draw manager, loaded into an initialised map
// kernel and pasted into another. Whatever loads must save, a saved read
// must load and save to itself, and the read topics must answer the
// questions their branch lines and the keyboard ask, and paint in every
// look: plain, selected, under a drag with its drop areas, and as a
// WYSIWYG copy.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "DrawKernelFuzzSupport.h"
#include "GYBMContext.h"
#include "GYVectorFormatManager.h"
#include "IGYGraphics.h"
#include "KQDefaultShapes.h"
#include "QKDContext.h"
#include "QKDSelectionManager.h"

namespace {

struct MapKernel {
    MapKernel() : kernel(nullptr) { kernel.InitDrawKernel(); }
    CKQVozuDevDrawKernel kernel;
};

void AskTopics(CKQVozuDevDrawKernel& kernel)
{
    std::vector<CKQTopicDrawing*> const topics = fuzz::LiveDrawings<CKQTopicDrawing>(kernel);
    CKQVozuDevDrawManager* manager = kernel.GetVozuDevDrawManager();
    kernel.GetContext()->BeginUpdate();
    for (CKQTopicDrawing* topic : topics) {
        topic->UpdateChildTails();
        TQKPoint<double> point;
        topic->GetSrcConnectPoint(point);
        topic->GetSpreadPosK(topic->GetCentre(), point);
        topic->GetHighlitedArea(point);
        topic->iUpdateIcons();
        // Read icon maps may name any object: only the topic's own icon
        // zones are placed and clicked as icons.
        topic->ResetZones();
        for (auto it = topic->azBegin(); it != topic->azEnd(); ++it) {
            if (CQKDActiveZone* zone = it->Get(); zone != nullptr && topic->IsAZNowIcon(zone)) {
                topic->azQueryCanOffset(zone);
                topic->OnZoneClick(zone);
            }
        }
        topic->iUpdateImage();
        if (CKQTopicTail* tail = topic->GetTopicTail(); tail != nullptr && !tail->IsDelete())
            tail->UpdateAll(false);
    }
    // Relations read with whatever geometry: recomputed, hit and selected
    // so that their handles are asked too.
    std::vector<CKQRelationDrawing*> relations;
    kernel.GetObjectManager()->ForEachObject([&relations](CQKObjectT<ClassID const*>* object) {
        if (auto* relation = dynamic_cast<CKQRelationDrawing*>(object); relation != nullptr && !relation->IsDelete())
            relations.push_back(relation);
    });
    for (CKQRelationDrawing* relation : relations) {
        TQKPoint<double> const begin = relation->GetBeginPoint();
        relation->MouseOn(begin);
        relation->UpdateAll();
        relation->MouseOn(begin);
        relation->MouseOn(TQKRect<double>(begin.x - 2, begin.y - 2, begin.x + 2, begin.y + 2));
        relation->PreMouseOn(relation->GetEndArrowPoint());
        TQKRect<double> reach;
        relation->GetHitReach(reach);
    }
    if (manager != nullptr && !topics.empty() && manager->GetSelectionManager() != nullptr) {
        manager->GetSelectionManager()->drAdd(topics.front());
        manager->SelectDown();
        manager->SelectRight();
    }
    kernel.GetContext()->EndUpdate();
}

void PaintTopics(CKQVozuDevDrawKernel& kernel)
{
    static GYVectorFormatManager outlines;
    static bool const made = (CreateDefaultShapes(outlines), true);
    (void)made;
    CKQVozuDevDrawManager* manager = kernel.GetVozuDevDrawManager();
    if (manager == nullptr)
        return;
    kernel.GetContext()->BeginUpdate();
    manager->SetShapeOutlines(&outlines);
    kernel.GetContext()->EndUpdate();
    GYBMContext bitmap;
    bitmap.Create(32, 32, GYPF_ARGB_PREMULTIPLIED);
    std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(&bitmap);
    for (CKQTopicDrawing* topic : fuzz::LiveDrawings<CKQTopicDrawing>(kernel)) {
        topic->DrawSelf(graphics.get());
        topic->SetHighlighted(true);
        topic->SetHighlightArea(static_cast<int>(topic->GetID() % 8));
        topic->DrawSelf(graphics.get());
        topic->SetHighlighted(false);
        topic->SetWYSIWYGMode(true);
        topic->DrawSelf(graphics.get());
        topic->SetWYSIWYGMode(false);
    }
}

}  // namespace

extern "C" char const* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static bool const registered = (CKQVozuDevDrawKernel::RegisterClassRecords(), true);
    (void)registered;
    fuzz::Bytes const input(data, data + size);

    {
        MapKernel pasting;
        QKPastedIDs pairs;
        fuzz::LoadArchive archive(input);
        pasting.kernel.GetContext()->BeginUpdate();
        pasting.kernel.GetObjectManager()->Paste(archive.get(), {}, pairs);
        pasting.kernel.GetContext()->EndUpdate();
        fuzz::SaveDrawKernel(pasting.kernel);
    }

    MapKernel loading;
    if (!fuzz::LoadDrawKernel(loading.kernel, input))
        return 0;
    fuzz::Bytes const first = fuzz::SaveDrawKernel(loading.kernel);
    MapKernel again;
    FUZZ_CHECK(fuzz::LoadDrawKernel(again.kernel, first));
    fuzz::Bytes const second = fuzz::SaveDrawKernel(again.kernel);
    MapKernel last;
    FUZZ_CHECK(fuzz::LoadDrawKernel(last.kernel, second));
    FUZZ_CHECK(fuzz::SaveDrawKernel(last.kernel) == second);
    AskTopics(last.kernel);
    PaintTopics(last.kernel);
    return 0;
}
