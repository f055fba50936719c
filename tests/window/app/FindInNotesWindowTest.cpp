// Find & Replace with notes ticked on a real display: Find Next opens the
// map's editor on the topic named Beta, the next Find Next shows the notes
// palette (hidden before) with Beta selected in the note, after a
// character beyond U+FFFF, and Replace writes the note there: the saved
// file, read back by MapFacts, holds the new note and the old name, and one
// Ctrl+Z brings the note back. Then "Search is completed." comes and the
// palette the search showed is hidden again.

#include <gtest/gtest.h>

#include <string>

#include "OutlineMapWindowFixture.h"
#include "WindowSession.h"

using namespace window_test;

namespace find_in_notes_window_test {

class FindInNotesWindowTest : public OutlineMapWindowTest {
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

    // Where the map's one topic is drawn: around the map's centre.
    SArea TopicBox() const
    {
        return {shownMap.CentreX() - 60, shownMap.CentreY() - 20, shownMap.CentreX() + 60, shownMap.CentreY() + 20};
    }
    // More pixels than a caret's blink changes.
    static constexpr int kEditorPixels = 60;
};

TEST_F(FindInNotesWindowTest, FindNextGoesFromTheTopicsEditorToItsNoteInTheNotesPaletteWhereReplaceWritesIt)
{
    ASSERT_TRUE(OpenMap("Search", "Beta\n")) << session->AppErrors();
    std::string facts;
    ASSERT_TRUE(WriteNote("See \xF0\x9F\x98\x80 Beta soon", &facts)) << facts << session->AppErrors();

    session->Key(window, "ctrl+f");
    std::string const find = session->WaitForWindow("^Find & Replace$", kPatience);
    ASSERT_FALSE(find.empty()) << "no find window: " << session->AppErrors();
    session->Type(find, "beta");
    session->Key(find, "alt+p");
    session->Type(find, "Gamma");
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

}  // namespace find_in_notes_window_test
