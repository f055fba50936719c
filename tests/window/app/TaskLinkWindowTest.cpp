// The inspector's Task Info and Link panes in the running program: a start
// ticked and a day picked go to the topic and its sub-topics, one Ctrl+Z
// takes the day back, and the duration's check box sets and clears its
// flag; Delete Task Information empties the topic in one step; an address typed without a scheme is saved with "http://", a
// topic chosen in the topic chooser becomes the link, and the pane's Go to
// selects the linked topic on the map.
// What the panes wrote is read back from the saved file by MapFacts; what
// is selected, from the selection marks on the screen.

#include "MapPictures.h"
#include "OutlineMapWindowFixture.h"

namespace task_link_window_test {

using namespace window_test;
using window_test::pictures::BoundingBox;
using window_test::pictures::IsSelectionGreen;
using window_test::pictures::SArea;

// Format's rows the keys reach with a topic selected, down to the Task
// Information submenu; its first row is Add Task Information.
constexpr int kFormatMenuIndex = 3;
constexpr int kTaskInfoRow = 9;
// With task information present Add is disabled: the keys start on Edit.
constexpr int kDeleteTaskInfoSubRow = 1;

class TaskLinkWindowTest : public OutlineMapWindowTest {
protected:
    // The central topic is in the middle of the shown map.
    void SelectCentral() const { session->Click(shownMap.CentreX(), shownMap.CentreY()); }
    // In the focused pop-up: opens it and picks with the keys.
    void PickInFocusedPopUp(std::string const& inspector, std::string const& keys) const
    {
        session->Key(inspector, "space");
        WindowSession::Pause();
        Press(keys + " Return");
        WindowSession::Pause();
    }
    // The selection marks in the shown map, once they stand where the
    // test says (they are read from screenshots until then); empty when
    // they never did.
    template <class Where>
    SArea WaitForSelectionMarks(Where const& where) const
    {
        SArea const inner{shownMap.left + 2, shownMap.top + 2, shownMap.right - 2, shownMap.bottom - 2};
        SArea marks;
        std::optional<Screenshot> const shot = session->WaitForPicture(
            [&](Screenshot const& picture) {
                marks = BoundingBox(picture, inner, IsSelectionGreen);
                return !marks.Empty() && where(marks);
            },
            kPatience);
        return shot ? marks : SArea{};
    }
    static bool Around(SArea const& marks, int x, int y)
    {
        return marks.left <= x && x < marks.right && marks.top <= y && y < marks.bottom;
    }
    // The palette comes up over the map: it goes to the screen's lower
    // left corner, away from the topics in the map's middle.
    void MoveToCorner(std::string const& palette) const
    {
        constexpr int kScreenHeight = 1024;
        int const y = kScreenHeight - session->Geometry(palette).height;
        session->Run({"xdotool", "windowmove", palette, "0", std::to_string(y)});
        auto const end = std::chrono::steady_clock::now() + kPatience;
        while ((session->Geometry(palette).x != 0 || session->Geometry(palette).y != y) &&
               std::chrono::steady_clock::now() < end)
            WindowSession::Pause();
    }
    static std::string Value(std::string const& line)
    {
        std::size_t const at = line.find(' ', line.find(' ', line.find(' ') + 1) + 1);
        return at == std::string::npos ? std::string() : line.substr(at + 1);
    }
};

TEST_F(TaskLinkWindowTest, AStartDayGoesToTheTopicAndItsSubTopicsAndTheDurationBoxSetsItsFlag)
{
    ASSERT_TRUE(OpenMap("Tasks", "Central\n\tAlpha\n\t\tBeta\n")) << session->AppErrors();
    std::string const before = Line(MapFacts(map), "topic 1/Central start");
    SelectCentral();
    Choose(window, kFormatMenuIndex, kTaskInfoRow, 0);
    std::string const inspector = session->WaitForWindow("^Task Info$");
    ASSERT_FALSE(inspector.empty()) << session->AppErrors();

    // Start ticked: the calendar takes the keyboard; the next day picked.
    session->Key(inspector, "space");
    WindowSession::Pause();
    session->Key(inspector, "Right space");
    std::string facts = SavedFacts();
    std::string const start = Value(Line(facts, "topic 1/Central start"));
    EXPECT_NE(Line(facts, "topic 1/Central start"), before) << facts;
    EXPECT_NE(start.find("08:00"), std::string::npos) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central task-flags 1")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha start " + start)) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha/Beta start " + start)) << facts;

    session->Key(window, "ctrl+z");
    facts = SavedFacts();
    EXPECT_EQ(Line(facts, "topic 1/Central start"), before) << facts;

    session->Key(inspector, "alt+u");
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central task-flags 5")) << facts;
    session->Key(inspector, "alt+u");
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central task-flags 1")) << "the duration's flag stays: " << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(TaskLinkWindowTest, DeleteTaskInformationEmptiesTheTopicInOneUndoStep)
{
    ASSERT_TRUE(OpenMap("Emptied", "Central\n\tAlpha\n")) << session->AppErrors();
    SelectCentral();
    Choose(window, kFormatMenuIndex, kTaskInfoRow, 0);
    std::string const inspector = session->WaitForWindow("^Task Info$");
    ASSERT_FALSE(inspector.empty()) << session->AppErrors();
    session->Key(inspector, "space");
    std::string facts = SavedFacts();
    ASSERT_TRUE(Has(facts, "topic 1/Central task-flags 1")) << facts;

    Choose(window, kFormatMenuIndex, kTaskInfoRow, kDeleteTaskInfoSubRow);
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central task-flags 0")) << facts;
    session->Key(window, "ctrl+z");
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central task-flags 1")) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(TaskLinkWindowTest, AnAddressTypedWithoutASchemeIsSavedWithOne)
{
    ASSERT_TRUE(OpenMap("Address", "Central\n\tAlpha\n")) << session->AppErrors();
    SelectCentral();
    session->Key(window, "ctrl+k");
    std::string const inspector = session->WaitForWindow("^Link$");
    ASSERT_FALSE(inspector.empty()) << session->AppErrors();
    PickInFocusedPopUp(inspector, "Down");
    session->Type(inspector, "example.org");
    std::string const facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central link URL: http://example.org")) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(TaskLinkWindowTest, ATopicChosenInTheChooserBecomesTheLink)
{
    ASSERT_TRUE(OpenMap("Topics", "Central\n\tAlpha\n\tBeta\n")) << session->AppErrors();
    SelectCentral();
    session->Key(window, "ctrl+k");
    std::string const inspector = session->WaitForWindow("^Link$");
    ASSERT_FALSE(inspector.empty()) << session->AppErrors();
    PickInFocusedPopUp(inspector, "Down Down");
    std::string const chooser = session->WaitForWindow("^Choose a Topic$");
    ASSERT_FALSE(chooser.empty()) << "no topic chooser: " << session->AppErrors();
    // The first Down reaches the page's row, then the central topic, then
    // Alpha.
    session->Key(chooser, "Down Down Down Return");
    WaitUntilGone("^Choose a Topic$");
    std::string facts = SavedFacts();
    std::string const link = Line(facts, "topic 1/Central link");
    EXPECT_NE(link.find("Topic: "), std::string::npos) << facts;
    EXPECT_NE(link.find("/Central/Alpha"), std::string::npos) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(TaskLinkWindowTest, GoToSelectsTheLinkedTopic)
{
    ASSERT_TRUE(OpenMap("GoTo", "Central\n\tAlpha\n")) << session->AppErrors();
    int const centreX = shownMap.CentreX();
    int const centreY = shownMap.CentreY();
    // Where Alpha stands: Tab walks from the central topic to it.
    SelectCentral();
    ASSERT_FALSE(WaitForSelectionMarks([&](SArea const& marks) { return Around(marks, centreX, centreY); }).Empty());
    session->Key(window, "Tab");
    SArea const alpha = WaitForSelectionMarks([&](SArea const& marks) { return !Around(marks, centreX, centreY); });
    ASSERT_FALSE(alpha.Empty()) << "Tab selected no other topic";

    // The central topic links to Alpha through the chooser. The click lands
    // a little beside the first: a pointer that does not move would keep
    // xdotool waiting for its motion.
    session->Click(centreX + 3, centreY + 1);
    ASSERT_FALSE(WaitForSelectionMarks([&](SArea const& marks) { return Around(marks, centreX, centreY); }).Empty());
    session->Key(window, "ctrl+k");
    std::string const inspector = session->WaitForWindow("^Link$");
    ASSERT_FALSE(inspector.empty()) << session->AppErrors();
    MoveToCorner(inspector);
    PickInFocusedPopUp(inspector, "Down Down");
    std::string const chooser = session->WaitForWindow("^Choose a Topic$");
    ASSERT_FALSE(chooser.empty()) << "no topic chooser: " << session->AppErrors();
    session->Key(chooser, "Down Down Down Return");
    WaitUntilGone("^Choose a Topic$");
    std::string const facts = SavedFacts();
    ASSERT_NE(Line(facts, "topic 1/Central link").find("/Central/Alpha"), std::string::npos) << facts;
    ASSERT_FALSE(WaitForSelectionMarks([&](SArea const& marks) {
                     return Around(marks, centreX, centreY) && !Around(marks, alpha.CentreX(), alpha.CentreY());
                 }).Empty())
        << "the central topic stays selected until Go to";

    session->Key(inspector, "alt+g");
    SArea const selected = WaitForSelectionMarks([&](SArea const& marks) {
        return Around(marks, alpha.CentreX(), alpha.CentreY()) && !Around(marks, centreX, centreY);
    });
    EXPECT_FALSE(selected.Empty()) << "Go to left Alpha unselected";
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace task_link_window_test
