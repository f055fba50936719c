// Topics made through the branch manager in one update bracket, as an
// import or a paste makes them: the page saved afterwards is the same in
// every document, its undo gives back the bytes of the page before, and
// its redo brings every topic back, whether the page refresh repaints each
// new drawing's area or the whole view at once (a big batch). The outline
// shows the same rows in the same order after the redo as before the undo.

#include <utility>

#include "CKQGridControl.h"
#include "CKQVozuDevViewController.h"
#include "CQKGridControlNode.h"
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

// The outline's rows as shown, each with its level and its topic's ID.
std::vector<std::pair<int, QKLong>> OutlineRows(CKQDocument& document)
{
    CKQVozuDevViewController* controller = document.GetPageController(document.GetPage(0));
    CKQGridControl* grid = controller->GetGridControl();
    std::vector<std::pair<int, QKLong>> rows;
    for (int row = 0; row < grid->GetRowCount(); ++row) {
        CQKGridControlNode* node = grid->GetNode(row, true);
        IKQBranchPos* topic = node != nullptr ? controller->FindBranchPosByNode(node) : nullptr;
        rows.emplace_back(node != nullptr ? node->GetLevel() : -1, topic != nullptr ? topic->GetID() : -1);
    }
    return rows;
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

    std::vector<std::pair<int, QKLong>> const rowsAfter = OutlineRows(*map);
    ASSERT_EQ(rowsAfter.size(), static_cast<std::size_t>(2 + made)) << "the outline's root, the central topic and each new topic";

    ASSERT_TRUE(map->Undo());
    EXPECT_FALSE(map->CanUndo()) << "the whole bracket is one step";
    EXPECT_TRUE(SameFile(SaveToFile(*map, "undone.wqzv", kBracketSavedAs), before));
    // Two rounds: each redo gives back every topic and the outline's rows in
    // their places. The outline keeps no undo history, so its rows come
    // back as new objects under new IDs: only the saved size is compared.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(map->Redo());
        EXPECT_EQ(TopicCount(*map), 1 + made);
        EXPECT_EQ(OutlineRows(*map), rowsAfter) << "round " << round;
        EXPECT_EQ(SaveToFile(*map, "redone.wqzv", kBracketSavedAs).size(), after.size()) << "round " << round;
        // Undo lands on the page from before again.
        ASSERT_TRUE(map->Undo());
        EXPECT_TRUE(SameFile(SaveToFile(*map, "undone-again.wqzv", kBracketSavedAs), before)) << "round " << round;
    }
}

// Fewer topics than the refresh repaints one by one, and many more.
INSTANTIATE_TEST_SUITE_P(SmallAndBigBatches, BracketCreationTest,
                         ::testing::Values(SBracketShape{3, 4}, SBracketShape{12, 40}));

}  // namespace
}  // namespace document_model_test
