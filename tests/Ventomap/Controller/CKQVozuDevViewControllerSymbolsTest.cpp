// The marker pictures of the outline's rows come from the symbol set the
// application shows: after a load, and again when the set changes.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CKQVozuDevViewController.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRow.h"
#include "FixedMetricRichTextService.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "PageRecordSupport.h"

namespace outline_symbols_test {

// A document whose symbol pictures come from one of two sets.
class SymbolSetDocument : public page_views_test::PageDocument {
public:
    // Pictures are made on first request and keyed by set and symbol together, so the same pair
    // gives the same pointer for as long as the document lives. That lets the test compare rows by
    // pointer. The const_cast is there because the override is const yet fills the map.
    GYBMContext* GetSymbolImage(int symbol) const override
    {
        auto& picture = const_cast<SymbolSetDocument*>(this)->m_pictures[{m_set, symbol}];
        if (picture == nullptr) {
            picture = std::make_unique<GYBMContext>();
            picture->Create(16, 16, GYPF_ARGB_PREMULTIPLIED);
        }
        return picture.get();
    }
    void ChooseSet(int set) { m_set = set; }

private:
    int m_set = 0;
    std::map<std::pair<int, int>, std::unique_ptr<GYBMContext>> m_pictures;
};

class OutlineSymbolsTest : public ::testing::Test {
protected:
    // Goes from task ID to branch position, to the outline node and its row, and reads cell 1. A
    // missing node, row or cell gives an empty list, just as a row without symbols does.
    std::vector<GYBMContext*> RowSymbols(SymbolSetDocument& d, int taskID)
    {
        auto* task = dynamic_cast<CKJTask*>(d.GetKernel()->GetObjectManager()->GetObjectByID(taskID));
        IKQBranchPos* position = task != nullptr ? d.Branches()->GetBranchPos(task->GetTreeItemMasterIn()) : nullptr;
        CQKGridControlNode* node = d.Views().GetController(-1)->FindTreeNodeByBranchPos(position);
        CQKGridControlCell* cell = node != nullptr && node->GetRow() != nullptr ? node->GetRow()->GetCell(1) : nullptr;
        return cell != nullptr ? cell->GetSymbols() : std::vector<GYBMContext*>{};
    }

    // Built before the test body runs and destroyed after it, so it outlives both documents.
    FixedMetricServiceFactory services{7.0, 14.0};
};

TEST_F(OutlineSymbolsTest, RowsShowTheChosenSetAfterALoadAndAfterTheSetChanges)
{
    SymbolSetDocument doc;
    int const page = doc.NewPage();
    CKJTask* central = doc.NewTopic(page);
    CKJTask* marked = doc.NewTopic(page);
    IKQBranch* branch = doc.Branches()->GetBranchPos(marked->GetTreeItemMasterIn())->GetBranch();
    doc.Edit([&] {
        branch->InsertSymbol(3, 0);
        branch->InsertSymbol(7, 1);
    });
    int const id = static_cast<int>(marked->GetID());
    EXPECT_EQ(RowSymbols(doc, id), (std::vector<GYBMContext*>{doc.GetSymbolImage(3), doc.GetSymbolImage(7)}));

    // This only changes the key of later picture requests. The rows are refreshed by
    // LoadAdequateIcons, and the expected pictures below are then looked up in set 1.
    doc.ChooseSet(1);
    doc.Views().GetController(page)->LoadAdequateIcons();
    EXPECT_EQ(RowSymbols(doc, id), (std::vector<GYBMContext*>{doc.GetSymbolImage(3), doc.GetSymbolImage(7)}));
    EXPECT_TRUE(RowSymbols(doc, static_cast<int>(central->GetID())).empty());

    // A document opened while the other set is shown.
    page_record_test::SavedDocument const saved = page_record_test::Save(doc);
    SymbolSetDocument loaded;
    // The set must be chosen before the load, because no refresh follows it here.
    loaded.ChooseSet(2);
    ASSERT_TRUE(page_record_test::Load(loaded, saved.All()));
    // The ID comes from the first document, so this also relies on the load keeping object IDs.
    EXPECT_EQ(RowSymbols(loaded, id), (std::vector<GYBMContext*>{loaded.GetSymbolImage(3), loaded.GetSymbolImage(7)}));
    EXPECT_NE(loaded.GetSymbolImage(3), doc.GetSymbolImage(3));
}

}  // namespace outline_symbols_test
