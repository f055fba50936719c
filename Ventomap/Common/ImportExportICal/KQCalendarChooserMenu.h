#pragma once
// The calendar chooser's popup menu without its window: the proposed title,
// a separator, the store's calendars (except one titled like the proposal,
// which the proposal stands for), a separator and "Add calendar...". Each
// calendar item carries its calendar's UID, so of two calendars named alike
// the chosen one receives the events; the proposal and typed names carry
// none (the export makes a calendar of that title), unless the proposal
// stands for a calendar of its title.

#include <string>
#include <vector>

#include "CalendarExportRecords.h"

class KQCalendarChooserMenu {
public:
    enum class Kind { Calendar, Separator, AddCalendar };
    struct Item {
        Kind kind = Kind::Calendar;
        std::string title;
        std::string uid;  // empty: a calendar to be made with the title
    };

    static constexpr char const* kAddCalendarTitle = "Add calendar...";

    // setCals:newCalTitle: rebuilds the menu and chooses its first item.
    void SetCalendars(std::vector<CQKiCalendarInfo> const& calendars, std::string const& proposedTitle);

    std::vector<Item> const& Items() const { return m_items; }
    int Selected() const { return m_selected; }
    // Chooses an item; separators cannot be chosen.
    void Select(int index);

    // The add panel's OK: a typed name becomes an item before the last
    // separator and is chosen; an empty name does nothing.
    bool AddTypedCalendar(std::string const& title);
    // The add panel's Cancel: the first item is chosen again.
    void CancelAdd() { m_selected = 0; }

    std::string getSelectedCalendarUID() const;
    std::string getCalendarName() const;

    bool isOverWriteMode() const { return m_overwrite; }
    void SetOverWriteMode(bool overwrite) { m_overwrite = overwrite; }

private:
    std::vector<Item> m_items;
    int m_selected = 0;
    bool m_overwrite = false;
};
