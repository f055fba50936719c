/*
 * Maps command IDs to plain functions that run, enable and check a command on a page. Small
 * templates turn the page's methods into functions of one signature, so both tables are constants
 * that need no set-up and hold no state. A caller either walks a table through its span or finds
 * one row by ID, then passes the page to the row's functions. The functions that run a command
 * don't in general repeat the enabled test, so a caller asks enabled before run.
 */
#include "KQPageCommands.h"

#include <algorithm>

#include "CKQVozuDevViewController.h"
#include "KQCommandTable.h"

namespace kq_page_commands {

using Page = CKQVozuDevViewController;

// The method is a template argument, so each use is a separate ordinary function whose address
// fits the row's run pointer. Only methods without arguments that return void fit; others need a
// wrapper of their own, as Delete has.
template <void (Page::*Command)()>
void Run(Page& page)
{
    (page.*Command)();
}

// The const counterpart of Run, used for enabled and checked alike; the method must be const and
// return bool.
template <bool (Page::*Test)() const>
bool Ask(Page const& page)
{
    return (page.*Test)();
}

// Fills the enabled column where a command has no condition, because that pointer is called
// without a null test.
bool Always(Page const&)
{
    return true;
}

bool HasCentralTopic(Page const& page)
{
    return page.GetCentralTopic() != nullptr;
}

// Tests the same two conditions that ExpandOrCollapseLevels branches on; a change to one has to be
// made in the other, or the item would be enabled and do nothing.
bool CanExpandOrCollapse(Page const& page)
{
    return page.CanExpandTopics() || page.CanTopicLevelsCollapse();
}

// Expand shows the levels hidden; with none hidden it collapses the levels
// that can be, so the one item (and the toolbar's Levels menu) goes both
// ways, and is enabled whenever either way is open.
void ExpandOrCollapseLevels(Page& page)
{
    if (page.CanExpandTopics())
        page.DoExpandTopics();
    else if (page.CanTopicLevelsCollapse())
        page.DoCollapseTopics();
}

// The command ID itself is the argument the page receives, so a new arrangement also has to be
// known to OnArrangeMap and OnUpdateArrangeMenu.
template <unsigned Id>
void Arrange(Page& page)
{
    page.OnArrangeMap(Id);
}

template <unsigned Id>
bool IsArrangedSo(Page const& page)
{
    return page.OnUpdateArrangeMenu(Id);
}

template <unsigned Id>
void Order(Page& page)
{
    page.OnTopicOrdering(Id);
}

template <unsigned Id>
bool IsOrderedSo(Page const& page)
{
    return page.OnUpdateOrderingMenu(Id);
}

// Delete takes the map's way: the outline's Delete key reaches the page
// through the outline, which knows its rows.
void Delete(Page& page)
{
    page.OnDeleteObject(false);
}

template <bool Bigger>
void StepFont(Page& page)
{
    // Checks the page's permission here as well, since CanStepFont does not ask
    // CanChangeTopicFont.
    if (page.CanChangeTopicFont())
        page.IncreaseDecreaseSelectedTopicsFontHeight(Bigger);
}

// Text editing blocks the step before the page is asked about the font size in that direction.
template <bool Bigger>
bool CanStepFont(Page const& page)
{
    return !page.IsTextEditing() && page.CanIncreaseDecreaseFontSize(Bigger);
}

// Builds a whole row from one ID, so the row's ID and the ID passed to the page cannot differ. The
// parameter is an int to match the row; a negative value would not compile, because Arrange takes
// it as unsigned.
template <int Id>
constexpr SKQPageCommand ArrangeRow()
{
    return {Id, &Arrange<Id>, &HasCentralTopic, &IsArrangedSo<Id>};
}

// Same pattern as ArrangeRow, with the ordering methods; without a central topic these rows are
// disabled too.
template <int Id>
constexpr SKQPageCommand OrderRow()
{
    return {Id, &Order<Id>, &HasCentralTopic, &IsOrderedSo<Id>};
}

namespace c = kq_command;

// Columns are ID, run, enabled and checked. The first three must be filled in each row; checked
// may be null. An ID should appear once, as the lookup stops at its first match.
constexpr SKQPageCommand kPageCommands[] = {
    {c::kEditDelete, &Delete, &Ask<&Page::OnUpdateEditDelete>, nullptr},
    {c::kSelectNext, &Run<&Page::SelectNext>, &Always, nullptr},
    {c::kSelectPrevious, &Run<&Page::SelectPrevious>, &Always, nullptr},
    {c::kShowAllLevels, &Run<&Page::DoShowAllTopics>, &Ask<&Page::CanShowAllTopics>, nullptr},
    {c::kShowLevel1, &Run<&Page::DoCollapseLevel1>, &Ask<&Page::CanCollapseLevel1>, nullptr},
    {c::kShowLevel2, &Run<&Page::DoCollapseLevel2>, &Ask<&Page::CanCollapseLevel2>, nullptr},
    {c::kShowLevel3, &Run<&Page::DoCollapseLevel3>, &Ask<&Page::CanCollapseLevel3>, nullptr},
    {c::kExpandTopics, &ExpandOrCollapseLevels, &CanExpandOrCollapse, nullptr},
    {c::kCollapseTopics, &Run<&Page::DoCollapseTopics>, &Ask<&Page::CanTopicLevelsCollapse>, nullptr},
    {c::kExpandCollapseTopic, &Run<&Page::OnExpandCollapseTopicLevel>, &CanExpandOrCollapse, nullptr},
    {c::kMoveTopicUp, &Run<&Page::DoMoveTopicToPrevPos>, &Ask<&Page::CanMoveTopicToPrevPos>, nullptr},
    {c::kMoveTopicDown, &Run<&Page::DoMoveTopicToNextPos>, &Ask<&Page::CanMoveTopicToNextPos>, nullptr},
    {c::kIndentTopic, &Run<&Page::DoIndentTopic>, &Ask<&Page::CanIndentTopic>, nullptr},
    {c::kOutdentTopic, &Run<&Page::DoOutdentTopic>, &Ask<&Page::CanOutdentTopic>, nullptr},
    {c::kDetachTopic, &Run<&Page::DoDetachTopic>, &Ask<&Page::CanDetachTopic>, nullptr},
    {c::kDetachObjects, &Run<&Page::DoDetachConnectedObjects>, &Ask<&Page::IsNeedDetachConnectedObjects>, nullptr},
    {c::kRemoveSymbols, &Run<&Page::DoRemoveMarkerSymbol>, &Ask<&Page::IsTopicHasSymbols>, nullptr},
    {c::kRemovePicture, &Run<&Page::DoRemoveEmbImage>, &Ask<&Page::IsTopicHasEmbImage>, nullptr},
    {c::kDeleteNote, &Run<&Page::DoDeleteTextNote>, &Ask<&Page::IsTopicHasTextNotes>, nullptr},
    {c::kRemoveHyperlink, &Run<&Page::DoDeleteHyperlink>, &Ask<&Page::OnUpdateRemoveHyperlink>, nullptr},
    {c::kAutoNumbering, &Run<&Page::OnChangeAutoNumeration>, &Always, &Ask<&Page::OnUpdateAutoNumerationMenu>},
    {c::kMapStickyMode, &Run<&Page::OnChangeStickyMode>, &Always, &Ask<&Page::OnUpdateStickyMode>},
    {c::kBringToFront, &Run<&Page::OnBringToFront>, &Ask<&Page::CanChangeDepthOrder>, nullptr},
    {c::kBringForward, &Run<&Page::OnBringForward>, &Ask<&Page::CanChangeDepthOrder>, nullptr},
    {c::kSendBackward, &Run<&Page::OnSendBackward>, &Ask<&Page::CanChangeDepthOrder>, nullptr},
    {c::kSendToBack, &Run<&Page::OnSendToBack>, &Ask<&Page::CanChangeDepthOrder>, nullptr},
    ArrangeRow<c::kArrangeRadial>(),
    ArrangeRow<c::kArrangeLeft>(),
    ArrangeRow<c::kArrangeRight>(),
    ArrangeRow<c::kArrangeTop>(),
    ArrangeRow<c::kArrangeBottom>(),
    OrderRow<c::kOrderClockwiseFromTop>(),
    OrderRow<c::kOrderClockwiseFromThree>(),
    OrderRow<c::kOrderAnticlockwiseFromTop>(),
    OrderRow<c::kOrderAnticlockwiseFromNine>(),
    OrderRow<c::kOrderDownRightFirst>(),
    OrderRow<c::kOrderDownLeftFirst>(),
    // --- The font of the selected topics, while no text is edited and
    // every selected topic can still take a step.
    {c::kFontBigger, &StepFont<true>, &CanStepFont<true>, nullptr},
    {c::kFontSmaller, &StepFont<false>, &CanStepFont<false>, nullptr},
    // --- End of the font rows.
};

}  // namespace kq_page_commands

