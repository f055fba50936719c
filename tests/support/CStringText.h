#pragma once
// The bytes of an older-model text as a standard string, for comparisons.

#include <string>

#include "CString.h"

inline std::string TextOf(CString const& text)
{
    return std::string(static_cast<char const*>(text), static_cast<std::size_t>(text.GetLength()));
}
