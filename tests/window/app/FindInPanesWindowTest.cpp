// Find & Replace in the panes on a real display. With notes ticked, Find
// Next opens the map's editor on the topic named Beta, the next Find Next
// shows the notes palette (hidden before) with Beta selected in the note,
// after a character beyond U+FFFF, and Replace writes the note there: the
// saved file, read back by MapFacts, holds the new note and the old name,
// and one Ctrl+Z brings the note back. Then "Search is completed." comes
// and the palette the search showed is hidden again. With hyperlinks
// ticked, a match after such a character is selected in the Link pane's
// address field and Replace writes the link there.

#include <gtest/gtest.h>

#include <string>

#include "OutlineMapWindowFixture.h"
#include "WindowSession.h"

using namespace window_test;

namespace find_in_panes_window_test {

class FindInPanesWindowTest : public OutlineMapWindowTest {
protected:
    // Notes start unsigned, so what is typed is the whole note.
    void SetUp() override
    {
        OutlineMapWindowTest::SetUp();
        if (session)
            session->Run({PREFERENCE_VALUE_PROGRAM, "set", "UseNickName", "0"});
    }

    // Types the note of the map's one topic in the notes palette, writes it
    // by a click on the map and closes the palette again; whether the
    // saved file holds it.
    bool WriteNote(std::string const& note, std::string* facts)
    {
        session->Click(shownMap.CentreX(), shownMap.CentreY());
        session->Key(window, "ctrl+a");
        session->Key(window, "ctrl+shift+n");
        std::string const notes = session->WaitForWindow("^Text Note$");
        if (notes.empty())
            return false;
        SGeometry const at = session->Geometry(notes);
        session->Click(at.x + at.width / 2, at.y + at.height / 2);
        session->Type(notes, note);
        session->Click(shownMap.CentreX(), shownMap.CentreY());
        *facts = SavedFacts();
        session->Key(window, "ctrl+shift+n");
        WaitUntilGone("^Text Note$");
        return Has(*facts, "topic 1/Beta note " + note) && session->Windows("^Text Note$").empty();
    }

    std::string OpenFindWindow(std::string const& find, std::string const& replace) const
    {
        session->Key(window, "ctrl+f");
        std::string const dialog = session->WaitForWindow("^Find & Replace$", kPatience);
        if (dialog.empty())
            return {};
        session->Type(dialog, find);
        session->Key(dialog, "alt+p");
        session->Type(dialog, replace);
        return dialog;
    }
    // Waits until the window's picture differs from the one before; false
    // when it never did.
    bool WaitForChangeIn(std::string const& window, Screenshot const& before) const
    {
        SGeometry const at = session->Geometry(window);
        return session
            ->WaitForPicture(
                [&](Screenshot const& shot) {
                    return shot.Differences(before, at.x, at.y, at.width, at.height) > kEditorPixels;
                },
                kPatience)
            .has_value();
    }
    // Where the map's one topic is drawn: around the map's centre.
    SArea TopicBox() const
    {
        return {shownMap.CentreX() - 60, shownMap.CentreY() - 20, shownMap.CentreX() + 60, shownMap.CentreY() + 20};
    }
    // More pixels than a caret's blink changes.
    static constexpr int kEditorPixels = 60;
};

TEST_F(FindInPanesWindowTest, FindNextGoesFromTheTopicsEditorToItsNoteInTheNotesPaletteWhereReplaceWritesIt)
{
    ASSERT_TRUE(OpenMap("Search", "Beta\n")) << session->AppErrors();
    std::string facts;
    ASSERT_TRUE(WriteNote("See \xF0\x9F\x98\x80 Beta soon", &facts)) << facts << session->AppErrors();

    std::string const find = OpenFindWindow("beta", "Gamma");
    ASSERT_FALSE(find.empty()) << "no find window: " << session->AppErrors();
    // Notes ticked; the first match is the topic's name, in the map.
    session->Key(find, "alt+n");
    SArea const topic = TopicBox();
    Screenshot const before = session->Shoot();
    session->Key(find, "alt+x");
    // The editor shows the name with Beta selected.
    ASSERT_TRUE(session
                    ->WaitForPicture(
                        [&](Screenshot const& shot) {
                            return shot.Differences(before, topic.left, topic.top, topic.Width(), topic.Height()) >
                                   kEditorPixels;
                        },
                        kPatience)
                    .has_value())
        << "no editor opened on the topic: " << session->AppErrors();
    session->Key(find, "alt+x");
    std::string const notes = session->WaitForWindow("^Text Note$", kPatience);
    ASSERT_FALSE(notes.empty()) << "the search showed no notes palette: " << session->AppErrors();
    session->Key(find, "alt+r");
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Beta note See \xF0\x9F\x98\x80 Gamma soon"))
        << "the note's selection was its Beta: " << facts;

    session->Key(find, "alt+x");
    std::string const done = session->WaitForWindow("^Ventomap$", kPatience);
    ASSERT_FALSE(done.empty()) << "no completion message: " << session->AppErrors();
    session->Key(done, "Return");
    WaitUntilGone("^Ventomap$");
    WaitUntilGone("^Text Note$");
    EXPECT_TRUE(session->Windows("^Text Note$").empty()) << "the palette the search showed stays";

    session->Key(window, "ctrl+z");
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Beta note See \xF0\x9F\x98\x80 Beta soon")) << "one undo step: " << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(FindInPanesWindowTest, AHyperlinkMatchIsSelectedInTheLinkPaneWhereReplaceWritesTheLink)
{
    ASSERT_TRUE(OpenMap("Links", "Central\n")) << session->AppErrors();
    session->Click(shownMap.CentreX(), shownMap.CentreY());
    session->Key(window, "ctrl+k");
    std::string const inspector = session->WaitForWindow("^Link$");
    ASSERT_FALSE(inspector.empty()) << session->AppErrors();
    // The type pop-up has the keyboard: its second item is an address.
    session->Key(inspector, "space");
    WindowSession::Pause();
    Press("Down Return");
    WindowSession::Pause();
    session->Type(inspector, "\xF0\x9F\x98\x80" "beta.example");
    std::string facts = SavedFacts();
    ASSERT_TRUE(Has(facts, "topic 1/Central link URL: http://\xF0\x9F\x98\x80" "beta.example")) << facts;

    std::string const find = OpenFindWindow("beta", "gamma");
    ASSERT_FALSE(find.empty()) << "no find window: " << session->AppErrors();
    // Hyperlinks ticked; the topic's name has no match.
    session->Key(find, "alt+y");
    Screenshot const before = session->Shoot();
    session->Key(find, "alt+x");
    ASSERT_TRUE(WaitForChangeIn(inspector, before)) << "nothing selected in the pane: " << session->AppErrors();
    session->Key(find, "alt+r");
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central link URL: http://\xF0\x9F\x98\x80gamma.example"))
        << "the field's selection was its beta: " << facts;

    session->Key(window, "ctrl+z");
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central link URL: http://\xF0\x9F\x98\x80" "beta.example"))
        << "one undo step: " << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace find_in_panes_window_test
