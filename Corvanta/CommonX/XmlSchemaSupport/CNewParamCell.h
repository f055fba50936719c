#pragma once
// What the XML reader learns about one occurrence of an element: its text,
// its CDATA text and its attributes as name and value pairs. Flags say
// which of text and attributes a cell keeps; the reader's cells keep both.

#include <string>
#include <vector>

class CNewParamCell {
public:
    enum Flags : unsigned char { kAttributes = 1, kText = 2, kAll = 3 };

    explicit CNewParamCell(unsigned char flags = kAll) : m_flags(flags) {}
    CNewParamCell(unsigned char flags, std::wstring text, std::vector<std::wstring> attributes);

    unsigned char GetFlags() const { return m_flags; }
    bool KeepsText() const { return (m_flags & kText) != 0; }
    bool KeepsAttributes() const { return (m_flags & kAttributes) != 0; }

    std::wstring const& GetText() const { return m_text; }
    void SetText(std::wstring text);
    // The reader appends character data whatever the flags.
    void AppendText(std::wstring_view text) { m_text.append(text); }

    std::wstring const& GetCdata() const { return m_cdata; }
    void AppendCdata(std::wstring_view text) { m_cdata.append(text); }

    // Names at even positions, values after them.
    std::vector<std::wstring> const& GetAttributes() const { return m_attributes; }
    // The value of the attribute; null when absent or not kept.
    wchar_t const* GetAttribute(std::wstring_view name) const;
    void SetAttribute(std::wstring_view name, std::wstring_view value);

    // Holds attributes or a non-empty text.
    bool IsUsed() const;

    // Merges another cell: its non-empty text replaces this one's, its
    // attributes replace those of the same name and add the others.
    CNewParamCell& operator+=(CNewParamCell const& other);

private:
    unsigned char m_flags;
    std::wstring m_text;
    std::wstring m_cdata;
    std::vector<std::wstring> m_attributes;
};
