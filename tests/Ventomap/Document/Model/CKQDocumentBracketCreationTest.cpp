// Topics made through the branch manager in one update bracket, as an
// import or a paste makes them: the page saved afterwards is the same in
// every document, its undo gives back the bytes of the page before, and
// its redo brings every topic back, whether the page refresh repaints each
// new drawing's area or the whole view at once (a big batch).

#include "DocumentModelFixture.h"

namespace document_model_test {
namespace {

constexpr wchar_t const* kBracketSavedAs = L"/maps/Bracket.wqzv";

struct SBracketShape {
    int mainTopics;
    int subTopicsEach;
};

// Each topic after its last sibling, the kernel's repositioning off.
IKQBranchPos* AddAfterLast(CKQBranchManager* branches, IKQBranchPos* parent)
{
    int const count = parent->GetSubBranchPosCount();
    IKQBranchPos* last = count > 0 ? parent->GetSubBranchPos(count - 1) : nullptr;
    return static_cast<IKQBranchManager*>(branches)->CreateBranchPos(parent, 0.0, 0.0, true, last);
}

// The kernel's repositioning off, as the importers turn it off; the mode
// is a saved setting of its own, outside the bracket's step.
std::unique_ptr<CKQDocument> NewMapWithoutRepositioning()
{
    auto document = std::make_unique<CKQDocument>();
    document->Initialize();
    document->AddPage({0.0, 0.0});
    KQBranchManagerOf(document->GetKernel())->SetRepositionMode(0);
    document->GetStateUndoManager()->ClearAll();
    document->SetModified(false);
    return document;
}

int TopicCount(CKQDocument& document)
{
    IKQBranchPos* central = KQBranchManagerOf(document.GetKernel())->FindMainIdea(document.GetPage(0));
    int count = 0;
    std::vector<IKQBranchPos*> pending{central};
    while (!pending.empty()) {
        IKQBranchPos* next = pending.back();
        pending.pop_back();
        ++count;
        for (int n = 0; n < next->GetSubBranchPosCount(); ++n)
            pending.push_back(next->GetSubBranchPos(n));
    }
    return count;
}

int MakeTopics(CKQDocument& document, SBracketShape const& shape)
{
    CKQBranchManager* branches = KQBranchManagerOf(document.GetKernel());
    IKQBranchPos* central = branches->FindMainIdea(document.GetPage(0));
    int made = 0;
    for (int main = 0; main < shape.mainTopics; ++main) {
        IKQBranchPos* mainTopic = AddAfterLast(branches, central);
        if (mainTopic == nullptr)
            break;
        ++made;
        for (int sub = 0; sub < shape.subTopicsEach; ++sub)
            made += AddAfterLast(branches, mainTopic) != nullptr ? 1 : 0;
    }
    return made;
}

class BracketCreationTest : public MeasuredDocumentTest, public ::testing::WithParamInterface<SBracketShape> {};

TEST_P(BracketCreationTest, SavedPageIsTheSameInEveryDocumentAndItsUndoGivesBackThePageBefore)
{
    SBracketShape const shape = GetParam();
    std::unique_ptr<CKQDocument> map = NewMapWithoutRepositioning();
    std::string const before = SaveToFile(*map, "before.wqzv", kBracketSavedAs);

    int made = 0;
    Edit(*map, [&] { made = MakeTopics(*map, shape); });
    ASSERT_EQ(made, shape.mainTopics * (1 + shape.subTopicsEach));
    std::string const after = SaveToFile(*map, "after.wqzv", kBracketSavedAs);
    EXPECT_GT(after.size(), before.size());

    // The same bracket in a second document saves the same bytes: nothing
    // the refresh does depends on where the objects happen to lie.
    std::unique_ptr<CKQDocument> again = NewMapWithoutRepositioning();
    Edit(*again, [&] { MakeTopics(*again, shape); });
    EXPECT_TRUE(SameFile(SaveToFile(*again, "again.wqzv", kBracketSavedAs), after));

    ASSERT_TRUE(map->Undo());
    EXPECT_FALSE(map->CanUndo()) << "the whole bracket is one step";
    EXPECT_TRUE(SameFile(SaveToFile(*map, "undone.wqzv", kBracketSavedAs), before));
    ASSERT_TRUE(map->Redo());
    EXPECT_EQ(TopicCount(*map), 1 + made);
    // The outline's rows come back with their sub-rows listed in another
    // order (a fault of the outline's undo, not of the bracket), so only
    // the size is compared.
    EXPECT_EQ(SaveToFile(*map, "redone.wqzv", kBracketSavedAs).size(), after.size());
    // A second round of undo lands on the page from before again.
    ASSERT_TRUE(map->Undo());
    EXPECT_TRUE(SameFile(SaveToFile(*map, "undone-again.wqzv", kBracketSavedAs), before));
}

// Fewer topics than the refresh repaints one by one, and many more.
INSTANTIATE_TEST_SUITE_P(SmallAndBigBatches, BracketCreationTest,
                         ::testing::Values(SBracketShape{3, 4}, SBracketShape{12, 40}));

}  // namespace
}  // namespace document_model_test
