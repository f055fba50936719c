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
    // The menu the row belongs to (index into KQCommandMenus()); -1 for
    // a row of the context menus only.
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
// The menus' remaining commands and the context menus' own rows. IDs the
// show/hide items and Add Subtopic are found by stay as they were.
constexpr int kFileNewBrainstorming = 33300;
constexpr int kFileImport = 33301;
constexpr int kFileExport = 33302;
constexpr int kFileSendViaEmail = 33303;
constexpr int kFileOpenInPlanner = 33304;
constexpr int kFileProperties = 33305;
constexpr int kFilePageSetup = 33306;
constexpr int kFilePrintMap = 33307;
constexpr int kFilePrintOutline = 33308;
constexpr int kFilePrintNotes = 33309;
constexpr int kEditDeselectAll = 33310;
constexpr int kEditFind = 33311;
constexpr int kEditFindNext = 33312;
constexpr int kEditFindPrevious = 33313;
constexpr int kEditUseSelectionForFind = 33314;
constexpr int kEditJumpToSelection = 33315;
constexpr int kEditSpelling = 33316;
constexpr int kEditCheckSpelling = 33317;
constexpr int kEditSpellAsYouType = 33318;
constexpr int kAppPreferences = 33319;
constexpr int kInsertCallout = 33320;
constexpr int kInsertFloating = 33321;
constexpr int kInsertRelationship = 33322;
constexpr int kInsertHyperlink = 33323;
constexpr int kInsertPicture = 33324;
constexpr int kAddTopicFromPopup = 33325;
constexpr int kInsertFloatingFromPopup = 33326;
constexpr int kInsertPictureFromPopup = 33327;
constexpr int kFormatTopics = 33330;
constexpr int kFormatLineAndFill = 33331;
constexpr int kFormatRelationship = 33332;
constexpr int kFormatBackground = 33333;
constexpr int kFormatShowColors = 33334;
constexpr int kFormatEditHyperlink = 33335;
constexpr int kFormatAddNote = 33336;
constexpr int kFormatEditNote = 33337;
constexpr int kFormatAddTaskInfo = 33338;
constexpr int kFormatEditTaskInfo = 33339;
constexpr int kFormatDeleteTaskInfo = 33340;
constexpr int kThemeApplyToCurrent = 33341;
constexpr int kThemeMakeNew = 33342;
constexpr int kThemeLoad = 33343;
constexpr int kThemeSave = 33344;
constexpr int kThemeReset = 33345;
constexpr int kPageAdd = 33346;
constexpr int kPageRename = 33347;
constexpr int kPageDelete = 33348;
constexpr int kPageMoveLeft = 33349;
constexpr int kPageMoveRight = 33350;
// The next and previous page of the strip (Ctrl+Page Down, Ctrl+Page Up).
constexpr int kPageNext = 33390;
constexpr int kPagePrevious = 33391;
constexpr int kTopicAddTopic = 33351;
constexpr int kTopicAddSubtopic = 32858;
constexpr int kTopicFreehand = 33352;
constexpr int kTopicRemove = 33353;
constexpr int kTopicSendToNewPage = 33354;
constexpr int kToolsBrainstorm = 33355;
constexpr int kToolsFinishBrainstorm = 33356;
constexpr int kToolsSelect = 33357;
constexpr int kToolsLine = 33358;
constexpr int kToolsSpline = 33359;
constexpr int kToolsRectangle = 33360;
constexpr int kToolsEllipse = 33361;
constexpr int kToolsShowInspector = 33179;
constexpr int kToolsShowTools = 33185;
constexpr int kMapSortTopics = 33362;
constexpr int kViewMapOrOutline = 33178;
constexpr int kViewMapAndOutline = 33363;
constexpr int kViewShowClipart = 33181;
constexpr int kViewShowNote = 33180;
constexpr int kViewPageNavigator = 33182;
constexpr int kViewShowToolbar = 33183;
constexpr int kViewCustomizeToolbar = 33184;
constexpr int kViewScrollHand = 33364;
constexpr int kZoomBox = 33365;
constexpr int kZoomFitMap = 33366;
constexpr int kZoomFitSelection = 33367;
constexpr int kZoomLast = 33368;
constexpr int kWindowMinimize = 33369;
constexpr int kWindowZoom = 33370;
constexpr int kWindowBringAllToFront = 33371;
constexpr int kHelpContents = 33372;
constexpr int kHelpGettingStarted = 33373;
constexpr int kHelpCheckForUpdate = 33374;
constexpr int kHelpWebsite = 33375;
constexpr int kAppAbout = 33376;
constexpr int kRelationRemove = 33377;
constexpr int kClipartInsertAsPicture = 33378;
constexpr int kClipartAddToTopic = 33379;
constexpr int kClipartCopy = 33380;
// The Map Theme submenu's themes: 45000 plus the theme's index.
constexpr int kFirstThemeItem = 45000;
constexpr int kLastThemeItem = 90998;
// The font of the selected topics (while no text is edited).
constexpr int kFontBigger = 33240;
constexpr int kFontSmaller = 33241;
// The font panel (Show Fonts, or Hide Fonts while it is on screen) and the
// automatic placement of topics (a check mark while it is on).
constexpr int kFormatShowFonts = 33242;
constexpr int kMapStickyMode = 33243;
// The text commands of the Format menu: on the text being edited while an
// editor is open, else (those with a meaning for whole topics) on the
// selected topics.
constexpr int kTextAlignLeft = 33244;
constexpr int kTextAlignRight = 33245;
constexpr int kTextCenter = 33246;
constexpr int kTextJustify = 33247;
constexpr int kFontBold = 33248;
constexpr int kFontItalic = 33249;
constexpr int kFontUnderline = 33250;
constexpr int kFontCopyStyle = 33251;
constexpr int kFontPasteStyle = 33252;
constexpr int kLigatureNone = 33253;
constexpr int kLigatureDefault = 33254;
constexpr int kLigatureAll = 33255;
constexpr int kKernNone = 33256;
constexpr int kKernDefault = 33257;
constexpr int kKernTighten = 33258;
constexpr int kKernLoosen = 33259;
constexpr int kBaselineDefault = 33260;
constexpr int kBaselineSuperscript = 33261;
constexpr int kBaselineSubscript = 33262;
constexpr int kBaselineRaise = 33263;
constexpr int kBaselineLower = 33264;
}  // namespace kq_command

// In menu order.
std::span<SKQCommand const> KQCommands();
std::span<SKQCommandMenu const> KQCommandMenus();
// The row of the ID, or null.
SKQCommand const* FindKQCommand(int id);
// The row of the action's name, or null.
SKQCommand const* FindKQCommand(std::string_view action);
// Keys that type or edit in a text field (Return, Delete, Shift+Return):
// the menus show them, but they are never bound, so a text field or an
// open editor keeps them; the view with the focus runs the command.
bool IsPlainKey(char const* accelerator);

// Registers the labels with the string manager (start-up, before Init).
void RegisterCommandStrings(IQKStringManager& strings);
// The label (or the menu's title) in the interface language.
wchar_t const* CommandLabel(SKQCommand const& command);
wchar_t const* CommandMenuLabel(SKQCommandMenu const& menu);
