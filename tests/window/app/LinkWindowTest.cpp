// Following a topic's link in the running program: a link to a file that
// moved asks whether to make a new link; Yes and a file chosen make the
// link name that file, read back from the saved map by MapFacts.

#include "OutlineMapWindowFixture.h"

namespace link_window_test {

using namespace window_test;

// The link button (16 points) straddles the topic's top edge from 9 above
// it to 7 below, its right edge 20 in from the topic's right edge. This far
// below the drawn top is inside it whether its picture is drawn or not.
constexpr int kLinkButtonFromRight = 28;
constexpr int kLinkButtonFromTop = 4;

class LinkWindowTest : public OutlineMapWindowTest {
protected:
    // A map whose central topic links to the file, opened.
    bool OpenLinkedMap(std::string const& name, fs::path const& target)
    {
        map = session->Home() / (name + ".wqzv");
        title = name;
        if (session->Run({LINKED_MAP_PROGRAM, map.string(), target.string()}).status != 0)
            return false;
        return Start();
    }
    // The central topic's link button, on the topic drawn in the map.
    void ClickLinkButton() const
    {
        Screenshot const shot = session->Shoot();
        SArea const topic =
            Drawn(shot, {shownMap.left + 2, shownMap.top + 2, shownMap.right - 2, shownMap.bottom - 2});
        session->Click(topic.right - kLinkButtonFromRight, topic.top + kLinkButtonFromTop);
    }
};

TEST_F(LinkWindowTest, ALinkToAMovedFileAsksAndTheFileChosenIsWhatTheLinkNames)
{
    fs::path const moved = session->Home() / "old" / "plan.txt";
    fs::path const now = session->Home() / "new" / "plan.txt";
    fs::create_directories(now.parent_path());
    Write(now, "the plan\n");
    ASSERT_TRUE(OpenLinkedMap("Linked", moved)) << session->AppErrors();
    ASSERT_TRUE(Has(MapFacts(map), "topic 1/Plan link File: " + moved.string()));

    ClickLinkButton();
    std::string const question = session->WaitForWindow("^Ventomap$");
    ASSERT_FALSE(question.empty()) << "the moved file asked nothing: " << session->AppErrors();
    // Yes is the default button.
    session->Key(question, "Return");
    std::string const chooser = session->WaitForWindow("^Choose the File to Link$");
    ASSERT_FALSE(chooser.empty()) << session->AppErrors();
    // A chooser just shown on a busy machine may not take keys yet: the
    // path is typed again while it stays.
    for (int attempt = 0; attempt < 3 && !session->Windows("^Choose the File to Link$").empty(); ++attempt) {
        WindowSession::Pause();
        session->Key(chooser, "ctrl+l ctrl+a");
        session->Type(chooser, now.string());
        session->Key(chooser, "Return");
        auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!session->Windows("^Choose the File to Link$").empty() && std::chrono::steady_clock::now() < end)
            WindowSession::Pause();
    }
    std::string const facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Plan link File: " + now.string())) << facts << session->AppErrors();
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace link_window_test
