/*
 * Checks the start or finish bound that incoming links give a task through GetBorderValueForTask.
 * Dates are written into the predecessor, a link is made, and BoundsOf reads the result for the
 * successor or for a task inside a linked phase. The expected moments are worked out by hand on
 * the workspace calendar.
 */
#include "LinkFixture.h"
#include "KernelTestValues.h"

#include "KJTaskManager.h"

namespace kernel_test {
namespace {

// Monday 1 January 2024 on the workspace calendar (Monday to Friday,
// 8:00-12:00 and 13:00-17:00).

class LinkBounds : public LinkTree {
protected:
    // Both fields are written straight into the task data in one edit, so the predecessor has
    // exactly the dates given.
    void SetDates(CKJTask* pTask, double dStart, double dFinish)
    {
        m_kernel.Edit([&] {
            pTask->Data()->m_dStartDate = dStart;
            pTask->Data()->m_dFinishDate = dFinish;
        });
    }

    struct Bounds {
        bool result;
        bool hasStart;
        double start;
        bool hasFinish;
        double finish;
    };
    Bounds BoundsOf(CKJTask* pTask)
    {
        // The values start at -1.0 and the flags at false, so a bound that was not written can be
        // told from a computed one.
        Bounds bounds{false, false, -1.0, false, -1.0};
        bounds.result =
            Links()->GetBorderValueForTask(bounds.start, bounds.hasStart, bounds.finish, bounds.hasFinish, pTask);
        return bounds;
    }
};

TEST_F(LinkBounds, EachLinkTypeGivesItsCandidateOnTheWorkspaceCalendar)
{
    // The predecessor starts on Monday at 9:00 and finishes on Tuesday at 17:00.
    SetDates(m_pA, kMonday + 9 * kHour, kMonday + 1 + 17 * kHour);
    struct Case {
        char const* what;
        EVJLinkType type;
        double lag;
        bool start;  // which bound the link gives
        double expected;
    };
    // Wednesday 8:00 to 12:00 uses four of the five hours of lag, and the fifth runs from 13:00 to
    // 14:00. The two hours of lead from Monday 9:00 go back to 8:00 and then from Friday 17:00 to
    // 16:00.
    Case const cases[] = {
        {"finish-to-start at the end of the day moves to the next morning", eVJLinkFinishToStart, 0.0, true,
         kMonday + 2 + 8 * kHour},
        {"start-to-start with one working day of lag", eVJLinkStartToStart, 8 * kHour, true, kMonday + 1 + 9 * kHour},
        {"finish-to-finish with an hour of lead", eVJLinkFinishToFinish, -kHour, false, kMonday + 1 + 16 * kHour},
        {"start-to-finish without lag", eVJLinkStartToFinish, 0.0, false, kMonday + 9 * kHour},
        {"start-to-start with a lead into the weekend before", eVJLinkStartToStart, -2 * kHour, true,
         kMonday - 3 + 16 * kHour},
        {"finish-to-start with a lag crossing lunch", eVJLinkFinishToStart, 5 * kHour, true, kMonday + 2 + 14 * kHour},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Link(m_pA, m_pB, c.type, c.lag), KJLinkResult::Accepted);
        Bounds const bounds = BoundsOf(m_pB);
        EXPECT_TRUE(bounds.result);
        EXPECT_EQ(bounds.hasStart, c.start);
        EXPECT_EQ(bounds.hasFinish, !c.start);
        EXPECT_NEAR(c.start ? bounds.start : bounds.finish, c.expected, 1e-6);
        EXPECT_EQ(c.start ? bounds.finish : bounds.start, -1.0);
        // The next case links the same pair, which would be refused as a duplicate if this link
        // stayed.
        Links()->DeleteLink(m_pA, m_pB, c.type);
    }
}

TEST_F(LinkBounds, TheLatestCandidateWinsAndUnknownTypesBoundNothing)
{
    SetDates(m_pA, kMonday + 8 * kHour, kMonday + 12 * kHour);
    SetDates(m_pB, kMonday + 8 * kHour, kMonday + 1 + 12 * kHour);
    ASSERT_EQ(Link(m_pA, m_pC, eVJLinkFinishToStart), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pB, m_pC, eVJLinkFinishToStart), KJLinkResult::Accepted);
    Bounds bounds = BoundsOf(m_pC);
    EXPECT_TRUE(bounds.hasStart);
    // B finishes last, on Tuesday at 12:00, where lunch begins, so the candidate moves to 13:00.
    EXPECT_NEAR(bounds.start, kMonday + 1 + 13 * kHour, 1e-6);
    EXPECT_FALSE(bounds.hasFinish);

    // The link is accepted, yet its type yields no candidate, so the result is false and the value
    // stays -1.0.
    ASSERT_EQ(Link(m_pA, m_pD1, static_cast<EVJLinkType>(7)), KJLinkResult::Accepted);
    bounds = BoundsOf(m_pD1);
    EXPECT_FALSE(bounds.result);
    EXPECT_FALSE(bounds.hasStart || bounds.hasFinish);
    EXPECT_EQ(bounds.start, -1.0);
    EXPECT_FALSE(BoundsOf(m_pA).result);
}

TEST_F(LinkBounds, ALinkIntoAPhaseBoundsTheTasksInside)
{
    SetDates(m_pA, kMonday + 8 * kHour, kMonday + 10 * kHour);
    ASSERT_EQ(Link(m_pA, m_pD, eVJLinkFinishToStart), KJLinkResult::Accepted);
    // D2 has no link of its own; the bound comes from the link into D, the phase around it.
    Bounds const bounds = BoundsOf(m_pD2);
    EXPECT_TRUE(bounds.hasStart);
    EXPECT_NEAR(bounds.start, kMonday + 10 * kHour, 1e-6);
    EXPECT_FALSE(BoundsOf(m_pC).result);
}

}  // namespace
}  // namespace kernel_test
