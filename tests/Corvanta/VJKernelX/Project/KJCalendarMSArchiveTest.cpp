/*
 * Tests how calendars are written to and read from a kernel stream. One test saves a kernel and
 * loads the bytes into a second one, then checks names, base links and inherited days. The others
 * build streams by hand, value by value, to reach older versions, invalid work periods and bases
 * that form a loop. A loaded kernel also holds its own workspace calendar, which comes first in
 * the list, so calendars from the stream start at index 1.
 */
#include "CalendarArithmeticCases.h"
#include "KernelFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kernel_test;
using calendar_cases::H;
using calendar_cases::M;

namespace {

TEST(CalendarArchive, RoundTripKeepsDaysBasesAndInheritance)
{
    ProjectKernel source;
    CKJCalendarMS* pWorkspace = source.Workspace();
    pWorkspace->SetExceptedDay(M, true);
    CKJCalendarMS* pShift = source.Calendars()->NewCalendarIn();
    pShift->SetName(L"Shift");
    pShift->SetWeekDayWorking(6, true);
    pShift->ClearWeekDayWorkTimes(6);
    pShift->AddWeekDayWorkTime(6, H(9), H(12));
    pShift->SetExceptedDay(M + 3, true);
    pShift->SetExceptedDayWorking(M + 3, true);
    pShift->AddExceptedDayWorkTime(M + 3, H(7), H(9));
    CKJCalendarMS* pDerived = source.Calendars()->NewCalendarIn();
    // This makes a chain of three: derived, shift, workspace. The links must be restored to the
    // calendars of the target kernel, not just kept as a flag.
    pDerived->SetBaseCalendar(pShift);

    ProjectKernel target;
    ASSERT_TRUE(target.Load(source.Save()));
    std::vector<CKJCalendarMS*> calendars;
    for (auto it = target.Calendars()->CreateIteratorIn(); !it.IsEnd(); ++it)
        calendars.push_back(*it);
    // The workspace calendar must not appear twice after loading, and the indexes used below need
    // exactly these three entries.
    ASSERT_EQ(calendars.size(), 3u);
    EXPECT_EQ(calendars[0], target.Workspace());
    CKJCalendarMS* pShiftRead = calendars[1];
    CKJCalendarMS* pDerivedRead = calendars[2];
    EXPECT_TRUE(target.Workspace()->IsExceptedDay(M));
    EXPECT_EQ(pShiftRead->GetName(), L"Shift");
    EXPECT_EQ(pShiftRead->GetBaseCalendar(), target.Workspace());
    EXPECT_EQ(pDerivedRead->GetBaseCalendar(), pShiftRead);
    EXPECT_EQ(pShiftRead->GetExceptedDayWorkTime(M + 3, 0), (CKJCalendarMSTimePeriod{H(7), H(9)}));

    // The derived calendar's days still follow their base after the reload.
    EXPECT_TRUE(pDerivedRead->GetWeekDayIsNull(6));
    EXPECT_TRUE(pShiftRead->GetWeekDayIsNull(1));
    // Changing the workspace after the load shows that inheritance is live through two levels: the
    // Monday had two periods and the derived calendar now sees three.
    target.Workspace()->AddWeekDayWorkTime(1, H(18), H(19));
    EXPECT_EQ(pDerivedRead->GetWeekDayWorkTimesCount(1), 3);
    double dFinish = 0.0;
    // The Saturday hours come from the shift calendar, while the excepted Monday and the Tuesday
    // hours come from the workspace calendar.
    ASSERT_TRUE(pDerivedRead->GetFinish(M - 2 + H(9), H(4), dFinish, nullptr));
    EXPECT_NEAR(dFinish, M + 1 + H(9), 1e-9);  // Saturday 3 h, Monday excepted, Tuesday 1 h
}

// A kernel stream holding the calendar manager and one calendar of class
// 0x1016, written as a file of the version would hold it.
Bytes OneCalendarStream(int nVersion, int nBaseID, double dStart, double dFinish)
{
    StreamWriter writer;
    writer.Int(nVersion).Int(1).Int(KJClassID::CalendarMS).Int(40).EmptyText().Int(7);
    for (int n = 0; n < 7; ++n) {
        // The inherit flag of a day and the base ID at the end exist only from version 4 on, so
        // nBaseID has no effect on a version 3 stream.
        if (nVersion > 3)
            writer.Bool(false);
        // Only Wednesday works and carries a period; the other days are written with a count of
        // zero.
        writer.Bool(n == 3).Int(n == 3 ? 1 : 0);
        if (n == 3)
            writer.Double(dStart).Double(dFinish);
    }
    writer.Int(0);
    if (nVersion > 3)
        writer.Int(nBaseID);
    return writer.bytes;
}

// Returns the calendar read last. If the stream added none, this is the workspace calendar, which
// is why the caller checks for that first.
CKJCalendarMS* LastCalendar(ProjectKernel& kernel)
{
    int const nCount = kernel.Calendars()->GetCalendarCount();
    return kernel.Calendars()->GetCalendarAt(nCount - 1);
}

TEST(CalendarArchive, VersionGatesAtThreeAndFour)
{
    // Version 3 has no base ID and falls back to the workspace. In version 4 an ID of -1 also ends
    // there, while from version 5 on it does not.
    struct {
        int version;
        bool basedOnWorkspace;
        bool wednesdayInherits;
    } const cases[] = {{3, true, true}, {4, true, false}, {5, false, false}, {11, false, false}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.version);
        ProjectKernel kernel;
        ASSERT_TRUE(kernel.Load(OneCalendarStream(c.version, -1, H(8), H(12))));
        CKJCalendarMS* pCalendar = LastCalendar(kernel);
        ASSERT_NE(pCalendar, kernel.Workspace());
        EXPECT_EQ(pCalendar->GetBaseCalendar() == kernel.Workspace(), c.basedOnWorkspace);
        // Without inherit flags in the file a day keeps the one it had.
        EXPECT_EQ(pCalendar->GetWeekDayData(3, true)->m_bIsNull, c.wednesdayInherits);
        // The period is read in each of these versions, even in version 3, where the day still
        // counts as inheriting.
        EXPECT_EQ(pCalendar->GetWeekDayData(3, true)->m_aPeriods.size(), 1u);
    }
}

