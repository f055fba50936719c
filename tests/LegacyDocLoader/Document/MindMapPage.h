#pragma once
// Mind-map pages for the preparation tests: the writer's pieces, a page
// whose root is pinned at its corner, and lookups in an opened one.

#include "CGroup.h"
#include "CPageData.h"
#include "MindMapObjects.h"
#include "OpenedDocument.h"

namespace mind_map_page {

// One page whose root is pinned at its corner too: page and root
// coordinates are the same.
inline legacy_writer::Document PinnedPage(std::vector<Object> objects)
{
    legacy_writer::Document document = legacy_test::OnePage(37, std::move(objects));
    document.pages.front().root.paint.pinX = Cell(0.0);
    document.pages.front().root.paint.pinY = Cell(0.0);
    return document;
}

inline CPaint* Find(CPlenvarDoc const& document, int id, int page = 0)
{
    return document.GetPage(page)->GetRoot()->GetPaintByID(id);
}

}  // namespace mind_map_page
