#pragma once
// One XML element without its children: name, character content and the
// attributes, kept in ascending order of their names (compared by code
// value), so that index i is the i-th attribute in that order.

#include "QKTypes.h"

#include <string>
#include <utility>
#include <vector>

using CQKXMLAttribute = std::pair<std::wstring, std::wstring>;

class CQKXMLTag
{
public:
    CQKXMLTag() = default;
    explicit CQKXMLTag(std::wstring name);
    virtual ~CQKXMLTag() = default;
    CQKXMLTag(const CQKXMLTag&) = default;
    CQKXMLTag& operator=(const CQKXMLTag&) = default;

    const std::wstring& GetName() const { return m_name; }
    void SetName(std::wstring name) { m_name = std::move(name); }
    const std::wstring& GetText() const { return m_text; }
    std::wstring& Text() { return m_text; }
    void SetText(std::wstring text) { m_text = std::move(text); }

    // Sets the attribute, replacing an existing value of that name.
    void AddAttribute(const std::wstring& name, const std::wstring& value);
    void AddAttribute(const CQKXMLAttribute& attribute);
    bool GetAttribute(const std::wstring& name, std::wstring& value) const;
    bool GetAttribute(QKLong index, CQKXMLAttribute& attribute) const;
    void DeleteAttribute(const std::wstring& name);
    QKLong GetAttributeCount() const { return static_cast<QKLong>(m_attributes.size()); }
    const std::vector<CQKXMLAttribute>& Attributes() const { return m_attributes; }

    // Name, text and attributes back to empty.
    void Clear();

private:
    std::vector<CQKXMLAttribute>::iterator LowerBound(const std::wstring& name);
    std::vector<CQKXMLAttribute>::const_iterator LowerBound(const std::wstring& name) const;

    std::wstring m_name;
    std::wstring m_text;
    std::vector<CQKXMLAttribute> m_attributes;
};
