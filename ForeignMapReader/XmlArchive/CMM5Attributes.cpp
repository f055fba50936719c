/*
 * Keeps an ordered list of texts, filled from pointer arrays, initializer lists or one text cut at
 * a separator. The filling constructors and Load pass through the matching Add, so each source is
 * cut and ended by the same rule. Pairs are not enforced: a single odd text shifts the names and
 * values appended after it.
 */
#include "CMM5Attributes.h"

#include "MM5Text.h"

CMM5Attributes::CMM5Attributes(char const* const* texts, std::size_t count)
{
    Add(texts, count);
}

CMM5Attributes::CMM5Attributes(std::initializer_list<char const*> texts)
{
    Add(texts);
}

CMM5Attributes::CMM5Attributes(std::string_view text, char separator)
{
    Add(text, separator);
}

void CMM5Attributes::Add(char const* text)
{
    if (text != nullptr)
        m_texts.emplace_back(text);
}

void CMM5Attributes::Add(char const* const* texts, std::size_t count)
{
    if (texts == nullptr)
        return;
    // The count is tested before the entry is read, so an array with a count needs no closing
    // null; with count 0 only the null ends the loop.
    for (std::size_t n = 0; (count == 0 || n < count) && texts[n] != nullptr; ++n)
        m_texts.emplace_back(texts[n]);
}

void CMM5Attributes::Add(std::initializer_list<char const*> texts)
{
    for (char const* text : texts) {
        if (text == nullptr)
            break;
        m_texts.emplace_back(text);
    }
}

void CMM5Attributes::Add(std::string_view text, char separator)
{
    for (std::size_t start = 0;;) {
        // With ';', "a; b;" gives "a", "b" and an empty piece; an empty text gives one empty
        // piece.
        std::size_t const end = text.find(separator, start);
        std::string piece(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        mm5::TrimLeft(piece);
        mm5::TrimRight(piece);
        m_texts.push_back(std::move(piece));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
}

void CMM5Attributes::Load(char const* const* texts, std::size_t count)
{
    // Clearing comes first, so the texts must not point into this list.
    Clear();
    Add(texts, count);
}

void CMM5Attributes::Load(std::initializer_list<char const*> texts)
{
    Clear();
    Add(texts);
}

void CMM5Attributes::Load(std::string_view text, char separator)
{
    Clear();
    Add(text, separator);
}

std::string const& CMM5Attributes::Get(std::size_t index) const
{
    // Static, so the returned reference outlives the call.
    static std::string const kNone;
    return index < m_texts.size() ? m_texts[index] : kNone;
}

void CMM5Attributes::Set(std::size_t index, std::string_view text)
{
    if (index < m_texts.size())
        m_texts[index] = text;
}

CMM5Attributes& CMM5Attributes::operator+=(CMM5Attributes const& other)
{
    if (&other == this) {
        // A vector's insert may not take a range from the vector itself, hence the copy.
        std::vector<std::string> const copy = m_texts;
        m_texts.insert(m_texts.end(), copy.begin(), copy.end());
    } else {
        m_texts.insert(m_texts.end(), other.m_texts.begin(), other.m_texts.end());
    }
    return *this;
}
