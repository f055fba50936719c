/*
 * Stores one element's text and attributes, each part switched by a flag bit set at construction.
 * Pairs lie as alternating names and values in one flat list, which lookups walk in steps of two.
 * SetAttribute keeps names unique and rewrites the value of "F"; the constructors, copy assignment
 * and LoadRawAttributes append texts as they come and skip both rules.
 */
#include "CMM5NewParamCell.h"

#include "MM5Text.h"

#include <cstring>

CMM5NewParamCell::CMM5NewParamCell(unsigned char flags) : m_flags(flags) {}

CMM5NewParamCell::CMM5NewParamCell(char const* text, char const* const* attributes, std::size_t count,
                                   unsigned char flags)
    : m_flags(flags)
{
    if (text != nullptr)
        SetData(text);
    if (Has(eAttributes))
        m_attributes.Add(attributes, count);
}

CMM5NewParamCell::CMM5NewParamCell(unsigned char flags, char const* text, std::initializer_list<char const*> attributes)
    : m_flags(flags)
{
    if (text != nullptr)
        SetData(text);
    if (Has(eAttributes))
        m_attributes.Add(attributes);
}

CMM5NewParamCell& CMM5NewParamCell::operator=(CMM5NewParamCell const& other)
{
    // Without this test Clear would empty the source before it is copied.
    if (&other == this)
        return *this;
    Clear();
    // SetData and the test below go by this cell's own flags, so a part it does not hold stays
    // empty.
    SetData(other.m_text);
    if (Has(eAttributes))
        m_attributes += other.m_attributes;
    return *this;
}

CMM5NewParamCell& CMM5NewParamCell::operator+=(CMM5NewParamCell const& other)
{
    if (&other == this)
        return *this;
    // The text is replaced even by an empty one, while attributes merge: a=1, b=2 plus b=3, c=4
    // gives a=1, b=3, c=4.
    SetData(other.m_text);
    CMM5Attributes const& pairs = other.m_attributes;
    for (std::size_t n = 0; n + 1 < pairs.Size(); n += 2)
        SetAttribute(pairs.Get(n).c_str(), pairs.Get(n + 1).c_str());
    return *this;
}

void CMM5NewParamCell::SetData(std::string_view text)
{
    if (Has(eText))
        m_text = text;
}

void CMM5NewParamCell::AppendData(std::string_view text)
{
    if (Has(eText))
        m_text += text;
}

char const* CMM5NewParamCell::GetData() const
{
    // Null means the cell holds no text part; a part without text gives "".
    return Has(eText) ? m_text.c_str() : nullptr;
}

bool CMM5NewParamCell::SetAttribute(char const* name, char const* value)
{
    if (name == nullptr || !Has(eAttributes))
        return false;
    std::string stored = value != nullptr ? value : "";
    // For "F", "1,2,3" is stored as "1;2;3"; other names keep their commas.
    if (std::strcmp(name, "F") == 0)
        mm5::ReplaceStr(stored, ",", ";");
    for (std::size_t n = 0; n + 1 < m_attributes.Size(); n += 2) {
        if (m_attributes.Get(n) == name) {
            m_attributes.Set(n + 1, stored);
            return true;
        }
    }
    // Name and value go in together, which keeps names at even positions.
    m_attributes.Add(name);
    m_attributes.Add(stored.c_str());
    return true;
}

void CMM5NewParamCell::AddAttributes(char const* const* pairs, std::size_t count)
{
    if (pairs == nullptr)
        return;
    // A count of 3 sets one pair, as the third text has no partner.
    for (std::size_t n = 0; (count == 0 || n + 1 < count) && pairs[n] != nullptr && pairs[n + 1] != nullptr; n += 2)
        SetAttribute(pairs[n], pairs[n + 1]);
}

void CMM5NewParamCell::AddAttributes(std::initializer_list<char const*> pairs)
{
    // Testing at + 1 as well keeps the step of two from passing the end of an odd list.
    for (auto at = pairs.begin(); at != pairs.end() && at + 1 != pairs.end(); at += 2) {
        if (at[0] == nullptr || at[1] == nullptr)
            break;
        SetAttribute(at[0], at[1]);
    }
}

void CMM5NewParamCell::LoadAttributes(char const* const* pairs, std::size_t count)
{
    if (!Has(eAttributes))
        return;
    // A null array still clears, because AddAttributes returns only after this.
    m_attributes.Clear();
    AddAttributes(pairs, count);
}

void CMM5NewParamCell::LoadRawAttributes(std::initializer_list<char const*> texts)
{
    if (!Has(eAttributes))
        return;
    m_attributes.Load(texts);
}

char const* CMM5NewParamCell::GetAttribute(char const* name) const
{
    if (name == nullptr || !Has(eAttributes))
        return nullptr;
    for (std::size_t n = 0; n + 1 < m_attributes.Size(); n += 2)
        if (m_attributes.Get(n) == name)
            return m_attributes.Get(n + 1).c_str();
    return nullptr;
}

bool CMM5NewParamCell::IsUsed() const
{
    // A lone name without a value does not count as a pair.
    return m_attributes.Size() >= 2 || !m_text.empty();
}

void CMM5NewParamCell::Clear()
{
    m_attributes.Clear();
    m_text.clear();
}
