/*
 * Keeps the chooser's items in one list and the choice as an index into it. SetCalendars lays out
 * the list and must run before a name can be added; the getters then read the UID and the title
 * from the chosen item.
 */
#include "KQCalendarChooserMenu.h"

void KQCalendarChooserMenu::SetCalendars(std::vector<CQKiCalendarInfo> const& calendars,
                                         std::string const& proposedTitle)
{
    m_items.clear();
    m_items.push_back({Kind::Calendar, proposedTitle, {}});
    m_items.push_back({Kind::Separator, {}, {}});
    for (CQKiCalendarInfo const& calendar : calendars) {
        // The proposal is this calendar: choosing it exports into it.
        if (calendar.m_sTitle == proposedTitle) {
            // The first non-empty UID under that title stays; further calendars of the same title
            // get no item either.
            if (m_items.front().uid.empty())
                m_items.front().uid = calendar.m_sUID;
            continue;
        }
        m_items.push_back({Kind::Calendar, calendar.m_sTitle, calendar.m_sUID});
    }
    m_items.push_back({Kind::Separator, {}, {}});
    m_items.push_back({Kind::AddCalendar, kAddCalendarTitle, {}});
    m_selected = 0;
}

void KQCalendarChooserMenu::Select(int index)
{
    if (index >= 0 && index < static_cast<int>(m_items.size()) && m_items[index].kind != Kind::Separator)
        m_selected = index;
}

bool KQCalendarChooserMenu::AddTypedCalendar(std::string const& title)
{
    if (title.empty() || m_items.size() < 2)
        return false;
    // Two from the end is the last separator: with six items the name goes in at index 4 and the
    // separator moves to 5. The index is taken before the insert, which invalidates the iterator.
    auto const position = m_items.end() - 2;
    m_selected = static_cast<int>(position - m_items.begin());
    m_items.insert(position, {Kind::Calendar, title, {}});
    return true;
}

std::string KQCalendarChooserMenu::getSelectedCalendarUID() const
{
    return m_selected < static_cast<int>(m_items.size()) ? m_items[m_selected].uid : std::string();
}

std::string KQCalendarChooserMenu::getCalendarName() const
{
    return m_selected < static_cast<int>(m_items.size()) ? m_items[m_selected].title : std::string();
}
