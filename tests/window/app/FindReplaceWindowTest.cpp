// The Find & Replace window on a real display, read back from the saved map
// by MapFacts after Ctrl+S: Replace All over both pages of a map leaves no
// match and one Ctrl+Z brings every one back; Find Next opens the topic's
// text in the map's editor, on the next page when the match is there, and
// Replace there changes it.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "DocumentWindowFixture.h"
#include "WindowSession.h"

using namespace window_test;

namespace find_replace_window_test {

class FindReplaceWindowTest : public DocumentWindowTest {
protected:
    bool OpenTwoPages()
    {
        map = CopyOfTwoPages("Search.wqzv");
        session->Start({map.string()});
        window = session->WaitForWindow("^Search - Page-?1$");
        return !window.empty();
    }
    std::string OpenFindWindow() const
    {
        session->Key(window, "ctrl+f");
        return session->WaitForWindow("^Find & Replace$", kPatience);
    }
    // Saves with Ctrl+S in the document window and answers the file's facts.
    std::string SavedFacts() const
    {
        std::string const modified = session->WaitForWindow("^\\*Search - ");
        if (modified.empty())
            return "(not changed)";
        session->Key(modified, "ctrl+s");
        if (session->WaitForWindow("^Search - ").empty())
            return "(not saved)";
        return session->Run({MAP_FACTS_PROGRAM, map.string()}).out;
    }
    // The topics' names, in the order the facts list them.
    static std::string Names(std::string const& facts)
    {
        std::istringstream lines(facts);
        std::string names;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("topic ", 0) == 0 && line.find(" name ") != std::string::npos)
                names += line.substr(line.find(" name ") + 6) + ";";
        return names;
    }

    fs::path map;
    std::string window;
};

TEST_F(FindReplaceWindowTest, ReplaceAllOverTwoPagesLeavesNoMatchAndOneUndoBringsEveryOneBack)
{
    ASSERT_TRUE(OpenTwoPages()) << session->AppErrors();
    std::string const before = Names(session->Run({MAP_FACTS_PROGRAM, map.string()}).out);
    ASSERT_EQ(before, "Trip;Costs;Dates;Ideas;");
    std::string const find = OpenFindWindow();
    ASSERT_FALSE(find.empty()) << "no find window: " << session->AppErrors();
    // The find text has the focus; the replace text by its key; match case.
    session->Type(find, "s");
    session->Key(find, "alt+p");
    session->Type(find, "z");
    session->Key(find, "alt+m alt+l");
    EXPECT_EQ(Names(SavedFacts()), "Trip;Coztz;Datez;Ideaz;");

    session->Key(window, "ctrl+z");
    EXPECT_EQ(Names(SavedFacts()), before);
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(FindReplaceWindowTest, FindNextOpensTheTopicInTheMapAndReplaceChangesIt)
{
    ASSERT_TRUE(OpenTwoPages()) << session->AppErrors();
    std::string const find = OpenFindWindow();
    ASSERT_FALSE(find.empty()) << "no find window: " << session->AppErrors();
    session->Type(find, "dates");
    session->Key(find, "alt+p");
    session->Type(find, "Days");
    session->Key(find, "alt+x");
    session->Key(find, "alt+r");
    EXPECT_EQ(Names(SavedFacts()), "Trip;Costs;Days;Ideas;");
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(FindReplaceWindowTest, FindNextMovesToTheNextPageAndReplaceChangesTheTopicThere)
{
    ASSERT_TRUE(OpenTwoPages()) << session->AppErrors();
    std::string const find = OpenFindWindow();
    ASSERT_FALSE(find.empty()) << "no find window: " << session->AppErrors();
    session->Type(find, "ideas");
    session->Key(find, "alt+p");
    session->Type(find, "Plans");
    session->Key(find, "alt+x");
    session->Key(find, "alt+r");
    EXPECT_EQ(Names(SavedFacts()), "Trip;Costs;Dates;Plans;") << session->AppErrors();
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace find_replace_window_test
