/*
 * Keeps one table of names and default texts for the export windows and serves it in two forms.
 * Registration hands the table to the string manager, and lookups then read through the same
 * shared object, so both must go through Texts(). The enum value is the table index, which ties
 * the enum's order to the rows' order.
 */
#include "ExportWindowStrings.h"

#include "CKQNamedStrings.h"
#include "Utf16Text.h"

namespace export_window_strings {

// In the order of EExportWindowString.
constexpr std::array<SKQNamedString, static_cast<int>(EExportWindowString::Count)> kStrings = {{
    {"MKQ_EXPORT_WINDOW_TITLE", L"Export"},
    {"MKQ_EXPORT_WINDOW_NEXT", L"_Next"},
    {"MKQ_EXPORT_WINDOW_CANCEL", L"Cancel"},
    {"MKQ_EXPORT_WINDOW_HELP", L"_Help"},
    {"MKQ_EXPORT_WINDOW_NO_OPTIONS", L"This export has no options."},
    {"MKQ_EXPORT_HTML_MAP", L"Image _map of the pages"},
    {"MKQ_EXPORT_HTML_OUTLINE", L"_Outline"},
    {"MKQ_EXPORT_HTML_ZOOM", L"_Zoom (%):"},
    {"MKQ_EXPORT_HTML_PREVIEW_BAR", L"_Preview bar"},
    {"MKQ_EXPORT_HTML_SYMBOLS", L"S_ymbols"},
    {"MKQ_EXPORT_HTML_TEXT_NOTES", L"Te_xt notes"},
    {"MKQ_EXPORT_HTML_TASK_INFO", L"_Task info"},
    {"MKQ_EXPORT_HTML_HYPERLINKS", L"Hyper_links"},
    {"MKQ_EXPORT_HTML_FORMATTING", L"_Formatting"},
    {"MKQ_EXPORT_HTML_NUMBERING", L"N_umbering"},
    {"MKQ_EXPORT_HTML_AUTHOR", L"_Author:"},
    {"MKQ_EXPORT_HTML_EMAIL", L"_E-mail:"},
    {"MKQ_EXPORT_IMAGE_SELECTED", L"Selected _objects"},
    {"MKQ_EXPORT_IMAGE_ALL", L"_All objects"},
    {"MKQ_EXPORT_IMAGE_FOLDER", L"Set of pi_ctures in a folder"},
    {"MKQ_EXPORT_IMAGE_BY_SIZE", L"By _size"},
    {"MKQ_EXPORT_IMAGE_BY_ZOOM", L"By zoo_m"},
    {"MKQ_EXPORT_IMAGE_PRESET", L"_Preset:"},
    {"MKQ_EXPORT_IMAGE_WIDTH", L"_Width:"},
    {"MKQ_EXPORT_IMAGE_HEIGHT", L"H_eight:"},
    {"MKQ_EXPORT_IMAGE_LOCK", L"_Lock proportions"},
    {"MKQ_EXPORT_IMAGE_ZOOM", L"_Zoom (%):"},
    {"MKQ_EXPORT_IMAGE_FORMAT", L"_Format:"},
    {"MKQ_EXPORT_IMAGE_CURRENT_PAGE", L"C_urrent page only"},
    {"MKQ_EXPORT_OUTLINE_INDENTS", L"_Indent sub-topics"},
    {"MKQ_EXPORT_OUTLINE_TAB", L"By _tab"},
    {"MKQ_EXPORT_OUTLINE_BLANK", L"By _blank"},
    {"MKQ_EXPORT_OUTLINE_HYPERLINKS", L"Hyper_links"},
    {"MKQ_EXPORT_OUTLINE_TEXT_NOTES", L"Te_xt notes"},
    {"MKQ_EXPORT_OUTLINE_NUMBERING", L"N_umbering"},
    {"MKQ_EXPORT_RTF_FORMATTING", L"_Formatting"},
    {"MKQ_EXPORT_CALENDAR", L"_Calendar:"},
    {"MKQ_EXPORT_CALENDAR_OVERWRITE", L"_Replace the calendar's events"},
    {"MKQ_ADD_CALENDAR_TITLE", L"Add Calendar"},
    {"MKQ_ADD_CALENDAR_NAME", L"_Name:"},
    {"MKQ_ADD_CALENDAR_ADD", L"_Add"},
    {"MKQ_EXPORT_IPOD_PICTURES", L"_Map pictures"},
    {"MKQ_EXPORT_IPOD_TOPICS", L"_Topics outline"},
    {"MKQ_EXPORT_IPOD_NOTES", L"N_otes outline"},
    {"MKQ_EXPORT_IPOD_LIBRARY", L"Picture _library"},
    {"MKQ_EXPORT_IPOD_FOLDER", L"_Folder"},
    {"MKQ_EXPORT_IPOD_CHOOSE", L"_Choose\u2026"},
    {"MKQ_EXPORT_IPOD_FOLDER_NAME", L"Folder n_ame:"},
    {"MKQ_EXPORT_IPOD_SIZE", L"_Size:"},
    {"MKQ_EXPORT_IPOD_JPEG", L"_JPEG"},
    {"MKQ_EXPORT_IPOD_PNG", L"_PNG"},
    {"MKQ_EXPORT_IPOD_CHOOSE_TITLE", L"Choose a Folder"},
    {"MKQ_EXPORT_SAVE_TITLE", L"Export As"},
    {"MKQ_EXPORT_SAVE_ACCEPT", L"Export"},
    {"MKQ_EXPORT_REPLACE_COMPLETED", L"A file named \u201c%s\u201d already exists. Do you want to replace it?"},
}};

// The table's size comes from Count, so a row too many does not compile. A row too few does
// compile: it leaves an empty entry at the end and shifts each text after the gap. Add an enum
// value and its row at the same position.
CKQNamedStrings<kStrings.size()>& Texts()
{
    // Made on the first call, so no other static object's initialization order matters, and shared
    // by registration and lookup.
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace export_window_strings

void RegisterExportWindowStrings(IQKStringManager& strings)
{
    export_window_strings::Texts().Register(strings);
}

// Next has the value 1 and so reads the second row, "_Next". Count is the number of texts and must
// not be passed. ReplaceCompleted still holds its %s, which the caller has to fill in.
wchar_t const* ExportWindowString(EExportWindowString text)
{
    return export_window_strings::Texts().Text(static_cast<std::size_t>(text));
}

// Converts anew on each call and answers a string the caller owns.
std::string ExportWindowText(EExportWindowString text)
{
    return platform::text::WideToUtf8(ExportWindowString(text));
}
