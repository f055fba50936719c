#include "MapDialogStrings.h"

#include "CKQNamedStrings.h"

namespace map_dialog_strings {

// In the order of EMapDialogString. An underlined letter with Alt chooses.
constexpr std::array<SKQNamedString, static_cast<int>(EMapDialogString::Count)> kStrings = {{
    {"KQ_SORT_TITLE", L"Sort Topics"},
    {"KQ_SORT_BY", L"Sort by"},
    {"KQ_SORT_ALPHANUMERIC", L"Alpha_numeric"},
    {"KQ_SORT_ALPHABETIC", L"_Alphabetic"},
    {"KQ_SORT_COMPLETION", L"By _completion"},
    {"KQ_SORT_PRIORITY", L"By _priority"},
    {"KQ_SORT_DEPTH", L"Depth"},
    {"KQ_SORT_ONE_LEVEL", L"Main _topics only"},
    {"KQ_SORT_ALL_LEVELS", L"All le_vels"},
    {"KQ_SORT_LEVELS", L"_Levels:"},
    {"KQ_SORT_ORDER", L"Order"},
    {"KQ_SORT_ASCENDING", L"A_scending"},
    {"KQ_SORT_DESCENDING", L"_Descending"},
    {"KQ_SORT_OK_BUTTON", L"_OK"},
    {"KQ_SORT_CANCEL_BUTTON", L"Cancel"},
    {"KQ_SORT_HELP_BUTTON", L"_Help"},
}};

CKQNamedStrings<kStrings.size()>& Texts()
{
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace map_dialog_strings

void RegisterMapDialogStrings(IQKStringManager& strings)
{
    map_dialog_strings::Texts().Register(strings);
}

const wchar_t* MapDialogString(EMapDialogString text)
{
    return map_dialog_strings::Texts().Text(static_cast<std::size_t>(text));
}
