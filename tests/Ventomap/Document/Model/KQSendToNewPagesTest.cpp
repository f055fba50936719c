/*
 * Checks that sending selected main topics to new pages moves each one's sub-topics to a page of
 * its own, leaves the source behind as a link and counts as one undo step. The fixture builds one
 * map per test, and its helpers select topics on the first page, read links back from the tasks
 * and count relations. Each test selects first and then asks or sends, since the send takes its
 * topics from the page controller's selection. The topic pointers gathered in the set-up are read
 * again after the send and after the undo, so they have to stay valid through both.
 */
#include "KQSendToNewPages.h"

#include "MainTopicPages.h"

#include "IKQRelationManager.h"
#include "KQRelationManager.h"
#include "KQSingleHyperLink.h"

#include <set>

namespace document_model_test {

namespace {

class SendToNewPagesTest : public MainTopicPagesTest {
protected:
    // A page of a central topic with three main topics, Alpha (two
    // sub-topics), Beta (one) and Gamma; a relation inside Alpha's branch
    // and one from it to Gamma.
    void SetUp() override
    {
        MainTopicPagesTest::SetUp();
        m_document = NewMap();
        IKQBranchPos* central = Central(*m_document, 0);
        // The order of insertion fixes the order of the pages later: Alpha comes before Beta, so
        // its copy is expected on page 1 and Beta's on page 2.
        m_alpha = AddSubtopic(*m_document, 0, central);
        m_beta = AddSubtopic(*m_document, 0, central);
        m_gamma = AddSubtopic(*m_document, 0, central);
        m_alphaOne = AddSubtopic(*m_document, 0, m_alpha);
        m_alphaTwo = AddSubtopic(*m_document, 0, m_alpha);
        AddSubtopic(*m_document, 0, m_beta);
        Edit(*m_document, [&] {
            m_alpha->GetBranch()->GetTask()->SetName(L"Alpha");
            m_beta->GetBranch()->GetTask()->SetName(L"Beta");
            Relations()->NewRelation(m_alphaOne->GetBranch(), m_alphaTwo->GetBranch());
            Relations()->NewRelation(m_alphaOne->GetBranch(), m_gamma->GetBranch());
        });
    }
    CKQVozuDevViewController* Page(int index = 0) const
    {
        return m_document->GetPageController(m_document->GetPage(index));
    }
    // Replaces the selection instead of adding to it, so a test can call this several times and
    // each call starts afresh.
    void Select(std::vector<IKQBranchPos*> const& topics)
    {
        CKQVozuDevDrawManager* map = Page()->GetVozuDevDrawManager();
        map->ClearSelection();
        for (IKQBranchPos* topic : topics)
            map->SelectDrawing(dynamic_cast<CQKDDrawing*>(Page()->FindDrawingByBranchPos(topic)));
    }
    IKQRelationManager* Relations() const { return static_cast<IKQRelationManager*>(Page()->GetRelationManager()); }
    int RelationCount() const
    {
        // The manager lists a relation under both its topics.
        std::set<IKQRelation*> relations;
        for (auto it = Relations()->CreateIterator(); !it.IsEnd(); ++it)
            relations.insert(*it);
        return static_cast<int>(relations.size());
    }
    // Returns the number that the topic's first hyperlink points to, or -1 when the hyperlink text
    // does not load or holds no link. Tests compare it with TaskID, and use -1 to show that a
    // topic is not linked.
    static int LinkedTask(IKQBranchPos* topic)
    {
        CKQSingleHyperLink links;
        if (!links.LoadString(topic->GetBranch()->GetTask()->GetHyperlink()) || links.GetByIdx(0) == nullptr)
            return -1;
        return links.GetByIdx(0)->GetLinkToInt();
    }
    static int TaskID(IKQBranchPos* topic) { return static_cast<int>(topic->GetBranch()->GetTask()->GetID()); }

