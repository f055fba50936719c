/*
 * Stores an element's text and attributes in a cell whose flags decide what the setters accept.
 * Attributes lie in one flat vector, name then value, so searches step by two and the length stays
 * even. Merging uses the same setters, so the receiving cell's flags still apply.
 */
#include "CNewParamCell.h"

CNewParamCell::CNewParamCell(unsigned char flags, std::wstring text, std::vector<std::wstring> attributes)
    : m_flags(flags)
{
    SetText(std::move(text));
    if (KeepsAttributes()) {
        m_attributes = std::move(attributes);
        // A name without its value is dropped.
        if (m_attributes.size() % 2 != 0)
            m_attributes.pop_back();
    }
}

void CNewParamCell::SetText(std::wstring text)
{
    if (KeepsText())
        m_text = std::move(text);
}

wchar_t const* CNewParamCell::GetAttribute(std::wstring_view name) const
{
    for (std::size_t i = 0; i + 1 < m_attributes.size(); i += 2)
        if (m_attributes[i] == name)
            return m_attributes[i + 1].c_str();
    // A pointer returned above refers into the vector and holds only until the attributes change.
    return nullptr;
}

void CNewParamCell::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    if (!KeepsAttributes())
        return;
    for (std::size_t i = 0; i + 1 < m_attributes.size(); i += 2) {
        if (m_attributes[i] == name) {
            m_attributes[i + 1] = value;
            return;
        }
    }
    m_attributes.emplace_back(name);
    m_attributes.emplace_back(value);
}

bool CNewParamCell::IsUsed() const
{
    return !m_attributes.empty() || !m_text.empty();
}

// Merging a=2, b=3 into a cell holding a=1 leaves a=2, b=3.
CNewParamCell& CNewParamCell::operator+=(CNewParamCell const& other)
{
    if (!other.m_text.empty())
        SetText(other.m_text);
    if (!other.m_cdata.empty())
        m_cdata = other.m_cdata;
    for (std::size_t i = 0; i + 1 < other.m_attributes.size(); i += 2)
        SetAttribute(other.m_attributes[i], other.m_attributes[i + 1]);
    return *this;
}
