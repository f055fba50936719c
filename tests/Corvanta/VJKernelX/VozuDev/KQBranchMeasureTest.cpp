/*
 * Checks when topics are measured, how often, and how outline numbers take part in it. Names,
 * symbols and moves changed inside m_kernel.Edit lead to requests that the fixture's measurer
 * records in m_measured, and a changed size is announced as an event. Requests are gathered over
 * the whole edit, so the tests read both logs after Edit returns. With numbering on, a change of
 * the tree or a move also measures the other topics of the page, because the number is part of the
 * text.
 */
#include "KQBranchManager.h"
#include "MindMapFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kernel_test {
namespace {

constexpr QKLong kBranchSize = 0x20105;

// Measuring is on for the fixture's whole life, so building a map already fills m_measured. That
// is why the tests clear it just before the step they check.
class Measuring : public MindMap {
protected:
    Measuring() { StartMeasuring(); }
    ~Measuring() override { StopMeasuring(); }

    void Rename(CKJTask* pTask, std::wstring const& sName)
    {
        m_kernel.Edit([&] { pTask->SetName(sName); });
    }
};

TEST_F(Measuring, ARenamedTopicIsMeasuredOnceAndItsNewSizeAnnouncedInTheNextRound)
{
    CKJTask* pCentral = NewMap();
    CKJTask* pA = NewTask(pCentral, L"A");
    m_measurer.m_measured.clear();
    m_mapEvents.Clear();
    // Taken before the edit, since the size event must carry the old size while the topic already
    // has the new one.
    TQKSize<double> const szBefore = Topic(pA)->GetSize();

    // Two renames in one edit lead to one request, answered for the last name: "Longest" has 7
    // characters, which gives 76.
    m_kernel.Edit([&] {
        pA->SetName(L"Longer");
        pA->SetName(L"Longest");
    });
    EXPECT_EQ(m_measurer.m_measured, std::vector<CKQBranchPos*>{Pos(pA)});
    EXPECT_EQ(Topic(pA)->GetSize(), TQKSize<double>(8.0 * 7 + 20.0, 20.0));
    ASSERT_EQ(m_mapEvents.Count(kBranchSize), 1);
    EXPECT_EQ(m_mapEvents.m_oldSizes, std::vector<TQKSize<double>>{szBefore});
    EXPECT_GT(m_mapEvents.m_entries.back().pass, 1) << "delivered in a later round of the same flush";

    // The same size again: asked, but nothing changes.
    m_measurer.m_measured.clear();
    m_mapEvents.Clear();
    // These are two edits and so two requests, but only the first changes the size: both names
    // have 8 characters and give 84.
    m_kernel.Edit([&] { pA->SetName(L"Longest!"); });
    m_kernel.Edit([&] { pA->SetName(L"Longest?"); });
    EXPECT_EQ(m_measurer.m_measured.size(), 2U);
    EXPECT_EQ(m_mapEvents.Count(kBranchSize), 1);
}

TEST_F(Measuring, WithoutAViewATopicIsFiftyByFifty)
{
    StopMeasuring();
    CKJTask* pA = NewTask(NewMap(), L"A");
    Rename(pA, L"B");
    EXPECT_EQ(Topic(pA)->GetSize(), TQKSize<double>(50.0, 50.0));
    // Measuring is switched on again so that the stop in the fixture's destructor has its start.
    StartMeasuring();
}

TEST_F(Measuring, OutlineNumbersFollowTheTree)
{
    // Every topic below the central one is named after the number it should get. The central topic
    // itself has none.
    CKJTask* pCentral = NewMap();
    CKJTask* pFirst = NewTask(pCentral, L"1");
    CKJTask* pSecond = NewTask(pCentral, L"2");
    NewTask(pSecond, L"2.1");
    NewTask(pSecond, L"2.2");
    CKJTask* pThird = NewTask(pSecond, L"2.3");
    CKJTask* pDeep = NewTask(pThird, L"2.3.1");
    struct NumberCase {
        CKJTask* task;
        wchar_t const* expected;
    };
    for (NumberCase const& c : {NumberCase{pCentral, L""}, NumberCase{pFirst, L"1"}, NumberCase{pThird, L"2.3"},
                                NumberCase{pDeep, L"2.3.1"}}) {
        SCOPED_TRACE(testing::PrintToString(c.expected));
        EXPECT_EQ(Topic(c.task)->GetAutoNumber(), c.expected);
        EXPECT_EQ(Branches()->GetAutoNumber(Pos(c.task)), c.expected);
    }
    // The two getters part here: the manager's answer by appearance is empty for a callout, while
    // the topic's own still tells its place in the tree.
    m_kernel.Edit([&] { Topic(pThird)->SetCallout(true); });
    EXPECT_EQ(Branches()->GetAutoNumber(Pos(pThird)), L"") << "a callout is not numbered";
    EXPECT_EQ(Topic(pThird)->GetAutoNumber(), L"2.3");
}

TEST_F(Measuring, TurningNumberingOnMeasuresEveryAppearanceOfEveryPage)
{
    CKJTask* pCentral = NewMap();
    NewTask(NewTask(pCentral, L"A"), L"A1");
    NewTask(NewMap(), L"B");
    // Counted over both pages, so the switch must reach more than the page built last.
    std::size_t const nAppearances = Branches()->GetBranchPosCount();
    m_measurer.m_measured.clear();

    SetAutoNumbering(true);
    std::map<CKQBranchPos*, int> const counts = m_measurer.Counts();
    EXPECT_EQ(counts.size(), nAppearances);
    EXPECT_TRUE(std::all_of(counts.begin(), counts.end(), [](auto const& entry) { return entry.second == 1; }));
    // Each answer counted the number in: "1.1 A1" is six characters.
    EXPECT_EQ(Topic(pCentral->GetSubTaskIn(0)->GetSubTaskIn(0))->GetSize().Width(), 8.0 * 6 + 20.0);

    SetAutoNumbering(false);
    // Cleared after switching off, so that requests caused by the switch itself do not count.
    m_measurer.m_measured.clear();
    m_kernel.Edit([&] { MapEvents()->AddEventBranchPosUpdatePos(Pos(pCentral), TQKPoint<double>(1.0, 1.0)); });
    EXPECT_TRUE(m_measurer.m_measured.empty()) << "moving topics without numbering measures nothing";
}

TEST_F(Measuring, NewTopicsRenumberTheirPageOnceAndMeasureInObjectIDOrder)
{
    CKJTask* pCentral = NewMap();
    CKJTask* pA = NewTask(pCentral, L"A");
    NewTask(pCentral, L"B");
    SetAutoNumbering(true);
    m_measurer.m_measured.clear();

    // Three tasks go under the central topic and two under A, all at index 0, so the siblings
    // shift with each insertion: A goes from 1 to 4 and B from 2 to 5. Still, each topic is
    // measured only once.
    m_kernel.Edit([&] {
        for (int n = 0; n < 5; ++n)
            Tasks()->NewTask(n % 2 == 0 ? pCentral : pA, 0);
    });
    std::map<CKQBranchPos*, int> const counts = m_measurer.Counts();
    EXPECT_EQ(counts.size(), 1U + 2U + 5U) << "the central topic and everything below it";
    EXPECT_TRUE(std::all_of(counts.begin(), counts.end(), [](auto const& entry) { return entry.second == 1; }));
    // Requests are served by ascending ID, not in the order they were made, which keeps the
    // sequence the same from run to run.
    EXPECT_TRUE(std::is_sorted(m_measurer.m_measured.begin(), m_measurer.m_measured.end(),
                               [](CKQBranchPos* a, CKQBranchPos* b) { return a->GetID() < b->GetID(); }));
}

TEST_F(Measuring, MovesRenumberEveryPageTheyTouch)
{
    CKJProject* pP = nullptr;
    CKJProject* pQ = nullptr;
    CKJTask* pOnP = NewTask(NewMap(&pP), L"P1");
    CKJTask* pOnQ = NewTask(NewMap(&pQ), L"Q1");
    SetAutoNumbering(true);
    m_measurer.m_measured.clear();
    // Only the move events are posted here, one for each page and both in one edit. They alone
    // must lead to the renumbering.
    m_kernel.Edit([&] {
        MapEvents()->AddEventBranchPosUpdatePos(Pos(pOnP), TQKPoint<double>(0.0, 0.0));
        MapEvents()->AddEventBranchPosUpdatePos(Pos(pOnQ), TQKPoint<double>(0.0, 0.0));
    });
    std::map<CKQBranchPos*, int> const counts = m_measurer.Counts();
    EXPECT_EQ(counts.count(Pos(pOnP)), 1U);
    EXPECT_EQ(counts.count(Pos(pOnQ)), 1U) << "not only the first page moved in the batch";
}

TEST_F(Measuring, ATopicDeletedLaterInTheBatchIsNotMeasured)
{
    CKJTask* pCentral = NewMap();
    CKJTask* pA = NewTask(pCentral, L"A");
    // Fetched before the edit, because a deleted task no longer leads to its topic.
    CKQBranchPos* pGone = Pos(pA);
    m_measurer.m_measured.clear();
    m_kernel.Edit([&] {
        // The rename and the symbol would each ask for a measurement, and the deletion in the same
        // edit has to cancel both.
        pA->SetName(L"Renamed");
        Topic(pA)->InsertSymbol(3, -1);
        pCentral->DeleteSubTask(0);
    });
    // Only this appearance is counted, as the edit may well measure others.
    EXPECT_EQ(std::count(m_measurer.m_measured.begin(), m_measurer.m_measured.end(), pGone), 0);
    EXPECT_TRUE(pGone->IsDelete());
}

}  // namespace
}  // namespace kernel_test
