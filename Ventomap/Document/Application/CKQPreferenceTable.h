#pragma once
// The application object's keys of the "Preferences" block as one table:
// each key's value, how it is stored and which stored values are taken.
// Reading keeps a default for a key that is missing or out of range;
// writing puts every key in table order.

#include "CQKPreferencesArch.h"
#include "SKQAppPreferences.h"

#include <string>

class CKQPreferenceTable {
public:
    static constexpr const wchar_t* kBlock = L"Preferences";
    // What an empty topic font name is stored as.
    static constexpr const wchar_t* kDefaultFontName = L"Arial";

    // The block's values as the table moves them: the application's own,
    // the symbol set and the map style path.
    struct Values {
        SKQAppPreferences preferences;
        QKLong symbolSetStyle = 1;
        std::wstring mapStyle;
    };

    // Reads the keys of the block over the values; false (all unchanged)
    // when the block is not there.
    static bool Read(CQKPreferencesArch& archive, Values& values);
    // Writes every key into the block; false when it cannot be opened.
    static bool Write(CQKPreferencesArch& archive, const Values& values);
};
