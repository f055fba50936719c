/*
 * Keeps the export texts in one constant table of names and English defaults, and finds a text by
 * its enumerator's number. Registration and lookup go through the same table object, so what one
 * registers is what the other reads.
 */
#include "ExportStrings.h"

#include "CKQNamedStrings.h"

namespace export_strings {

// In the order of EExportString. The runs of blanks inside the presets
// line the word "pixels" up in the menu.
constexpr std::array<SKQNamedString, static_cast<int>(EExportString::Count)> kStrings = {{
    {"MKQ_EXPORT_TOOLBAR_HINT_MSPROJECT", L"Export to MS Project document"},
    {"MKQ_EXPORT_TOOLBAR_HINT_POWERPOINT", L"Export to powerPoint document"},
    {"MKQ_EXPORT_TOOLBAR_HINT_HTML", L"Export to HTML"},
    {"MKQ_EXPORT_TOOLBAR_HINT_IMAGE", L"Export to image"},
    {"MKQ_EXPORT_TOOLBAR_HINT_TEXT", L"Export to text outline"},
    {"MKQ_EXPORT_TOOLBAR_HINT_RTF", L"Export to RTF"},
    {"MKQ_EXPORT_TOOLBAR_HINT_OPML", L"Export to OPML"},
    {"MKQ_EXPORT_TOOLBAR_HINT_PDF", L"Export to PDF"},
    {"MKQ_EXPORT_TOOLBAR_HINT_ICAL", L"Export to iCal"},
    {"MKQ_EXPORT_TOOLBAR_HINT_IPOD", L"Export to iPod"},
    {"MKQ_EXPORT_IMAGE", L"Image"},
    {"MKQ_EXPORT_IMAGE_RES_SCREEN", L"Screen"},
    {"MKQ_EXPORT_IMAGE_RES_CUSTOM", L"Custom"},
    {"MKQ_EXPORT_IMAGE_RES_320_X_240", L"320 x 240      pixels"},
    {"MKQ_EXPORT_IMAGE_RES_640_X_480", L"640 x 480      pixels"},
    {"MKQ_EXPORT_IMAGE_RES_800_X_600", L"800 x 600      pixels"},
    {"MKQ_EXPORT_IMAGE_RES_1024_X_768", L"1024 x 768    pixels"},
    {"MKQ_EXPORT_IMAGE_RES_2000_X_1500", L"2000 x 1500  pixels"},
    {"MKQ_EXPORT_IMAGE_SHOW_IMAGE_AFTER_EXPORT", L"Show image after export"},
    {"MKQ_EXPORT_IMAGE_OPEN_FOLDER_AFTER_EXPORT", L"Open folder with images"},
}};

// Built on the first call, so a text asked for before registration still finds its table.
CKQNamedStrings<kStrings.size()>& Texts()
{
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace export_strings

void RegisterExportStrings(IQKStringManager& strings)
{
    export_strings::Texts().Register(strings);
}

const wchar_t* ExportString(EExportString text)
{
    // The enumerator is the row number: PresetScreen is 11, which is the row of "Screen". A row
    // moved without its enumerator still compiles but gives the wrong text, and Count is no text
    // at all.
    return export_strings::Texts().Text(static_cast<std::size_t>(text));
}
