// The Format menu's text commands, the font window and the text colour in
// the running application: on the selected topics while no text is
// edited, on the edited text while an editor is open; what was saved is
// read back through MapFacts.

#include "OutlineMapWindowFixture.h"

#include <sstream>

namespace text_format_window_test {

using namespace window_test;

class TextFormatWindowTest : public OutlineMapWindowTest {
protected:
    // The value of the first fact line that starts so ("" when none).
    static std::string Value(std::string const& facts, std::string const& start)
    {
        std::istringstream lines(facts);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(start + " ", 0) == 0)
                return line.substr(start.size() + 1);
        return "";
    }

    // Selects the central topic alone (the map is centred on it), then
    // every topic.
    void SelectCentral() const { session->Click(shownMap.CentreX(), shownMap.CentreY()); }
    void SelectAll() const { session->Key(window, "ctrl+a"); }
    // The main topic at that place alone: the central topic clicked afresh
    // (a click on it selected already would edit it), then Tab to it.
    void SelectMainTopic(int place) const
    {
        session->Click(shownMap.left + 10, shownMap.bottom - 10);
        SelectCentral();
        for (int step = 0; step < place; ++step)
            session->Key(window, "Tab");
    }
    // Every main topic, without the central one.
    void SelectMainTopics() const
    {
        SelectAll();
        session->Run({"xdotool", "keydown", "shift", "mousemove", "--sync", std::to_string(shownMap.CentreX()),
                      std::to_string(shownMap.CentreY()), "click", "1", "keyup", "shift"});
    }

    // The font window just shown, moved beside the map (with no window
    // manager it opens at the screen's corner, over the map's centre).
    std::string ShowFontWindowAside() const
    {
        std::string const panel = session->WaitForWindow("^Fonts( - .*)?$");
        if (panel.empty())
            return {};
        SGeometry const main = session->Geometry(window);
        session->Run({"xdotool", "windowmove", "--sync", panel, std::to_string(main.x + main.width), "0"});
        return panel;
    }

    // Chooses the face in the font window's chooser: its search field, at
    // the window's top, takes the name, and the first face found is chosen
    // once the list shows only the faces of that name (two rows at most).
    bool ChooseFace(std::string const& panel, std::string const& face) const
    {
        SGeometry const at = session->Geometry(panel);
        session->Click(at.x + 150, at.y + 24);
        session->Key(panel, "ctrl+a");
        session->Type(panel, face);
        auto const chosen = [&](Screenshot const& shot) {
            SRgb const first = shot.At(at.x + 15, at.y + 68);
            if (!(first.b > 180 && first.r < 120))
                return false;
            for (int y = at.y + 140; y < at.y + 320; ++y)
                for (int x = at.x + 20; x < at.x + 300 && x < shot.width; ++x)
                    if (shot.At(x, y).r < 128)
                        return false;
            return true;
        };
        return session->WaitForPicture(chosen, kPatience).has_value();
    }
};

