#pragma once
// The calendars of a Microsoft Project XML file, collected while it is read
// and made in a kernel once it is whole: the calendar the project names (or,
// when it names none of them, the first base calendar) fills the workspace
// calendar, and every other one becomes a calendar of its own. Bases are
// resolved after all calendars are made, so a calendar may name one that
// follows it.
//
// An exception's days are entered one by one, so the days an import enters
// in all are bounded: only days the kernel's calendar holds, and at most a
// hundred years of them, however the file spreads them.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class IKJCalendarMS;
class IKJCalendarManagerMS;

class CMSProjectXmlCalendars {
public:
    // A week day (day type 1 Sunday to 7 Saturday) or, with day type 0, an
    // exception over the days from its first date to its last.
    struct SWeekDay {
        int dayType = 0;
        bool working = false;
        std::optional<std::pair<double, double>> dates;
        std::vector<std::pair<double, double>> workingTimes;
    };
    struct SCalendar {
        std::optional<long> uid;
        std::wstring name;
        bool isBase = false;
        long baseUID = 0;
        std::vector<SWeekDay> weekDays;
    };

    static constexpr long kExceptedDaysMost = 36525;

    void Add(SCalendar calendar) { m_rows.push_back(std::move(calendar)); }
    bool IsEmpty() const { return m_rows.empty(); }

    // Makes the calendars; the number of excepted days left out for the
    // bound is kept for the caller to report.
    void Build(IKJCalendarManagerMS* manager, std::optional<long> projectCalendarUID);
    // The calendar made for a file's UID; null for one not made.
    IKJCalendarMS* Find(long uid) const;
    long GetDroppedExceptedDays() const { return m_droppedDays; }

private:
    std::size_t WorkspaceRow(std::optional<long> projectCalendarUID) const;
    void Fill(IKJCalendarMS& calendar, SCalendar const& row);
    void Except(IKJCalendarMS& calendar, SWeekDay const& day);

    std::vector<SCalendar> m_rows;
    std::map<long, IKJCalendarMS*> m_byUID;
    long m_daysLeft = kExceptedDaysMost;
    long m_droppedDays = 0;
};
