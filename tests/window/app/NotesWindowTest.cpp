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

// A misspelling in a topic's note shows in the notes palette during a
// spelling check (Spelling opens the palette closed before), selected in
// its text: Change corrects the word there, and the note saved reads so.
TEST_F(NotesWindowTest, ASpellingCheckShowsANotesMisspellingInThePaletteAndChangeCorrectsIt)
{
    ASSERT_TRUE(OpenMap("Spelt", "Central\n")) << session->AppErrors();
    session->Click(shownMap.CentreX(), shownMap.CentreY());
    session->Key(window, "ctrl+shift+n");
    std::string notes = session->WaitForWindow("^Text Note$");
    ASSERT_FALSE(notes.empty()) << session->AppErrors();
    SGeometry const at = session->Geometry(notes);
    session->Click(at.x + at.width / 2, at.y + at.height / 2);
    session->Type(notes, "Call the Wrold bank");
    session->Key(window, "ctrl+s");
    std::string facts;
    ASSERT_TRUE(WaitForMapFact(map, "topic 1/Central note Call the Wrold bank", &facts)) << facts;
    session->Key(window, "ctrl+shift+n");
    WaitUntilGone("^Text Note$");
    ASSERT_TRUE(session->Windows("^Text Note$").empty());

    session->Key(window, "ctrl+colon");
    std::string const panel = session->WaitForWindow("^Spelling$");
    ASSERT_FALSE(panel.empty()) << session->AppErrors();
    notes = session->WaitForWindow("^Text Note$");
    ASSERT_FALSE(notes.empty()) << "the check shows the note";
    // The word is selected in the palette's text: the selection's blue
    // shows there (and the panel has its word once it does).
    SGeometry const shown = session->Geometry(notes);
    auto const selected = [&](Screenshot const& shot) {
        int count = 0;
        for (int y = shown.y; y < shown.y + shown.height && y < shot.height; ++y)
            for (int x = shown.x; x < shown.x + shown.width && x < shot.width; ++x) {
                SRgb const c = shot.At(x, y);
                count += c.b > 200 && c.b - c.r > 30 ? 1 : 0;
            }
        return count > 50;
    };
    ASSERT_TRUE(session->WaitForPicture(selected, kPatience)) << "no selection in the note";
    session->Key(panel, "ctrl+a");
    session->Type(panel, "World");
    // Saved at once: the correction is in the note before the save (the
    // palette loading the same note again during the check once made
    // Change refuse it as the user's own edit, and Return used to wait for
    // the button's pressed look).
    session->Key(panel, "Return");
    session->Key(window, "ctrl+s");
    EXPECT_TRUE(WaitForMapFact(map, "topic 1/Central note Call the World bank", &facts)) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace notes_window_test
