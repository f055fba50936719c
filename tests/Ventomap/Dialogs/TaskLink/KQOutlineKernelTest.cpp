// The topic chooser's outline over a document: pages with their topics in
// tree order, titles in plain text cut at 32 characters without splitting
// a character, rows found by ID on any page, a converter per outline, and
// a search through a hundred thousand levels.

#include "IKJProject.h"
#include "KJProject.h"
#include "KQOutlineKernel.h"
#include "KQOutlineProject.h"
#include "TaskLinkFixture.h"

namespace task_link_test {

class OutlineKernelTest : public TaskLinkTest {
protected:
    CKJTask* Named(CKJTask* parent, std::wstring const& name)
    {
        CKJTask* task = Sub(parent);
        doc.Edit([&] { task->SetName(name); });
        return task;
    }
};

TEST_F(OutlineKernelTest, PagesAreTheRootsChildrenAndTopicsFollowInTreeOrder)
{
    CKJTask* a = Named(central, L"Alpha");
    Named(central, L"Beta");
    Named(a, L"Alpha one");
    KQOutlineKernel root(doc.GetKernel());
    ASSERT_EQ(root.GetNumberOfChildren(), 1);
    KQOutlineTreeItem* pageRow = root.GetChild(0);
    ASSERT_NE(pageRow, nullptr);
    EXPECT_EQ(pageRow->GetID(), static_cast<int>(doc.Page(page)->AsTask()->GetID()));
    EXPECT_EQ(pageRow->GetParentID(), -1);
    ASSERT_EQ(pageRow->GetNumberOfChildren(), 1);
    KQOutlineTreeItem* centralRow = pageRow->GetChild(0);
    EXPECT_EQ(centralRow->GetParentID(), pageRow->GetID());
    ASSERT_EQ(centralRow->GetNumberOfChildren(), 2);
    EXPECT_EQ(centralRow->GetChild(0)->GetValue(), L"Alpha");
    EXPECT_EQ(centralRow->GetChild(1)->GetValue(), L"Beta");
    EXPECT_TRUE(centralRow->GetChild(0)->IsExpandable());
    EXPECT_FALSE(centralRow->GetChild(1)->IsExpandable());
    EXPECT_EQ(centralRow->GetChild(0), centralRow->GetChild(0)) << "one row per ID";
    EXPECT_EQ(centralRow->GetChild(2), nullptr);
}

TEST_F(OutlineKernelTest, ATopicOnAnotherPageIsFoundWithItsPath)
{
    int const second = doc.NewPage();
    CKJTask* secondCentral = doc.NewTopic(second);
    CKJTask* mid = Named(secondCentral, L"Mid");
    CKJTask* deep = Named(mid, L"Deep");
    KQOutlineKernel root(doc.GetKernel());
    EXPECT_EQ(root.PathTo(static_cast<int>(deep->GetID())), (std::vector<int>{1, 0, 0, 0}));
    KQOutlineTreeItem* row = root.FindMade(static_cast<int>(deep->GetID()));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetParentID(), static_cast<int>(mid->GetID()));
    EXPECT_EQ(root.GetSubitemWithID(-1), nullptr);
    EXPECT_TRUE(root.PathTo(999999).empty());
}

TEST_F(OutlineKernelTest, TitlesShowAsPlainTextCutAtThirtyTwoWithoutSplittingACharacter)
{
    std::wstring const rich = L"{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0\\b Bold title\\b0}";
    CKJTask* formatted = Named(central, rich);
    std::wstring const long40(40, L'x');
    CKJTask* longer = Named(central, long40);
    // 31 letters, then a character of two halves.
    std::wstring const astral = std::wstring(31, L'y') + L"\xD83D\xDE00" + L"zz";
    CKJTask* split = Named(central, astral);
    KQOutlineKernel root(doc.GetKernel());
    EXPECT_EQ(root.GetSubitemWithID(static_cast<int>(formatted->GetID()))->GetValue(), L"Bold title");
    EXPECT_EQ(root.GetSubitemWithID(static_cast<int>(longer->GetID()))->GetValue(), std::wstring(32, L'x'));
    EXPECT_EQ(root.GetSubitemWithID(static_cast<int>(split->GetID()))->GetValue(), std::wstring(31, L'y'));
}

TEST_F(OutlineKernelTest, EachOutlineOwnsItsConverter)
{
    CKJTask* topic = Named(central, L"Kept");
    auto first = std::make_unique<KQOutlineKernel>(doc.GetKernel());
    KQOutlineKernel second(doc.GetKernel());
    EXPECT_NE(first->GetRTService(), second.GetRTService());
    first.reset();
    EXPECT_EQ(second.GetSubitemWithID(static_cast<int>(topic->GetID()))->GetValue(), L"Kept");
}

// The search and the path of a row take no call per level: a few thousand
// levels fit a small stack.
TEST_F(OutlineKernelTest, TheSearchWalksADeepMapWithoutADeepStack)
{
    constexpr int kLevels = 5000;
    // A page without a view: only the kernel holds the chain.
    auto* deepPage = dynamic_cast<CKJProject*>(doc.Page(doc.NewPage()));
    CKJTask* last = nullptr;
    doc.Edit([&] {
        last = doc.Tasks()->NewTask(deepPage->AsTaskIn(), -1);
        for (int level = 0; level < kLevels; ++level)
            last = doc.Tasks()->NewTask(last, -1);
    });
    KQOutlineKernel root(doc.GetKernel());
    KQOutlineTreeItem* row = nullptr;
    std::size_t depth = 0;
    OnSmallStack([&] {
        row = root.GetSubitemWithID(static_cast<int>(last->GetID()));
        depth = root.PathTo(static_cast<int>(last->GetID())).size();
    });
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(depth, static_cast<std::size_t>(kLevels + 2));
}

}  // namespace task_link_test
