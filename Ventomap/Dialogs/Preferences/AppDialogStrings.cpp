/*
 * Holds the English texts of the application's dialogs in one table, each row pairing a string key
 * with its text, and offers them in two ways. RegisterAppDialogStrings passes the table's strings
 * to a string manager, while AppDialogString fetches one by its enum value. Both go through the
 * single object returned by Texts. The enum value serves as the row number, so a new text needs
 * its enumerator and its row at the same position.
 */
#include "AppDialogStrings.h"

#include "CKQNamedStrings.h"

namespace app_dialog_strings {

// In the order of EAppDialogString. An underlined letter with Alt chooses.
constexpr std::array<SKQNamedString, static_cast<int>(EAppDialogString::Count)> kStrings = {{
    {"KQ_PREFERENCES_TITLE", L"Preferences"},
    {"MKQ_TOOLBAR_PREFERENCES_GENERAL", L"General"},
    {"MKQ_TOOLBAR_PREFERENCES_VIEW", L"View"},
    {"KQ_PREFERENCES_NO_TEMPLATE", L"Please enter Template file name"},
    {"KQ_PREFERENCES_MISSING_TEMPLATE", L"Please enter correct Template file name"},
    {"KQ_PREFERENCES_ON_STARTUP", L"When Ventomap starts"},
    {"KQ_PREFERENCES_STARTUP_WINDOW", L"Show the _start-up window"},
    {"KQ_PREFERENCES_STARTUP_NEW_MAP", L"Create a _new map"},
    {"KQ_PREFERENCES_STARTUP_LAST_MAP", L"Open the _last map"},
    {"KQ_PREFERENCES_STARTUP_NOTHING", L"Do nothing"},
    {"KQ_PREFERENCES_NEW_DOCUMENT", L"A new map"},
    {"KQ_PREFERENCES_NEW_BLANK", L"Starts _blank"},
    {"KQ_PREFERENCES_NEW_FROM_TEMPLATE", L"Starts from the _template"},
    {"KQ_PREFERENCES_TEMPLATE", L"Te_mplate file:"},
    {"KQ_PREFERENCES_CHOOSE_TEMPLATE", L"Choose a template"},
    {"KQ_PREFERENCES_USE_NICKNAME", L"Start new notes with my n_ickname"},
    {"KQ_PREFERENCES_NICKNAME", L"Nic_kname:"},
    {"KQ_PREFERENCES_SHOW_TASK", L"Show task information"},
    {"KQ_PREFERENCES_AUTOSAVE", L"_Autosave every"},
    {"KQ_PREFERENCES_MINUTES", L"minutes"},
    {"KQ_PREFERENCES_DEFAULT_VIEW", L"Default view"},
    {"KQ_PREFERENCES_VIEW_MAP", L"Map onl_y"},
    {"KQ_PREFERENCES_VIEW_OUTLINE", L"_Outline only"},
    {"KQ_PREFERENCES_VIEW_MAP_OUTLINE", L"Map and o_utline"},
    {"KQ_PREFERENCES_VIEW_SIDE", L"Map and outline si_de by side"},
    {"KQ_PREFERENCES_SYMBOLS", L"Symbol set:"},
    {"KQ_PREFERENCES_SYMBOLS_MODERN", L"Mode_rn"},
    {"KQ_PREFERENCES_SYMBOLS_CLASSIC", L"_Classic"},
    {"KQ_PREFERENCES_MAP_STYLE", L"Map style of new pages:"},
    {"KQ_APP_DIALOG_HELP", L"_Help"},
    {"KQ_DOCPROP_TITLE", L"Document Properties"},
    {"KQ_DOCPROP_SUMMARY", L"Summary"},
    {"KQ_DOCPROP_TITLE_LABEL", L"_Title:"},
    {"KQ_DOCPROP_SUBJECT", L"_Subject:"},
    {"KQ_DOCPROP_AUTHOR", L"_Author:"},
    {"KQ_DOCPROP_EMAIL", L"_E-mail:"},
    {"KQ_DOCPROP_MANAGER", L"_Manager:"},
    {"KQ_DOCPROP_COMPANY", L"_Company:"},
    {"KQ_DOCPROP_COMMENTS", L"Comments:"},
    {"KQ_DOCPROP_PRINTING", L"Printing"},
    {"KQ_DOCPROP_ACTUAL_SIZE", L"Actual size"},
    {"KQ_DOCPROP_FIT_WIDTH", L"Fit to the page's width"},
    {"KQ_DOCPROP_FIT_PAGES", L"Fit to"},
    {"KQ_DOCPROP_PAGES_1", L"1 page"},
    {"KQ_DOCPROP_PAGES_2", L"2 pages"},
    {"KQ_DOCPROP_PAGES_4", L"4 pages"},
    {"KQ_DOCPROP_PAGES_8", L"8 pages"},
    {"KQ_DOCPROP_PAGES_16", L"16 pages"},
    {"KQ_DOCPROP_MARGINS", L"Margins (cm):"},
    {"KQ_DOCPROP_PRINT_MARKS", L"Print crop mar_ks"},
    {"KQ_DOCPROP_PRINT_BACKGROUND", L"Print the _background"},
    {"KQ_DOCPROP_PAGE_SETUP", L"Page Set_up\u2026"},
    {"KQ_APP_DIALOG_OK", L"_OK"},
    {"KQ_APP_DIALOG_APPLY", L"A_pply"},
    {"KQ_APP_DIALOG_CANCEL", L"Cancel"},
    {"KQ_ABOUT_TITLE", L"About Ventomap"},
    {"KQ_ABOUT_VERSION", L"Version %s"},
    {"KQ_BACKGROUND_TITLE", L"Background"},
    {"KQ_BACKGROUND_COLOR", L"Colour:"},
    {"KQ_BACKGROUND_TRANSPARENCY", L"Transparency:"},
    {"KQ_BACKGROUND_SELECT", L"_Select\u2026"},
    {"KQ_BACKGROUND_REMOVE", L"_Remove"},
    {"KQ_TEMPLATES_TITLE", L"Templates"},
    {"KQ_TEMPLATES_ROOT", L"Templates"},
    {"KQ_TEMPLATES_NEW", L"_New"},
    {"KQ_ASSISTANT_BACK", L"Back"},
}};

// Built on the first call and shared from then on, so registering and looking up work on the same
// object. As a function-local static it is ready even for a caller that runs during the start-up
// of other globals.
CKQNamedStrings<kStrings.size()>& Texts()
{
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace app_dialog_strings

// Takes the manager as a parameter, so the caller decides when the texts are registered and with
// which manager.
void RegisterAppDialogStrings(IQKStringManager& strings)
{
    app_dialog_strings::Texts().Register(strings);
}

const wchar_t* AppDialogString(EAppDialogString text)
{
    // The cast turns the enum value into the row index: row 0 is the title "Preferences", row 1
    // "General". Count is the table's size and names no row, so it must not be passed. A row
    // inserted without its enumerator would shift the later texts by one.
    return app_dialog_strings::Texts().Text(static_cast<std::size_t>(text));
}
