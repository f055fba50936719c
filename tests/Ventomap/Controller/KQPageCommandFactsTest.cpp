// The facts the menus are validated with, gathered from a real page.

#include "CKQVozuDevViewController.h"
#include "CKQVozuDevDrawManager.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "KQCommandFacts.h"
#include "KQCommandTable.h"
#include "KQCommandValidator.h"
#include "KQPageCommandFacts.h"
#include "PageDocumentFixture.h"
#include "QKDDrawing.h"

namespace page_command_facts_test {

using page_views_test::PageDocument;
namespace c = kq_command;

// Ties the state of a real page to the enabling of menu commands. One helper selects a topic's
// drawing, another gathers the page's facts into a fresh set, and IsKQCommandEnabled is asked
// about that set. The same commands are asked first for the central topic and then for one
// directly below it, so the selection alone accounts for the different answers.
TEST(KQPageCommandFactsTest, TheCentralTopicSelectedCannotBeRemovedOrSent)
{
    PageDocument doc;
    int const page = doc.NewPage();
    CKQVozuDevViewController* controller = doc.Views().GetController(page);
    IKQBranchPos* central = doc.Branches()->GetBranchPos(doc.NewTopic(page)->GetTreeItemMasterIn());
    IKQBranchPos* main = nullptr;
    doc.Edit([&] { main = doc.Branches()->CreateBranchPos(central, 0.0, 0.0, true, nullptr); });
    // Clearing comes first because SelectDrawing adds to the selection, and the central topic
    // would otherwise stay selected beside the second one.
    auto select = [&](IKQBranchPos* position) {
        doc.Undo().BeginGroup(nullptr);
        controller->GetVozuDevDrawManager()->ClearSelection();
        controller->GetVozuDevDrawManager()->SelectDrawing(
            dynamic_cast<CQKDDrawing*>(controller->FindDrawingByBranchPos(position)));
        doc.Undo().EndGroup();
    };
    auto gather = [&] {
        // A new set for each call, so no fact of an earlier selection can linger.
        SKQCommandFacts facts;
        // Document and MapWindow are set here by hand; GatherKQPageFacts then adds to the same
        // set.
        facts.Set(EKQFact::Document);
        facts.Set(EKQFact::MapWindow);
        GatherKQPageFacts(*controller, facts);
        return facts;
    };

    select(central);
    SKQCommandFacts facts = gather();
    EXPECT_TRUE(facts.Has(EKQFact::MainTopicSelected));
    EXPECT_FALSE(IsKQCommandEnabled(c::kTopicRemove, facts));
    EXPECT_FALSE(IsKQCommandEnabled(c::kTopicSendToNewPage, facts));
    EXPECT_FALSE(IsKQCommandEnabled(c::kEditDelete, facts));
    EXPECT_TRUE(IsKQCommandEnabled(c::kFormatTopics, facts));

    select(main);
    // Facts are a snapshot, so they have to be gathered again after the selection changes.
    facts = gather();
    EXPECT_FALSE(facts.Has(EKQFact::MainTopicSelected));
    EXPECT_TRUE(IsKQCommandEnabled(c::kTopicRemove, facts));
    EXPECT_TRUE(IsKQCommandEnabled(c::kEditDelete, facts));
    // The new topic has no note, so adding one is offered and editing one is not.
    EXPECT_TRUE(IsKQCommandEnabled(c::kFormatAddNote, facts));
    EXPECT_FALSE(IsKQCommandEnabled(c::kFormatEditNote, facts));
    // Every page command answered once, found by its ID.
    EXPECT_NE(facts.FindPageRow(c::kIndentTopic), nullptr);
    EXPECT_NE(facts.FindPageRow(c::kArrangeLeft), nullptr);
    // A command that does not belong to the page has no row in the facts.
    EXPECT_EQ(facts.FindPageRow(c::kFileNew), nullptr);
}

}  // namespace page_command_facts_test
