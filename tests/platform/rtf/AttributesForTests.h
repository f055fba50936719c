/*
 * Expected runs are built by nesting: Font sets a name and size on default attributes, and With
 * changes a by-value copy and returns it, so a shared base stays as it was.
 */
#pragma once
// Short ways to write expected runs, and readable failure output for them.

#include "AttributedText.h"

#include <ostream>
#include <string>

namespace platform::text {

inline CharacterAttributes Font(std::u16string name, int halfPoints)
{
    CharacterAttributes attributes;
    attributes.fontName = std::move(name);
    attributes.halfPoints = halfPoints;
    return attributes;
}

template <typename Change>
CharacterAttributes With(CharacterAttributes attributes, Change change)
{
    change(attributes);
    return attributes;
}

// Lies in this namespace so that googletest finds it by argument-dependent lookup. Font names are
// narrowed unit by unit, so only ASCII ones print readably.
inline void PrintTo(const AttributeRun& run, std::ostream* out)
{
    const CharacterAttributes& a = run.attributes;
    *out << "{" << run.length << " " << std::string(a.fontName.begin(), a.fontName.end()) << " " << a.halfPoints
         << (a.bold ? " b" : "") << (a.italic ? " i" : "") << (a.underline ? " ul" : "")
         << (a.strikethrough ? " strike" : "");
    // Tests for presence, not value, so black still prints. Hex mode sticks to the stream and must
    // be reset.
    if (a.foreground) *out << " cf=" << std::hex << *a.foreground << std::dec;
    if (a.background) *out << " cb=" << std::hex << *a.background << std::dec;
    *out << "}";
}

}  // namespace platform::text
