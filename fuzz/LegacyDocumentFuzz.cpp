// An older document read through the whole open: the first byte chooses
// whether it is named as a template, the rest is the file. A damaged file
// must fail the open or open whole, never hang, read past its bytes or
// allocate beyond them; an opened one answers lookups by ID as its
// depth-first walk does, and its pages are prepared and drawn: every
// segment draws a bounded number of points and every section's arrow data
// names its own segments.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "CGroup.h"
#include "CPlenvarDoc.h"
#include "CShape.h"
#include "FuzzCheck.h"

namespace {

// The most points a segment draws: an elliptical arc's 180.
constexpr std::size_t kMostPoints = 180;

void CheckDrawn(CShape& shape)
{
    for (int g = 0; g < shape.GetCeometryCount(); ++g) {
        GEOMETRY const& section = *shape.GetGeometry(g);
        int const count = static_cast<int>(section.segments.size());
        FUZZ_CHECK(section.beginSegment >= 0 && section.beginSegment < count);
        FUZZ_CHECK(section.endSegment >= 0 && section.endSegment < count);
        FUZZ_CHECK(section.beginPoint >= -1 && section.endPoint >= -1);
        std::vector<CPoint> polygon;
        CPoint last(0, 0);
        for (auto const& segment : section.segments) {
            FUZZ_CHECK(segment->m_points.size() <= kMostPoints);
            segment->FormatPolygonCoords(polygon, last, {0, 0}, {0.3, 0.3});
        }
        for (CPoint const& p : polygon)
            FUZZ_CHECK(p.x >= -32000 && p.x <= 32000 && p.y >= -32000 && p.y <= 32000);
    }
}

}  // namespace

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
    // The mind-map layer as the open left it: each owner lists its
    // attachments, each target its connected objects, and the walks end
    // having visited each paint at most once.
    for (int i = 0; i < document.GetPageCount(); ++i) {
        CGroup* root = document.GetPage(i)->GetRoot();
        int paints = 0;
        root->ForEachPaint([&paints](CPaint&) { ++paints; });
        root->ForEachPaint([paints](CPaint& paint) {
            if (CPaint const* owner = paint.GetOwnerOfBranchAttachment()) {
                auto const& list = owner->GetBranchesAttachments();
                FUZZ_CHECK(std::count(list.begin(), list.end(), &paint) == 1);
                FUZZ_CHECK(!owner->HasAncestorOrSelf(&paint));
            }
            if (CPaint const* target = paint.GetConnectTarget()) {
                auto const& list = target->GetConnectedObjects();
                FUZZ_CHECK(std::count(list.begin(), list.end(), &paint) == 1);
            }
            std::vector<CPaint*> descendants;
            paint.CollectMyDescendants(descendants);
            FUZZ_CHECK(static_cast<int>(descendants.size()) < paints);
            paint.GetRootOfBranch();
            paint.FindOwnerInArray({});
            paint.IsVisibleLock(3);
        });
    }
    for (int i = 0; i < document.GetPageCount(); ++i) {
        CGroup* root = document.SelectPage(i)->GetRoot();
        root->PrepareAll(&document.GetTool());
        root->SetDrawPoint();
        root->ForEachPaint([](CPaint& paint) {
            if (auto* shape = dynamic_cast<CShape*>(&paint))
                CheckDrawn(*shape);
        });
    }
    return 0;
}