TEST(CalendarArchive, WorkPeriodsFromAFileAreValidated)
{
    // A period must satisfy 0 <= start < finish <= 1, so a whole day from 0.0 to 1.0 is the widest
    // one accepted. Not-a-number fails too.
    struct {
        double start, finish;
        bool read;
    } const cases[] = {{H(8), H(12), true}, {0.0, 1.0, true},  {H(12), H(8), false}, {-0.1, 0.5, false},
                       {0.5, 1.5, false},   {0.5, 0.5, false}, {std::nan(""), 0.5, false}};
    for (auto const& c : cases) {
        ProjectKernel kernel;
        EXPECT_EQ(kernel.Load(OneCalendarStream(11, -1, c.start, c.finish)), c.read) << c.start << " " << c.finish;
        if (!c.read) {
            // A refused stream leaves just the workspace calendar, with no half-read calendar in
            // the list.
            EXPECT_EQ(kernel.Calendars()->GetCalendarCount(), 1);
        }
    }
    // A period count beyond the bytes left fails too, before anything is allocated.
    Bytes stream = OneCalendarStream(11, -1, H(8), H(12));
    ProjectKernel kernel;
    Bytes lying(stream.begin(), stream.begin() + 4 * 5 + 2 * 3);
    StreamWriter tail;
    // The day claims 1 << 28 periods but the stream ends here. At two doubles each they would need
    // 4 GiB, so the count has to be checked against the remaining bytes.
    tail.Bool(false).Bool(true).Int(1 << 28);
    lying.insert(lying.end(), tail.bytes.begin(), tail.bytes.end());
    EXPECT_FALSE(kernel.Load(lying));
}

TEST(CalendarArchive, BaseLoopsReadFromAFileAreBroken)
{
    // Two calendars (IDs 40 and 41) naming each other as base.
    StreamWriter writer;
    writer.Int(11).Int(2);
    for (int nID : {40, 41}) {
        writer.Int(KJClassID::CalendarMS).Int(nID).EmptyText().Int(7);
        for (int n = 0; n < 7; ++n)
            writer.Bool(true).Bool(false).Int(0);
        // Calendar 40 names a base that comes later in the stream, and 41 names one that came
        // earlier.
        writer.Int(0).Int(nID == 40 ? 41 : 40);
    }
    ProjectKernel kernel;
    ASSERT_TRUE(kernel.Load(writer.bytes));
    ASSERT_EQ(kernel.Calendars()->GetCalendarCount(), 3);
    for (int i = 1; i < 3; ++i) {
        CKJCalendarMS* pCalendar = kernel.Calendars()->GetCalendarAt(i);
        EXPECT_FALSE(pCalendar->IsOnBaseChain(nullptr));
        // Both calendars must reach the workspace, not only the one whose link was cut.
        EXPECT_TRUE(pCalendar->IsOnBaseChain(kernel.Workspace())) << i;
    }
    // The calendars work again: they follow the workspace calendar.
    double dFinish = 0.0;
    EXPECT_TRUE(kernel.Calendars()->GetCalendarAt(1)->GetFinish(M + H(8), 1.0 / 3, dFinish, nullptr));
    EXPECT_NEAR(dFinish, M + H(17), 1e-9);
}

}  // namespace
