#pragma once
// A calendar's working time resolved once for one long computation (a
// critical-path run): the week days and excepted days in effect copied out of
// the base chain, so that each question the computation asks costs an array
// look-up instead of a walk through the chain's undo records.
//
// Dates to dates (finish from start, start from finish) run the calendar's
// own arithmetic over the copy and give exactly its answers. Working time
// between two dates comes from running totals over the excepted days, in
// time logarithmic in their number whatever the dates' distance; its
// rounding differs from the day walk's in the last bits only.
//
// The copy does not follow later edits of the calendar: it lives no longer
// than the computation it serves.

#include "IKJCalendarMSGetData.h"
#include "KJCalendarDayData.h"

#include <array>
#include <cstdint>
#include <vector>

class CKJCalendarSnapshot : public IKJCalendarMSGetData {
public:
    explicit CKJCalendarSnapshot(IKJCalendarMSGetData* pCalendar);

    bool IsContainWorkTime() override { return m_bContainWorkTime; }
    CKJCalendarDayData* GetCalendarDayData(double dDate) override;
    CKJCalendarDayData* GetWeekDayDataInEffect(int nWeekDay) override;
    bool FindExceptedDay(int nDay, int nDirection, int& rDay, CKJCalendarDayData*& rDayData) override;

    bool GetFinish(double dStart, double dDuration, double& rFinish);
    bool GetStart(double dFinish, double dDuration, double& rStart);
    // The working time from dStart to dFinish; false where the calendar's
    // own arithmetic fails (a start after the finish, dates out of range,
    // no working time at all).
    bool GetDuration(double dStart, double dFinish, double& rDuration);

    std::size_t GetExceptedDayCount() const { return m_aDays.size(); }

private:
    enum class EQuestion : std::uint8_t { Finish, Start, Duration };
    // Recent answers, by question and dates: a run asks the same of many
    // tasks (every task without links ends with the project, and lasts as
    // long as its neighbours), and the calendar's walk for each was most
    // of a run that moves the project finish. Exact keys, so the answers
    // are the calendar's.
    struct SAnswer {
        double m_dFrom = 0.0;
        double m_dBy = 0.0;
        double m_dResult = 0.0;
        EQuestion m_eQuestion = EQuestion::Finish;
        bool m_bUsed = false;
        bool m_bAnswered = false;
    };
    static constexpr std::size_t kAnswers = 64;
    template <class TAsk>
    bool Answer(EQuestion eQuestion, double dFrom, double dBy, double& rResult, TAsk ask);

    // Index of the first excepted day at or after nDay.
    std::size_t LowerBound(int nDay) const;
    CKJCalendarDayData const& DayRecord(int nDay) const;
    // Working time of the whole days [nFirst, nEnd).
    double WholeDays(int nFirst, int nEnd) const;
    bool MeasureDuration(double dStart, double dFinish, double& rDuration);
    // Working time of a day between two times of it (fractions of the day).
    static double WithinDay(CKJCalendarDayData const& day, double dFrom, double dTo);

    bool m_bContainWorkTime = false;
    CKJCalendarDayData m_aWeek[7];
    CKJCalendarDayData m_noWork{false, false, {}};
    double m_aWeekWork[7] = {};
    double m_dWeekWork = 0.0;
    // Excepted days of the whole chain ascending, each with the record in
    // effect on it, and the running total of what each changes against
    // its week day: m_aShift[i] sums the days before i.
    std::vector<int> m_aDays;
    std::vector<CKJCalendarDayData> m_aRecords;
    std::vector<double> m_aShift;
    std::array<SAnswer, kAnswers> m_aAnswers{};
};
