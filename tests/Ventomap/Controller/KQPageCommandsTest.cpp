// The page's menu commands: each has its row in the command table, and the
// window reaches the page's commands, enablers and check marks through them.

#include "CKQVozuDevViewController.h"
#include "CKQVozuDevDrawManager.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQTopicDrawing.h"
#include "KQCommandTable.h"
#include "KQPageCommands.h"
#include "PageDocumentFixture.h"
#include "QKDDrawing.h"

#include <set>

namespace page_commands_test {

using page_views_test::PageDocument;

// Checks the table that links menu command IDs to functions on a page. The first test verifies the
// table itself: unique IDs, a matching row in the general command table, and functions to run and
// to enable. The second looks rows up by ID and calls them on a real controller, reading the check
// marks back to see that the page really changed.
TEST(KQPageCommandsTest, EveryPageCommandHasItsRowOnce)
{
    std::set<int> ids;
    for (SKQPageCommand const& command : KQPageCommands()) {
        SCOPED_TRACE(command.id);
        // The insertion reports false for an ID seen before, which exposes a duplicate row.
        EXPECT_TRUE(ids.insert(command.id).second);
        EXPECT_NE(FindKQCommand(command.id), nullptr);
        // Comparing addresses shows that the lookup returns the table's own entry and not an equal
        // one elsewhere.
        EXPECT_EQ(FindKQPageCommand(command.id), &command);
        EXPECT_NE(command.run, nullptr);
        EXPECT_NE(command.enabled, nullptr);
    }
    EXPECT_EQ(FindKQPageCommand(kq_command::kFileNew), nullptr);
    // The arrange and ordering rows carry the page's own command numbers.
    EXPECT_EQ(kq_command::kArrangeRadial, static_cast<int>(CKQVozuDevViewController::kArrangeRadial));
    EXPECT_EQ(kq_command::kArrangeBottom, static_cast<int>(CKQVozuDevViewController::kArrangeBottom));
    EXPECT_EQ(kq_command::kOrderClockwiseFromTop, static_cast<int>(CKQVozuDevViewController::kOrderingFirst));
    EXPECT_EQ(kq_command::kOrderDownLeftFirst, static_cast<int>(CKQVozuDevViewController::kOrderingLast));
}

TEST(KQPageCommandsTest, TheRowsReachThePage)
{
    PageDocument doc;
    int const page = doc.NewPage();
    CKQVozuDevViewController* controller = doc.Views().GetController(page);
    IKQBranchPos* central = doc.Branches()->GetBranchPos(doc.NewTopic(page)->GetTreeItemMasterIn());
    IKQBranchPos* main = nullptr;
    // A topic directly below the central one, needed because the commands that follow act on a
    // selected topic that can be deleted.
    doc.Edit([&] { main = doc.Branches()->CreateBranchPos(central, 0.0, 0.0, true, nullptr); });
    // Both helpers dereference the lookup unchecked, so they may be called only with IDs that have
    // a row.
    auto enabled = [&](int id) { return FindKQPageCommand(id)->enabled(*controller); };
    auto run = [&](int id) { FindKQPageCommand(id)->run(*controller); };

    doc.Undo().BeginGroup(nullptr);
    controller->GetVozuDevDrawManager()->SelectDrawing(
        dynamic_cast<CQKDDrawing*>(controller->FindDrawingByBranchPos(main)));
    doc.Undo().EndGroup();
    EXPECT_TRUE(enabled(kq_command::kEditDelete));
    // The topic already hangs directly from the central one, so it has no level to move up to.
    EXPECT_FALSE(enabled(kq_command::kOutdentTopic));
    EXPECT_FALSE(enabled(kq_command::kRemoveSymbols));

    run(kq_command::kArrangeLeft);
    SKQPageCommand const* left = FindKQPageCommand(kq_command::kArrangeLeft);
    // Unlike run and enabled, a row's check function may be absent, so it is tested before the
    // call.
    ASSERT_NE(left->checked, nullptr);
    EXPECT_TRUE(left->checked(*controller));
    EXPECT_FALSE(FindKQPageCommand(kq_command::kArrangeRight)->checked(*controller));

    // The starting value is read and not assumed; the test holds whichever way numbering is set at
    // first.
    bool const numbering = FindKQPageCommand(kq_command::kAutoNumbering)->checked(*controller);
    run(kq_command::kAutoNumbering);
    EXPECT_NE(FindKQPageCommand(kq_command::kAutoNumbering)->checked(*controller), numbering);
    // Automatic placement: the check mark follows each toggle.
    SKQPageCommand const* sticky = FindKQPageCommand(kq_command::kMapStickyMode);
    ASSERT_NE(sticky, nullptr);
    bool const placing = sticky->checked(*controller);
    EXPECT_EQ(placing, controller->OnUpdateStickyMode());
    run(kq_command::kMapStickyMode);
    EXPECT_NE(sticky->checked(*controller), placing);
    // The second run has to restore the first state, which shows that the command toggles and does
    // not merely set a value.
    run(kq_command::kMapStickyMode);
    EXPECT_EQ(sticky->checked(*controller), placing);

    // Comes last because it deletes the selected topic that the earlier commands relied on. The
    // position can still be asked afterwards and reports itself as deleted.
    run(kq_command::kEditDelete);
    EXPECT_TRUE(main->IsDelete());
}

}  // namespace page_commands_test
