// The text-note palette in the running program: a note typed for two
// selected topics is written into both once the map is clicked, and one
// Ctrl+Z takes it out of both; typed text that was never handed over is
// saved by Ctrl+S, and by Ctrl+W with Save; an empty note starts with the
// nickname typed in Preferences. What the palette wrote is read back from
// the saved file by MapFacts.

#include "OutlineMapWindowFixture.h"

namespace notes_window_test {

using namespace window_test;

class NotesWindowTest : public OutlineMapWindowTest {
protected:
    // Notes start unsigned, so what is typed is the whole note; the test of
    // the nickname signs them again.
    void SetUp() override
    {
        OutlineMapWindowTest::SetUp();
        if (session)
            session->Run({PREFERENCE_VALUE_PROGRAM, "set", "UseNickName", "0"});
    }

    // Selects every topic, shows the notes palette (Ctrl+Shift+N) and
    // gives its note view the keyboard; the palette's window.
    std::string OpenNotesForAll()
    {
        session->Click(shownMap.CentreX(), shownMap.CentreY());
        session->Key(window, "ctrl+a");
        session->Key(window, "ctrl+shift+n");
        std::string const notes = session->WaitForWindow("^Text Note$");
        if (notes.empty())
            return {};
        // The palette shows the selection's (empty) note in its view.
        SGeometry const at = session->Geometry(notes);
        session->Click(at.x + at.width / 2, at.y + at.height / 2);
        return notes;
    }
};

TEST_F(NotesWindowTest, ANoteTypedForTwoTopicsIsWrittenIntoBothWhenTheMapIsClickedAndOneUndoRemovesIt)
{
    ASSERT_TRUE(OpenMap("Notes", "Central\n\tAlpha\n")) << session->AppErrors();
    std::string const notes = OpenNotesForAll();
    ASSERT_FALSE(notes.empty()) << session->AppErrors();
    session->Type(notes, "Call Anna");
    // The central topic alone is selected then: the note is written into
    // both topics first.
    session->Click(shownMap.CentreX(), shownMap.CentreY());
    std::string facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central note Call Anna")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha note Call Anna")) << facts;

    session->Key(window, "ctrl+z");
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central note")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha note")) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(NotesWindowTest, TypedTextIsSavedByCtrlS)
{
    ASSERT_TRUE(OpenMap("Keys", "Central\n\tAlpha\n")) << session->AppErrors();
    std::string const notes = OpenNotesForAll();
    ASSERT_FALSE(notes.empty()) << session->AppErrors();
    session->Type(notes, "Kept");
    session->Key(window, "ctrl+s");
    std::string facts;
    EXPECT_TRUE(WaitForMapFact(map, "topic 1/Central/Alpha note Kept", &facts)) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central note Kept")) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(NotesWindowTest, TypedTextIsSavedByCtrlWAndSave)
{
    ASSERT_TRUE(OpenMap("Close", "Central\n\tAlpha\n")) << session->AppErrors();
    std::string const notes = OpenNotesForAll();
    ASSERT_FALSE(notes.empty()) << session->AppErrors();
    session->Type(notes, "Closing");
    session->Key(window, "ctrl+w");
    std::string const question = session->WaitForWindow("^Do you want to save");
    ASSERT_FALSE(question.empty()) << "the typed note made no change: " << session->AppErrors();
    // Save is the default button.
    session->Key(question, "Return");
    EXPECT_EQ(session->WaitForExit(kPatience), 0) << session->AppErrors();
    std::string const facts = MapFacts(map);
    EXPECT_TRUE(Has(facts, "topic 1/Central note Closing")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha note Closing")) << facts;
}

// The nickname typed in the Preferences window signs the next empty note
// shown, without a restart: the typing follows "Ann: ".
TEST_F(NotesWindowTest, AnEmptyNoteStartsWithTheNicknameSetInPreferences)
{
    ASSERT_EQ(session->Run({PREFERENCE_VALUE_PROGRAM, "set", "UseNickName", "1"}).status, 0);
    ASSERT_TRUE(OpenMap("Signed", "Central\n\tAlpha\n")) << session->AppErrors();
    session->Click(shownMap.CentreX(), shownMap.CentreY());
    session->Key(window, "ctrl+comma");
    std::string const preferences = session->WaitForWindow("^Preferences$");
    ASSERT_FALSE(preferences.empty()) << session->AppErrors();
    session->Key(preferences, "alt+k ctrl+a");
    session->Type(preferences, "Ann");
    session->Key(window, "ctrl+shift+n");
    std::string const notes = session->WaitForWindow("^Text Note$");
    ASSERT_FALSE(notes.empty()) << session->AppErrors();
    SGeometry const at = session->Geometry(notes);
    session->Click(at.x + at.width / 2, at.y + at.height / 2);
    session->Type(notes, "Call Bob");
    session->Key(window, "ctrl+s");
    std::string facts;
    EXPECT_TRUE(WaitForMapFact(map, "topic 1/Central note Ann: Call Bob", &facts)) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace notes_window_test
