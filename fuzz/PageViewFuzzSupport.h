#pragma once
// The document the page view manager's item (420) is read into: the tests'
// page document with two pages of topics (the second with a topic moved
// under the first one's sibling), so that records can name real topic
// positions, drawings, rows and styles. Item 420 is read alone, as it is
// after the kernel's item: IDs in it are the kernel's own.

#include "CKQViewManager.h"
#include "CKQVozuDevViewController.h"
#include "FuzzSupport.h"
#include "PageDocumentFixture.h"

#include <memory>
#include <vector>

namespace fuzz {

class PageViewDocument {
public:
    PageViewDocument()
    {
        for (int p = 0; p < 2; ++p) {
            int const page = doc.NewPage();
            pages.push_back(page);
            for (int t = 0; t < 3 - p; ++t)
                tasks.push_back(doc.NewTopic(page));
        }
    }

    Bytes WriteItem() { return Store([&](CQKArch& archive) { doc.Views().Serialize(archive); }); }

    // False when the read failed; a read that succeeded is completed.
    bool ReadItem(CQKArch& archive)
    {
        doc.Undo().BeginGroup(nullptr);
        doc.Views().Serialize(archive);
        bool const read = !archive.HasError();
        if (read)
            doc.Views().AfterSerialize(&archive);
        doc.Undo().EndGroup();
        return read;
    }

    page_views_test::PageDocument doc;
    std::vector<int> pages;
    std::vector<CKJTask*> tasks;
};

}  // namespace fuzz
