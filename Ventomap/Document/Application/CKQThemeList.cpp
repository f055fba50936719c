/*
 * Builds the list of themes from the files of a folder and keeps track of which one is selected.
 * Append reads one file's header, translates the name and collects the entry in a temporary list;
 * Build and AppendFolder sort that list and copy it into m_themes. Files that are refused leave a
 * line in m_report, which Build clears and AppendFolder adds to. The selection is an index into
 * m_themes, so Build, which replaces the list, must also work out the index anew, while additions
 * at the end leave it valid.
 */
#include "CKQThemeList.h"

#include "CKQThemeFileHeader.h"
#include "IKQAppFunctions.h"

#include <algorithm>
#include <memory>

namespace {

// The part of a path between its last "/" and its last "." (to the end
// when the name has no "."): "My.Theme.zvsp" gives "My.Theme".
std::wstring BaseName(const std::wstring& path)
{
    const std::size_t slash = path.rfind(L'/');
    const std::size_t start = slash == std::wstring::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind(L'.');
    // A dot before the last slash belongs to a folder: "/a.b/Blue" gives "Blue", since the dot at
    // 2 lies before the start at 5.
    const std::size_t end = dot == std::wstring::npos || dot < start ? path.size() : dot;
    return path.substr(start, end - start);
}

std::wstring Widen(const std::string& ascii)
{
    // Turns each byte into one wide character, which is right for ASCII but would split a UTF-8
    // sequence into several characters.
    return std::wstring(ascii.begin(), ascii.end());
}

}  // namespace

bool FindLocalThemeName(const CKQTranslationTable* table, const std::wstring& name, std::wstring& translation)
{
    if (table == nullptr) return false;
    const std::wstring* found = table->Find(name);
    // The output is left untouched when there is no entry. Append relies on this: it presets the
    // name from the file and lets a translation overwrite it.
    if (found == nullptr) return false;
    translation = *found;
    return true;
}

const wchar_t* CKQThemeList::TableFileOf(EVJLanguage language)
{
    switch (language) {
    case eVJLanguageEnglish: return nullptr;
    case eVJLanguageFrench: return L"ThemesStringsFR.xml";
    case eVJLanguageGerman: break;
    }
    // German leaves the switch by break, so it shares this result with any value that has no case
    // of its own.
    return L"ThemesStringsDE.xml";
}

void CKQThemeList::Note(const std::wstring& path, const std::string& reason)
{
    const std::wstring line = path + L": " + Widen(reason);
    // The same file can be refused twice in one Build, once from the folder and once more as the
    // map style path; the search keeps its line single.
    if (std::find(m_report.begin(), m_report.end(), line) == m_report.end()) m_report.push_back(line);
}

bool CKQThemeList::Append(std::vector<Listed>& listed, const std::wstring& path, const CKQTranslationTable* table,
                          bool reportUnopened)
{
    const CKQThemeFileHeader::ReadResult read = CKQThemeFileHeader::ReadFile(path);
    if (!read.header) {
        // With reportUnopened false, a file that cannot be opened is passed over in silence, but
        // one that opened and was refused is still noted.
        if (reportUnopened || read.opened) Note(path, read.error);
        return false;
    }
    std::wstring name = read.header->name;
    FindLocalThemeName(table, read.header->name, name);
    listed.push_back({{path, name}, false});
    return true;
}

void CKQThemeList::Build(const std::wstring& folder, EVJLanguage language, const std::wstring& defaultName,
                         std::wstring& mapStylePath)
{
    m_report.clear();
    std::unique_ptr<CKQTranslationTable> table;
    if (const wchar_t* tableFile = TableFileOf(language)) {
        auto loaded = std::make_unique<CKQTranslationTable>();
        // On failure the table pointer stays null and the themes keep the names from their files.
        // The text compared below must match the wording CKQTranslationTable uses for its error.
        if (loaded->LoadFile(folder + tableFile))
            table = std::move(loaded);
        else if (loaded->GetError() != "cannot be opened")  // a language without a table is normal
            Note(folder + tableFile, loaded->GetError());
    }
    m_themes.clear();
    // The caller's string is changed here, so the default path reaches the caller even if the
    // folder turns out to hold no theme files.
    if (mapStylePath.empty()) mapStylePath = folder + defaultName + kExtension;

    std::vector<std::wstring> files;
    IKQAppFunctions::GetPathsByFilter(files, folder, std::wstring(L"*") + kExtension);
    if (files.empty()) return;

    // The folder part is left out of the comparison, so a path saved as "/old/Blue.zvsp" still
    // selects "Blue.zvsp" in the present folder.
    const std::wstring wanted = BaseName(mapStylePath);
    std::vector<Listed> listed;
    bool matched = false;
    for (const std::wstring& file : files) {
        if (!Append(listed, file, table.get(), true)) continue;
        // The first accepted file with the wanted name wins; a refused file of that name has been
        // skipped above and cannot be selected.
        if (!matched && BaseName(file) == wanted) matched = listed.back().selected = true;
    }
    if (!matched) {
        // No listed file has the wanted name, so the map style file is tried by its full path. It
        // may be gone by now, hence no report when it cannot be opened.
        if (Append(listed, mapStylePath, table.get(), false))
            listed.back().selected = true;
        else if (!listed.empty())
            listed[m_nSelection >= 0 && static_cast<std::size_t>(m_nSelection) < listed.size() ? m_nSelection : 0]
                .selected = true;
    }

    // The selection follows its entry, not its name: two themes may share one.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed& a, const Listed& b) { return a.theme.m_strName < b.theme.m_strName; });
    for (std::size_t i = 0; i < listed.size(); ++i) {
        m_themes.push_back(listed[i].theme);
        if (listed[i].selected) m_nSelection = static_cast<int>(i);
    }
}

void CKQThemeList::AppendFolder(const std::wstring& folder)
{
    std::vector<std::wstring> files;
    IKQAppFunctions::GetPathsByFilter(files, folder, std::wstring(L"*") + kExtension);
    std::vector<Listed> listed;
    // No table is passed, so these themes show the names from their files. The selected flag stays
    // false and is not used here.
    for (const std::wstring& file : files)
        Append(listed, file, nullptr, true);
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed& a, const Listed& b) { return a.theme.m_strName < b.theme.m_strName; });
    for (const Listed& theme : listed)
        m_themes.push_back(theme.theme);
}

int CKQThemeList::Add(const std::wstring& path, const std::wstring& name)
{
    m_themes.push_back({path, name});
    return static_cast<int>(m_themes.size()) - 1;
}

std::wstring CKQThemeList::GetSelectedPath() const
{
    // SetSelection takes any number and the list may be empty, so the index is checked at the time
    // of use.
    if (m_nSelection < 0 || static_cast<std::size_t>(m_nSelection) >= m_themes.size()) return {};
    return m_themes[static_cast<std::size_t>(m_nSelection)].m_strPath;
}
