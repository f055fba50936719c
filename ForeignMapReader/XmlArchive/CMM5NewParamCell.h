#pragma once
// The data of one element occurrence: its text and its attributes (name,
// value pairs). Each part has a flag bit; an operation on a part whose bit
// is clear does nothing and a read of it answers null. Texts are UTF-8 as
// the parser delivers them, so the older design's 8-bit and UTF-8 forms of
// every operation are one form here.

#include "CMM5Attributes.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

class CMM5NewParamCell {
public:
    enum : unsigned char { eAttributes = 1, eText = 2, eAll = eAttributes | eText };

    explicit CMM5NewParamCell(unsigned char flags = eAll);
    // Attributes from a null-terminated array of texts (at most `count`
    // when not 0), appended as they are.
    CMM5NewParamCell(char const* text, char const* const* attributes, std::size_t count, unsigned char flags);
    CMM5NewParamCell(unsigned char flags, char const* text, std::initializer_list<char const*> attributes);
    CMM5NewParamCell(CMM5NewParamCell const&) = default;
    virtual ~CMM5NewParamCell() = default;

    // Clears, then takes the other's text and attribute texts as they are;
    // the flags stay.
    CMM5NewParamCell& operator=(CMM5NewParamCell const& other);
    // Takes the other's text in place of its own and sets its pairs one by
    // one.
    CMM5NewParamCell& operator+=(CMM5NewParamCell const& other);

    unsigned char Flags() const { return m_flags; }

    void SetData(std::string_view text);
    void AppendData(std::string_view text);
    char const* GetData() const;

    // False without a name (or without the attribute bit). A present name
    // (exact comparison) gets the new value, else the pair is appended. The
    // value of "F" stores ";" for every ",".
    bool SetAttribute(char const* name, char const* value);
    // Pair by pair with SetAttribute up to the first missing name or value;
    // `count` counts texts (two a pair), 0 meaning up to the first null.
    void AddAttributes(char const* const* pairs, std::size_t count = 0);
    void AddAttributes(std::initializer_list<char const*> pairs);
    // The same after clearing the attributes.
    void LoadAttributes(char const* const* pairs, std::size_t count = 0);
    // Clears the attributes and appends the texts as they are.
    void LoadRawAttributes(std::initializer_list<char const*> texts);
    char const* GetAttribute(char const* name) const;
    CMM5Attributes const& GetAttributes() const { return m_attributes; }

    // At least one pair, or a text.
    bool IsUsed() const;
    void Clear();

private:
    bool Has(unsigned char part) const { return (m_flags & part) != 0; }

    std::string m_text;
    unsigned char m_flags;
    CMM5Attributes m_attributes;
};
