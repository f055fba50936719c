// The tools palette's lights as the document window's listener reports the
// draw kernel's states and modes, its presses and its planner tip.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KQCommandTable.h"
#include "KQToolsPalette.h"
#include "KQToolsPanelState.h"
#include "ToolsStrings.h"

namespace {

using P = KQToolsPalette;

// The buttons come out in ascending order of their numbers, so an expected list must be written in
// that order. Comparing the whole list also checks that the buttons left out of it are dark.
std::vector<int> LitButtons(KQToolsPalette const& palette)
{
    std::vector<int> lit;
    for (int button = 0; button < P::eButtonCount; ++button)
        if (palette.IsLit(button))
            lit.push_back(button);
    return lit;
}

}  // namespace

TEST(ToolsPalette, StartsWithSelectLitAndFitsItsFixedSize)
{
    KQToolsPalette palette;
    EXPECT_EQ(LitButtons(palette), std::vector<int>{P::eSelect});
    // The loop runs over all controls, not just the buttons that can be lit, and holds each
    // rectangle inside the palette's fixed width and height.
    for (int control = 0; control < P::eControlCount; ++control) {
        P::Control const& at = P::ControlAt(control);
        EXPECT_GE(at.x, 0) << control;
        EXPECT_GE(at.y, 0) << control;
        EXPECT_LE(at.x + at.width, P::kWidth) << control;
        EXPECT_LE(at.y + at.height, P::kHeight) << control;
    }
}

TEST(ToolsPalette, AnEnteredStateLightsItsToolButton)
{
    struct Case {
        int state;
        int lit;  // -1: the select button stays lit
    };
    // States with -1 have no button of their own: state 14, for example, leaves the select button
    // lit as it was at the start.
    Case const cases[] = {
        {4, P::eSelect},   {7, P::eScrollHand}, {8, P::eZoomBox},  {10, P::eLine},     {11, P::eEllipse},
        {12, P::eRect},    {13, P::eSpline},    {15, P::eRelation}, {16, P::eRelation}, {0, -1},
        {3, -1},           {5, -1},             {6, -1},            {9, -1},            {14, -1},
        {17, -1},
    };
    for (Case const& c : cases) {
        // A new palette per case, since a state without a button would otherwise show the light
        // left by the case before.
        KQToolsPalette palette;
        palette.UpdateToolbar(c.state);
        EXPECT_EQ(LitButtons(palette), std::vector<int>{c.lit < 0 ? P::eSelect : c.lit}) << c.state;
    }
}

TEST(ToolsPalette, FreehandOrFloatingKeepsTheLightWhileTopicsAreDrawn)
{
    for (bool freehand : {true, false}) {
        KQToolsPalette palette;
        // The rectangle button is lit first, so the check below also shows that turning the mode
        // on puts that light out.
        palette.UpdateToolbar(12);
        freehand ? palette.ChangeFreehandMode(true) : palette.ChangeFloatingMode(true);
        int const mode = freehand ? P::eFreehand : P::eFloating;
        palette.UpdateToolbar(4);
        EXPECT_EQ(LitButtons(palette), std::vector<int>{mode}) << "select stays dark";
        // Turning the mode off lights nothing by itself; select comes back with the next report of
        // state 4.
        freehand ? palette.ChangeFreehandMode(false) : palette.ChangeFloatingMode(false);
        EXPECT_TRUE(LitButtons(palette).empty());
        palette.UpdateToolbar(4);
        EXPECT_EQ(LitButtons(palette), std::vector<int>{P::eSelect});
    }
}

TEST(ToolsPalette, LeavingARelationStatePutsItsButtonOut)
{
    for (int relation : {15, 16}) {
        KQToolsPalette palette;
        palette.UpdateToolbar(relation);
        // These are states other than the one entered. For the pass with 15, leaving 4, 12, 14 or
        // 0 keeps the relation light, and only leaving 15 puts it out, without lighting select in
        // its place.
        for (int other : {4, 12, 14, 0})
            palette.ResetToolbar(other);
        EXPECT_EQ(LitButtons(palette), std::vector<int>{P::eRelation}) << "leaving others changes nothing";
        palette.ResetToolbar(relation);
        EXPECT_TRUE(LitButtons(palette).empty()) << relation;
    }
}

TEST(ToolsPalette, PlacementModesLightExactlyOneOfThePair)
{
    KQToolsPalette palette;
    palette.ChangePlacementMode(true);
    EXPECT_TRUE(palette.IsLit(P::eAutoPlacement));
    EXPECT_FALSE(palette.IsLit(P::eFreePlacement));
    palette.ChangePlacementMode(false);
    EXPECT_FALSE(palette.IsLit(P::eAutoPlacement));
    EXPECT_TRUE(palette.IsLit(P::eFreePlacement));
    EXPECT_TRUE(palette.IsLit(P::eSelect)) << "the tool group is apart";
}

TEST(ToolsPalette, PressesSendTheirCommandsAndPlacementOnlyWhenItChanges)
{
    KQToolsPalette palette;
    palette.ChangePlacementMode(true);
    EXPECT_EQ(palette.Press(P::eAutoPlacement), 0) << "automatic placement is on already";
    // The press moves the light to free placement at once, without waiting for a
    // ChangePlacementMode report. That is why the same press repeated two lines below has nothing
    // to send and gives 0.
    EXPECT_EQ(palette.Press(P::eFreePlacement), kq_command::kMapStickyMode);
    EXPECT_TRUE(palette.IsLit(P::eFreePlacement));
    EXPECT_EQ(palette.Press(P::eFreePlacement), 0);
    EXPECT_EQ(palette.Press(P::eRect), kq_command::kToolsRectangle);
    // The press on the rectangle took the light from select, while the placement pair kept its
    // own.
    EXPECT_EQ(LitButtons(palette), (std::vector<int>{P::eFreePlacement, P::eRect}));
    EXPECT_EQ(palette.Press(P::eOpenInProject), kq_command::kFileOpenInPlanner);
    // The count is one past the last control, so it stands for a press on nothing.
    EXPECT_EQ(palette.Press(P::eControlCount), 0);
}

TEST(ToolsPalette, ThePanelStateTellsThePaletteEveryReport)
{
    KQToolsPanelState state;
    KQToolsPalette palette;
    state.SetFollower(&palette);
    // State 13 is the spline tool. The reports are made to the panel state alone, and the
    // palette's lights show that it passed them on.
    state.UpdateToolbar(13);
    state.ChangePlacementMode(false);
    EXPECT_EQ(LitButtons(palette), (std::vector<int>{P::eFreePlacement, P::eSpline}));
    state.ChangeFreehandMode(true);
    EXPECT_TRUE(palette.IsLit(P::eFreehand));
    EXPECT_TRUE(state.IsFreehand());
}

TEST(ToolsPalette, ThePlannerTipNamesNoProduct)
{
    // The whole text is compared, so a change of wording has to be made here too.
    EXPECT_EQ(std::wstring(ToolsString(EToolsString::OpenInProject)),
              L"Open your map as a Gantt chart in a project planner");
}
