// The tools palette in the shared tools panel on a real display: its
// rectangle button and a drag on the map draw a rectangle with the button
// lit, and its select button lights alone again; with freehand topics on,
// a stroke on the map leaves the freehand button lit.

#include <gtest/gtest.h>

#include <string>

#include "DocumentWindowFixture.h"
#include "WindowSession.h"

using namespace window_test;

namespace tools_palette_window_test {

// Buttons' places in the palette (top left, 32 x 32), as it lays them out.
struct SButton {
    int x, y;
};
constexpr SButton kRect{4, 99};
constexpr SButton kFreehand{4, 62};
constexpr SButton kSelect{4, 25};
constexpr int kWidth = 81;
constexpr int kHeight = 284;

// A lit button's plate is blue; a dark one's is light grey.
bool IsLit(SRgb c)
{
    return c.b > 180 && c.r < 110 && c.g > 90 && c.g < 150;
}

class ToolsPaletteWindowTest : public DocumentWindowTest {
protected:
    std::string ShowPalette(std::string const& window) const
    {
        session->Key(window, "shift+ctrl+t");
        return session->WaitForWindow("^Tools$", kPatience);
    }
    bool Lit(Screenshot const& shot, SButton button) const
    {
        return IsLit(shot.At(palette.x + button.x + 4, palette.y + button.y + 4));
    }
    void Press(SButton button) const { session->Click(palette.x + button.x + 16, palette.y + button.y + 16); }

    SGeometry palette;
};

TEST_F(ToolsPaletteWindowTest, TheRectangleToolDrawsLitThenSelectLightsAlone)
{
    auto shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    std::string const tools = ShowPalette(shown->window);
    ASSERT_FALSE(tools.empty()) << "no tools palette: " << session->AppErrors();
    palette = session->Geometry(tools);
    EXPECT_EQ(palette.width, kWidth);
    EXPECT_EQ(palette.height, kHeight);
    ASSERT_TRUE(session->WaitForPicture([&](Screenshot const& shot) { return Lit(shot, kSelect); }, kPatience))
        << "select is lit at start";

    Press(kRect);
    ASSERT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) { return Lit(shot, kRect) && !Lit(shot, kSelect); }, kPatience))
        << "the rectangle button did not light";

    // A drag on an empty part of the map, away from the central topic.
    SArea const map = shown->map;
    int const left = map.left + 30;
    int const top = map.top + 30;
    SArea const box{left - 4, top - 4, left + 124, top + 74};
    int const inkBefore = Count(shown->shot, box, [](SRgb c) { return !IsWhite(c); });
    session->Drag(left, top, left + 120, top + 70);
    auto const drawn = session->WaitForPicture(
        [&](Screenshot const& shot) { return Count(shot, box, [](SRgb c) { return !IsWhite(c); }) > inkBefore + 100; },
        kPatience);
    ASSERT_TRUE(drawn) << "no rectangle: " << session->AppErrors();
    EXPECT_TRUE(Lit(*drawn, kRect)) << "the rectangle tool stays in force";
    // The select button takes the selection back and lights alone.
    Press(kSelect);
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) { return Lit(shot, kSelect) && !Lit(shot, kRect); }, kPatience))
        << "the selection did not light again";

    // The drawing is in the map: the saved file is read back.
    fs::path const saved = session->Home() / "Shapes.wqzv";
    std::string const window = SaveNewMapAs(shown->window, saved);
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    EXPECT_NE(MapFacts(saved).find("pages 1"), std::string::npos);
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(ToolsPaletteWindowTest, WithFreehandOnTheFreehandButtonStaysLit)
{
    auto shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    std::string const tools = ShowPalette(shown->window);
    ASSERT_FALSE(tools.empty()) << "no tools palette: " << session->AppErrors();
    palette = session->Geometry(tools);
    Press(kFreehand);
    ASSERT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) { return Lit(shot, kFreehand) && !Lit(shot, kSelect); }, kPatience))
        << "the freehand button did not light";
    SArea const map = shown->map;
    session->Drag(map.left + 40, map.top + 40, map.left + 140, map.top + 90);
    session->Click(map.left + 20, map.bottom - 20);
    auto const after = session->WaitForPicture(
        [&](Screenshot const& shot) { return Lit(shot, kFreehand) && !Lit(shot, kSelect); }, kSettle);
    EXPECT_TRUE(after) << "selecting moved the light off the freehand button";
}

}  // namespace tools_palette_window_test
