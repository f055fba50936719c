/*
 * Keeps owned copies of settings records and finds them by name with a linear search in which the
 * first match wins. A duplicate name added by appending therefore stays hidden from At until the
 * earlier record is removed.
 */
#include "FormatMapDataArray.h"

void FormatMapDataArray::Add(FormatMapData const& data, bool append)
{
    auto copy = std::make_unique<FormatMapData>(data);
    int const index = GetIndex(data.m_name);
    // Replacing destroys the old record, so a pointer At returned for it dangles.
    if (index >= 0 && !append)
        m_items[static_cast<std::size_t>(index)] = std::move(copy);
    else
        m_items.push_back(std::move(copy));
}

FormatMapData* FormatMapDataArray::At(CString const& name) const
{
    int const index = GetIndex(name);
    return index >= 0 ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

int FormatMapDataArray::GetIndex(CString const& name) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->m_name == name)
            return static_cast<int>(i);
    return -1;
}

CString FormatMapDataArray::GetName(int index) const
{
    if (index < 0 || index >= GetCount())
        return CString();
    return m_items[static_cast<std::size_t>(index)]->m_name;
}

void FormatMapDataArray::Remove(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    m_items.erase(m_items.begin() + index);
    // With three records and m_current at 2, removing one leaves two, so the index returns to 0.
    if (m_current >= GetCount())
        m_current = 0;
}

int FormatMapDataArray::Next()
{
    m_current = GetCount() > 0 ? (m_current + 1) % GetCount() : 0;
    return m_current;
}
