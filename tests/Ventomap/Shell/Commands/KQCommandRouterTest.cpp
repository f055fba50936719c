// Routing: each command reaches its road's receiver with its argument,
// looked up afresh; a disabled command or a missing main window does
// nothing.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "IKQCommandReceivers.h"
#include "KQCommandRouter.h"
#include "KQCommandTable.h"
#include "KQMainWindow.h"

namespace command_router_test {

namespace c = kq_command;
using F = EKQFact;
using M = EKQWindowMessage;

// Notes each message with its argument in order of arrival, so a test can check both what came and
// that nothing else did.
struct Window : IKQWindowReceiver {
    std::vector<std::pair<M, int>> received;
    void ReceiveWindowMessage(M message, int argument) override { received.emplace_back(message, argument); }
};

// Stands at the end of all four roads: the main window, and the application, page and text
// commands, each with its own list. The facts are plain data that a test changes between commands
// to enable or disable them.
struct Receivers : IKQCommandReceivers {
    SKQCommandFacts facts;
    TKQMainWindow<Window> main;
    int gathered = 0;
    std::vector<int> application;
    std::vector<int> page;
    std::vector<int> text;

    SKQCommandFacts const& GatherFacts() override
    {
        ++gathered;
        return facts;
    }
    // The window is asked for anew at each call, so a change of main window takes effect with the
    // next command.
    IKQWindowReceiver* MainWindow() override { return main.Main(); }
    void RunApplicationCommand(int id) override { application.push_back(id); }
    void RunPageCommand(int id) override { page.push_back(id); }
    void RunTextCommand(int id) override { text.push_back(id); }
};

class KQCommandRouterTest : public testing::Test {
protected:
    KQCommandRouterTest()
    {
        // These facts enable the commands used below; a test that needs one disabled changes a
        // fact afterwards. ToolbarVisible and OutlineShown are left out on purpose of the tests,
        // which set them midway to see the argument change.
        for (F fact : {F::Document, F::MapWindow, F::Page, F::HasSelectedTopics, F::TopicSelected, F::TopicFormat,
                       F::SelectionNotEmpty, F::LastZoom, F::CanCopy})
            m_receivers.facts.Set(fact);
        // The second argument says whether the window can become the main one; the palette further
        // down passes false.
        m_receivers.main.Activated(&m_map, true);
    }