    std::unique_ptr<CKQDocument> m_document;
    IKQBranchPos* m_alpha = nullptr;
    IKQBranchPos* m_beta = nullptr;
    IKQBranchPos* m_gamma = nullptr;
    IKQBranchPos* m_alphaOne = nullptr;
    IKQBranchPos* m_alphaTwo = nullptr;
};

TEST_F(SendToNewPagesTest, TwoMainTopicsGoToTwoPagesNamedAfterThemLinkedBothWaysAsOneStep)
{
    Select({m_alpha, m_beta});
    ASSERT_TRUE(Page()->CanSendToNewPage());
    std::vector<int> heard;
    std::vector<int> const pages = KQSendToNewPages(*m_document, *Page(), [&](int id) { heard.push_back(id); });
    ASSERT_EQ(pages.size(), 2u);
    // The callback must hear the same page ids, in the same order, as the returned list.
    EXPECT_EQ(heard, pages);
    ASSERT_EQ(m_document->GetPageCount(), 3);
    EXPECT_EQ(m_document->GetPage(1)->GetProjectName(), L"Alpha");
    EXPECT_EQ(m_document->GetPage(2)->GetProjectName(), L"Beta");

    IKQBranchPos* alphaCopy = Central(*m_document, 1);
    IKQBranchPos* betaCopy = Central(*m_document, 2);
    ASSERT_NE(alphaCopy, nullptr);
    ASSERT_NE(betaCopy, nullptr);
    EXPECT_EQ(CKQTempRTS::PlainText(alphaCopy->GetBranch()->GetTask()->GetName()), L"Alpha");
    EXPECT_EQ(alphaCopy->GetSubBranchPosCount(), 2);
    EXPECT_EQ(betaCopy->GetSubBranchPosCount(), 1);
    // The sources stay, as links, without their sub-topics.
    EXPECT_EQ(m_alpha->GetSubBranchPosCount(), 0);
    EXPECT_EQ(m_beta->GetSubBranchPosCount(), 0);
    // Links run both ways: the source points to the copy's task and the copy points back to the
    // source's.
    EXPECT_EQ(LinkedTask(m_alpha), TaskID(alphaCopy));
    EXPECT_EQ(LinkedTask(alphaCopy), TaskID(m_alpha));
    EXPECT_EQ(LinkedTask(betaCopy), TaskID(m_beta));
    // The relation inside Alpha's branch went with it; the one to Gamma
    // went nowhere.
    IKQBranchPos* copyOne = alphaCopy->GetSubBranchPos(0);
    IKQBranchPos* copyTwo = alphaCopy->GetSubBranchPos(1);
    // The copies stand on page 1 but are looked up through page 0's manager, so relations have to
    // be found across pages.
    EXPECT_NE(Relations()->FindRelation(copyOne->GetBranch(), copyTwo->GetBranch()), nullptr);
    // Two relations existed before. The inner one now joins the copies and the one to Gamma is
    // gone, which leaves one.
    EXPECT_EQ(RelationCount(), 1);

    // A single undo must bring back pages, sub-topics, links and both relations together.
    ASSERT_TRUE(m_document->Undo());
    EXPECT_EQ(m_document->GetPageCount(), 1);
    EXPECT_EQ(m_alpha->GetSubBranchPosCount(), 2);
    EXPECT_EQ(m_beta->GetSubBranchPosCount(), 1);
    EXPECT_EQ(LinkedTask(m_alpha), -1);
    EXPECT_EQ(RelationCount(), 2);
}

TEST_F(SendToNewPagesTest, TheCentralTopicCalloutsAndSubTopicsOfSentTopicsAreNotSentApart)
{
    Select({Central(*m_document, 0)});
    EXPECT_FALSE(Page()->CanSendToNewPage());
    EXPECT_TRUE(KQSendToNewPages(*m_document, *Page()).empty());
    EXPECT_EQ(m_document->GetPageCount(), 1);

    // Alpha One lies inside Alpha's branch and travels with it, so two selected topics count as
    // one to send.
    Select({m_alpha, m_alphaOne});
    int count = 0;
    std::wstring name;
    ASSERT_TRUE(Page()->CanSendSelectedBranchesToNewPage(0, count, name));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(name, L"Alpha");
    // With a count of 1 the only index is 0, so index 1 is refused.
    EXPECT_FALSE(Page()->CanSendSelectedBranchesToNewPage(1, count, name));
}

}  // namespace

}  // namespace document_model_test
