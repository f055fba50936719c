/*
 * Holds a name, a text and a list of attributes sorted by name, with no name twice. Adding,
 * finding and deleting by name all start from the same binary search, which works only while that
 * order holds, so a new entry goes in exactly where the search ends.
 */
#include "CQKXMLTag.h"

#include <algorithm>

namespace {

bool NameBefore(const CQKXMLAttribute& attribute, const std::wstring& name)
{
    return attribute.first < name;
}

}  // namespace

CQKXMLTag::CQKXMLTag(std::wstring name) : m_name(std::move(name)) {}

std::vector<CQKXMLAttribute>::iterator CQKXMLTag::LowerBound(const std::wstring& name)
{
    return std::lower_bound(m_attributes.begin(), m_attributes.end(), name, NameBefore);
}

std::vector<CQKXMLAttribute>::const_iterator CQKXMLTag::LowerBound(const std::wstring& name) const
{
    return std::lower_bound(m_attributes.begin(), m_attributes.end(), name, NameBefore);
}

void CQKXMLTag::AddAttribute(const std::wstring& name, const std::wstring& value)
{
    auto at = LowerBound(name);
    // The search gives the first entry not before the name, which may be another name or the end.
    // With a and c held, adding b finds c and goes in before it.
    if (at != m_attributes.end() && at->first == name)
        at->second = value;
    else
        m_attributes.emplace(at, name, value);
}

void CQKXMLTag::AddAttribute(const CQKXMLAttribute& attribute)
{
    AddAttribute(attribute.first, attribute.second);
}

bool CQKXMLTag::GetAttribute(const std::wstring& name, std::wstring& value) const
{
    auto at = LowerBound(name);
    if (at == m_attributes.end() || at->first != name)
        return false;
    value = at->second;
    return true;
}

bool CQKXMLTag::GetAttribute(QKLong index, CQKXMLAttribute& attribute) const
{
    // The index counts in name order, not in the order of adding.
    if (index < 0 || index >= GetAttributeCount())
        return false;
    attribute = m_attributes[static_cast<size_t>(index)];
    return true;
}

void CQKXMLTag::DeleteAttribute(const std::wstring& name)
{
    auto at = LowerBound(name);
    if (at != m_attributes.end() && at->first == name)
        m_attributes.erase(at);
}

void CQKXMLTag::Clear()
{
    m_name.clear();
    m_text.clear();
    m_attributes.clear();
}
