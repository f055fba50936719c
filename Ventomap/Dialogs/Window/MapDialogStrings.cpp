/*
 * Keeps the dialogs' texts as one table of name and English text, and serves them by enum value.
 * Registration hands the table to the string manager, and lookups go through the same shared
 * object. The enum value is the table index, so a new text needs its entry at the same position in
 * both: FindTitle is 16 and finds "Find & Replace".
 */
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
    {"KQ_FIND_TITLE", L"Find & Replace"},
    {"KQ_FIND_LABEL", L"_Find:"},
    {"KQ_REPLACE_LABEL", L"Re_place with:"},
    {"KQ_FIND_IN_TOPIC", L"_Topic text"},
    {"KQ_FIND_IN_NOTES", L"_Notes"},
    {"KQ_FIND_IN_HYPERLINK", L"H_yperlinks"},
    {"KQ_FIND_IN_RESOURCES", L"R_esources"},
    {"KQ_FIND_ALL_PAGES", L"_All pages"},
    {"KQ_FIND_VISIBLE_TOPICS", L"V_isible topics only"},
    {"KQ_FIND_MATCH_CASE", L"_Match case"},
    {"KQ_FIND_WHOLE_WORDS", L"_Whole words"},
    {"KQ_FIND_NEXT", L"Find Ne_xt"},
    {"KQ_FIND_PREVIOUS", L"Find Pre_vious"},
    {"KQ_REPLACE_ONE", L"_Replace"},
    {"KQ_REPLACE_ALL", L"Replace A_ll"},
    {"KQ_REPLACE_AND_FIND", L"Replace & Fin_d"},
    {"IDS_FIND_REPLACE_COMPLETE", L"Search is completed."},
    {"IDS_FIND_REPLACE_NOT_FOUND", L"Search is completed. The search item was not found"},
}};

// Made on the first call, so it is ready whichever of registration and lookup comes first; both
// must use this one object.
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

// Count is the size of the table and not a text, so it must not be passed here.
const wchar_t* MapDialogString(EMapDialogString text)
{
    return map_dialog_strings::Texts().Text(static_cast<std::size_t>(text));
}
