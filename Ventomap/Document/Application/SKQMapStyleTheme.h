#pragma once
// A map style theme as the application lists it: the theme file's full
// path and the name shown for it.

#include <string>

struct SKQMapStyleTheme {
    std::wstring m_strPath;
    std::wstring m_strName;

    bool operator==(const SKQMapStyleTheme&) const = default;
};
