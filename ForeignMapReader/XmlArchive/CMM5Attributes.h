#pragma once
// A flat list of texts: as an element's attributes, names at even and
// values at odd positions; as a split text, its pieces. The C library's
// variable argument lists of the older design are initializer lists here,
// so a missing terminator cannot read past the end.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class CMM5Attributes {
public:
    CMM5Attributes() = default;
    // Up to the first null entry, or at most `count` entries when that is
    // not 0.
    explicit CMM5Attributes(char const* const* texts, std::size_t count = 0);
    CMM5Attributes(std::initializer_list<char const*> texts);
    CMM5Attributes(std::string_view text, char separator);
    virtual ~CMM5Attributes() = default;
    CMM5Attributes(CMM5Attributes const&) = default;
    CMM5Attributes& operator=(CMM5Attributes const&) = default;

    // A null text adds nothing.
    void Add(char const* text);
    void Add(char const* const* texts, std::size_t count = 0);
    void Add(std::initializer_list<char const*> texts);
    // Cuts the text at every separator and appends every piece trimmed of
    // blanks at both ends, empty ones included: n separators give n + 1.
    void Add(std::string_view text, char separator);
    void Load(char const* const* texts, std::size_t count = 0);
    void Load(std::initializer_list<char const*> texts);
    void Load(std::string_view text, char separator);

    std::size_t Size() const { return m_texts.size(); }
    bool Empty() const { return m_texts.empty(); }
    // Past the end: an empty text (reading) or nothing done (setting).
    std::string const& Get(std::size_t index) const;
    void Set(std::size_t index, std::string_view text);
    void Clear() { m_texts.clear(); }

    CMM5Attributes& operator+=(CMM5Attributes const& other);

private:
    std::vector<std::string> m_texts;
};
