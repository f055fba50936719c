/*
 * Holds the rows and the selected index of a list, and converts between a y coordinate that grows
 * upwards and a row counted from the top. MouseUp asks RowAt for the row and updates the selection
 * before it notifies, so the callback can already read the new one.
 */
#include "KQCustomListBox.h"

#include <cmath>

KQCustomListBox::KQCustomListBox(double width, double height)
{
    SetBounds(width, height);
}

void KQCustomListBox::SetBounds(double width, double height)
{
    m_fWidth = width;
    m_fHeight = height;
    m_FrameRect = TQKRect<double>(m_fOriginX, m_fOriginY, width - m_fOriginX, height - m_fOriginY);
}

void KQCustomListBox::AddItem(std::wstring const& text, std::string const& picture)
{
    m_rows.push_back({text, picture});
}

void KQCustomListBox::SetCurSel(int row)
{
    m_nSelectedItem = row;
    ++m_nRedraws;
}

void KQCustomListBox::SetItemHeight(double height)
{
    m_fItemHeight = height;
    ++m_nRedraws;
}

int KQCustomListBox::RowAt(double y) const
{
    if (!(m_fItemHeight > 0.0))
        return -1;
    double const frameHeight = m_FrameRect.bottom - m_FrameRect.top;
    double const row = std::trunc((frameHeight - y) / m_fItemHeight);
    // Tested as a double, because casting a value outside int's range is undefined; the negated
    // form also turns away NaN. With a frame 100 high and rows of 28, y 60 gives 40 / 28, so row
    // 1.
    if (!(row >= 0.0) || row >= static_cast<double>(m_rows.size()))
        return -1;
    return static_cast<int>(row);
}

bool KQCustomListBox::MouseUp(double /*x*/, double y)
{
    int const row = RowAt(y);
    if (row < 0)
        return false;
    m_nSelectedItem = row;
    ++m_nRedraws;
    if (m_notify)
        m_notify(*this);
    return true;
}

TQKRect<double> KQCustomListBox::SelectionRect() const
{
    double const y = m_fHeight - m_fOriginY - (m_nSelectedItem + 1) * m_fItemHeight;
    return TQKRect<double>(m_FrameRect.left, y, m_FrameRect.right, y + m_fItemHeight);
}
