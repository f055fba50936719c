// The inspector's Task Info and Link panes in the running program: a start
// ticked and a day picked go to the topic and its sub-topics, one Ctrl+Z
// takes the day back, and the duration's check box sets and clears its
// flag; an address typed without a scheme is saved with "http://", and a
// topic chosen in the topic chooser becomes the link.
// What the panes wrote is read back from the saved file by MapFacts.

#include "OutlineMapWindowFixture.h"

namespace task_link_window_test {

using namespace window_test;

// Format's rows the keys reach with a topic selected, down to the Task
// Information submenu; its first row is Add Task Information.
constexpr int kFormatMenuIndex = 3;
constexpr int kTaskInfoRow = 9;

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

}  // namespace task_link_window_test
