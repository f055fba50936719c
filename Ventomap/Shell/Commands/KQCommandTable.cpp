#include "KQCommandTable.h"

#include <array>
#include <map>
#include <string>

#include "IQKStringManager.h"

namespace kq_command_table {

constexpr int kFileMenu = 0;
constexpr int kEditMenu = 1;
constexpr int kViewMenu = 2;

constexpr std::array<SKQCommandMenu, 3> kMenus = {{
    {"MKQ_MAIN_MENU_FILE", L"File"},
    {"MKQ_MAIN_MENU_EDIT", L"Edit"},
    {"MKQ_MAIN_MENU_VIEW", L"View"},
}};

// The file commands, grouped as the File menu shows them: making and
// opening maps, saving them, then closing and quitting; then editing in
// place (undo, the clipboard, the text editor) and the zoom.
constexpr std::array<SKQCommand, 19> kCommands = {{
    {kq_command::kFileNew, "MKQ_MAIN_MENU_FILE_NEW", L"New", "<Control>n", "app.new", kFileMenu},
    {kq_command::kFileOpen, "MKQ_MAIN_MENU_FILE_OPEN", L"Open\u2026", "<Control>o", "app.open", kFileMenu},
    {kq_command::kFileOpenRecent, "MKQ_MAIN_MENU_FILE_OPEN_RECENT", L"Open Recent", "", "app.open-recent", kFileMenu},
    {kq_command::kFileBrowseTemplates, "MKQ_MAIN_MENU_FILE_BROWSE_TEMPLATES", L"Browse Templates\u2026", "",
     "app.browse-templates", kFileMenu},
    {kq_command::kFileSave, "MKQ_MAIN_MENU_FILE_SAVE", L"Save", "<Control>s", "app.save", kFileMenu},
    {kq_command::kFileSaveAs, "MKQ_MAIN_MENU_FILE_SAVE_AS", L"Save As\u2026", "<Shift><Control>s", "app.save-as",
     kFileMenu},
    {kq_command::kFileSaveAsTemplate, "MKQ_MAIN_MENU_FILE_SAVE_AS_TEMPLATE", L"Save As Template\u2026", "",
     "app.save-as-template", kFileMenu},
    {kq_command::kFileRevert, "MKQ_MAIN_MENU_REVERT", L"Revert", "", "app.revert", kFileMenu},
    {kq_command::kFileClose, "MKQ_MAIN_MENU_FILE_CLOSE", L"Close", "<Control>w", "app.close", kFileMenu},
    {kq_command::kAppExit, "MKQ_MAIN_MENU_QUIT", L"Quit Ventomap", "<Control>q", "app.quit", kFileMenu},
    {kq_command::kEditUndo, "MKQ_MAIN_MENU_EDIT_UNDO", L"Undo", "<Control>z", "app.undo", kEditMenu},
    {kq_command::kEditRedo, "MKQ_MAIN_MENU_EDIT_REDO", L"Redo", "<Shift><Control>z", "app.redo", kEditMenu},
    // Edit: for the text being edited, else for the view with the focus.
    {kq_command::kEditCut, "MKQ_MAIN_MENU_EDIT_CUT", L"Cut", "<Control>x", "app.cut", kEditMenu},
    {kq_command::kEditCopy, "MKQ_MAIN_MENU_EDIT_COPY", L"Copy", "<Control>c", "app.copy", kEditMenu},
    {kq_command::kEditPaste, "MKQ_MAIN_MENU_EDIT_PASTE", L"Paste", "<Control>v", "app.paste", kEditMenu},
    {kq_command::kEditSelectAll, "MKQ_MAIN_MENU_EDIT_SELECT_ALL", L"Select All", "<Control>a", "app.select-all",
     kEditMenu},
    {kq_command::kEditText, "MKQ_MAIN_MENU_EDIT_EDIT_TEXT", L"Edit Text", "F2", "app.edit-text", kEditMenu},
    {kq_command::kZoomIn, "MKQ_ZOOM_IN", L"Zoom In", "<Control>plus", "app.zoom-in", kViewMenu},
    {kq_command::kZoomOut, "MKQ_ZOOM_OUT", L"Zoom Out", "<Control>minus", "app.zoom-out", kViewMenu},
}};

// Handles by identifier; 0 before registration.
std::map<std::string, int>& Handles()
{
    static std::map<std::string, int> handles;
    return handles;
}

wchar_t const* Translated(char const* key, wchar_t const* english)
{
    auto const found = Handles().find(key);
    if (found == Handles().end())
        return english;
    wchar_t const* text = IQKStringManager::GetInstance().GetString(found->second);
    return text != nullptr ? text : english;
}

}  // namespace kq_command_table

std::span<SKQCommand const> KQCommands()
{
    return kq_command_table::kCommands;
}

std::span<SKQCommandMenu const> KQCommandMenus()
{
    return kq_command_table::kMenus;
}

SKQCommand const* FindKQCommand(int id)
{
    for (SKQCommand const& command : kq_command_table::kCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

SKQCommand const* FindKQCommand(std::string_view action)
{
    for (SKQCommand const& command : kq_command_table::kCommands)
        if (action == command.action)
            return &command;
    return nullptr;
}

void RegisterCommandStrings(IQKStringManager& strings)
{
    for (SKQCommandMenu const& menu : kq_command_table::kMenus)
        kq_command_table::Handles()[menu.labelKey] = strings.RegisterString(menu.labelKey, menu.label);
    for (SKQCommand const& command : kq_command_table::kCommands)
        kq_command_table::Handles()[command.labelKey] = strings.RegisterString(command.labelKey, command.label);
}

wchar_t const* CommandLabel(SKQCommand const& command)
{
    return kq_command_table::Translated(command.labelKey, command.label);
}

wchar_t const* CommandMenuLabel(SKQCommandMenu const& menu)
{
    return kq_command_table::Translated(menu.labelKey, menu.label);
}