TEST_F(TextFormatWindowTest, BoldAndBiggerActOnEverySelectedTopicAsOneStep)
{
    ASSERT_TRUE(OpenMap("Styles", "Central\n\tAlpha\n")) << session->AppErrors();
    std::string facts = MapFacts(map);
    std::string const centralSize = Value(facts, "topic 1/Central size");
    std::string const alphaSize = Value(facts, "topic 1/Central/Alpha size");
    ASSERT_FALSE(centralSize.empty()) << facts;

    // The theme makes both bold: the first bold, Bold leaves both plain.
    ASSERT_TRUE(Has(facts, "topic 1/Central style bold")) << facts;
    SelectCentral();
    SelectAll();
    session->Key(window, "ctrl+b");
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central style plain")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha style plain")) << facts;

    // Bigger: both one step, and one Ctrl+Z takes both back.
    session->Key(window, "ctrl+equal");
    facts = SavedFacts();
    EXPECT_NE(Value(facts, "topic 1/Central size"), centralSize) << facts;
    EXPECT_NE(Value(facts, "topic 1/Central/Alpha size"), alphaSize) << facts;
    session->Key(window, "ctrl+z");
    facts = SavedFacts();
    EXPECT_EQ(Value(facts, "topic 1/Central size"), centralSize) << facts;
    EXPECT_EQ(Value(facts, "topic 1/Central/Alpha size"), alphaSize) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(TextFormatWindowTest, CenterWithoutAnEditorAlignsEverySelectedTopicInOneUndo)
{
    ASSERT_TRUE(OpenMap("Centred", "Central\n\tAlpha\n")) << session->AppErrors();
    SelectCentral();
    SelectAll();
    session->Key(window, "ctrl+bar");
    std::string facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central align centre")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha align centre")) << facts;
    session->Key(window, "ctrl+z");
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central align left")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha align left")) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(TextFormatWindowTest, WithAnEditorOpenTheCommandsChangeTheEditedTextOnly)
{
    ASSERT_TRUE(OpenMap("Edited", "Central\n\tAlpha\n")) << session->AppErrors();
    std::string const size = Value(MapFacts(map), "topic 1/Central size");
    // Typing on the selected central topic opens its editor.
    SelectCentral();
    session->Type(window, "Plan Big");
    // The last word (bold, as the theme made the central topic): Bold
    // makes it plain, Bigger a step bigger; Center centres the edited
    // paragraph.
    session->Key(window, "shift+ctrl+Left");
    session->Key(window, "ctrl+b");
    session->Key(window, "ctrl+equal");
    session->Key(window, "ctrl+bar");
    // Its style copied, pasted over the first word.
    session->Key(window, "ctrl+alt+c");
    session->Key(window, "ctrl+Home");
    session->Key(window, "shift+ctrl+Right");
    session->Key(window, "ctrl+alt+v");
    session->Key(window, "Return");
    std::string const facts = SavedFacts();
    std::string const topic = "topic 1/Plan Big";
    EXPECT_TRUE(Has(facts, topic + " aligns centre")) << facts;
    std::string const big = Value(facts, topic + " run 3");
    ASSERT_NE(big.find("Big: "), std::string::npos) << facts;
    EXPECT_NE(big.find(" plain "), std::string::npos) << facts;
    EXPECT_EQ(big.find(" " + size + " "), std::string::npos) << "a step bigger: " << facts;
    std::string const plan = Value(facts, topic + " run 1");
    ASSERT_NE(plan.find(':'), std::string::npos) << facts;
    EXPECT_EQ(plan.substr(plan.find(':')), big.substr(big.find(':'))) << "the style pasted: " << facts;
    EXPECT_NE(Value(facts, topic + " run 2").find(" bold "), std::string::npos) << "the space between stays: " << facts;
    EXPECT_TRUE(Has(facts, topic + "/Alpha style bold")) << "other topics stay: " << facts;
    EXPECT_TRUE(Has(facts, topic + "/Alpha align left")) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(TextFormatWindowTest, CtrlTShowsTheSelectedTopicsFontAndHidesTheWindowAgain)
{
    ASSERT_TRUE(OpenMap("Shown", "Central\n\tAlpha\n")) << session->AppErrors();
    std::string const facts = MapFacts(map);
    std::string const font = Value(facts, "topic 1/Central font") + " " + Value(facts, "topic 1/Central size");
    SelectCentral();
    session->Key(window, "ctrl+t");
    EXPECT_FALSE(session->WaitForWindow("^Fonts - " + font + "$").empty()) << facts << session->AppErrors();
    session->Key(window, "ctrl+t");
    WaitUntilGone("^Fonts");
    EXPECT_TRUE(session->Windows("^Fonts").empty()) << "Hide Fonts closes it";
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// The font window over a map whose central topic has a font of its own
// and whose two main topics share another: the title names the font the
// selection shares, or says there are several; Apply changes only what
// was changed in the window, as one undo step.
TEST_F(TextFormatWindowTest, TheFontWindowShowsTheSharedFontAndAppliesWhatWasChanged)
{
    ASSERT_TRUE(OpenMap("Faces", "Central\n\tAlpha\n\tBeta\n")) << session->AppErrors();
    std::string const facts0 = MapFacts(map);
    std::string const centralFamily = Value(facts0, "topic 1/Central font");
    std::string const family = Value(facts0, "topic 1/Central/Alpha font");
    std::string const size = Value(facts0, "topic 1/Central/Alpha size");
    ASSERT_FALSE(family.empty()) << facts0;
    ASSERT_EQ(Value(facts0, "topic 1/Central/Beta font") + " " + Value(facts0, "topic 1/Central/Beta size"),
              family + " " + size)
        << facts0;
    ASSERT_NE(centralFamily + " " + Value(facts0, "topic 1/Central size"), family + " " + size) << facts0;
    ASSERT_TRUE(Has(facts0, "topic 1/Central/Alpha style bold")) << facts0;

    SelectCentral();
    session->Key(window, "ctrl+t");
    std::string const panel = ShowFontWindowAside();
    ASSERT_FALSE(panel.empty()) << session->AppErrors();

    // Alpha and Beta show their font; with the central topic, several.
    SelectMainTopics();
    EXPECT_FALSE(session->WaitForWindow("^Fonts - " + family + " " + size + "$").empty()) << "two topics, one font";
    SelectAll();
    ASSERT_FALSE(session->WaitForWindow("^Fonts - Multiple Fonts$").empty()) << "several fonts";

    // Size 18 alone: every topic 18, each keeping its family.
    session->Key(panel, "alt+s ctrl+a");
    session->Type(panel, "18");
    session->Key(panel, "Return");
    std::string facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central size 18")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central font " + centralFamily)) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha size 18")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha font " + family)) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Beta size 18")) << facts;

    // A bold face for the bold Alpha keeps it bold; the window then shows
    // Alpha's new font.
    SelectMainTopic(1);
    ASSERT_FALSE(session->WaitForWindow("^Fonts - " + family + " 18$").empty()) << "Alpha alone";
    ASSERT_TRUE(ChooseFace(panel, "Liberation Serif Bold")) << session->AppErrors();
    session->Key(panel, "alt+a");
    EXPECT_FALSE(session->WaitForWindow("^Fonts - Liberation Serif 18$").empty()) << "the window shows what applied";
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha font Liberation Serif")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha style bold")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha size 18")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Beta font " + family)) << facts;

    // Alpha in a font of its own: Alpha and Beta share none.
    SelectMainTopics();
    EXPECT_FALSE(session->WaitForWindow("^Fonts - Multiple Fonts$").empty()) << "one topic in another font";

    // Beta underlined alone; then every topic, the first (the central
    // topic) plain: underline on leaves them all underlined.
    SelectMainTopic(2);
    ASSERT_FALSE(session->WaitForWindow("^Fonts - " + family + " 18$").empty()) << "Beta alone";
    session->Key(panel, "alt+u alt+a");
    facts = SavedFacts();
    ASSERT_TRUE(Has(facts, "topic 1/Central/Beta style bold underline")) << facts;
    ASSERT_TRUE(Has(facts, "topic 1/Central style bold")) << facts;
    SelectAll();
    ASSERT_FALSE(session->WaitForWindow("^Fonts - Multiple Fonts$").empty());
    session->Key(panel, "alt+u alt+a");
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central style bold underline")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha style bold underline")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Beta style bold underline")) << facts;

    // One Ctrl+Z takes back the last Apply only.
    session->Key(window, "ctrl+z");
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central style bold")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha style bold")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Beta style bold underline")) << "its own Apply stays: " << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha font Liberation Serif")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central size 18")) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(TextFormatWindowTest, ShowColoursColoursTheSelectedTopicsText)
{
    ASSERT_TRUE(OpenMap("Coloured", "Central\n\tAlpha\n")) << session->AppErrors();
    SelectCentral();
    SelectAll();
    session->Key(window, "shift+ctrl+c");
    ASSERT_TRUE(ChooseColourIn("Text Colour", "#336699")) << session->AppErrors();
    std::string const facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central colour #336699")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha colour #336699")) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// With an editor open the colour goes to the edited text's selection: the
// last word takes it, the first keeps the topic's colour, and other
// topics stay as they were.
TEST_F(TextFormatWindowTest, AColourChosenWhileEditingColoursOnlyTheSelectedWord)
{
    ASSERT_TRUE(OpenMap("Painted", "Central\n\tAlpha\n")) << session->AppErrors();
    std::string const before = Value(MapFacts(map), "topic 1/Central colour");
    ASSERT_NE(before, "#336699");
    SelectCentral();
    session->Type(window, "Plan Red");
    session->Key(window, "shift+ctrl+Left");
    session->Key(window, "shift+ctrl+c");
    ASSERT_TRUE(ChooseColourIn("Text Colour", "#336699")) << session->AppErrors();
    // The chooser gone, the editor has the keys again: Return ends it.
    session->Key(window, "Return");
    std::string const facts = SavedFacts();
    std::string const topic = "topic 1/Plan Red";
    std::string const red = Value(facts, topic + " run 2");
    ASSERT_NE(red.find("Red: "), std::string::npos) << facts << session->AppErrors();
    EXPECT_NE(red.find(" #336699"), std::string::npos) << facts;
    std::string const plan = Value(facts, topic + " run 1");
    EXPECT_EQ(plan.find("#336699"), std::string::npos) << "the first word keeps its colour: " << facts;
    EXPECT_TRUE(Has(facts, topic + "/Alpha colour " + Value(facts, topic + "/Alpha colour"))) << facts;
    EXPECT_FALSE(Has(facts, topic + "/Alpha colour #336699")) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace text_format_window_test

