#pragma once
// Every command of the application's menus, accelerators and context
// menus, as one table: the command ID, the label's string identifier with
// its English default, the accelerator (in the toolkit's notation,
// "<Control>n") and the action's name. The window layer turns the rows
// into actions, menus and accelerators; whether a command is enabled is
// asked of the command's owner when a menu opens and on idle, never
// stored here.

#include <span>
#include <string_view>

class IQKStringManager;

struct SKQCommand {
    int id;
    char const* labelKey;
    wchar_t const* label;
    char const* accelerator;  // empty for none
    char const* action;       // "app.new", "app.close", ...
    // The menu the row belongs to (index into KQCommandMenus()).
    int menu;
};

struct SKQCommandMenu {
    char const* labelKey;
    wchar_t const* label;
};

namespace kq_command {
constexpr int kFileNew = 57600;
constexpr int kFileOpen = 57601;
constexpr int kFileClose = 57602;
constexpr int kFileSave = 57603;
constexpr int kFileSaveAs = 57604;
// A submenu of the recent files rather than a command of its own.
constexpr int kFileOpenRecent = 57616;
constexpr int kFileRevert = 32868;
constexpr int kFileSaveAsTemplate = 32869;
constexpr int kFileBrowseTemplates = 32870;
constexpr int kAppExit = 57665;
// Editing in place, undo, zoom.
constexpr int kEditUndo = 57643;
constexpr int kEditRedo = 57644;
constexpr int kEditText = 32851;
constexpr int kZoomIn = 32852;
constexpr int kZoomOut = 32853;
constexpr int kEditCopy = 57634;
constexpr int kEditCut = 57635;
constexpr int kEditPaste = 57637;
constexpr int kEditSelectAll = 57642;
// Editing the map: deleting and clearing topic content, the selection walk.
constexpr int kEditDelete = 33200;
constexpr int kSelectNext = 33201;
constexpr int kSelectPrevious = 33202;
constexpr int kMoveTopicUp = 33210;
constexpr int kMoveTopicDown = 33211;
constexpr int kIndentTopic = 33212;
constexpr int kOutdentTopic = 33213;
constexpr int kDetachTopic = 33214;
constexpr int kDetachObjects = 33215;
constexpr int kRemoveSymbols = 33216;
constexpr int kRemovePicture = 33217;
constexpr int kDeleteNote = 33218;
constexpr int kRemoveHyperlink = 33219;
// Depth order of a shape, picture or relation.
constexpr int kBringToFront = 33220;
constexpr int kBringForward = 33221;
constexpr int kSendBackward = 33222;
constexpr int kSendToBack = 33223;
constexpr int kAutoNumbering = 33224;
// Arranging the map (growth directions) and ordering its main topics.
constexpr int kArrangeRadial = 32875;
constexpr int kArrangeLeft = 32876;
constexpr int kArrangeRight = 32877;
constexpr int kArrangeTop = 32878;
constexpr int kArrangeBottom = 32879;
constexpr int kOrderClockwiseFromTop = 32899;
constexpr int kOrderClockwiseFromThree = 32900;
constexpr int kOrderAnticlockwiseFromTop = 32901;
constexpr int kOrderAnticlockwiseFromNine = 32902;
constexpr int kOrderDownRightFirst = 32903;
constexpr int kOrderDownLeftFirst = 32904;
// Levels shown.
constexpr int kShowAllLevels = 33230;
constexpr int kShowLevel1 = 33231;
constexpr int kShowLevel2 = 33232;
constexpr int kShowLevel3 = 33233;
constexpr int kExpandTopics = 33234;
constexpr int kCollapseTopics = 33235;
constexpr int kExpandCollapseTopic = 33236;
// The font of the selected topics (while no text is edited).
constexpr int kFontBigger = 33240;
constexpr int kFontSmaller = 33241;
}  // namespace kq_command

// In menu order.
std::span<SKQCommand const> KQCommands();
std::span<SKQCommandMenu const> KQCommandMenus();
// The row of the ID, or null.
SKQCommand const* FindKQCommand(int id);
// The row of the action's name, or null.
SKQCommand const* FindKQCommand(std::string_view action);

// Registers the labels with the string manager (start-up, before Init).
void RegisterCommandStrings(IQKStringManager& strings);
// The label (or the menu's title) in the interface language.
wchar_t const* CommandLabel(SKQCommand const& command);
wchar_t const* CommandMenuLabel(SKQCommandMenu const& menu);
