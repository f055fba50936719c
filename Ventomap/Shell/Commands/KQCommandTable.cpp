#include "KQCommandTable.h"

#include <array>
#include <map>
#include <string>

#include "IQKStringManager.h"

namespace kq_command_table {

constexpr std::array<SKQCommandMenu, 2> kMenus = {{
    {"MKQ_MAIN_MENU_FILE", L"File"},
    {"MKQ_MAIN_MENU_EDIT", L"Edit"},
}};

constexpr std::array<SKQCommand, 7> kCommands = {{
    {kq_command::kFileNew, "MKQ_MAIN_MENU_FILE_NEW", L"New", "<Control>n", "app.new", 0},
    {kq_command::kFileClose, "MKQ_MAIN_MENU_FILE_CLOSE", L"Close", "<Control>w", "app.close", 0},
    {kq_command::kAppExit, "MKQ_MAIN_MENU_QUIT", L"Quit Ventomap", "<Control>q", "app.quit", 0},
    // Edit: for the text being edited, else for the view with the focus.
    {kq_command::kEditCut, "MKQ_MAIN_MENU_EDIT_CUT", L"Cut", "<Control>x", "app.cut", 1},
    {kq_command::kEditCopy, "MKQ_MAIN_MENU_EDIT_COPY", L"Copy", "<Control>c", "app.copy", 1},
    {kq_command::kEditPaste, "MKQ_MAIN_MENU_EDIT_PASTE", L"Paste", "<Control>v", "app.paste", 1},
    {kq_command::kEditSelectAll, "MKQ_MAIN_MENU_EDIT_SELECT_ALL", L"Select All", "<Control>a", "app.select-all", 1},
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
