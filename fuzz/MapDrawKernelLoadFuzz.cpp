// A map page's draw kernel read from outside bytes, as a document's page
// item hands it over: topic drawings with their branch lines and pictures,
// relations and the map draw manager, loaded into an initialised map
// kernel and pasted into another. Whatever loads must save, a saved read
// must load and save to itself, and the read topics must answer the
// questions their branch lines and the keyboard ask.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "FuzzSupport.h"
#include "QKDContext.h"
#include "QKDSelectionManager.h"

namespace {

struct MapKernel {
    MapKernel() : kernel(nullptr) { kernel.InitDrawKernel(); }
    CKQVozuDevDrawKernel kernel;
};

fuzz::Bytes Save(CQKDrawKernel& kernel)
{
    return fuzz::Store([&kernel](CQKArch& archive) { kernel.GetObjectManager()->Serialize(&archive); });
}

bool Load(CQKDrawKernel& kernel, fuzz::Bytes const& bytes)
{
    fuzz::LoadArchive archive(bytes);
    bool const loaded = kernel.GetObjectManager()->Serialize(archive.get());
    kernel.GetObjectManager()->AfterSerialize(archive.get());
    return loaded;
}

void AskTopics(CKQVozuDevDrawKernel& kernel)
{
    std::vector<CKQTopicDrawing*> topics;
    kernel.GetObjectManager()->ForEachObject([&topics](CQKObjectT<ClassID const*>* object) {
        if (auto* topic = dynamic_cast<CKQTopicDrawing*>(object); topic != nullptr && !topic->IsDelete())
            topics.push_back(topic);
    });
    CKQVozuDevDrawManager* manager = kernel.GetVozuDevDrawManager();
    kernel.GetContext()->BeginUpdate();
    for (CKQTopicDrawing* topic : topics) {
        topic->UpdateChildTails();
        TQKPoint<double> point;
        topic->GetSrcConnectPoint(point);
        topic->GetSpreadPosK(topic->GetCentre(), point);
        topic->GetHighlitedArea(point);
        topic->iUpdateIcons();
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
        std::map<int, int> pairs;
        fuzz::LoadArchive archive(input);
        pasting.kernel.GetContext()->BeginUpdate();
        pasting.kernel.GetObjectManager()->Paste(archive.get(), {}, pairs);
        pasting.kernel.GetContext()->EndUpdate();
        Save(pasting.kernel);
    }

    MapKernel loading;
    if (!Load(loading.kernel, input))
        return 0;
    fuzz::Bytes const first = Save(loading.kernel);
    MapKernel again;
    FUZZ_CHECK(Load(again.kernel, first));
    fuzz::Bytes const second = Save(again.kernel);
    MapKernel last;
    FUZZ_CHECK(Load(last.kernel, second));
    FUZZ_CHECK(Save(last.kernel) == second);
    AskTopics(last.kernel);
    return 0;
}
