// Writes page view items (420) with our writer, for PageViewItemFuzz: the
// pages as made, then with a moved divider, attached drawings, own
// attributes and the page settings set.
// Usage: PageViewSeeds FOLDER

#include "FuzzSupport.h"
#include "PageViewFuzzSupport.h"

#include "IKQBranchPos.h"
#include "IKQTopicDrawing.h"
#include "KQBranchManager.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

void PutSeed(std::filesystem::path const& file, fuzz::Bytes const& bytes)
{
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: PageViewSeeds <folder>\n";
        return 2;
    }
    std::filesystem::path const folder = argv[1];
    std::filesystem::create_directories(folder);
    {
        // A separate document without pages, in its own scope so that it is gone before the main
        // one is built.
        page_views_test::PageDocument empty;
        PutSeed(folder / "no-pages.item", fuzz::Store([&](CQKArch& archive) { empty.Views().Serialize(archive); }));
    }
    fuzz::PageViewDocument document;
    PutSeed(folder / "pages.item", document.WriteItem());

    CKQVozuDevViewController* controller = document.doc.Views().GetController(document.pages.front());
    // The fixture makes three topics on the first page, then two on the second, so tasks[1] is the
    // first page's second topic and belongs to this controller.
    IKQBranchPos* position = document.doc.Branches()->GetBranchPos(document.tasks[1]->GetTreeItemMasterIn());
    // The drawing and attribute changes share one undo group, closed before the item is written
    // again.
    document.doc.Undo().BeginGroup(nullptr);
    // The entry pairs a list of drawings with a point; here the list holds the topic's own
    // drawing, taken from the same controller.
    controller->Data()->m_attachedDrawings[position] =
        std::make_pair(std::vector<IQKDDrawing*>{controller->GetTopicDrawing(position)}, TQKPoint<double>{12.0, -3.5});
    controller->MapBranchPosOwnStyleAttrib(position, static_cast<EQKDStyleAttribID>(14));
    controller->MapBranchPosOwnStyleAttrib(position, static_cast<EQKDStyleAttribID>(1));
    document.doc.Undo().EndGroup();
    controller->SetTempSplitPercent(0.4);
    controller->SetNoScrollOnSelect(1);
    controller->SetUndoRedoBalance(3);
    PutSeed(folder / "settings.item", document.WriteItem());
    // The document carries over everything set above, so this seed and the next vary only the
    // background kind, first 2 and then 0.
    controller->SetBackgroundKind(2);
    PutSeed(folder / "background-kind-2.item", document.WriteItem());
    controller->SetBackgroundKind(0);
    PutSeed(folder / "background-kind-0.item", document.WriteItem());
    return 0;
}
