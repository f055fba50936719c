#pragma once
// The map style themes the program offers: every theme file of the themes
// folder, with its name translated for the interface language, sorted by
// name, and the selected one. The selection is remembered across runs by
// its file's path (the "MapStyle" preference).
//
// Only real theme files are listed (theme mark, a version this program
// reads, a whole name); every file that is refused, and a name table that
// cannot be read, is told in the report with the reason.

#include "CKQTranslationTable.h"
#include "EVJLanguage.h"
#include "SKQMapStyleTheme.h"

#include <string>
#include <vector>

// The translation of a theme name from the table; false without a table or
// without an entry of exactly that name.
bool FindLocalThemeName(const CKQTranslationTable* table, const std::wstring& name, std::wstring& translation);

class CKQThemeList {
public:
    static constexpr const wchar_t* kExtension = L".zvsp";

    // Lists the theme files of `folder` (ending with "/"). An empty map
    // style path becomes the folder's file named `defaultName`. The file
    // whose name without extension is the map style path's becomes the
    // selection; without one, the map style file itself is listed and
    // selected when it is a theme, else the selection keeps its value.
    void Build(const std::wstring& folder, EVJLanguage language, const std::wstring& defaultName,
               std::wstring& mapStylePath);

    // Appends the theme files of another folder (ending with "/"), sorted
    // by name among themselves, after those listed; the selection stays.
    // A folder that does not exist adds nothing.
    void AppendFolder(const std::wstring& folder);

    // Appends a theme without sorting; its index.
    int Add(const std::wstring& path, const std::wstring& name);

    const std::vector<SKQMapStyleTheme>& GetThemes() const { return m_themes; }
    int GetSelection() const { return m_nSelection; }
    void SetSelection(int index) { m_nSelection = index; }
    // The selected theme's path; empty when the selection names no theme.
    std::wstring GetSelectedPath() const;

    // One line per file refused or table not read, "path: reason".
    const std::vector<std::wstring>& GetReport() const { return m_report; }

    // The name table of a language in the themes folder; null for English.
    static const wchar_t* TableFileOf(EVJLanguage language);

private:
    struct Listed {
        SKQMapStyleTheme theme;
        bool selected = false;
    };

    bool Append(std::vector<Listed>& listed, const std::wstring& path, const CKQTranslationTable* table,
                bool reportUnopened);
    void Note(const std::wstring& path, const std::string& reason);

    std::vector<SKQMapStyleTheme> m_themes;
    int m_nSelection = 0;
    std::vector<std::wstring> m_report;
};