std::span<SKQPageCommand const> KQPageCommands()
{
    return kq_page_commands::kPageCommands;
}

// A linear search, which does not depend on the table's order. The pointer it returns goes to a
// constant of the program, so it stays valid and the caller must not free it.
SKQPageCommand const* FindKQPageCommand(int id)
{
    auto const& rows = kq_page_commands::kPageCommands;
    auto const found = std::find_if(std::begin(rows), std::end(rows), [id](SKQPageCommand const& row) { return row.id == id; });
    // The end position may not be dereferenced, so a miss is turned into null before the row's
    // address is taken.
    return found != std::end(rows) ? &*found : nullptr;
}

// --- Copy, Cut and Paste of the map ------------------------------------------------------
namespace kq_page_clipboard_commands {

using Page = CKQVozuDevViewController;
namespace c = kq_command;

void Copy(Page& page)
{
    page.DoCopy();
}

void Cut(Page& page)
{
    page.DoCut();
}

void Paste(Page& page)
{
    page.DoPaste();
}

bool CanCopy(Page const& page)
{
    return page.CanCopy();
}

bool CanCut(Page const& page)
{
    return page.CanCut();
}

bool CanPaste(Page const& page)
{
    return page.CanPaste();
}

// Kept out of kPageCommands, so FindKQPageCommand answers null for these three IDs and walking
// KQPageCommands does not meet them.
constexpr SKQPageCommand kRows[] = {
    {c::kEditCut, &Cut, &CanCut, nullptr},
    {c::kEditCopy, &Copy, &CanCopy, nullptr},
    {c::kEditPaste, &Paste, &CanPaste, nullptr},
};

}  // namespace kq_page_clipboard_commands

std::span<SKQPageCommand const> KQPageClipboardCommands()
{
    return kq_page_clipboard_commands::kRows;
}

// Searches only the clipboard rows; null here says nothing about the other table.
SKQPageCommand const* FindKQPageClipboardCommand(int id)
{
    auto const& rows = kq_page_clipboard_commands::kRows;
    auto const found = std::find_if(std::begin(rows), std::end(rows), [id](SKQPageCommand const& row) { return row.id == id; });
    return found != std::end(rows) ? &*found : nullptr;
}
