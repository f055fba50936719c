// The window's listeners on a real page: the tools palette (a recording
// stand-in) hears freehand, floating and every change of the interaction
// state; a reset of the state reaches the window, whose tool modes then
// follow the draw manager.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CKQVozuDevDrawManager.h"
#include "IKQToolFeedback.h"
#include "IKQToolsPanel.h"
#include "KQDrawKernelResetListener.h"
#include "KQPageToolTarget.h"
#include "KQToolModes.h"
#include "KQToolsPanelListener.h"
#include "PageDocumentFixture.h"
#include "QKDStateManager.h"
#include "RichTextPageFixture.h"
#include "TQKDState.h"

namespace tools_panel_test {

// Records what the tools palette is told while tool modes change on a real page. KQToolModes
// drives the draw manager through a page target; KQToolsPanelListener follows that manager and
// passes its changes to the recording panel as lines of text. A reset in the draw manager travels
// the other way, through KQDrawKernelResetListener, back into the tool modes and the toolbar. The
// tests compare the recorded lines, so their order matters as well as their content.
class RecordingPanel : public IKQToolsPanel {
public:
    void ChangeFreehandMode(bool on) override { heard.push_back(on ? "freehand on" : "freehand off"); }
    void ChangeFloatingMode(bool on) override { heard.push_back(on ? "floating on" : "floating off"); }
    void ResetToolbar(int state) override { heard.push_back("reset " + std::to_string(state)); }
    void UpdateToolbar(int state) override { heard.push_back("update " + std::to_string(state)); }

    std::vector<std::string> heard;
};

// Keeps the last item the modes selected; the other two notifications do nothing here because no
// test looks at them.
class Toolbar : public IKQToolFeedback {
public:
    void SelectToolbarItem(std::string_view identifier) override { selected = identifier; }
    void RememberChoice(std::string_view, std::string_view) override {}
    void InvalidateCursor() override {}

    std::string selected;
};

class ToolsPanelListenerTest : public page_views_test::RichTextPageTest {
protected:
    void SetUp() override
    {
        RichTextPageTest::SetUp();
        map = controller->GetVozuDevDrawManager();
        ASSERT_NE(map, nullptr);
        listener.SetPanel(&panel);
        listener.SetStateChanged([this] { ++stateChanges; });
        listener.Follow(map);
        // Lets a reset that starts in the draw manager, such as Escape, bring the tool modes into
        // line.
        resets.SetResetState([this] { modes.UpdateToolbarMode(true); });
        resets.Follow(map);
        target = std::make_unique<KQPageToolTarget>(*map);
        // Hands the page over once both listeners follow its draw manager.
        modes.HandOver(target.get());
        // Wiring up may already have reached the panel, so the record and the counter start afresh
        // for the test.
        panel.heard.clear();
        stateChanges = 0;
    }

    CKQVozuDevDrawManager* map = nullptr;
    RecordingPanel panel;
    KQToolsPanelListener listener;
    KQDrawKernelResetListener resets;
    Toolbar toolbar;
    // Takes a reference to toolbar, which therefore has to be declared before it.
    KQToolModes modes{toolbar};
    std::unique_ptr<KQPageToolTarget> target;
    int stateChanges = 0;
};

TEST_F(ToolsPanelListenerTest, FreehandAndFloatingLightTheirButtons)
{
    modes.Toggle(KQToolModes::kFreehand);
    modes.Toggle(KQToolModes::kFloating);
    modes.Select();
    std::vector<std::string> modesHeard;
    // Keeps the lines that begin with either mode name and skips the reset and update lines, which
    // the next test checks.
    for (std::string const& line : panel.heard)
        if (line.rfind("freehand", 0) == 0 || line.rfind("floating", 0) == 0)
            modesHeard.push_back(line);
    // Turning floating on ends freehand first, and Select ends floating, so at most one of the two
    // is lit at a time.
    EXPECT_EQ(modesHeard, (std::vector<std::string>{"freehand on", "freehand off", "floating on", "floating off"}));
}

TEST_F(ToolsPanelListenerTest, TheStateLeftGoesOutAndTheStateEnteredLights)
{
    modes.Toggle(KQToolModes::kZoomBox);
    // The state being left is reported before the one entered: 0 goes out, then 8 lights. Select
    // below gives the same pair the other way round.
    EXPECT_EQ(panel.heard, (std::vector<std::string>{"reset 0", "update 8"}));
    panel.heard.clear();
    modes.Select();
    EXPECT_EQ(panel.heard, (std::vector<std::string>{"reset 8", "update 0"}));
    // One call for each transition, although the panel hears two lines each time.
    EXPECT_EQ(stateChanges, 2);
}

TEST_F(ToolsPanelListenerTest, EscapeWhileDrawingARelationShowsTheSelection)
{
    modes.Relationship();
    EXPECT_EQ(toolbar.selected, "TBI_Relationship");
    EXPECT_EQ(map->GetStateManager()->GetStateNumber(), kQKDStatePrepareRelation);
    // The key goes straight to the draw manager, so the modes can learn of it only through the
    // reset listener.
    map->OnKeyUp(CQKDDrawManager::kKeyEscape, 0);
    EXPECT_EQ(map->GetStateManager()->GetStateNumber(), kQKDStateNothing);
    EXPECT_EQ(modes.Mode(), 0);
    EXPECT_EQ(toolbar.selected, "TBI_Select");
}

TEST_F(ToolsPanelListenerTest, AnotherPageHandedOverIsHeardAndTheOldOneNoLonger)
{
    int const second = doc.NewPage();
    CKQVozuDevViewController* other = doc.Views().GetController(second);
    ASSERT_NE(other, nullptr);
    CKQVozuDevDrawManager* next = other->GetVozuDevDrawManager();
    modes.Toggle(KQToolModes::kFreehand);
    // The listener moves to the new page before the modes are handed over, or the palette would
    // miss the freehand mode being set there.
    listener.Follow(next);
    KQPageToolTarget nextTarget(*next);
    panel.heard.clear();
    modes.HandOver(&nextTarget);
    // The new page takes the freehand mode, and the palette hears it.
    EXPECT_TRUE(next->GetFreehandMode());
    EXPECT_NE(std::find(panel.heard.begin(), panel.heard.end(), "freehand on"), panel.heard.end());
    panel.heard.clear();
    // The listener follows one draw manager at a time, so a change on the page it left must not
    // reach the palette.
    map->SetFreehandMode(false);
    EXPECT_TRUE(panel.heard.empty());
}

}  // namespace tools_panel_test
