// Branch clipboard records from outside bytes (a clipboard or a drag any
// program filled), pasted below a topic of the tests' page document: a
// record either pastes as one undo step that undo takes back whole, or
// fails and changes nothing at all.
// Seeds: BranchRecordSeeds writes records with our writer, every section filled.

#include "BranchRecordSource.h"
#include "FuzzCheck.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    branch_record_source::PictureDocument document;
    branch_record_source::RichPage target(document);
    IKQBranchPos* below = target.Sub(target.central, L"Target");
    std::size_t const topics = document.Branches()->GetAllPageBranches(document.Page(target.page)).size();
    std::size_t const steps = document.Undo().GetUndoCount();
    std::vector<unsigned char> bytes(data, data + size);
    CQKArch archive(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
    std::vector<CQKDDrawing*> pasted;
    bool const done = target.controller->PasteBranchesInTreeItem(&archive, nullptr, below->GetTreeItem(), pasted, true);
    if (!done) {
        FUZZ_CHECK(pasted.empty());
        FUZZ_CHECK(document.Undo().GetUndoCount() == steps);
        FUZZ_CHECK(document.Branches()->GetAllPageBranches(document.Page(target.page)).size() == topics);
        return 0;
    }
    // A record that brings nothing changes nothing and leaves no step.
    std::size_t const after = document.Undo().GetUndoCount();
    FUZZ_CHECK(after == steps || after == steps + 1);
    for (CQKDDrawing* drawing : pasted)
        FUZZ_CHECK(drawing != nullptr && !drawing->IsDelete());
    if (after == steps + 1)
        document.Undo().Undo();
    FUZZ_CHECK(document.Branches()->GetAllPageBranches(document.Page(target.page)).size() == topics);
    return 0;
}
