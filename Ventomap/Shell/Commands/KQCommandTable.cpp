/*
 * Holds the texts, keys and action names of the menus and commands, and looks commands up by ID or
 * by action name. Each row carries a translation key beside an English label.
 * RegisterCommandStrings passes these pairs to a string manager through one shared set of handles,
 * and the label functions later ask the same handles for the text to show. Registration therefore
 * belongs before the first label is drawn. The tables are constant and live as long as the
 * process, so the spans and pointers returned from here can be kept. Whether a command is enabled,
 * and who receives it, is settled in the routes and not here.
 */
#include "KQCommandTable.h"

#include <array>
#include <map>
#include <string>

#include "IQKStringManager.h"
#include "KQStringHandles.h"
#include "KQMenuLayout.h"
#include "KQToggleTitles.h"

namespace kq_command_table {

// These numbers equal the positions of the menus in kMenus, counted from 0, and the command rows
// use them as their last value. Moving a menu in kMenus means renumbering here as well, or
// commands would name the wrong menu. File also takes in importing, exporting, printing and
// quitting.
constexpr int kFileMenu = 0;
// Besides the clipboard and find commands this menu holds Preferences and Detach Connected
// Objects. The latter's translation key speaks of the topic menu, but the number in the row is
// what places a command; the key is only used for its text.
constexpr int kEditMenu = 1;
// Holds the commands that insert without a given place. Their twins for the pointer's position,
// such as Floating Topic with the action app.insert-floating-here, are separate rows marked
// kNoMenu, with IDs and translation keys of their own.
constexpr int kInsertMenu = 2;
// Takes in far more than fonts: themes, pages, notes, hyperlinks and task information sit here
// too. Delete Text Note and Remove Hyperlink belong to this menu although their translation keys
// mention the topic menu.
constexpr int kFormatMenu = 3;
// Add Topic and Add Subtopic have Return and Shift+Return as their keys, which carry no Control or
// Alt. IsPlainKey answers true for both, unlike for this menu's Alt+arrow keys, which move, indent
// and outdent a topic.
constexpr int kTopicMenu = 4;
// Holds the drawing tools, the two brainstorming commands and the stacking order, from Bring to
// Front to Send to Back. The stacking rows share the ARRANGE wording of their keys with the map's
// arrangement rows, which are in the Map menu instead.
constexpr int kToolsMenu = 5;
// Holds the arrangement and order of topics, numbering, sorting and the levels shown. The level
// rows and Expand and Collapse keep translation keys that mention the view menu; renaming those
// keys would cut them off from translations filed under them.
constexpr int kMapMenu = 6;
// Holds the zoom and what the window shows. The map-or-outline row has the label Outline Only, yet
// the command goes either way: the router picks the map when the outline shows and the outline
// when it does not.
constexpr int kViewMenu = 7;
// The Zoom row here acts on the window and has the action app.zoom-window. It is unrelated to
// app.zoom-in and its neighbours in the View menu, so the two must not be merged over their
// similar labels.
constexpr int kWindowMenu = 8;
// The last position, so a new menu added at the end of kMenus would take 10, and the array's size
// would have to grow with it. About is placed here, while Quit is in the File menu and Preferences
// in Edit.
constexpr int kHelpMenu = 9;
// Rows shown only in context menus.
constexpr int kNoMenu = -1;

// Each entry pairs a translation key with the English title. The order has to follow the constants
// above: entry 0 is File, entry 6 is Map and entry 9 is Help. The size is written out, so an
// eleventh entry does not compile, but a removed one does: the last slot would then be left with
// no key and no title, and RegisterCommandStrings would still walk over it.
constexpr std::array<SKQCommandMenu, 10> kMenus = {{
    {"MKQ_MAIN_MENU_FILE", L"File"},
    {"MKQ_MAIN_MENU_EDIT", L"Edit"},
    {"MKQ_MAIN_MENU_INSERT", L"Insert"},
    {"MKQ_MAIN_MENU_FORMAT", L"Format"},
    {"MKQ_MAIN_MENU_TOPIC", L"Topic"},
    {"MKQ_MAIN_MENU_TOOLS", L"Tools"},
    {"MKQ_MAIN_MENU_MAP", L"Map"},
    {"MKQ_MAIN_MENU_VIEW", L"View"},
    {"MKQ_MAIN_MENU_WINDOW", L"Window"},
    {"MKQ_MAIN_MENU_HELP", L"Help"},
}};

// The file commands, grouped as the File menu shows them: making and
// opening maps, saving them, then closing and quitting; then editing in
// place (undo, the clipboard, the text editor) and the zoom.
constexpr SKQCommand kCommands[] = {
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
    // The map's editing. Delete is shown, never bound: the Delete keys
    // reach the map and the outline themselves, as Command-Return does.
    {kq_command::kEditDelete, "MKQ_MAIN_MENU_EDIT_DELETE", L"Delete", "Delete", "app.delete", kEditMenu},
    {kq_command::kSelectNext, "MKQ_MAIN_MENU_EDIT_SELECT_NEXT", L"Select Next", "", "app.select-next", kEditMenu},
    {kq_command::kSelectPrevious, "MKQ_MAIN_MENU_EDIT_SELECT_PREVIOUS", L"Select Previous", "", "app.select-previous",
     kEditMenu},
    {kq_command::kShowAllLevels, "MKQ_MAIN_MENU_VIEW_SHOW_ALL_LEVELS", L"Show All Levels", "", "app.show-all-levels",
     kMapMenu},
    {kq_command::kShowLevel1, "MKQ_MAIN_MENU_VIEW_LEVEL_1", L"Show Level 1", "", "app.show-level-1", kMapMenu},
    {kq_command::kShowLevel2, "MKQ_MAIN_MENU_VIEW_LEVEL_2", L"Show Levels 1 to 2", "", "app.show-level-2", kMapMenu},
    {kq_command::kShowLevel3, "MKQ_MAIN_MENU_VIEW_LEVEL_3", L"Show Levels 1 to 3", "", "app.show-level-3", kMapMenu},
    {kq_command::kExpandTopics, "MKQ_MAIN_MENU_VIEW_EXPAND", L"Expand", "", "app.expand", kMapMenu},
    {kq_command::kCollapseTopics, "MKQ_MAIN_MENU_VIEW_COLLAPSE", L"Collapse", "", "app.collapse", kMapMenu},
    {kq_command::kExpandCollapseTopic, "MKQ_MAIN_MENU_VIEW_EXPAND_COLLAPSE", L"Expand or Collapse", "",
     "app.expand-collapse", kMapMenu},
    {kq_command::kMoveTopicUp, "MKQ_MAIN_MENU_TOPIC_MOVE_UP", L"Move Up", "<Alt>Up", "app.move-up", kTopicMenu},
    {kq_command::kMoveTopicDown, "MKQ_MAIN_MENU_TOPIC_MOVE_DOWN", L"Move Down", "<Alt>Down", "app.move-down",
     kTopicMenu},
    {kq_command::kIndentTopic, "MKQ_MAIN_MENU_TOPIC_INDENT", L"Indent", "<Alt>Right", "app.indent", kTopicMenu},
    {kq_command::kOutdentTopic, "MKQ_MAIN_MENU_TOPIC_OUTDENT", L"Outdent", "<Alt>Left", "app.outdent", kTopicMenu},
    {kq_command::kDetachTopic, "MKQ_MAIN_MENU_TOPIC_DETACH", L"Detach Topic", "", "app.detach-topic", kTopicMenu},
    {kq_command::kDetachObjects, "MKQ_MAIN_MENU_TOPIC_DETACH_OBJECTS", L"Detach Connected Objects", "",
     "app.detach-objects", kEditMenu},
    {kq_command::kRemoveSymbols, "MKQ_MAIN_MENU_TOPIC_REMOVE_SYMBOLS", L"Remove Symbols", "", "app.remove-symbols",
     kTopicMenu},
    {kq_command::kRemovePicture, "MKQ_MAIN_MENU_TOPIC_REMOVE_PICTURE", L"Remove Picture", "", "app.remove-picture",
     kTopicMenu},
    {kq_command::kDeleteNote, "MKQ_MAIN_MENU_TOPIC_DELETE_NOTE", L"Delete Text Note", "", "app.delete-note",
     kFormatMenu},
    {kq_command::kRemoveHyperlink, "MKQ_MAIN_MENU_TOPIC_REMOVE_HYPERLINK", L"Remove Hyperlink", "",
     "app.remove-hyperlink", kFormatMenu},
    {kq_command::kAutoNumbering, "MKQ_MAIN_MENU_TOPIC_AUTO_NUMBERING", L"Automatic Numbering", "",
     "app.auto-numbering", kMapMenu},
    {kq_command::kBringToFront, "MKQ_MAIN_MENU_ARRANGE_BRING_TO_FRONT", L"Bring to Front", "", "app.bring-to-front",
     kToolsMenu},
    {kq_command::kBringForward, "MKQ_MAIN_MENU_ARRANGE_BRING_FORWARD", L"Bring Forward", "", "app.bring-forward",
     kToolsMenu},
    {kq_command::kSendBackward, "MKQ_MAIN_MENU_ARRANGE_SEND_BACKWARD", L"Send Backward", "", "app.send-backward",
     kToolsMenu},
    {kq_command::kSendToBack, "MKQ_MAIN_MENU_ARRANGE_SEND_TO_BACK", L"Send to Back", "", "app.send-to-back",
     kToolsMenu},
    {kq_command::kArrangeRadial, "MKQ_MAIN_MENU_ARRANGE_RADIAL", L"Arrange Radially", "", "app.arrange-radial",
     kMapMenu},
    {kq_command::kArrangeLeft, "MKQ_MAIN_MENU_ARRANGE_LEFT", L"Arrange Left", "", "app.arrange-left", kMapMenu},
    {kq_command::kArrangeRight, "MKQ_MAIN_MENU_ARRANGE_RIGHT", L"Arrange Right", "", "app.arrange-right",
     kMapMenu},
    {kq_command::kArrangeTop, "MKQ_MAIN_MENU_ARRANGE_TOP", L"Arrange Upwards", "", "app.arrange-top", kMapMenu},
    {kq_command::kArrangeBottom, "MKQ_MAIN_MENU_ARRANGE_BOTTOM", L"Arrange Downwards", "", "app.arrange-bottom",
     kMapMenu},
    {kq_command::kOrderClockwiseFromTop, "MKQ_MAIN_MENU_ORDER_CW_TOP", L"Clockwise from the Top", "",
     "app.order-cw-top", kMapMenu},
    {kq_command::kOrderClockwiseFromThree, "MKQ_MAIN_MENU_ORDER_CW_THREE", L"Clockwise from Three o'Clock", "",
     "app.order-cw-three", kMapMenu},
    {kq_command::kOrderAnticlockwiseFromTop, "MKQ_MAIN_MENU_ORDER_ACW_TOP", L"Anticlockwise from the Top", "",
     "app.order-acw-top", kMapMenu},
    {kq_command::kOrderAnticlockwiseFromNine, "MKQ_MAIN_MENU_ORDER_ACW_NINE", L"Anticlockwise from Nine o'Clock", "",
     "app.order-acw-nine", kMapMenu},
    {kq_command::kOrderDownRightFirst, "MKQ_MAIN_MENU_ORDER_DOWN_RIGHT", L"Downwards, Right Side First", "",
     "app.order-down-right", kMapMenu},
    {kq_command::kOrderDownLeftFirst, "MKQ_MAIN_MENU_ORDER_DOWN_LEFT", L"Downwards, Left Side First", "",
     "app.order-down-left", kMapMenu},
    // The menus' remaining commands, menu by menu; their enabling and
    // receivers are KQCommandRoutes'.
    {kq_command::kFileNewBrainstorming, "MKQ_MAIN_MENU_FILE_NEW_BRAINSTORMING", L"New Brainstorming", "", "app.new-brainstorming", kFileMenu},
    {kq_command::kFileImport, "MKQ_MAIN_MENU_FILE_IMPORT", L"Import\u2026", "", "app.import", kFileMenu},
    {kq_command::kFileExport, "MKQ_MAIN_MENU_FILE_EXPORT", L"Export\u2026", "", "app.export", kFileMenu},
    {kq_command::kFileSendViaEmail, "MKQ_MAIN_MENU_FILE_SEND_VIA_EMAIL", L"Send via E-mail\u2026", "", "app.send-via-email", kFileMenu},
    {kq_command::kFileOpenInPlanner, "MKQ_MAIN_MENU_FILE_OPEN_IN_PLANNER", L"Open as Project", "", "app.open-in-planner", kFileMenu},
    {kq_command::kFileProperties, "MKQ_MAIN_MENU_FILE_PROPERTIES", L"Document Properties\u2026", "", "app.document-properties", kFileMenu},
    {kq_command::kFilePageSetup, "MKQ_MAIN_MENU_FILE_PAGE_SETUP", L"Page Setup\u2026", "", "app.page-setup", kFileMenu},
    {kq_command::kFilePrintMap, "MKQ_MAIN_MENU_FILE_PRINT_MAP", L"Print Map\u2026", "<Control>p", "app.print-map", kFileMenu},
    {kq_command::kFilePrintOutline, "MKQ_MAIN_MENU_FILE_PRINT_OUTLINE", L"Print Outline\u2026", "", "app.print-outline", kFileMenu},
    {kq_command::kFilePrintNotes, "MKQ_MAIN_MENU_FILE_PRINT_NOTES", L"Print Text Notes\u2026", "", "app.print-notes", kFileMenu},
    {kq_command::kEditDeselectAll, "MKQ_MAIN_MENU_EDIT_DESELECT_ALL", L"Deselect All", "<Shift><Control>a", "app.deselect-all", kEditMenu},
    {kq_command::kEditFind, "MKQ_MAIN_MENU_EDIT_FIND", L"Find\u2026", "<Control>f", "app.find", kEditMenu},
    {kq_command::kEditFindNext, "MKQ_MAIN_MENU_EDIT_FIND_NEXT", L"Find Next", "<Control>g", "app.find-next", kEditMenu},
    {kq_command::kEditFindPrevious, "MKQ_MAIN_MENU_EDIT_FIND_PREVIOUS", L"Find Previous", "<Shift><Control>g", "app.find-previous", kEditMenu},
    {kq_command::kEditUseSelectionForFind, "MKQ_MAIN_MENU_EDIT_USE_SELECTION_FOR_FIND", L"Use Selection for Find", "<Control>e", "app.use-selection-for-find", kEditMenu},
    {kq_command::kEditJumpToSelection, "MKQ_MAIN_MENU_EDIT_JUMP_TO_SELECTION", L"Jump to Selection", "<Control>j", "app.jump-to-selection", kEditMenu},
    {kq_command::kEditSpelling, "MKQ_MAIN_MENU_EDIT_SPELLING", L"Spelling\u2026", "<Control>colon", "app.spelling", kEditMenu},
    {kq_command::kEditCheckSpelling, "MKQ_MAIN_MENU_EDIT_CHECK_SPELLING", L"Check Spelling", "<Control>semicolon", "app.check-spelling", kEditMenu},
    {kq_command::kEditSpellAsYouType, "MKQ_MAIN_MENU_EDIT_CHECK_SPELLING_AS_YOU_TYPE", L"Check Spelling While Typing", "", "app.spell-as-you-type", kEditMenu},
    {kq_command::kAppPreferences, "MKQ_PREFERENCES", L"Preferences\u2026", "<Control>comma", "app.preferences", kEditMenu},
    {kq_command::kInsertCallout, "MKQ_MAIN_MENU_INSERT_CALLOUT", L"Callout Topic", "", "app.insert-callout", kInsertMenu},
    {kq_command::kInsertFloating, "MKQ_MAIN_MENU_INSERT_FLOATING", L"Floating Topic", "", "app.insert-floating", kInsertMenu},
    {kq_command::kInsertRelationship, "MKQ_MAIN_MENU_INSERT_RELATIONSHIP", L"Relationship", "<Control>r", "app.insert-relationship", kInsertMenu},
    {kq_command::kInsertHyperlink, "MKQ_MAIN_MENU_INSERT_HYPERLINK", L"Hyperlink\u2026", "<Control>k", "app.insert-hyperlink", kInsertMenu},
    {kq_command::kInsertPicture, "MKQ_MAIN_MENU_INSERT_PICTURE", L"Picture\u2026", "", "app.insert-picture", kInsertMenu},
    {kq_command::kAddTopicFromPopup, "MKQ_POPUP_ADD_TOPIC", L"Add Topic", "", "app.add-topic-here", kNoMenu},
    {kq_command::kInsertFloatingFromPopup, "MKQ_POPUP_INSERT_FLOATING", L"Floating Topic", "", "app.insert-floating-here", kNoMenu},
    {kq_command::kInsertPictureFromPopup, "MKQ_POPUP_INSERT_PICTURE", L"Picture\u2026", "", "app.insert-picture-here", kNoMenu},
    {kq_command::kFormatTopics, "MKQ_MAIN_MENU_FORMAT_TOPICS", L"Topics\u2026", "", "app.format-topics", kFormatMenu},
    {kq_command::kFormatLineAndFill, "MKQ_MAIN_MENU_FORMAT_LINE_AND_FILL", L"Line and Fill\u2026", "", "app.format-line-and-fill", kFormatMenu},
    {kq_command::kFormatRelationship, "MKQ_MAIN_MENU_FORMAT_RELATIONSHIP", L"Relationship\u2026", "", "app.format-relationship", kFormatMenu},
    {kq_command::kFormatBackground, "MKQ_MAIN_MENU_FORMAT_BACKGROUND", L"Background\u2026", "", "app.format-background", kFormatMenu},
    {kq_command::kFormatShowColors, "MKQ_MAIN_MENU_FORMAT_SHOW_COLORS", L"Show Colours", "<Shift><Control>c", "app.show-colors", kFormatMenu},
    {kq_command::kFormatEditHyperlink, "MKQ_MAIN_MENU_FORMAT_EDIT_HYPERLINK", L"Edit Hyperlink\u2026", "", "app.edit-hyperlink", kFormatMenu},
    {kq_command::kFormatAddNote, "MKQ_MAIN_MENU_FORMAT_ADD_NOTE", L"Add Text Note", "", "app.add-note", kFormatMenu},
    {kq_command::kFormatEditNote, "MKQ_MAIN_MENU_FORMAT_EDIT_NOTE", L"Edit Text Note", "", "app.edit-note", kFormatMenu},
    {kq_command::kFormatAddTaskInfo, "MKQ_MAIN_MENU_FORMAT_ADD_TASK_INFO", L"Add Task Information", "", "app.add-task-info", kFormatMenu},
    {kq_command::kFormatEditTaskInfo, "MKQ_MAIN_MENU_FORMAT_EDIT_TASK_INFO", L"Edit Task Information", "", "app.edit-task-info", kFormatMenu},
    {kq_command::kFormatDeleteTaskInfo, "MKQ_MAIN_MENU_FORMAT_DELETE_TASK_INFO", L"Delete Task Information", "", "app.delete-task-info", kFormatMenu},
    {kq_command::kThemeApplyToCurrent, "MKQ_MAIN_MENU_FORMAT_THEME_APPLY", L"Apply to Current Theme", "", "app.theme-apply-to-current", kFormatMenu},
    {kq_command::kThemeMakeNew, "MKQ_MAIN_MENU_FORMAT_THEME_MAKE_NEW", L"Make New Theme from Selection", "", "app.theme-make-new", kFormatMenu},
    {kq_command::kThemeLoad, "MKQ_MAIN_MENU_FORMAT_THEME_LOAD", L"Load Theme from File\u2026", "", "app.theme-load", kFormatMenu},
    {kq_command::kThemeSave, "MKQ_MAIN_MENU_FORMAT_THEME_SAVE", L"Save Theme As\u2026", "", "app.theme-save", kFormatMenu},
    {kq_command::kThemeReset, "MKQ_MAIN_MENU_FORMAT_THEME_RESET", L"Reset to Default Theme", "", "app.theme-reset", kFormatMenu},
    {kq_command::kPageAdd, "MKQ_MAIN_MENU_FORMAT_PAGE_ADD", L"Add Page", "", "app.page-add", kFormatMenu},
    {kq_command::kPageRename, "MKQ_MAIN_MENU_FORMAT_PAGE_RENAME", L"Rename Page\u2026", "", "app.page-rename", kFormatMenu},
    {kq_command::kPageDelete, "MKQ_MAIN_MENU_FORMAT_PAGE_DELETE", L"Delete Page", "", "app.page-delete", kFormatMenu},
    {kq_command::kPageMoveLeft, "MKQ_MAIN_MENU_FORMAT_PAGE_MOVE_LEFT", L"Move Page Left", "", "app.page-move-left", kFormatMenu},
    {kq_command::kPageMoveRight, "MKQ_MAIN_MENU_FORMAT_PAGE_MOVE_RIGHT", L"Move Page Right", "", "app.page-move-right", kFormatMenu},
    // The toolkit's tab keys: Page Down goes on, Page Up goes back.
    {kq_command::kPageNext, "MKQ_MAIN_MENU_FORMAT_PAGE_NEXT", L"Next Page", "<Control>Page_Down", "app.page-next", kFormatMenu},
    {kq_command::kPagePrevious, "MKQ_MAIN_MENU_FORMAT_PAGE_PREVIOUS", L"Previous Page", "<Control>Page_Up", "app.page-previous", kFormatMenu},
    {kq_command::kTopicAddTopic, "MKQ_MAIN_MENU_TOPIC_ADD_TOPIC", L"Add Topic", "Return", "app.add-topic", kTopicMenu},
    {kq_command::kTopicAddSubtopic, "MKQ_MAIN_MENU_TOPIC_ADD_SUBTOPIC", L"Add Subtopic", "<Shift>Return", "app.add-subtopic", kTopicMenu},
    {kq_command::kTopicFreehand, "MKQ_MAIN_MENU_TOPIC_FREEHAND", L"Freehand Topic Mode", "", "app.freehand-topic", kTopicMenu},
    {kq_command::kTopicRemove, "MKQ_MAIN_MENU_TOPIC_REMOVE", L"Remove Topic", "", "app.remove-topic", kTopicMenu},
    {kq_command::kTopicSendToNewPage, "MKQ_MAIN_MENU_TOPIC_SEND_TO_NEW_PAGE", L"Send to New Page", "", "app.send-to-new-page", kTopicMenu},
    {kq_command::kToolsBrainstorm, "MKQ_MAIN_MENU_TOOLS_BRAINSTORM", L"Brainstorming", "", "app.brainstorm", kToolsMenu},
    {kq_command::kToolsFinishBrainstorm, "MKQ_MAIN_MENU_TOOLS_FINISH_BRAINSTORM", L"Finish Brainstorming", "", "app.finish-brainstorm", kToolsMenu},
    {kq_command::kToolsSelect, "MKQ_MAIN_MENU_TOOLS_SELECT", L"Select", "", "app.tool-select", kToolsMenu},
    {kq_command::kToolsLine, "MKQ_MAIN_MENU_TOOLS_LINE", L"Line", "", "app.tool-line", kToolsMenu},
    {kq_command::kToolsSpline, "MKQ_MAIN_MENU_TOOLS_SPLINE", L"Curve", "", "app.tool-spline", kToolsMenu},
    {kq_command::kToolsRectangle, "MKQ_MAIN_MENU_TOOLS_RECTANGLE", L"Rectangle", "", "app.tool-rectangle", kToolsMenu},
    {kq_command::kToolsEllipse, "MKQ_MAIN_MENU_TOOLS_ELLIPSE", L"Ellipse", "", "app.tool-ellipse", kToolsMenu},
    {kq_command::kToolsShowInspector, "MKQ_MAIN_MENU_TOOLS_SHOW_INSPECTOR", L"Show Inspector", "<Shift><Control>i", "app.show-inspector", kToolsMenu},
    {kq_command::kToolsShowTools, "MKQ_MAIN_MENU_TOOLS_SHOW_TOOLS", L"Show Tools", "<Shift><Control>t", "app.show-tools", kToolsMenu},
    {kq_command::kMapSortTopics, "MKQ_MAIN_MENU_MAP_SORT_TOPICS", L"Sort Topics", "", "app.sort-topics", kMapMenu},
    {kq_command::kViewMapOrOutline, "MKQ_MAIN_MENU_VIEW_OUTLINEONLY", L"Outline Only", "<Shift><Control>o", "app.map-or-outline", kViewMenu},
    {kq_command::kViewMapAndOutline, "MKQ_MAIN_MENU_VIEW_MAP_AND_OUTLINE", L"Map and Outline", "<Shift><Control>m", "app.map-and-outline", kViewMenu},
    {kq_command::kViewShowClipart, "MKQ_MAIN_MENU_VIEW_SHOW_CLIPART", L"Show Clipart", "", "app.show-clipart", kViewMenu},
    {kq_command::kViewShowNote, "MKQ_MAIN_MENU_VIEW_SHOW_NOTES", L"Show Note", "<Shift><Control>n", "app.show-note", kViewMenu},
    {kq_command::kViewPageNavigator, "MKQ_MAIN_MENU_VIEW_SHOW_PAGENAVIGATOR", L"Show Page Navigator", "", "app.page-navigator", kViewMenu},
    {kq_command::kViewShowToolbar, "MKQ_MAIN_MENU_VIEW_SHOW_TOOLBAR", L"Show Toolbar", "", "app.show-toolbar", kViewMenu},
    {kq_command::kViewCustomizeToolbar, "MKQ_MAIN_MENU_VIEW_CUSTOMIZE_TOOLBAR", L"Customise Toolbar\u2026", "", "app.customize-toolbar", kViewMenu},
    {kq_command::kViewScrollHand, "MKQ_MAIN_MENU_VIEW_SCROLL_HAND", L"Scroll Hand", "", "app.scroll-hand", kViewMenu},
    {kq_command::kZoomBox, "MKQ_MAIN_MENU_VIEW_ZOOM_BOX", L"Zoom Box", "", "app.zoom-box", kViewMenu},
    {kq_command::kZoomFitMap, "MKQ_MAIN_MENU_VIEW_ZOOM_FIT_MAP", L"Fit to Map", "<Control>0", "app.zoom-fit-map", kViewMenu},
    {kq_command::kZoomFitSelection, "MKQ_MAIN_MENU_VIEW_ZOOM_FIT_SELECTION", L"Fit to Selection", "<Shift><Control>0", "app.zoom-fit-selection", kViewMenu},
    {kq_command::kZoomLast, "MKQ_MAIN_MENU_VIEW_ZOOM_LAST", L"Last Zoom", "", "app.zoom-last", kViewMenu},
    {kq_command::kWindowMinimize, "MKQ_MAIN_MENU_WINDOW_MINIMIZE", L"Minimise", "<Control>m", "app.minimize", kWindowMenu},
    {kq_command::kWindowZoom, "MKQ_MAIN_MENU_WINDOW_ZOOM", L"Zoom", "", "app.zoom-window", kWindowMenu},
    {kq_command::kWindowBringAllToFront, "MKQ_MAIN_MENU_WINDOW_BRING_ALL_TO_FRONT", L"Bring All to Front", "", "app.bring-all-to-front", kWindowMenu},
    {kq_command::kHelpContents, "MKQ_MAIN_MENU_HELP_CONTENTS", L"Ventomap Help", "F1", "app.help", kHelpMenu},
    {kq_command::kHelpGettingStarted, "MKQ_MAIN_MENU_HELP_GETTING_STARTED", L"Getting Started", "", "app.getting-started", kHelpMenu},
    {kq_command::kHelpCheckForUpdate, "MKQ_MAIN_MENU_HELP_CHECK_FOR_UPDATE", L"Check for Updates\u2026", "", "app.check-for-update", kHelpMenu},
    {kq_command::kHelpWebsite, "MKQ_MAIN_MENU_HELP_WEBSITE", L"Ventomap on the Web", "", "app.website", kHelpMenu},
    {kq_command::kAppAbout, "MKQ_ABOUT", L"About Ventomap", "", "app.about", kHelpMenu},
    {kq_command::kRelationRemove, "MKQ_POPUP_REMOVE_RELATION", L"Remove Relationship", "", "app.remove-relation", kNoMenu},
    {kq_command::kClipartInsertAsPicture, "MKQ_POPUP_CLIPART_INSERT_AS_PICTURE", L"Insert as Picture", "", "app.clipart-insert-as-picture", kNoMenu},
    {kq_command::kClipartAddToTopic, "MKQ_POPUP_CLIPART_ADD_TO_TOPIC", L"Add to Topic", "", "app.clipart-add-to-topic", kNoMenu},
    {kq_command::kClipartCopy, "MKQ_POPUP_CLIPART_COPY", L"Copy Picture", "", "app.clipart-copy", kNoMenu},
    // --- The font of the selected topics. Control with = and - as on the
    // keyboard's own keys; Zoom Out gives up Control-minus for Smaller Font.
    {kq_command::kFontBigger, "MKQ_MAIN_MENU_FORMAT_FONT_BIGGER", L"Bigger Font", "<Control>equal", "app.font-bigger",
     kFormatMenu},
    {kq_command::kFontSmaller, "MKQ_MAIN_MENU_FORMAT_FONT_SMALLER", L"Smaller Font", "<Control>minus",
     "app.font-smaller", kFormatMenu},
    {kq_command::kFormatShowFonts, "MKQ_MAIN_MENU_FORMAT_SHOW_FONTS", L"Show Fonts", "<Control>t", "app.show-fonts",
     kFormatMenu},
    {kq_command::kMapStickyMode, "MKQ_MAIN_MENU_MAP_STICKY_MODE", L"Automatic Placement", "", "app.sticky-mode",
     kMapMenu},
    // --- End of the font rows.
    // --- The text commands. The alignment keys are those of the braces
    // and the bar, as on the keyboard's own row.
    {kq_command::kTextAlignLeft, "MKQ_MAIN_MENU_FORMAT_TEXT_ALIGN_LEFT", L"Align Left", "<Control>braceleft",
     "app.align-left", kFormatMenu},
    {kq_command::kTextCenter, "MKQ_MAIN_MENU_FORMAT_TEXT_CENTER", L"Center", "<Control>bar", "app.align-center",
     kFormatMenu},
    {kq_command::kTextJustify, "MKQ_MAIN_MENU_FORMAT_TEXT_JUSTIFY", L"Justify", "", "app.align-justify", kFormatMenu},
    {kq_command::kTextAlignRight, "MKQ_MAIN_MENU_FORMAT_TEXT_ALIGN_RIGHT", L"Align Right", "<Control>braceright",
     "app.align-right", kFormatMenu},
    {kq_command::kFontBold, "MKQ_MAIN_MENU_FORMAT_FONT_BOLD", L"Bold", "<Control>b", "app.font-bold", kFormatMenu},
    {kq_command::kFontItalic, "MKQ_MAIN_MENU_FORMAT_FONT_ITALIC", L"Italic", "<Control>i", "app.font-italic",
     kFormatMenu},
    {kq_command::kFontUnderline, "MKQ_MAIN_MENU_FORMAT_FONT_UNDERLINE", L"Underline", "<Control>u",
     "app.font-underline", kFormatMenu},
    {kq_command::kFontCopyStyle, "MKQ_MAIN_MENU_FORMAT_FONT_COPY_STYLE", L"Copy Style", "<Alt><Control>c",
     "app.copy-style", kFormatMenu},
    {kq_command::kFontPasteStyle, "MKQ_MAIN_MENU_FORMAT_FONT_PASTE_STYLE", L"Paste Style", "<Alt><Control>v",
     "app.paste-style", kFormatMenu},
    {kq_command::kKernDefault, "MKQ_MAIN_MENU_FORMAT_FONT_KERN_DEFAULT", L"Use Default", "", "app.kern-default",
     kFormatMenu},
    {kq_command::kKernNone, "MKQ_MAIN_MENU_FORMAT_FONT_KERN_NONE", L"Use None", "", "app.kern-none", kFormatMenu},
    {kq_command::kKernTighten, "MKQ_MAIN_MENU_FORMAT_FONT_KERN_TIGHTEN", L"Tighten", "", "app.kern-tighten",
     kFormatMenu},
    {kq_command::kKernLoosen, "MKQ_MAIN_MENU_FORMAT_FONT_KERN_LOOSEN", L"Loosen", "", "app.kern-loosen", kFormatMenu},
    {kq_command::kLigatureDefault, "MKQ_MAIN_MENU_FORMAT_FONT_LIGATURE_DEFAULT", L"Use Default", "",
     "app.ligature-default", kFormatMenu},
    {kq_command::kLigatureNone, "MKQ_MAIN_MENU_FORMAT_FONT_LIGATURE_NONE", L"Use None", "", "app.ligature-none",
     kFormatMenu},
    {kq_command::kLigatureAll, "MKQ_MAIN_MENU_FORMAT_FONT_LIGATURE_ALL", L"Use All", "", "app.ligature-all",
     kFormatMenu},
    {kq_command::kBaselineDefault, "MKQ_MAIN_MENU_FORMAT_FONT_BASELINE_DEFAULT", L"Use Default", "",
     "app.baseline-default", kFormatMenu},
    {kq_command::kBaselineSuperscript, "MKQ_MAIN_MENU_FORMAT_FONT_BASELINE_SUPERSCRIPT", L"Superscript", "",
     "app.baseline-superscript", kFormatMenu},
    {kq_command::kBaselineSubscript, "MKQ_MAIN_MENU_FORMAT_FONT_BASELINE_SUBSCRIPT", L"Subscript", "",
     "app.baseline-subscript", kFormatMenu},
    {kq_command::kBaselineRaise, "MKQ_MAIN_MENU_FORMAT_FONT_BASELINE_RAISE", L"Raise", "", "app.baseline-raise",
     kFormatMenu},
    {kq_command::kBaselineLower, "MKQ_MAIN_MENU_FORMAT_FONT_BASELINE_LOWER", L"Lower", "", "app.baseline-lower",
     kFormatMenu},
    // --- End of the text commands.
};

}  // namespace kq_command_table

