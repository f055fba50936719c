// The document window's toolbar on a real display: the tool in use shows
// pressed (a filled item), Insert Relationship presses the Relationship
// item, Escape on the map goes back to Select, and Automatic Numbering from
// the Map menu presses Auto Numeration and the saved page numbers its
// topics. The toolbar's arrangement is set in
// the preferences before the program starts, as a user's customisation
// left it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "DocumentWindowFixture.h"
#include "WindowSession.h"

using namespace window_test;

namespace toolbar_window_test {

// The Map menu's place on the bar, and Automatic Numbering's row in it.
constexpr int kMapMenu = 6;
constexpr int kAutoNumbering = 1;

// A pressed item's fill (KQDocumentToolbar's style), within the
// renderer's rounding.
bool IsPressedFill(SRgb c)
{
    return std::abs(c.r - 70) <= 6 && std::abs(c.g - 110) <= 6 && std::abs(c.b - 190) <= 6;
}

class ToolbarWindowTest : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        if (session)
            session->Run({PREFERENCE_VALUE_PROGRAM, "set-text", "VozuDevFrameToolBar",
                          "TBI_Select,TBI_Space,TBI_Relationship,TBI_Space,TBI_AutoNum"});
    }

    // The pressed items' extent in the strip above the map.
    static SArea Pressed(Screenshot const& shot, SGeometry const& window, SArea const& map)
    {
        return BoundingBox(shot, {window.x, window.y, window.x + window.width / 2, map.top}, IsPressedFill);
    }
};

TEST_F(ToolbarWindowTest, TheToolInUseShowsPressedAndEscapeGoesBackToSelect)
{
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    SArea const select = Pressed(shown->shot, shown->geometry, shown->map);
    ASSERT_FALSE(select.Empty()) << "Select is not shown pressed in a new window";

    // Insert Relationship: the Relationship item, right of Select, is the
    // one pressed.
    session->Key(shown->window, "ctrl+r");
    auto const relation = session->WaitForPicture(
        [&](Screenshot const& shot) { return Pressed(shot, shown->geometry, shown->map).left > select.right; },
        kPatience);
    ASSERT_TRUE(relation) << "Relationship is not shown pressed: " << session->AppErrors();

    // Escape on the map ends the relation: Select again.
    session->Key(shown->window, "Escape");
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            SArea const pressed = Pressed(shot, shown->geometry, shown->map);
            return !pressed.Empty() && pressed.right <= select.right + 1;
        },
        kPatience))
        << "Escape did not show Select: " << session->AppErrors();

    // Automatic Numbering presses Auto Numeration, right of Relationship,
    // beside the tool.
    SArea const relationship = Pressed(*relation, shown->geometry, shown->map);
    Choose(shown->window, kMapMenu, kAutoNumbering);
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            return Pressed(shot, shown->geometry, shown->map).right > relationship.right + 4 &&
                   IsPressedFill(shot.At(select.left + 2, select.CentreY()));
        },
        kPatience))
        << "Auto Numeration is not shown pressed: " << session->AppErrors();

    // The page numbers its topics: the saved map says so.
    fs::path const map = session->Home() / "Numbered.wqzv";
    std::string const window = SaveNewMapAs(shown->window, map);
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    std::string facts;
    EXPECT_TRUE(WaitForMapFact(map, "page 1 numbering 1", &facts)) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace toolbar_window_test
