#include "KQCommandTable.h"

#include <array>
#include <map>
#include <string>

#include "IQKStringManager.h"

namespace kq_command_table {

constexpr int kFileMenu = 0;
constexpr int kEditMenu = 1;
constexpr int kViewMenu = 2;
constexpr int kTopicMenu = 3;
constexpr int kArrangeMenu = 4;

constexpr std::array<SKQCommandMenu, 5> kMenus = {{
    {"MKQ_MAIN_MENU_FILE", L"File"},
    {"MKQ_MAIN_MENU_EDIT", L"Edit"},
    {"MKQ_MAIN_MENU_VIEW", L"View"},
    {"MKQ_MAIN_MENU_TOPIC", L"Topic"},
    {"MKQ_MAIN_MENU_ARRANGE", L"Arrange"},
}};

// The file commands, grouped as the File menu shows them: making and
// opening maps, saving them, then closing and quitting; then editing in
// place (undo, the clipboard, the text editor) and the zoom.
constexpr std::array<SKQCommand, 57> kCommands = {{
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
    {kq_command::kZoomOut, "MKQ_ZOOM_OUT", L"Zoom Out", "<Control><Alt>minus", "app.zoom-out", kViewMenu},
    // The map's editing. Delete has no accelerator: the Delete keys reach
    // the map and the outline themselves, as Command-Return does.
    {kq_command::kEditDelete, "MKQ_MAIN_MENU_EDIT_DELETE", L"Delete", "", "app.delete", kEditMenu},
    {kq_command::kSelectNext, "MKQ_MAIN_MENU_EDIT_SELECT_NEXT", L"Select Next", "", "app.select-next", kEditMenu},
    {kq_command::kSelectPrevious, "MKQ_MAIN_MENU_EDIT_SELECT_PREVIOUS", L"Select Previous", "", "app.select-previous",
     kEditMenu},
    {kq_command::kShowAllLevels, "MKQ_MAIN_MENU_VIEW_SHOW_ALL_LEVELS", L"Show All Levels", "", "app.show-all-levels",
     kViewMenu},
    {kq_command::kShowLevel1, "MKQ_MAIN_MENU_VIEW_LEVEL_1", L"Show Level 1", "", "app.show-level-1", kViewMenu},
    {kq_command::kShowLevel2, "MKQ_MAIN_MENU_VIEW_LEVEL_2", L"Show Levels 1 to 2", "", "app.show-level-2", kViewMenu},
    {kq_command::kShowLevel3, "MKQ_MAIN_MENU_VIEW_LEVEL_3", L"Show Levels 1 to 3", "", "app.show-level-3", kViewMenu},
    {kq_command::kExpandTopics, "MKQ_MAIN_MENU_VIEW_EXPAND", L"Expand", "", "app.expand", kViewMenu},
    {kq_command::kCollapseTopics, "MKQ_MAIN_MENU_VIEW_COLLAPSE", L"Collapse", "", "app.collapse", kViewMenu},
    {kq_command::kExpandCollapseTopic, "MKQ_MAIN_MENU_VIEW_EXPAND_COLLAPSE", L"Expand or Collapse", "",
     "app.expand-collapse", kViewMenu},
    {kq_command::kMoveTopicUp, "MKQ_MAIN_MENU_TOPIC_MOVE_UP", L"Move Up", "<Alt>Up", "app.move-up", kTopicMenu},
    {kq_command::kMoveTopicDown, "MKQ_MAIN_MENU_TOPIC_MOVE_DOWN", L"Move Down", "<Alt>Down", "app.move-down",
     kTopicMenu},
    {kq_command::kIndentTopic, "MKQ_MAIN_MENU_TOPIC_INDENT", L"Indent", "<Alt>Right", "app.indent", kTopicMenu},
    {kq_command::kOutdentTopic, "MKQ_MAIN_MENU_TOPIC_OUTDENT", L"Outdent", "<Alt>Left", "app.outdent", kTopicMenu},
    {kq_command::kDetachTopic, "MKQ_MAIN_MENU_TOPIC_DETACH", L"Detach Topic", "", "app.detach-topic", kTopicMenu},
    {kq_command::kDetachObjects, "MKQ_MAIN_MENU_TOPIC_DETACH_OBJECTS", L"Detach Connected Objects", "",
     "app.detach-objects", kTopicMenu},
    {kq_command::kRemoveSymbols, "MKQ_MAIN_MENU_TOPIC_REMOVE_SYMBOLS", L"Remove Symbols", "", "app.remove-symbols",
     kTopicMenu},
    {kq_command::kRemovePicture, "MKQ_MAIN_MENU_TOPIC_REMOVE_PICTURE", L"Remove Picture", "", "app.remove-picture",
     kTopicMenu},
    {kq_command::kDeleteNote, "MKQ_MAIN_MENU_TOPIC_DELETE_NOTE", L"Delete Text Note", "", "app.delete-note",
     kTopicMenu},
    {kq_command::kRemoveHyperlink, "MKQ_MAIN_MENU_TOPIC_REMOVE_HYPERLINK", L"Remove Hyperlink", "",
     "app.remove-hyperlink", kTopicMenu},
    {kq_command::kAutoNumbering, "MKQ_MAIN_MENU_TOPIC_AUTO_NUMBERING", L"Automatic Numbering", "",
     "app.auto-numbering", kTopicMenu},
    {kq_command::kBringToFront, "MKQ_MAIN_MENU_ARRANGE_BRING_TO_FRONT", L"Bring to Front", "", "app.bring-to-front",
     kArrangeMenu},
    {kq_command::kBringForward, "MKQ_MAIN_MENU_ARRANGE_BRING_FORWARD", L"Bring Forward", "", "app.bring-forward",
     kArrangeMenu},
    {kq_command::kSendBackward, "MKQ_MAIN_MENU_ARRANGE_SEND_BACKWARD", L"Send Backward", "", "app.send-backward",
     kArrangeMenu},
    {kq_command::kSendToBack, "MKQ_MAIN_MENU_ARRANGE_SEND_TO_BACK", L"Send to Back", "", "app.send-to-back",
     kArrangeMenu},
    {kq_command::kArrangeRadial, "MKQ_MAIN_MENU_ARRANGE_RADIAL", L"Arrange Radially", "", "app.arrange-radial",
     kArrangeMenu},
    {kq_command::kArrangeLeft, "MKQ_MAIN_MENU_ARRANGE_LEFT", L"Arrange Left", "", "app.arrange-left", kArrangeMenu},
    {kq_command::kArrangeRight, "MKQ_MAIN_MENU_ARRANGE_RIGHT", L"Arrange Right", "", "app.arrange-right",
     kArrangeMenu},
    {kq_command::kArrangeTop, "MKQ_MAIN_MENU_ARRANGE_TOP", L"Arrange Upwards", "", "app.arrange-top", kArrangeMenu},
    {kq_command::kArrangeBottom, "MKQ_MAIN_MENU_ARRANGE_BOTTOM", L"Arrange Downwards", "", "app.arrange-bottom",
     kArrangeMenu},
    {kq_command::kOrderClockwiseFromTop, "MKQ_MAIN_MENU_ORDER_CW_TOP", L"Clockwise from the Top", "",
     "app.order-cw-top", kArrangeMenu},
    {kq_command::kOrderClockwiseFromThree, "MKQ_MAIN_MENU_ORDER_CW_THREE", L"Clockwise from Three o'Clock", "",
     "app.order-cw-three", kArrangeMenu},
    {kq_command::kOrderAnticlockwiseFromTop, "MKQ_MAIN_MENU_ORDER_ACW_TOP", L"Anticlockwise from the Top", "",
     "app.order-acw-top", kArrangeMenu},
    {kq_command::kOrderAnticlockwiseFromNine, "MKQ_MAIN_MENU_ORDER_ACW_NINE", L"Anticlockwise from Nine o'Clock", "",
     "app.order-acw-nine", kArrangeMenu},
    {kq_command::kOrderDownRightFirst, "MKQ_MAIN_MENU_ORDER_DOWN_RIGHT", L"Downwards, Right Side First", "",
     "app.order-down-right", kArrangeMenu},
    {kq_command::kOrderDownLeftFirst, "MKQ_MAIN_MENU_ORDER_DOWN_LEFT", L"Downwards, Left Side First", "",
     "app.order-down-left", kArrangeMenu},
    // --- The font of the selected topics. Control with = and - as on the
    // keyboard's own keys; Zoom Out gives up Control-minus for Smaller Font.
    {kq_command::kFontBigger, "MKQ_MAIN_MENU_FORMAT_FONT_BIGGER", L"Bigger Font", "<Control>equal", "app.font-bigger",
     kTopicMenu},
    {kq_command::kFontSmaller, "MKQ_MAIN_MENU_FORMAT_FONT_SMALLER", L"Smaller Font", "<Control>minus",
     "app.font-smaller", kTopicMenu},
    // --- End of the font rows.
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
