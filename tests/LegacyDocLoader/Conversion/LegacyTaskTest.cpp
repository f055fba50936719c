/*
 * Pins how task data becomes a record: dates as text, durations and percentages as whole numbers,
 * and a mask that tells which values are present. The tests run once per locale; the fixture sets
 * the time locale after its base class has set up, and undoes this in reverse order.
 */
#include "LegacyTask.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "NumericLocaleTest.h"
#include "VORERecords.h"
#include "XJTaskProp.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Dates are the same in every locale: the time locale as well as the
// numeric one.
class TaskConversion : public NumericLocaleTest {
protected:
    void SetUp() override
    {
        NumericLocaleTest::SetUp();
        // With a null locale, setlocale only asks for the current name. The string it returns may
        // be overwritten by the next call, so it is copied before the locale changes.
        m_previousTime = std::setlocale(LC_TIME, nullptr);
        std::setlocale(LC_TIME, GetParam());
    }
    void TearDown() override
    {
        std::setlocale(LC_TIME, m_previousTime.c_str());
        NumericLocaleTest::TearDown();
    }

private:
    std::string m_previousTime;
};

struct DateCase {
    double oleDate;
    std::optional<std::string> text;
};

TEST_P(TaskConversion, DatesAreDayMonthYear)
{
    // Days count from 30.12.1899, and the fraction is a time of day that does not move the date:
    // -1.25 is day -1, the 29th, not the 28th. The accepted days run from year 100 to year 9999,
    // so 2958465.99 still lies on the last day while 2958466.0 gives no text.
    DateCase const cases[] = {
        {0.0, "30.12.1899"},
        {1.0, "31.12.1899"},
        {2.0, "01.01.1900"},
        {-1.25, "29.12.1899"},  // whole days toward zero, then the time of day
        {-0.5, "30.12.1899"},
        {36526.75, "01.01.2000"},
        {45291.0, "31.12.2023"},
        {45351.0, "29.02.2024"},
        {-657434.0, "01.01.0100"},
        {2958465.99, "31.12.9999"},
        {-657435.0, std::nullopt},
        {2958466.0, std::nullopt},
        {1e300, std::nullopt},
        {kNaN, std::nullopt},
        {kInfinity, std::nullopt},
        {-kInfinity, std::nullopt},
    };
    for (DateCase const& item : cases) {
        EXPECT_EQ(legacy_task::FormatTaskDate(item.oleDate), item.text) << item.oleDate;
    }
}

TEST_P(TaskConversion, DurationsAndPercentagesAreCut)
{
    // Fractions are dropped toward zero, so -2.5 gives -2. 3e9 is too large for a 32-bit int and
    // has no result, like the values that are not finite.
    EXPECT_EQ(legacy_task::TaskDurationHours(7.9), 7);
    EXPECT_EQ(legacy_task::TaskDurationHours(-2.5), -2);
    EXPECT_EQ(legacy_task::TaskDurationHours(3e9), std::nullopt);
    EXPECT_EQ(legacy_task::TaskDurationHours(kNaN), std::nullopt);
    EXPECT_EQ(legacy_task::TaskDurationHours(kInfinity), std::nullopt);

    // Unlike a duration, a percentage out of range still gives a number: the nearer limit of 0 and
    // 100, with NaN as 0.
    struct {
        double percent;
        int expected;
    } const percentages[] = {{0.0, 0}, {42.9, 42}, {100.0, 100}, {-5.0, 0}, {250.0, 100},
                             {kNaN, 0}, {kInfinity, 100}, {-kInfinity, 0}};
    for (auto const& item : percentages) {
        EXPECT_EQ(legacy_task::TaskPercentage(item.percent), item.expected) << item.percent;
    }
}

XJTaskProp Task(bool start, bool finish, bool duration)
{
    XJTaskProp task{};
    task.hasStart = start;
    task.hasFinish = finish;
    task.hasDuration = duration;
    task.startDate = 45291.0;
    task.finishDate = 45351.0;
    task.durationHours = 16.5;
    task.percentComplete = 30.0;
    return task;
}

TEST_P(TaskConversion, RecordsOnlyWhatIsPresentAndInRange)
{
    // The mask is 65 plus 4 for a start, 8 for a finish and 16 for a duration, so all three make
    // 93. A value that is flagged but unusable loses only its own bit: a NaN start leaves 93 - 4 =
    // 89.
    struct {
        char const* name;
        XJTaskProp task;
        int mask;
    } cases[] = {
        {"none", Task(false, false, false), 65},
        {"startAndFinish", Task(true, true, false), 77},
        {"all", Task(true, true, true), 93},
        {"nanStart", [] { auto task = Task(true, true, true); task.startDate = kNaN; return task; }(), 89},
        {"farFinish", [] { auto task = Task(true, true, true); task.finishDate = 1e12; return task; }(), 85},
        {"infiniteDuration", [] { auto task = Task(true, true, true); task.durationHours = kInfinity; return task; }(), 77},
    };
    for (auto const& item : cases) {
        VORE_TASK record;
        legacy_task::SetTaskInfo(item.task, record);
        EXPECT_EQ(record.m_nMask, item.mask) << item.name;
        EXPECT_EQ(record.m_nPercentage, 30) << item.name;
        EXPECT_EQ(record.m_sStartDate.empty(), (item.mask & VORE_TASK::eStart) == 0) << item.name;
        EXPECT_EQ(record.m_sDeadlineDate.empty(), (item.mask & VORE_TASK::eDeadline) == 0) << item.name;
    }

    VORE_TASK record;
    legacy_task::SetTaskInfo(Task(true, true, true), record);
    EXPECT_EQ(record.m_sStartDate, "31.12.2023");
    EXPECT_EQ(record.m_sDeadlineDate, "29.02.2024");
    EXPECT_EQ(record.m_nDurationHours, 16);
}

TEST_P(TaskConversion, ResourcesBecomeUtf8)
{
    char resources[] = "J\x9Frgen; Ren\x8E";
    XJTaskProp task = Task(false, false, false);
    task.resources = resources;
    VORE_TASK record;
    legacy_task::SetTaskInfo(task, record);
    EXPECT_EQ(record.m_sResources, "J\xC3\xBCrgen; Ren\xC3\xA9");

    // The record is used a second time, so null resources have to clear the text from the first
    // call.
    task.resources = nullptr;
    legacy_task::SetTaskInfo(task, record);
    EXPECT_EQ(record.m_sResources, "");
}

INSTANTIATE_NUMERIC_LOCALES(TaskConversion);

}  // namespace
