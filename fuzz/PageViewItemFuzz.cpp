// The page view manager's item (420) from outside bytes: it must read or
// fail without harm; a page read is bound to its project, its maps hold
// only objects, and what it read is written again and reads again.
// Seeds: PageViewSeeds writes items with our writer.

#include "FuzzCheck.h"
#include "FuzzSupport.h"
#include "PageViewFuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::PageViewDocument document;
    bool read = false;
    {
        fuzz::LoadArchive archive(data, size);
        read = document.ReadItem(*archive);
    }
    CKQViewManager& views = document.doc.Views();
    for (int page : views.GetPages()) {
        CKQVozuDevViewController* controller = views.GetController(page);
        FUZZ_CHECK(controller != nullptr && controller->GetProject() != nullptr);
        FUZZ_CHECK(static_cast<int>(controller->GetProject()->GetID()) == page);
        if (!read)
            continue;
        FUZZ_CHECK(controller->GetLoadTables().IsEmpty());
        FUZZ_CHECK(!controller->IsLoading() && controller->IsHearing());
        auto const& record = *controller->Data();
        for (auto const& [position, drawing] : record.m_topicDrawings)
            FUZZ_CHECK(position != nullptr && drawing != nullptr);
        for (auto const& [position, drawing] : record.m_relationDrawings)
            FUZZ_CHECK(position != nullptr && drawing != nullptr);
        for (auto const& [position, entry] : record.m_attachedDrawings) {
            FUZZ_CHECK(position != nullptr);
            for (IQKDDrawing* drawing : entry.first)
                FUZZ_CHECK(drawing != nullptr);
        }
        for (auto const& [style, topic] : record.m_styleOwners)
            FUZZ_CHECK(style != nullptr && topic != nullptr);
        double const zoom = controller->GetLoadZoom();
        FUZZ_CHECK(zoom == 0.0 || (zoom >= CKQVozuDevViewController::kMinLoadZoom &&
                                   zoom <= CKQVozuDevViewController::kMaxLoadZoom));
    }
    if (!read)
        return 0;
    fuzz::Bytes const once = document.WriteItem();
    fuzz::PageViewDocument again;
    fuzz::LoadArchive reread(once);
    FUZZ_CHECK(again.ReadItem(*reread));
    FUZZ_CHECK(again.doc.Views().GetPages().size() == views.GetPages().size());
    return 0;
}
