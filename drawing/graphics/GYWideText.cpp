/*
 * Converts the text once, in the constructor, building the UTF-8 and two tables with one entry per
 * element read; the queries then only look up those tables.
 */
#include "GYWideText.h"

#include "Utf16Text.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void Append(std::string& out, char32_t c)
{
    unsigned char bytes[4];
    std::size_t const count = platform::text::EncodeUtf8(c, bytes);
    out.append(reinterpret_cast<char const*>(bytes), count);
}

}  // namespace

GYWideText::GYWideText(wchar_t const* text, int length)
{
    if (text == nullptr)
        return;
    // The length is tested before the element is read, so neither the loop nor the look-ahead for
    // a pair reads past the limit.
    auto within = [&](int i) { return (length < 0 || i < length) && text[i] != 0; };
    for (int i = 0; within(i); ++i) {
        char32_t const c = static_cast<char32_t>(text[i]);
        m_elementStart.push_back(static_cast<int>(m_utf8.size()));
        m_trailing.push_back(false);
        if (IsHighSurrogate(c) && within(i + 1) && IsLowSurrogate(static_cast<char32_t>(text[i + 1]))) {
            // For 0xD83D 0xDE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, four bytes of UTF-8.
            Append(m_utf8, 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00));
            ++i;
            // Taken after the append: a pair at byte 0 gets the starts 0 and 4.
            m_elementStart.push_back(static_cast<int>(m_utf8.size()));
            m_trailing.push_back(true);
            continue;
        }
        // EncodeUtf8 writes U+FFFD for a surrogate or a value beyond U+10FFFF.
        Append(m_utf8, IsHighSurrogate(c) || IsLowSurrogate(c) ? kReplacement : c);
    }
}

int GYWideText::ByteOf(int element) const
{
    if (element < 0)
        return 0;
    // The end counts as a start, so the last element's width is also a difference of two calls.
    if (element >= ElementCount())
        return static_cast<int>(m_utf8.size());
    return m_elementStart[element];
}

bool GYWideText::IsTrailingHalf(int element) const
{
    return element >= 0 && element < ElementCount() && m_trailing[element];
}
