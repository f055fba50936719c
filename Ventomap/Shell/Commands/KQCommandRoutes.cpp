/*
 * Holds the constant table that ties a command ID to its receiver, its enabling rule and, for the
 * main window, its message and argument. Small constexpr builders, one for each road, fill in the
 * fields that road does not use, so a row states just what sets it apart. Rules pair a kind with
 * two masks of fact bits, and the validator and router read them from the finished route. Lookup
 * by ID walks the table, while the Map Theme items share a single route kept outside it, because
 * their tags overlap other commands' IDs. Everything here is built at compile time and never
 * changes, so pointers and references handed out stay valid for the whole run.
 */
#include "KQCommandRoutes.h"

#include <algorithm>
#include <array>

#include "KQCommandTable.h"

namespace kq_command_routes {

using F = EKQFact;
using K = EKQRuleKind;
using M = EKQWindowMessage;
using A = EKQArgument;
namespace c = kq_command;

// Makes a mask from one fact, keeping the rows below short. The mask has to be 64 bits wide:
// LastZoom is fact number 32, so its bit would already fall outside a 32-bit word.
constexpr std::uint64_t Bits(F fact)
{
    return KQFactBit(fact);
}
// Both facts end up in one mask. HasSelectedTopics is fact 16 and HasTextNotes fact 17, so
// together they give 65536 + 131072 = 196608. A row that needs three facts would need another
// overload.
constexpr std::uint64_t Bits(F first, F second)
{
    return KQFactBit(first) | KQFactBit(second);
}

// The enabling half of a route, passed to the builders as one value so that a kind and its masks
// stay together. They copy its three members into the route.
struct SRule {
    K kind;
    // Facts that must all be set. Zero asks for nothing beyond what the kind itself demands.
    std::uint64_t required = 0;
    // Facts that must all be clear. Zero rules nothing out, so a rule that names just its kind
    // leaves both masks empty.
    std::uint64_t forbidden = 0;
};

// Also the rule of the Map Theme items. It concerns enabling alone: a window or page command with
// this rule still does nothing when there is no main window, since the router checks that
// separately.
constexpr SRule kAlways{K::Always};
// The kind names the fact it reads, so no mask is given.
constexpr SRule kDocument{K::Document};
// Shared by the alignment commands and by bold, italic and underline: with a page shown, either an
// open editor or the HasSelectedTopics bit is enough.
constexpr SRule kTopicsOrEditor{K::PageEditorOr, KQFactBit(EKQFact::HasSelectedTopics)};
// The kind already asks for a document, a page and an open editor. Use Selection for Find builds
// on the same kind and adds the TextSelection bit.
constexpr SRule kEditorOnly{K::EditorText};

// Builds a row for the application. The router passes this receiver the ID and nothing else, so
// the message and argument stay None. This is the one builder that lets a row stay enabled under a
// sheet, and a row has to ask for it.
constexpr SKQCommandRoute App(int id, SRule rule, bool keepWithSheet = false)
{
    // The members are filled by position in the order SKQCommandRoute declares them. The two masks
    // have the same type, so swapping them would still compile and would turn each requirement
    // into a ban.
    return {id, EKQCommandRoad::Application, rule.kind, rule.required, rule.forbidden, M::None, A::None, 0,
            keepWithSheet};
}

// Kept while a sheet is up: what opens or makes another document, the
// application's own windows and quitting.
constexpr SKQCommandRoute Keep(int id)
{
    // Same result as App with kAlways and true, which New Brainstorming and Preferences spell out
    // in the table.
    return App(id, kAlways, true);
}

// Builds a row for the text receiver, which gets only the ID. The router does not look for a main
// window on this road, so the rule alone decides whether the command goes out.
constexpr SKQCommandRoute Text(int id, SRule rule)
{
    return {id, EKQCommandRoad::Text, rule.kind, rule.required, rule.forbidden, M::None, A::None, 0, false};
}

// Builds a row for the page shown. The router also insists on a main window here, whatever the
// rule says, which matters for Collapse: its rule is kAlways, yet without a window it is not run.
constexpr SKQCommandRoute Page(int id, SRule rule)
{
    return {id, EKQCommandRoad::Page, rule.kind, rule.required, rule.forbidden, M::None, A::None, 0, false};
}

// For page commands that answer for themselves. The answer is looked up by this ID in the facts'
// sorted pageRows, so the ID used here has to be the one the page commands report under.
constexpr SKQCommandRoute PageRow(int id)
{
    return Page(id, {K::PageRow});
}

// Builds a row for the main window. With the default argument the message carries 0. The constant
// counts only together with A::Constant: the three print rows share PrintByType and send 1 for the
// map, 0 for the outline and 2 for the notes.
constexpr SKQCommandRoute Win(int id, SRule rule, M message, A argument = A::None, int constant = 0)
{
    // The last member is fixed at false, so no command sent to the main window is kept enabled
    // while a sheet is attached to it.
    return {id, EKQCommandRoad::Window, rule.kind, rule.required, rule.forbidden, message, argument, constant, false};
}

// A page command enabled by its own answer that the main window runs and
// follows up.
constexpr SKQCommandRoute WinRow(int id, M message)
{
    // The command's ID travels as the argument because several rows share one message: the five
    // arrangements all send ArrangeMap and the six orders all send OrderTopics, and the ID is what
    // tells them apart.
    return {id, EKQCommandRoad::Window, K::PageRow, 0, 0, message, A::Item, 0, false};
}

// A rule that fails without a page. Add Text Note requires HasSelectedTopics and forbids
// HasTextNotes, while Edit Text Note requires both, so for one set of facts at most one of the two
// is enabled.
constexpr SRule OnPage(std::uint64_t required, std::uint64_t forbidden = 0)
{
    return {K::Page, required, forbidden};
}

// The same shape for facts of the window rather than the selection. The forbidden mask comes
// second, so a rule that only forbids has to pass 0 first: Brainstorming is OnWindow(0,
// Brainstorm) and Finish Brainstorming is OnWindow(Brainstorm), which makes them exclude each
// other.
constexpr SRule OnWindow(std::uint64_t required, std::uint64_t forbidden = 0)
{
    return {K::Window, required, forbidden};
}

// By ID order of nothing: found by a walk, 142 rows, once per command.
constexpr SKQCommandRoute kRoutes[] = {
    // File.
    Keep(c::kFileNew),
    Keep(c::kFileOpen),
    Keep(c::kFileOpenRecent),
    Keep(c::kFileBrowseTemplates),
    Keep(c::kFileImport),
    App(c::kFileNewBrainstorming, kAlways, true),
    App(c::kFileSave, kDocument),
    App(c::kFileSaveAs, kDocument),
    App(c::kFileSaveAsTemplate, kDocument),
    App(c::kFileRevert, {K::Facts, Bits(F::Revertable)}),
    App(c::kFileClose, kDocument),
    Keep(c::kAppExit),
    Win(c::kFileExport, kDocument, M::Export),
    App(c::kFileSendViaEmail, kDocument),
    App(c::kFileOpenInPlanner, kDocument),
    App(c::kFileProperties, kDocument),
    App(c::kFilePageSetup, kAlways),
    Win(c::kFilePrintMap, kDocument, M::PrintByType, A::Constant, 1),
    Win(c::kFilePrintOutline, kDocument, M::PrintByType, A::Constant, 0),
    Win(c::kFilePrintNotes, kDocument, M::PrintByType, A::Constant, 2),
    // Edit.
    Text(c::kEditUndo, {K::Facts, Bits(F::CanUndo)}),
    Text(c::kEditRedo, {K::Facts, Bits(F::CanRedo)}),
    Text(c::kEditCut, {K::PageElseDocument, Bits(F::CanCut)}),
    Text(c::kEditCopy, {K::PageElseDocument, Bits(F::CanCopy)}),
    Text(c::kEditPaste, {K::PageElseDocument, Bits(F::CanPaste, F::Document)}),
    PageRow(c::kEditDelete),
    Text(c::kEditSelectAll, kDocument),
    Text(c::kEditDeselectAll, kDocument),
    PageRow(c::kSelectNext),
    PageRow(c::kSelectPrevious),
    Win(c::kEditText, OnPage(Bits(F::TopicSelected)), M::EditText),
    Text(c::kEditFind, kDocument),
    // Off while an editor is open: a text view has no find panel to ask.
    Text(c::kEditFindNext, OnPage(Bits(F::FindText), Bits(F::Editor))),
    Text(c::kEditFindPrevious, OnPage(Bits(F::FindText), Bits(F::Editor))),
    Text(c::kEditUseSelectionForFind, {K::EditorText, Bits(F::TextSelection)}),
    Text(c::kEditJumpToSelection, {K::PageEditorOr, Bits(F::TopicSelected)}),
    Win(c::kEditSpelling, kDocument, M::Spelling),
    Win(c::kEditCheckSpelling, kDocument, M::CheckSpelling),
    App(c::kEditSpellAsYouType, kDocument),
    App(c::kAppPreferences, kAlways, true),
    PageRow(c::kDetachObjects),
    // Insert.
    Win(c::kInsertCallout, OnPage(Bits(F::HasSelectedTopics)), M::InsertCallout, A::Item),
    Win(c::kInsertFloating, kDocument, M::InsertFloating, A::Item),
    // The relationship tool is the window's: its toolbar shows it pressed.
    Win(c::kInsertRelationship, kDocument, M::Relationship, A::Item),
    Win(c::kInsertHyperlink, OnPage(Bits(F::SelectionNotEmpty)), M::InspectorLink, A::Item),
    Win(c::kInsertPicture, kDocument, M::InsertPicture, A::Item),
    Win(c::kAddTopicFromPopup, kAlways, M::InsertTopicFromPopup),
    Win(c::kInsertFloatingFromPopup, kAlways, M::InsertFloatingFromPopup),
    Win(c::kInsertPictureFromPopup, kAlways, M::InsertPictureFromPopup),
    // Format.
    Win(c::kFormatTopics, OnPage(Bits(F::TopicFormat)), M::InspectorFormat),
    Win(c::kFormatLineAndFill, kDocument, M::InspectorFillLine),
    Win(c::kFormatRelationship, {K::WindowElseDocument, Bits(F::RelationSelected)}, M::InspectorFillLine),
    App(c::kFormatBackground, kDocument),
    App(c::kFormatShowColors, kDocument),
    Win(c::kFormatEditHyperlink, OnPage(Bits(F::SelectionNotEmpty)), M::InspectorLink),
    PageRow(c::kRemoveHyperlink),
    Win(c::kFormatAddNote, OnPage(Bits(F::HasSelectedTopics), Bits(F::HasTextNotes)), M::ShowNotes),
    Win(c::kFormatEditNote, OnPage(Bits(F::HasSelectedTopics, F::HasTextNotes)), M::ShowNotes),
    PageRow(c::kDeleteNote),
    // Bigger and Smaller: the edited text's, else the topics' own steps.
    Text(c::kFontBigger, {K::EditorOrPageRow}),
    Text(c::kFontSmaller, {K::EditorOrPageRow}),
    // The font panel comes with the palettes: until then its receiver
    // does nothing.
    App(c::kFormatShowFonts, kDocument),
    Win(c::kFormatAddTaskInfo, OnPage(Bits(F::HasSelectedTopics), Bits(F::HasTaskInfo)), M::InspectorTaskInfo),
    Win(c::kFormatEditTaskInfo, OnPage(Bits(F::HasSelectedTopics, F::HasTaskInfo)), M::InspectorTaskInfo),
    App(c::kFormatDeleteTaskInfo, OnPage(Bits(F::HasSelectedTopics, F::HasTaskInfo))),
    Page(c::kThemeApplyToCurrent, {K::PageElseDocument, Bits(F::CanApplyPreset)}),
    Page(c::kThemeMakeNew, OnPage(Bits(F::SelectionNotEmpty))),
    Win(c::kThemeLoad, kDocument, M::ThemeLoad),
    Win(c::kThemeSave, kDocument, M::ThemeSave),
    Page(c::kThemeReset, kDocument),
    Win(c::kPageAdd, kDocument, M::PageAdd),
    Win(c::kPageRename, OnWindow(Bits(F::CanRenamePage)), M::PageRename),
    Win(c::kPageDelete, OnWindow(Bits(F::CanDeletePage)), M::PageDelete),
    Win(c::kPageMoveLeft, OnWindow(Bits(F::CanMovePageLeft)), M::PageMoveLeft),
    Win(c::kPageMoveRight, OnWindow(Bits(F::CanMovePageRight)), M::PageMoveRight),
    Win(c::kPageNext, OnWindow(Bits(F::CanSelectNextPage)), M::PageNext),
    Win(c::kPagePrevious, OnWindow(Bits(F::CanSelectPreviousPage)), M::PagePrevious),
    // Topic.
    Win(c::kTopicAddTopic, kDocument, M::InsertTopic, A::Item),
    Win(c::kTopicAddSubtopic, kDocument, M::InsertSubtopic, A::Item),
    Win(c::kTopicFreehand, kDocument, M::Freehand, A::Item),
    Page(c::kTopicRemove, OnPage(Bits(F::HasSelectedTopics), Bits(F::MainTopicSelected))),
    App(c::kTopicSendToNewPage, OnPage(Bits(F::HasSelectedTopics), Bits(F::MainTopicSelected))),
    PageRow(c::kMoveTopicUp),
    PageRow(c::kMoveTopicDown),
    PageRow(c::kIndentTopic),
    PageRow(c::kOutdentTopic),
    PageRow(c::kDetachTopic),
    PageRow(c::kRemoveSymbols),
    PageRow(c::kRemovePicture),
    // Tools.
    Win(c::kToolsBrainstorm, OnWindow(0, Bits(F::Brainstorm)), M::Brainstorm),
    Win(c::kToolsFinishBrainstorm, OnWindow(Bits(F::Brainstorm)), M::FinishBrainstorm),
    Win(c::kToolsSelect, kDocument, M::Select, A::Item),
    Win(c::kToolsLine, kDocument, M::Line, A::Item),
    Win(c::kToolsSpline, kDocument, M::Spline, A::Item),
    Win(c::kToolsRectangle, kDocument, M::Rectangle, A::Item),
    Win(c::kToolsEllipse, kDocument, M::Ellipse, A::Item),
    PageRow(c::kBringToFront),
    PageRow(c::kBringForward),
    PageRow(c::kSendBackward),
    PageRow(c::kSendToBack),
    Win(c::kToolsShowInspector, kDocument, M::Inspector),
    App(c::kToolsShowTools, kDocument),
    // Map.
    WinRow(c::kArrangeRadial, M::ArrangeMap),
    WinRow(c::kArrangeLeft, M::ArrangeMap),
    WinRow(c::kArrangeRight, M::ArrangeMap),
    WinRow(c::kArrangeTop, M::ArrangeMap),
    WinRow(c::kArrangeBottom, M::ArrangeMap),
    WinRow(c::kOrderClockwiseFromTop, M::OrderTopics),
    WinRow(c::kOrderClockwiseFromThree, M::OrderTopics),
    WinRow(c::kOrderAnticlockwiseFromTop, M::OrderTopics),
    WinRow(c::kOrderAnticlockwiseFromNine, M::OrderTopics),
    WinRow(c::kOrderDownRightFirst, M::OrderTopics),
    WinRow(c::kOrderDownLeftFirst, M::OrderTopics),
    Page(c::kMapSortTopics, kDocument),
    PageRow(c::kAutoNumbering),
    PageRow(c::kMapStickyMode),
    PageRow(c::kShowAllLevels),
    PageRow(c::kShowLevel1),
    PageRow(c::kShowLevel2),
    PageRow(c::kShowLevel3),
    PageRow(c::kExpandTopics),
    // Collapse stays enabled wherever it is shown.
    Page(c::kCollapseTopics, kAlways),
    PageRow(c::kExpandCollapseTopic),
    // View.
    App(c::kViewMapOrOutline, kDocument),
    Win(c::kViewMapAndOutline, kDocument, M::SetViewMode, A::Constant, 2),
    Win(c::kViewShowClipart, kDocument, M::Clipart),
    Win(c::kViewShowNote, kDocument, M::Notes),
    Win(c::kViewPageNavigator, {K::PageNavigator}, M::TogglePageView),
    Win(c::kViewShowToolbar, kDocument, M::SetToolbarVisible, A::ToolbarHidden),
    Win(c::kViewCustomizeToolbar, kAlways, M::CustomizeToolbar),
    Win(c::kViewScrollHand, kDocument, M::ScrollHand),
    Win(c::kZoomIn, kDocument, M::ZoomIn),
    Win(c::kZoomOut, kDocument, M::ZoomOut),
    Win(c::kZoomBox, kDocument, M::ZoomBox),
    Win(c::kZoomFitMap, kDocument, M::ZoomFitToMap),
    Win(c::kZoomFitSelection, OnPage(Bits(F::SelectionNotEmpty)), M::ZoomFitToSelection),
    Win(c::kZoomLast, OnWindow(Bits(F::LastZoom)), M::ZoomLast),
    // Window.
    Win(c::kWindowMinimize, kDocument, M::Minimize),
    Win(c::kWindowZoom, kDocument, M::ZoomWindow),
    Win(c::kWindowBringAllToFront, kDocument, M::BringAllToFront),
    // Help.
    Keep(c::kHelpContents),
    Keep(c::kHelpGettingStarted),
    Keep(c::kHelpCheckForUpdate),
    Keep(c::kHelpWebsite),
    Keep(c::kAppAbout),
    // The text commands: those with a meaning for whole topics act on the
    // selected topics while no text is edited; the others need an editor.
    Text(c::kTextAlignLeft, kTopicsOrEditor),
    Text(c::kTextAlignRight, kTopicsOrEditor),
    Text(c::kTextCenter, kTopicsOrEditor),
    Text(c::kTextJustify, kTopicsOrEditor),
    Text(c::kFontBold, kTopicsOrEditor),
    Text(c::kFontItalic, kTopicsOrEditor),
    Text(c::kFontUnderline, kTopicsOrEditor),
    Text(c::kFontCopyStyle, kEditorOnly),
    Text(c::kFontPasteStyle, kEditorOnly),
    Text(c::kLigatureNone, kEditorOnly),
    Text(c::kLigatureDefault, kEditorOnly),
    Text(c::kLigatureAll, kEditorOnly),
    Text(c::kKernNone, kEditorOnly),
    Text(c::kKernDefault, kEditorOnly),
    Text(c::kKernTighten, kEditorOnly),
    Text(c::kKernLoosen, kEditorOnly),
    Text(c::kBaselineDefault, kEditorOnly),
    Text(c::kBaselineSuperscript, kEditorOnly),
    Text(c::kBaselineSubscript, kEditorOnly),
    Text(c::kBaselineRaise, kEditorOnly),
    Text(c::kBaselineLower, kEditorOnly),
    // Context menus only.
    Page(c::kRelationRemove, kDocument),
    App(c::kClipartInsertAsPicture, {K::Facts, Bits(F::ClipartActive)}),
    App(c::kClipartAddToTopic, {K::Facts, Bits(F::ClipartActive)}),
    App(c::kClipartCopy, {K::Facts, Bits(F::ClipartActive)}),
};

// Its ID is only the first tag of the range and is not used to find it. Placed in kRoutes it could
// be returned for an ordinary command with the same number, so it stays apart. A::Item records
// that the argument is the item's own tag, which the router passes on itself.
constexpr SKQCommandRoute kThemeItem = Win(c::kFirstThemeItem, kAlways, M::ViewTheme, A::Item);

}  // namespace kq_command_routes

// A view of the static table, with nothing copied. The order is that of the source and not sorted
// by ID, so a caller must not search it by halving.
std::span<SKQCommandRoute const> KQCommandRoutes()
{
    return kq_command_routes::kRoutes;
}

SKQCommandRoute const* FindKQCommandRoute(int id)
{
    auto const& routes = kq_command_routes::kRoutes;
    // Stops at the first row with this ID, so a second row with the same ID would never be
    // reached.
    auto const found = std::find_if(std::begin(routes), std::end(routes),
                                    [id](SKQCommandRoute const& route) { return route.id == id; });
    // The end position must not be dereferenced, hence the test before the address is taken. Null
    // tells the caller that the ID has no route, which is different from a route that is disabled.
    return found != std::end(routes) ? &*found : nullptr;
}

// Returned by reference because the route always exists, so callers need no null test. They must
// check the tag's range themselves, as FireKQThemeItem does.
SKQCommandRoute const& KQThemeItemRoute()
{
    return kq_command_routes::kThemeItem;
}
