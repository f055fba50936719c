/*
 * Describes the menu bar as flat lists of integers, one per menu, which a reader walks from front
 * to back. Zero is a separator, a value from SubmenuBegin opens a submenu, kEnd closes it, and
 * other values are command IDs. The submenus' titles stand in a table of their own, reached by
 * decoding the opening value with SubmenuIndex. Everything is constant; KQMenuLayout and
 * KQSubmenus hand out views of it.
 */
#include "KQMenuLayout.h"

#include <array>

#include "KQCommandTable.h"

namespace kq_menu_layouts {

namespace c = kq_command;
using namespace kq_menu_layout;
constexpr int kSep = kSeparator;

// Each name is a position in kSubmenuTitles, so the two must change together. kFind is 1:
// SubmenuBegin(1) writes -2 in the list, SubmenuIndex(-2) gives 1 again, and that row is titled
// Find. The last, kText, is 15 and is written as -16. Index 99 would be written as -100, the value
// of kEnd, so indexes have to stay below that.
enum : int {
    kPrint, kFind, kSpelling, kNotes, kTaskInfo, kTheme, kPage, kArrange, kOrder, kLevels, kZoom,
    kFont, kKern, kLigature, kBaseline, kText
};

// The rows follow the enumeration above, not the order in which the submenus appear on screen. The
// size is fixed at 16: a new submenu needs a larger size, a new enumerator and a title at the same
// position. A missing title would leave an empty row at the end without a compile error.
constexpr std::array<SKQCommandMenu, 16> kSubmenuTitles = {{
    {"MKQ_MAIN_MENU_FILE_PRINT", L"Print"},
    {"MKQ_MAIN_MENU_EDIT_FIND_MENU", L"Find"},
    {"MKQ_MAIN_MENU_EDIT_SPELLING_MENU", L"Spelling"},
    {"MKQ_MAIN_MENU_FORMAT_NOTES", L"Text Note"},
    {"MKQ_MAIN_MENU_FORMAT_TASK_INFO", L"Task Information"},
    {"MKQ_MAIN_TOOLBAR_MAPTHEME", L"Map Theme"},
    {"MKQ_MAIN_MENU_FORMAT_PAGE", L"Page"},
    {"MKQ_MAIN_MENU_MAP_ARRANGE", L"Arrange Map"},
    {"MKQ_MAIN_MENU_MAP_TOPIC_ORDER", L"Topic Order"},
    {"MKQ_MAIN_MENU_MAP_LEVELS", L"Topic Levels"},
    {"MKQ_MAIN_MENU_VIEW_ZOOM", L"Zoom"},
    {"MKQ_MAIN_MENU_FORMAT_FONT", L"Font"},
    {"MKQ_MAIN_MENU_FORMAT_FONT_KERN", L"Kern"},
    {"MKQ_MAIN_MENU_FORMAT_FONT_LIGATURE", L"Ligature"},
    {"MKQ_MAIN_MENU_FORMAT_FONT_BASELINE", L"Baseline"},
    {"MKQ_MAIN_MENU_FORMAT_TEXT", L"Text"},
}};

// New to Close keep the places the keyboard reaches them by.
constexpr int kFile[] = {c::kFileNew, c::kFileOpen, c::kFileOpenRecent, c::kFileBrowseTemplates, kSep, c::kFileSave,
                         c::kFileSaveAs, c::kFileSaveAsTemplate, c::kFileRevert, kSep, c::kFileClose, kSep,
                         c::kFileNewBrainstorming, c::kFileImport, c::kFileExport, c::kFileSendViaEmail,
                         c::kFileOpenInPlanner, kSep, c::kFileProperties, c::kFilePageSetup, SubmenuBegin(kPrint),
                         c::kFilePrintMap, c::kFilePrintOutline, c::kFilePrintNotes, kEnd, kSep, c::kAppExit};
// kEnd names no submenu; it closes the one opened before it. Leaving one out would draw the
// following rows into that submenu. Find and Spelling stand side by side here, and no list in the
// table puts a submenu inside another.
constexpr int kEdit[] = {c::kEditUndo, c::kEditRedo, kSep, c::kEditCut, c::kEditCopy, c::kEditPaste, c::kEditDelete,
                         kSep, c::kEditSelectAll, c::kEditDeselectAll, c::kSelectNext, c::kSelectPrevious, kSep,
                         c::kEditText, c::kDetachObjects, kSep, SubmenuBegin(kFind), c::kEditFind, c::kEditFindNext,
                         c::kEditFindPrevious, c::kEditUseSelectionForFind, c::kEditJumpToSelection, kEnd,
                         SubmenuBegin(kSpelling), c::kEditSpelling, c::kEditCheckSpelling, c::kEditSpellAsYouType,
                         kEnd, kSep, c::kAppPreferences};
constexpr int kInsert[] = {c::kInsertCallout, c::kInsertFloating, kSep, c::kInsertRelationship, c::kInsertHyperlink,
                           c::kInsertPicture};
// The layout is fixed, so the rows for adding, editing and deleting a note or task information all
// stand here together, where the context menus choose between them. A kSep between SubmenuBegin
// and its kEnd, as in the theme and page submenus, divides the submenu and not the Format menu.
constexpr int kFormat[] = {c::kFormatTopics, c::kFormatLineAndFill, c::kFormatRelationship, c::kFormatBackground,
                           c::kFormatShowColors, kSep, c::kFormatShowFonts, c::kFontBigger, c::kFontSmaller, kSep, c::kFormatEditHyperlink, c::kRemoveHyperlink,
                           SubmenuBegin(kNotes), c::kFormatAddNote, c::kFormatEditNote, c::kDeleteNote, kEnd,
                           SubmenuBegin(kTaskInfo), c::kFormatAddTaskInfo, c::kFormatEditTaskInfo,
                           c::kFormatDeleteTaskInfo, kEnd, kSep, SubmenuBegin(kTheme), c::kThemeApplyToCurrent,
                           c::kThemeMakeNew, kSep, c::kThemeLoad, c::kThemeSave, c::kThemeReset, kEnd,
                           SubmenuBegin(kPage), c::kPageAdd, c::kPageRename, c::kPageDelete, kSep, c::kPageMoveLeft,
                           c::kPageMoveRight, kSep, c::kPageNext, c::kPagePrevious, kEnd,
                           // The text commands last: the rows above keep
                           // their places for the keyboard.
                           kSep, SubmenuBegin(kFont), c::kFontBold, c::kFontItalic, c::kFontUnderline, kSep,
                           c::kFontCopyStyle, c::kFontPasteStyle, kEnd, SubmenuBegin(kKern), c::kKernDefault,
                           c::kKernNone, c::kKernTighten, c::kKernLoosen, kEnd, SubmenuBegin(kLigature),
                           c::kLigatureDefault, c::kLigatureNone, c::kLigatureAll, kEnd, SubmenuBegin(kBaseline),
                           c::kBaselineDefault, c::kBaselineSuperscript, c::kBaselineSubscript, c::kBaselineRaise,
                           c::kBaselineLower, kEnd, SubmenuBegin(kText), c::kTextAlignLeft, c::kTextCenter,
                           c::kTextJustify, c::kTextAlignRight, kEnd};
constexpr int kTopic[] = {c::kTopicAddTopic, c::kTopicAddSubtopic, c::kTopicFreehand, kSep, c::kTopicRemove,
                          c::kTopicSendToNewPage, c::kDetachTopic, kSep, c::kMoveTopicUp, c::kMoveTopicDown,
                          c::kIndentTopic, c::kOutdentTopic, kSep, c::kRemoveSymbols, c::kRemovePicture};
// The stacking rows from Bring to Front to Send to Back have their place in the menu bar here; the
// shapes' context menus repeat the same command IDs.
constexpr int kTools[] = {c::kToolsBrainstorm, c::kToolsFinishBrainstorm, kSep, c::kToolsSelect, c::kToolsLine,
                          c::kToolsSpline, c::kToolsRectangle, c::kToolsEllipse, kSep, c::kBringToFront,
                          c::kBringForward, c::kSendBackward, c::kSendToBack, kSep, c::kToolsShowInspector,
                          c::kToolsShowTools};
// The plain rows first: Right from the menu before opens the menu, not a
// submenu.
constexpr int kMap[] = {c::kMapSortTopics, c::kAutoNumbering, c::kMapStickyMode, kSep, SubmenuBegin(kArrange), c::kArrangeRadial,
                        c::kArrangeLeft, c::kArrangeRight, c::kArrangeTop, c::kArrangeBottom, kEnd,
                        SubmenuBegin(kOrder), c::kOrderClockwiseFromTop, c::kOrderClockwiseFromThree,
                        c::kOrderAnticlockwiseFromTop, c::kOrderAnticlockwiseFromNine, c::kOrderDownRightFirst,
                        c::kOrderDownLeftFirst, kEnd, kSep, SubmenuBegin(kLevels), c::kShowAllLevels, c::kShowLevel1,
                        c::kShowLevel2, c::kShowLevel3, kSep, c::kExpandTopics, c::kCollapseTopics,
                        c::kExpandCollapseTopic, kEnd};
// The zoom submenu is the last thing in the menu and is still closed with kEnd, so a reader
// needn't treat the end of the list as a closing mark.
constexpr int kView[] = {c::kViewMapOrOutline, c::kViewMapAndOutline, c::kViewShowClipart, c::kViewShowNote,
                         c::kViewPageNavigator, kSep, c::kViewShowToolbar, c::kViewCustomizeToolbar, kSep,
                         c::kViewScrollHand, SubmenuBegin(kZoom), c::kZoomIn, c::kZoomOut, c::kZoomBox, kSep,
                         c::kZoomFitMap, c::kZoomFitSelection, c::kZoomLast, kEnd};
constexpr int kWindow[] = {c::kWindowMinimize, c::kWindowZoom, kSep, c::kWindowBringAllToFront};
constexpr int kHelp[] = {c::kHelpContents, c::kHelpGettingStarted, kSep, c::kHelpCheckForUpdate, c::kHelpWebsite,
                         kSep, c::kAppAbout};

// The position is the menu's index, which has to agree with KQCommandMenus(): 0 is File, 4 is
// Topic, 9 is Help. Swapping two lists here without doing the same there would put rows under the
// wrong title.
constexpr std::array<std::span<int const>, 10> kMenus = {kFile, kEdit,  kInsert, kFormat, kTopic,
                                                         kTools, kMap, kView,   kWindow, kHelp};

}  // namespace kq_menu_layouts

std::span<int const> KQMenuLayout(int menu)
{
    // The size is cast to int so that the comparison is signed; compared as unsigned, a negative
    // menu would count as a very large one. Here -1 and 10 both give an empty span.
    if (menu < 0 || menu >= static_cast<int>(kq_menu_layouts::kMenus.size()))
        return {};
    return kq_menu_layouts::kMenus[static_cast<std::size_t>(menu)];
}

// The view covers all 16 titles in enumeration order and stays valid for the whole run. Index it
// with SubmenuIndex of an opening entry, never with the entry itself or with kEnd.
std::span<SKQCommandMenu const> KQSubmenus()
{
    return kq_menu_layouts::kSubmenuTitles;
}