    Receivers m_receivers;
    Window m_map;
};

TEST_F(KQCommandRouterTest, ForwardRowsReachTheMainWindowWithTheirArgument)
{
    struct SForward {
        int id;
        M message;
        int argument;
    };
    // Most rows carry a fixed argument, such as 1, 0 and 2 for printing the map, the outline and
    // the notes. The callout and subtopic rows pass their own command ID instead. Show Toolbar
    // gives 1 because the toolbar does not count as visible yet.
    for (SForward const row : {SForward{c::kFilePrintMap, M::PrintByType, 1},
                               SForward{c::kFilePrintOutline, M::PrintByType, 0},
                               SForward{c::kFilePrintNotes, M::PrintByType, 2},
                               SForward{c::kFileExport, M::Export, 0},
                               SForward{c::kInsertCallout, M::InsertCallout, c::kInsertCallout},
                               SForward{c::kTopicAddSubtopic, M::InsertSubtopic, c::kTopicAddSubtopic},
                               SForward{c::kViewMapAndOutline, M::SetViewMode, 2},
                               SForward{c::kZoomFitMap, M::ZoomFitToMap, 0},
                               SForward{c::kZoomFitSelection, M::ZoomFitToSelection, 0},
                               SForward{c::kZoomLast, M::ZoomLast, 0},
                               SForward{c::kZoomIn, M::ZoomIn, 0},
                               SForward{c::kPageAdd, M::PageAdd, 0},
                               SForward{c::kFormatTopics, M::InspectorFormat, 0},
                               SForward{c::kToolsBrainstorm, M::Brainstorm, 0},
                               SForward{c::kViewShowToolbar, M::SetToolbarVisible, 1}}) {
        SCOPED_TRACE(row.id);
        // Cleared for each row so that the count of one below belongs to this command alone.
        m_map.received.clear();
        EXPECT_TRUE(FireKQCommand(m_receivers, row.id));
        ASSERT_EQ(m_map.received.size(), 1u);
        EXPECT_EQ(m_map.received[0].first, row.message);
        EXPECT_EQ(m_map.received[0].second, row.argument);
    }
    // Theme items pass their tag unchanged.
    for (int tag : {c::kFirstThemeItem, c::kFirstThemeItem + 7, c::kLastThemeItem}) {
        m_map.received.clear();
        EXPECT_TRUE(FireKQThemeItem(m_receivers, tag));
        EXPECT_EQ(m_map.received, (std::vector<std::pair<M, int>>{{M::ViewTheme, tag}}));
    }
    // One tag below the first theme item is outside the range and is refused.
    EXPECT_FALSE(FireKQThemeItem(m_receivers, c::kFirstThemeItem - 1));
    // Show Toolbar hides a toolbar that shows.
    m_receivers.facts.Set(F::ToolbarVisible);
    m_map.received.clear();
    FireKQCommand(m_receivers, c::kViewShowToolbar);
    EXPECT_EQ(m_map.received.at(0).second, 0);
}

TEST_F(KQCommandRouterTest, TheOtherRoadsAndMapOrOutline)
{
    // One command each for the application and text roads, and two for the page road, which must
    // arrive in the order they were fired.
    EXPECT_TRUE(FireKQCommand(m_receivers, c::kFileSave));
    EXPECT_TRUE(FireKQCommand(m_receivers, c::kEditCopy));
    EXPECT_TRUE(FireKQCommand(m_receivers, c::kTopicRemove));
    EXPECT_TRUE(FireKQCommand(m_receivers, c::kCollapseTopics));
    EXPECT_EQ(m_receivers.application, std::vector<int>{c::kFileSave});
    EXPECT_EQ(m_receivers.text, std::vector<int>{c::kEditCopy});
    EXPECT_EQ(m_receivers.page, (std::vector<int>{c::kTopicRemove, c::kCollapseTopics}));
    // Map or Outline decides from what shows, whatever its title says.
    FireKQCommand(m_receivers, c::kViewMapOrOutline);
    m_receivers.facts.Set(F::OutlineShown);
    FireKQCommand(m_receivers, c::kViewMapOrOutline);
    // With no outline showing, the command asks for mode 1; once the outline shows, the same
    // command asks for mode 0.
    EXPECT_EQ(m_map.received, (std::vector<std::pair<M, int>>{{M::SetViewMode, 1}, {M::SetViewMode, 0}}));
    // Each command gathered the facts of its moment.
    EXPECT_EQ(m_receivers.gathered, 6);
}

TEST_F(KQCommandRouterTest, APaletteLeavesTheMainWindowAndNoWindowGetsNothing)
{
    // The palette is activated after the map but cannot be the main window, so the map still
    // receives the command.
    Window palette;
    m_receivers.main.Activated(&palette, false);
    FireKQCommand(m_receivers, c::kPageAdd);
    EXPECT_EQ(m_map.received.size(), 1u);
    EXPECT_TRUE(palette.received.empty());

    Window second;
    // A second real window takes over as main, and the map's count stays at one through the end of
    // the test.
    m_receivers.main.Activated(&second, true);
    FireKQCommand(m_receivers, c::kPageAdd);
    EXPECT_EQ(second.received.size(), 1u);

    // Closing the main window does not hand the role back to the map, although that was main
    // before; there is none until a window is activated again.
    m_receivers.main.Closed(&second);
    EXPECT_EQ(m_receivers.main.Main(), nullptr);
    // The facts still say that a document and a page are there, so what stops these commands is
    // the missing window. Removing a topic is among them although it takes the page road.
    for (int id : {c::kPageAdd, c::kZoomFitMap, c::kTopicRemove, c::kViewMapOrOutline})
        EXPECT_FALSE(FireKQCommand(m_receivers, id)) << id;
    EXPECT_FALSE(FireKQThemeItem(m_receivers, c::kFirstThemeItem));
    EXPECT_TRUE(m_receivers.page.empty());
    EXPECT_EQ(m_map.received.size(), 1u);
}

TEST_F(KQCommandRouterTest, ADisabledCommandDoesNothing)
{
    // Three causes for three commands: a selected main topic blocks removal, no earlier zoom
    // blocks going back to it, and nothing to copy blocks copying.
    m_receivers.facts.Set(F::MainTopicSelected);
    m_receivers.facts.Set(F::LastZoom, false);
    m_receivers.facts.Set(F::CanCopy, false);
    EXPECT_FALSE(FireKQCommand(m_receivers, c::kTopicRemove));
    EXPECT_FALSE(FireKQCommand(m_receivers, c::kZoomLast));
    EXPECT_FALSE(FireKQCommand(m_receivers, c::kEditCopy));
    // A sheet blocks saving but not opening a file, so the two must not share one condition.
    m_receivers.facts.Set(F::Sheet);
    EXPECT_FALSE(FireKQCommand(m_receivers, c::kFileSave));
    EXPECT_TRUE(FireKQCommand(m_receivers, c::kFileOpen));
    // An ID without a command is refused in the same way as a disabled one, and reaches no
    // receiver.
    EXPECT_FALSE(FireKQCommand(m_receivers, 12345));
    EXPECT_TRUE(m_receivers.page.empty());
    EXPECT_TRUE(m_receivers.text.empty());
    EXPECT_TRUE(m_map.received.empty());
    EXPECT_EQ(m_receivers.application, std::vector<int>{c::kFileOpen});
}

}  // namespace command_router_test
