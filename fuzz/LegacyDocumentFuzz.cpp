// An older document read through the whole open: the first byte chooses
// whether it is named as a template, the rest is the file. A damaged file
// must fail the open or open whole, never hang, read past its bytes or
// allocate beyond them; an opened one answers lookups by ID as its
// depth-first walk does.

#include <cstdint>

#include "CPlenvarDoc.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0 || size > 1 << 20)
        return 0;
    CPlenvarDoc document;
    char const* name = (data[0] & 1) != 0 ? "fuzz.wqt" : "fuzz.wqd";
    if (!document.OpenBytes(data + 1, size - 1, name)) {
        FUZZ_CHECK(document.GetPageCount() == 0);
        return 0;
    }
    for (int i = 0; i < document.GetPageCount(); ++i) {
        CPageData* page = document.GetPage(i);
        FUZZ_CHECK(page->m_pageNumber >= 0 && page->m_pageNumber < document.GetPageCount());
        page->GetRoot()->ForEachPaint([&](CPaint& paint) {
            CPaint* found = page->FindPaint(paint.m_id);
            FUZZ_CHECK(found != nullptr && found == page->GetRoot()->GetPaintByID(paint.m_id));
            FUZZ_CHECK(found->m_id == paint.m_id);
        });
    }
    return 0;
}
