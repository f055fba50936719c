#pragma once
// Wide text (UTF-16 units, one per wchar_t element) as the text library
// takes it: UTF-8, with the byte at which each element's character starts,
// so that widths and line breaks found in the UTF-8 come back per element.
//
// Characters stay whole: a surrogate pair combines into its character, an
// element above 0xFFFF is taken as the character it names, and a lone
// surrogate or a value beyond U+10FFFF is U+FFFD. Reading stops after
// `length` elements or at the first NUL; a negative length reads to the
// NUL.

#include <string>
#include <vector>

class GYWideText {
public:
    GYWideText(wchar_t const* text, int length);

    std::string const& Utf8() const { return m_utf8; }
    // Elements read (the NUL not counted).
    int ElementCount() const { return static_cast<int>(m_elementStart.size()); }
    // The byte at which element i's character starts; the second element
    // of a pair starts where the pair ends, so it has no width of its own.
    int ByteOf(int element) const;
    // Whether element i is the second half of a pair.
    bool IsTrailingHalf(int element) const;

private:
    std::string m_utf8;
    std::vector<int> m_elementStart;
    std::vector<bool> m_trailing;
};
