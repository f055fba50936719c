// Topics made through the branch manager in one update bracket, as an
// import or a paste makes them: the page saved afterwards, and after the
// bracket's undo and redo, holds exactly what the bracket made or what was
// there before it, whether the page refresh repaints each new drawing's
// area or the whole view at once (a big batch).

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

int MakeTopics(CKQDocument& document, SBracketShape const& shape)
{
    CKQBranchManager* branches = KQBranchManagerOf(document.GetKernel());
    branches->SetRepositionMode(0);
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

TEST_P(BracketCreationTest, SavedPageAndItsUndoAndRedoHoldWhatTheBracketMadeOrWhatWasThere)
{
    SBracketShape const shape = GetParam();
    std::unique_ptr<CKQDocument> map = NewMap();
    std::string const before = SaveToFile(*map, "before.wqzv", kBracketSavedAs);

    int made = 0;
    Edit(*map, [&] { made = MakeTopics(*map, shape); });
    ASSERT_EQ(made, shape.mainTopics * (1 + shape.subTopicsEach));
    std::string const after = SaveToFile(*map, "after.wqzv", kBracketSavedAs);
    EXPECT_GT(after.size(), before.size());

    ASSERT_TRUE(map->Undo());
    EXPECT_FALSE(map->CanUndo()) << "the whole bracket is one step";
    EXPECT_TRUE(SameFile(SaveToFile(*map, "undone.wqzv", kBracketSavedAs), before));
    ASSERT_TRUE(map->Redo());
    EXPECT_TRUE(SameFile(SaveToFile(*map, "redone.wqzv", kBracketSavedAs), after));

    // The same bracket in a second document saves the same bytes: nothing
    // the refresh does depends on where the objects happen to lie.
    std::unique_ptr<CKQDocument> again = NewMap();
    Edit(*again, [&] { MakeTopics(*again, shape); });
    EXPECT_TRUE(SameFile(SaveToFile(*again, "again.wqzv", kBracketSavedAs), after));
}

// Fewer topics than the refresh repaints one by one, and many more.
INSTANTIATE_TEST_SUITE_P(SmallAndBigBatches, BracketCreationTest,
                         ::testing::Values(SBracketShape{3, 4}, SBracketShape{12, 40}));

}  // namespace
}  // namespace document_model_test
