// Menu validation over a fake state: the facts a window would gather,
// and which rows they enable.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "KQCommandFacts.h"
#include "KQCommandRoutes.h"
#include "KQCommandTable.h"
#include "KQCommandValidator.h"

namespace command_rules_test {

namespace c = kq_command;
using F = EKQFact;

// Builds a state from nothing but the listed facts. A fact left out stays as a default-made
// SKQCommandFacts has it, so `Facts({})` stands for a window with no document. The page rows are
// taken by value and moved in, so a test can hand over a temporary list.
SKQCommandFacts Facts(std::initializer_list<F> facts, std::vector<SKQCommandFacts::SPageRow> rows = {})
{
    SKQCommandFacts result;
    for (F fact : facts)
        result.Set(fact);
    result.pageRows = std::move(rows);
    return result;
}

// A document in a map window showing a page, nothing selected.
SKQCommandFacts OpenMap(std::initializer_list<F> more = {}, std::vector<SKQCommandFacts::SPageRow> rows = {})
{
    // The three base facts go in first and `more` can only add to them. A case that must lack the
    // page, the map window or the document has to call Facts directly, as "page rows without a
    // page" does.
    SKQCommandFacts facts = Facts({F::Document, F::MapWindow, F::Page}, std::move(rows));
    for (F fact : more)
        facts.Set(fact);
    return facts;
}

// One state with the command IDs it must enable and those it must disable. An ID in neither list
// is not checked, so an empty list leaves that side open.
struct SCase {
    char const* what;
    SKQCommandFacts facts;
    std::vector<int> on;
    std::vector<int> off;
};

TEST(KQCommandRulesTest, TheEdgeCasesOfValidation)
{
    // Many cases turn on one fact and read best in pairs. CanCopy is set beside Sheet and copy is
    // still off, so the sheet outranks it. Copy is on with only a Document, but once a map window
    // shows a page it needs CanCopy, and CanCut alone enables just cut. HasTextNotes swaps Add
    // Note for Edit Note. The page row for kEditDelete enables it while the Page fact is there;
    // the same row without that fact leaves it off.
    std::vector<SCase> const cases = {
        {"a sheet on the main window", OpenMap({F::Sheet, F::CanCopy, F::CanUndo}),
         {c::kFileOpen, c::kAppExit, c::kFileNew, c::kAppAbout, c::kAppPreferences, c::kHelpContents},
         {c::kFileSave, c::kEditCopy, c::kZoomIn, c::kEditUndo, c::kFileClose}},
        {"no document", Facts({}),
         {c::kFileOpen, c::kFileNewBrainstorming, c::kCollapseTopics, c::kViewCustomizeToolbar, c::kAppExit},
         {c::kFileSave, c::kEditCopy, c::kEditUndo, c::kEditFind, c::kZoomIn, c::kEditDelete, c::kZoomLast,
          c::kViewPageNavigator, c::kTopicRemove}},
        {"the main topic selected", OpenMap({F::HasSelectedTopics, F::TopicSelected, F::TopicFormat, F::MainTopicSelected}),
         {c::kInsertCallout, c::kFormatTopics, c::kEditText},
         {c::kTopicRemove, c::kTopicSendToNewPage}},
        {"a main topic selected", OpenMap({F::HasSelectedTopics, F::TopicSelected}),
         {c::kTopicRemove, c::kTopicSendToNewPage, c::kFormatAddNote, c::kFormatAddTaskInfo},
         {c::kFormatEditNote, c::kFormatEditTaskInfo, c::kFormatDeleteTaskInfo}},
        {"a topic with a note and task information",
         OpenMap({F::HasSelectedTopics, F::HasTextNotes, F::HasTaskInfo}),
         {c::kFormatEditNote, c::kFormatEditTaskInfo, c::kFormatDeleteTaskInfo},
         {c::kFormatAddNote, c::kFormatAddTaskInfo}},
        {"an edited untitled document", OpenMap(), {c::kFileSave}, {c::kFileRevert}},
        {"a saved document with changes", OpenMap({F::Revertable}), {c::kFileRevert}, {}},
        {"a document without a map window", Facts({F::Document}),
         {c::kEditCopy, c::kEditCut, c::kEditPaste, c::kFormatRelationship, c::kViewPageNavigator,
          c::kThemeApplyToCurrent},
         {c::kPageRename, c::kZoomLast, c::kToolsBrainstorm, c::kEditText, c::kFormatTopics}},
        {"a map window in brainstorm mode", OpenMap({F::Brainstorm}), {c::kToolsFinishBrainstorm},
         {c::kToolsBrainstorm, c::kViewPageNavigator}},
        {"the page decides copy", OpenMap({F::CanCut}), {c::kEditCut}, {c::kEditCopy, c::kEditPaste}},
        {"find on the map without a text", OpenMap(), {c::kEditFind},
         {c::kEditFindNext, c::kEditFindPrevious, c::kEditJumpToSelection, c::kEditUseSelectionForFind}},
        {"find while an editor is open", OpenMap({F::Editor, F::FindText}), {c::kEditJumpToSelection},
         {c::kEditUseSelectionForFind, c::kEditFindNext, c::kEditFindPrevious}},
        {"find with a text remembered", OpenMap({F::FindText}), {c::kEditFindNext}, {}},
        {"the editor's text selected", OpenMap({F::Editor, F::TextSelection}), {c::kEditUseSelectionForFind}, {}},
        {"a zoom to go back to", OpenMap({F::LastZoom}), {c::kZoomLast, c::kZoomFitMap}, {c::kZoomFitSelection}},
        {"page bar moves", OpenMap({F::CanMovePageLeft, F::CanRenamePage}), {c::kPageMoveLeft, c::kPageRename},
         {c::kPageMoveRight, c::kPageDelete}},
        {"a relation selected", OpenMap({F::RelationSelected, F::SelectionNotEmpty}),
         {c::kFormatRelationship, c::kZoomFitSelection, c::kInsertHyperlink}, {c::kFormatTopics}},
        {"the clipart browser's picture", Facts({F::ClipartActive}), {c::kClipartCopy, c::kClipartAddToTopic}, {}},
        {"the page commands' own answers",
         OpenMap({}, {{c::kEditDelete, true, false}, {c::kIndentTopic, false, false}}),
         {c::kEditDelete},
         {c::kIndentTopic, c::kOutdentTopic}},
        {"page rows without a page", Facts({F::Document, F::MapWindow}, {{c::kEditDelete, true, false}}), {},
         {c::kEditDelete}},
    };
    for (SCase const& test : cases) {
        // All cases share one loop, so the trace names the state and the streamed ID names the
        // command when an expectation fails.
        SCOPED_TRACE(test.what);
        for (int id : test.on)
            EXPECT_TRUE(IsKQCommandEnabled(id, test.facts)) << id;
        for (int id : test.off)
            EXPECT_FALSE(IsKQCommandEnabled(id, test.facts)) << id;
    }
}

TEST(KQCommandRulesTest, TheUntitledMarkerBlocksRevert)
{
    // The first call is the one that may revert. The next two each spoil one argument, the flag
    // and then the path; the last keeps the flag true and the path filled, so only what the path
    // contains can turn the answer.
    EXPECT_TRUE(KQCanRevert(true, L"/home/a/Plan.wqzv"));
    EXPECT_FALSE(KQCanRevert(false, L"/home/a/Plan.wqzv"));
    EXPECT_FALSE(KQCanRevert(true, L""));
    EXPECT_FALSE(KQCanRevert(true, L"/home/a/.autosave/66579B0B-22C1-4a52-A5E4-E83DF346348D-Untitled.wqzv"));
}

TEST(KQCommandRulesTest, EveryRowHasOneRouteAndThePassCoversTheTable)
{
    // This loop goes from table to routes and the next from routes to table. Together they hold
    // both lists to the same set of IDs, so a command added to just one of them fails here.
    for (SKQCommand const& command : KQCommands()) {
        SCOPED_TRACE(command.action);
        EXPECT_NE(FindKQCommandRoute(command.id), nullptr);
    }
    for (SKQCommandRoute const& route : KQCommandRoutes()) {
        EXPECT_NE(FindKQCommand(route.id), nullptr) << route.id;
        // Compares addresses, not contents. If two routes shared an ID, the lookup could return
        // only one of them and the other would fail here. The loop variable must stay a reference,
        // since a copy would have another address.
        EXPECT_EQ(FindKQCommandRoute(route.id), &route) << route.id;
        // A window message on every window road, none elsewhere.
        EXPECT_EQ(route.road == EKQCommandRoad::Window, route.message != EKQWindowMessage::None) << route.id;
    }
    // With a sheet up, the page and document facts no longer matter: a row is enabled exactly when
    // its route has keepWithSheet.
    SKQCommandFacts const facts = OpenMap({F::Sheet});
    std::vector<char> enabled;
    ValidateKQCommands(facts, enabled);
    // Results are matched to rows by position, so the sizes must agree before the loop uses one
    // index for both lists.
    ASSERT_EQ(enabled.size(), KQCommands().size());
    for (std::size_t index = 0; index < enabled.size(); ++index)
        EXPECT_EQ(enabled[index] != 0, FindKQCommandRoute(KQCommands()[index].id)->keepWithSheet)
            << KQCommands()[index].action;
    // Theme items, and IDs of no row.
    EXPECT_TRUE(IsKQRouteEnabled(KQThemeItemRoute(), Facts({})));
    EXPECT_FALSE(IsKQRouteEnabled(KQThemeItemRoute(), Facts({F::Sheet})));
    // The document fact shows that an ID without a row is refused for itself and not for want of a
    // document.
    EXPECT_FALSE(IsKQCommandEnabled(12345, Facts({F::Document})));
}

}  // namespace command_rules_test
