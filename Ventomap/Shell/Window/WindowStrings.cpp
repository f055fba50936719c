/*
 * Serves the texts of windows and alerts from one table indexed by EWindowString.
 * RegisterWindowStrings hands the table to the string manager; WindowString reads a text by its
 * enum value, and the form with an argument fills in a name. All of them share the table object
 * behind Texts. Rows and enum values must stay in step: AppTitle is 0 and reads the first row,
 * Untitled is 1 and reads the second. More rows than Count fail to compile, but swapped rows do
 * not.
 */
#include "WindowStrings.h"

#include "CKQNamedStrings.h"

namespace window_strings {

// In the order of EWindowString.
constexpr std::array<SKQNamedString, static_cast<int>(EWindowString::Count)> kStrings = {{
    {"IDR_MAINFRAME", L"Ventomap"},
    {"KQ_UNTITLED_DOCUMENT", L"Untitled"},
    {"KQ_MSGBOX_OK", L"OK"},
    {"KQ_MSGBOX_YES", L"Yes"},
    {"KQ_MSGBOX_SAVE", L"Save"},
    {"KQ_MSGBOX_CANCEL", L"Cancel"},
    {"KQ_MSGBOX_DONT_SAVE", L"Don't Save"},
    {"KQ_MSGBOX_NO", L"No"},
    {"KQ_CANT_OPEN_DOCUMENT", L"The document \u201C%s\u201D could not be opened."},
    {"KQ_FILE_NOT_FOUND", L"The file \u201C%s\u201D does not exist."},
    {"KQ_FILE_NAME_NOT_UTF8",
     L"The file name is not UTF-8 text, so Ventomap cannot keep it as a document's name. Rename the file and open it "
     L"again."},
    {"KQ_SAVE_CHANGES_QUESTION", L"Do you want to save the changes you made in the document \u201C%s\u201D?"},
    {"KQ_SAVE_CHANGES_DETAIL", L"Your changes will be lost if you don't save them."},
    {"KQ_NO_DISPLAY", L"Ventomap needs a graphical display, and none could be opened (see DISPLAY or WAYLAND_DISPLAY)."},
    {"IDS_CANT_SAVE_MSG", L"The file could not be saved!"},
    {"MKQ_MESSAGEBOX_REVERT1", L"Do you want to revert to the most recently saved revision of the document \u201C%s\u201D?"},
    {"MKQ_MESSAGEBOX_REVERT2", L"Your current changes will be lost."},
    {"MKQ_MAIN_MENU_REVERT_BUTTON", L"Revert"},
    {"KQ_CANT_REVERT", L"The saved document \u201C%s\u201D could not be read again; your changes are kept."},
    {"KQ_PANEL_OPEN", L"Open"},
    {"KQ_PANEL_SAVE_AS", L"Save As"},
    {"KQ_PANEL_SAVE_AS_TEMPLATE", L"Save As Template"},
    {"KQ_PANEL_BROWSE_TEMPLATES", L"Browse Templates"},
    {"KQ_PANEL_OPEN_BUTTON", L"_Open"},
    {"KQ_FILTER_MAPS", L"Ventomap maps"},
    {"KQ_FILTER_TEMPLATES", L"Ventomap templates"},
    {"KQ_REPLACE_QUESTION", L"A file named \u201C%s\u201D already exists. Do you want to replace it?"},
    {"KQ_REPLACE_DETAIL", L"Replacing it overwrites its contents."},
    {"KQ_REPLACE_BUTTON", L"Replace"},
    {"MKQ_ZOOM_FIT_TO_MAP", L"Fit to Map"},
    {"MKQ_ZOOM_FIT_TO_SELECTION", L"Fit to Selection"},
    {"KQ_THEME_LOAD_TITLE", L"Load Theme"},
    {"KQ_THEME_SAVE_TITLE", L"Save Theme As"},
    {"KQ_THEME_FILES", L"Map Themes"},
    {"KQ_CANT_SAVE_THEME", L"The theme could not be saved!"},
    {"KQ_CUSTOMIZE_TOOLBAR", L"Customize Toolbar"},
    {"KQ_CUSTOMIZE_SHOWN", L"Shown in the toolbar"},
    {"KQ_CUSTOMIZE_OFFERED", L"Items to add"},
    {"KQ_CUSTOMIZE_DEFAULT_SET", L"Default Set"},
    {"KQ_CUSTOMIZE_DONE", L"Done"},
    {"KQ_TOOLBAR_SEPARATOR", L"Separator"},
    {"KQ_TOOLBAR_SPACE", L"Space"},
    {"KQ_TOOLBAR_FLEXIBLE_SPACE", L"Flexible Space"},
    {"KQ_CANT_LOAD_THEME", L"The file \u201C%s\u201D is not a map theme Ventomap can read."},
    {"KQ_THEME_WRITE_FAILED", L"The theme file could not be written."},
    {"KQ_PANEL_INSERT_PICTURE", L"Insert Picture"},
    {"KQ_FILTER_PICTURES", L"Pictures"},
}};

// Built at the first call, so the table does not depend on the order in which static objects of
// other files are set up. Registering and reading thus work on the same object.
CKQNamedStrings<kStrings.size()>& Texts()
{
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace window_strings

void RegisterWindowStrings(IQKStringManager& strings)
{
    window_strings::Texts().Register(strings);
}

// Count is not a text: it is one past the last row and must not be passed.
const wchar_t* WindowString(EWindowString text)
{
    return window_strings::Texts().Text(static_cast<std::size_t>(text));
}

std::wstring WindowString(EWindowString text, std::wstring const& argument)
{
    std::wstring result = WindowString(text);
    if (std::size_t const at = result.find(L"%s"); at != std::wstring::npos)
        result.replace(at, 2, argument);
    return result;
}
