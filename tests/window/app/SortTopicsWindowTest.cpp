// The Sort Topics sheet on a real display, read back from the saved map by
// MapFacts after Ctrl+S: alphabetic, descending, one level makes the
// outline read C, B, A and one Ctrl+Z brings A, B, C back; Cancel changes
// nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DocumentWindowFixture.h"
#include "WindowSession.h"

using namespace window_test;

namespace sort_topics_window_test {

// The Map menu's place on the bar; Sort Topics is its first row.
constexpr int kMapMenu = 6;
constexpr int kSortTopics = 0;

class SortTopicsWindowTest : public DocumentWindowTest {
protected:
    // A map of our writer made from an outline, opened in its window.
    bool OpenMap(std::string const& topics)
    {
        fs::path const outline = session->Home() / "Sorting.txt";
        std::ofstream(outline) << topics;
        map = session->Home() / "Sorting.wqzv";
        if (session->Run({SAVE_BY_FORMAT_CODE_PROGRAM, outline.string(), "2", map.string()}).status != 0)
            return false;
        session->Start({map.string()});
        window = session->WaitForWindow("^Sorting - Page-?1$");
        return !window.empty();
    }

    // The sheet from the Map menu.
    std::string OpenSheet() const
    {
        Choose(window, kMapMenu, kSortTopics);
        return session->WaitForWindow("^Sort Topics$", kPatience);
    }

    // Saves with Ctrl+S and answers the facts of the file written.
    std::string SavedFacts() const
    {
        session->WaitForWindow("^\\*Sorting - Page-?1$");
        session->Key(window, "ctrl+s");
        if (session->WaitForWindow("^Sorting - Page-?1$").empty())
            return "(not saved)";
        return Facts();
    }
    std::string Facts() const { return session->Run({MAP_FACTS_PROGRAM, map.string()}).out; }

    // The main topics' names in the order the outline reads them.
    static std::string MainTopics(std::string const& facts)
    {
        std::string const head = "topic 1/Central/";
        std::string const tail = " kind topic";
        std::istringstream lines(facts);
        std::string order;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(head, 0) != 0 || line.size() < head.size() + tail.size() ||
                line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
                continue;
            std::string const path = line.substr(head.size(), line.size() - head.size() - tail.size());
            if (path.find('/') == std::string::npos)
                order += path;
        }
        return order;
    }

    fs::path map;
    std::string window;
};

TEST_F(SortTopicsWindowTest, AlphabeticDescendingOneLevelReadsCBAAndOneUndoBringsABCBack)
{
    ASSERT_TRUE(OpenMap("Central\n\tA\n\t\ta2\n\t\ta1\n\tB\n\tC\n")) << session->AppErrors();
    ASSERT_EQ(MainTopics(Facts()), "ABC");
    std::string const sheet = OpenSheet();
    ASSERT_FALSE(sheet.empty()) << "no sheet: " << session->AppErrors();
    session->Key(sheet, "alt+a alt+d alt+o");
    std::string facts = SavedFacts();
    EXPECT_EQ(MainTopics(facts), "CBA") << facts;
    EXPECT_NE(facts.find("topic 1/Central/A/a2 kind"), std::string::npos) << "one level only: " << facts;
    EXPECT_LT(facts.find("topic 1/Central/A/a2 kind"), facts.find("topic 1/Central/A/a1 kind")) << facts;

    session->Key(window, "ctrl+z");
    facts = SavedFacts();
    EXPECT_EQ(MainTopics(facts), "ABC") << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(SortTopicsWindowTest, CancelChangesNothing)
{
    ASSERT_TRUE(OpenMap("Central\n\tA\n\tB\n\tC\n")) << session->AppErrors();
    std::string const before = Facts();
    std::string const sheet = OpenSheet();
    ASSERT_FALSE(sheet.empty()) << "no sheet: " << session->AppErrors();
    session->Key(sheet, "alt+a alt+d Escape");
    auto const end = std::chrono::steady_clock::now() + kPatience;
    while (!session->Windows("^Sort Topics$").empty() && std::chrono::steady_clock::now() < end)
        WindowSession::Pause();
    ASSERT_TRUE(session->Windows("^Sort Topics$").empty()) << "Escape left the sheet open";
    // Nothing changed: the title has no mark, and the file reads the same.
    EXPECT_TRUE(session->Windows("^\\*Sorting - Page-?1$").empty());
    session->Key(window, "ctrl+s");
    EXPECT_EQ(MainTopics(Facts()), "ABC");
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace sort_topics_window_test