// Tells whether an accelerator is a key that also has a use in typing, alone or with Shift. Of the
// keys in the table, Return, Shift+Return and Delete give true. F2 and Control+n give false, and
// so does the empty string of a command without a key. The argument must not be null, since its
// length is measured at once.
bool IsPlainKey(char const* accelerator)
{
    // A view over the caller's characters, with no copy made. It is used only within this call, so
    // the text need not outlive it.
    std::string_view const key(accelerator);
    // Many rows have an empty accelerator, and without this test they would pass the modifier
    // loop, fail the function key test and be reported as plain.
    if (key.empty())
        return false;
    // The modifier is searched for anywhere in the text, because Shift may come before it: in the
    // key of Save As, Control starts at position 7. Shift is left out of the list on purpose of
    // the result, as Shift+Return has to stay plain. The spelling must match exactly, so an
    // accelerator written with a shortened modifier name would count as plain.
    for (std::string_view const modifier : {"<Control>", "<Alt>", "<Meta>", "<Super>", "<Primary>"})
        if (key.find(modifier) != std::string_view::npos)
            return false;
    // Function keys type nothing.
    return !(key.size() >= 2 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9');
}

namespace kq_command_table {

// The one set of handles that registration and both label functions share. It is built on the
// first call and not at program start, so it does not depend on the order in which static objects
// of different source files are set up. A second set would know nothing of what was registered
// with the first.
KQStringHandles& Handles()
{
    // The language makes this first construction safe against two threads arriving together. That
    // covers the construction only, not later calls on the object.
    static KQStringHandles handles;
    return handles;
}

}  // namespace kq_command_table

// The rows come in the order of the source, which is not the order of IDs and does not keep a
// menu's commands together: Zoom In stands among the Edit rows. A caller that wants one menu has
// to pick rows by their menu number.
std::span<SKQCommand const> KQCommands()
{
    return kq_command_table::kCommands;
}

// Gives the top-level menus only. Submenus come from KQSubmenus, and the rows marked kNoMenu have
// no entry here, so their menu number of -1 must never be used as an index into this span.
std::span<SKQCommandMenu const> KQCommandMenus()
{
    return kq_command_table::kMenus;
}

// Finds a row by command ID. Map Theme tags must not be looked up this way: their range overlaps
// the command IDs, so a tag could bring back an unrelated command. The router has a separate entry
// for them.
SKQCommand const* FindKQCommand(int id)
{
    // Walks by reference, which matters: the address returned has to be that of the table's own
    // row, while the address of a copy would be dead once the loop ended.
    for (SKQCommand const& command : kq_command_table::kCommands)
        if (command.id == id)
            return &command;
    // Null is an ordinary answer. FireKQCommand combines it with a missing route to recognise an
    // ID that means nothing.
    return nullptr;
}

// Finds a row by its full action name, prefix included: app.zoom-in finds Zoom In, while zoom-in
// alone finds nothing. Case counts as well. Action names must stay unique, because a repeated one
// would always lead to the earlier row.
SKQCommand const* FindKQCommand(std::string_view action)
{
    // The string view on the left makes this a comparison of characters. Two plain character
    // pointers would compare addresses instead and miss a name that was built at run time.
    for (SKQCommand const& command : kq_command_table::kCommands)
        if (action == command.action)
            return &command;
    // Reached for an empty name too, since every row has an action. Callers have to test the
    // result before they use it.
    return nullptr;
}

// Announces every translatable text of the menus to the string manager: titles, command labels,
// submenu titles and the titles that change with a state. Each goes in with its English text
// beside the key. A new row in one of the tables is picked up by these loops without further work
// here, but a text kept elsewhere needs a call of its own.
void RegisterCommandStrings(IQKStringManager& strings)
{
    // The menu titles use the same key and label pair as the commands, and the same handles, so a
    // key must be unique across all three loops and not just within one table.
    for (SKQCommandMenu const& menu : kq_command_table::kMenus)
        kq_command_table::Handles().Register(strings, menu.labelKey, menu.label);
    // The rows for context menus are registered as well, since the loop does not look at the menu
    // number. Equal labels are no problem because the keys differ: Use Default appears for
    // kerning, ligatures and the baseline under three keys, and each can be translated in its own
    // way.
    for (SKQCommand const& command : kq_command_table::kCommands)
        kq_command_table::Handles().Register(strings, command.labelKey, command.label);
    // The submenus are described with the menu layout and not in this table, but their titles have
    // the same form and go through the same handles, which lets CommandMenuLabel serve them too.
    for (SKQCommandMenu const& submenu : KQSubmenus())
        kq_command_table::Handles().Register(strings, submenu.labelKey, submenu.label);
    // The toggle titles are kept with their own code. They get the same string manager directly
    // and not the handles used above.
    RegisterToggleTitleStrings(strings);
}

// Gives the text to show for a command by its translation key. The English label is passed along
// with the key, the same pair that RegisterCommandStrings handed over, so the two calls have to
// keep using the same members. For an item whose title follows a state, this is the row's fixed
// label only.
wchar_t const* CommandLabel(SKQCommand const& command)
{
    // Ask again each time a label is needed and do not store the pointer: nothing here promises
    // how long the returned text lasts.
    return kq_command_table::Handles().Translated(command.labelKey, command.label);
}

// The counterpart for menu titles. It takes the entry itself and not a position, so it works alike
// for a top-level menu from kMenus and for a submenu from KQSubmenus.
wchar_t const* CommandMenuLabel(SKQCommandMenu const& menu)
{
    // Uses the shared handles like CommandLabel, so menu titles and command labels are answered
    // from the same registration.
    return kq_command_table::Handles().Translated(menu.labelKey, menu.label);
}
