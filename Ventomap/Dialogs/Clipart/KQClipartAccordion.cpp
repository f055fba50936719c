/*
 * Computes where the title bars and the scrolling area go, and which bar is expanded. Adding,
 * clicking or deleting the expanded bar ends in ExpandItemAtIndex, which lays the stack out and
 * then tells the owner. Resizing lays out silently, and deleting a collapsed bar only shifts the
 * frames it affects. The expanded bar is kept twice, as m_expanded and as the bar's own flag, and
 * the two must change together.
 */
#include "KQClipartAccordion.h"

// Does not tell the owner, so a new size alone loads no pictures. With no bar expanded there is
// nothing to lay out and only the size is kept.
void KQClipartAccordion::SetBounds(double width, double height)
{
    m_width = width;
    m_height = height;
    if (m_expanded >= 0 && m_expanded < static_cast<int>(m_bars.size()))
        Layout(m_expanded);
}

bool KQClipartAccordion::AddTab(std::wstring const& title)
{
    if (int const present = FindItemByTitle(title); present >= 0) {
        CollapseOthers(-1);
        m_bars[static_cast<std::size_t>(present)].expanded = true;
        m_expanded = present;
        return false;
    }
    m_bars.insert(m_bars.begin(), Bar{title, false, {}});
    // The bars below the new one moved down by one place.
    if (m_expanded >= 0)
        ++m_expanded;
    ExpandItemAtIndex(0);
    return true;
}

int KQClipartAccordion::FindItemByTitle(std::wstring const& title) const
{
    for (std::size_t index = 0; index < m_bars.size(); ++index)
        if (m_bars[index].title == title)
            return static_cast<int>(index);
    return -1;
}

void KQClipartAccordion::CollapseOthers(int index)
{
    for (std::size_t k = 0; k < m_bars.size(); ++k)
        if (static_cast<int>(k) != index)
            m_bars[k].expanded = false;
}

void KQClipartAccordion::ExpandItem(int index)
{
    if (index >= 0 && index < static_cast<int>(m_bars.size()) && !m_bars[static_cast<std::size_t>(index)].expanded)
        ExpandItemAtIndex(index);
}

// Lays out first, so the owner already sees the new frames and index. The owner receives a
// reference into m_bars and must not add or delete bars while it still uses the title.
void KQClipartAccordion::ExpandItemAtIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(m_bars.size()))
        return;
    Layout(index);
    if (m_owner)
        m_owner(m_bars[static_cast<std::size_t>(index)].title);
}

// Needs a valid index. With height 400, bars of 24 and bar 1 of three expanded, bars 0 and 1 get y
// 376 and 352, the area y 24 and height 328, and bar 2 y 0.
void KQClipartAccordion::Layout(int index)
{
    int const count = static_cast<int>(m_bars.size());
    double const t = m_tabsHeight;
    m_expanded = index;
    CollapseOthers(index);
    m_bars[static_cast<std::size_t>(index)].expanded = true;
    for (int k = 0; k <= index; ++k)
        m_bars[static_cast<std::size_t>(k)].frame = {0.0, m_height - (k + 1) * t, m_width, t};
    double const top = m_height - (index + 1) * t;
    double const below = (count - index - 1) * t;
    if (count > 1) {
        m_scroll = {0.0, below, m_width, top - below};
        if (m_scroll.height < kMinScrollHeight)
            m_scroll = {0.0, top - kMinScrollHeight, m_width, kMinScrollHeight};
    } else {
        m_scroll = {0.0, 0.0, m_width, top};
    }
    for (int k = index + 1; k < count; ++k)
        m_bars[static_cast<std::size_t>(k)].frame = {0.0, m_scroll.y - (k - index) * t, m_width, t};
}

void KQClipartAccordion::TabActionClicked(int index)
{
    int const count = static_cast<int>(m_bars.size());
    if (index < 0 || index >= count)
        return;
    if (!m_bars[static_cast<std::size_t>(index)].expanded) {
        ExpandItemAtIndex(index);
    } else if (count > 1) {
        m_bars[static_cast<std::size_t>(index)].expanded = false;
        ExpandItemAtIndex(index + 1 < count ? index + 1 : 0);
    }
    // Set by a click and cleared only when the last bar is deleted; adding a bar leaves it alone.
    m_hasExpandedTabs = true;
}

void KQClipartAccordion::DeleteItem(int index)
{
    if (index < 0 || index >= static_cast<int>(m_bars.size()))
        return;
    bool const wasExpanded = m_bars[static_cast<std::size_t>(index)].expanded;
    m_bars.erase(m_bars.begin() + index);
    int const count = static_cast<int>(m_bars.size());
    if (count == 0) {
        m_hasExpandedTabs = false;
        m_expanded = -1;
        m_scroll = {};
    } else if (wasExpanded) {
        ExpandItemAtIndex(index < count ? index : count - 1);
    } else {
        // A bar above the expanded one is gone, so the expanded one moved up a place; the
        // repositioning below reads the new index.
        if (index < m_expanded)
            --m_expanded;
        RepositionItemsAfterDelFromIndex(index);
    }
}

// Runs after the erase, with m_expanded already corrected. Deleting above the expanded bar lifts
// the bars from the gap to it and lets the area grow upwards; deleting below it drops the bars in
// between and lets the area grow downwards.
void KQClipartAccordion::RepositionItemsAfterDelFromIndex(int removed)
{
    int const count = static_cast<int>(m_bars.size());
    if (removed < 0 || removed > count)
        return;
    double const t = m_tabsHeight;
    int const expanded = m_expanded;
    if (removed <= expanded) {
        for (int k = removed; k <= expanded && k < count; ++k)
            m_bars[static_cast<std::size_t>(k)].frame = {0.0, m_height - (k + 1) * t, m_width, t};
        m_scroll.height += t;
    } else {
        for (int k = expanded + 1; k < removed; ++k)
            m_bars[static_cast<std::size_t>(k)].frame = {0.0, (count - k - 1) * t, m_width, t};
        m_scroll.y -= t;
        m_scroll.height += t;
    }
}

void KQClipartAccordion::DeleteExpandedTab()
{
    for (std::size_t index = 0; index < m_bars.size(); ++index)
        if (m_bars[index].expanded) {
            DeleteItem(static_cast<int>(index));
            return;
        }
}
