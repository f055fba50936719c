/*
 * Serves the palette and spelling panel texts from one table, built on first use and indexed by
 * EPanelString, so rows and enum values must keep the same order. The underscores in the button
 * texts mark GTK mnemonics; the marked letters c, i, f and l differ, so no two buttons share a
 * key.
 */
#include "PanelStrings.h"

#include "CKQNamedStrings.h"

namespace panel_strings {

// In the order of EPanelString.
constexpr std::array<SKQNamedString, static_cast<int>(EPanelString::Count)> kStrings = {{
    {"KQ_PALETTE_INSPECTOR_TITLE", L"Format Inspector"},
    {"KQ_PALETTE_TOOLS_TITLE", L"Tools"},
    {"KQ_PALETTE_NOTES_TITLE", L"Text Note"},
    {"KQ_SPELLING_TITLE", L"Spelling"},
    {"KQ_SPELLING_GUESSES", L"Guesses"},
    {"KQ_SPELLING_CHANGE", L"_Change"},
    {"KQ_SPELLING_IGNORE", L"_Ignore"},
    {"KQ_SPELLING_FIND_NEXT", L"_Find Next"},
    {"KQ_SPELLING_CLOSE", L"C_lose"},
    {"KQ_NOTES_NO_TOPIC", L"No topic is selected."},
    {"KQ_NOTES_DIFFER", L"The selected topics have different notes. The first one is shown; select one topic to edit its note."},
}};

CKQNamedStrings<kStrings.size()>& Texts()
{
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace panel_strings

void RegisterPanelStrings(IQKStringManager& strings)
{
    panel_strings::Texts().Register(strings);
}

const wchar_t* PanelString(EPanelString text)
{
    return panel_strings::Texts().Text(static_cast<std::size_t>(text));
}
