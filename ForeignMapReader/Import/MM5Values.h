#pragma once
// How the schema reads attribute values: enumerated names cut after their
// namespace prefix, whole and real numbers read locale-free from the start
// of the value, colours from AARRGGBB hexadecimal text, and the lengths
// that font runs count (UTF-16 units of the UTF-8 text, as the application
// selects runs).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class CMM5NewParamCell;

namespace mm5 {

// The part after the last ':' (the whole value without one).
std::string_view Cut(std::string_view value);
// The decimal integer at the start (blanks skipped), saturated to int; 0
// without one.
int Whole(std::string const& value);
// The decimal number at the start; 0.0 without one or when it is not
// finite.
double Real(std::string const& value);
// The AARRGGBB value as a colour number 0x00BBGGRR (alpha dropped); an
// unparsable value is opaque black.
int Colour(std::string const& value);
// (255 - alpha) / 255: 0.0 opaque up to 1.0 invisible; a value of six
// digits or fewer has alpha 0; an unparsable one is opaque.
double Transparency(std::string const& value);
// The text without white space at either end.
std::string_view Trimmed(std::string_view text);
// The number of UTF-16 units of the UTF-8 text.
std::size_t Utf16Length(std::string_view text);

// Calls visit(name, value) for every attribute of the cell in document
// order (a name met again kept its first place and took the later value).
template <typename Visit>
void ForEachAttribute(CMM5NewParamCell const& cell, Visit&& visit);

}  // namespace mm5

#include "CMM5NewParamCell.h"

template <typename Visit>
void mm5::ForEachAttribute(CMM5NewParamCell const& cell, Visit&& visit)
{
    CMM5Attributes const& attributes = cell.GetAttributes();
    for (std::size_t n = 0; n + 1 < attributes.Size(); n += 2)
        visit(attributes.Get(n), attributes.Get(n + 1));
}
