#include <gtest/gtest.h>

#include <array>
#include <string>

#include "../../Controller/PageDocumentFixture.h"
#include "CKQVozuDevViewController.h"
#include "IKQPaletteWindow.h"
#include "KQPaletteSet.h"

namespace palette_set_test {

class FakePaletteWindow : public IKQPaletteWindow {
public:
    bool IsOnScreen() const override { return m_shown; }
    void ShowOnScreen() override
    {
        m_shown = true;
        ++m_showings;
    }
    void CloseWindow() override { m_shown = false; }

    bool m_shown = false;
    int m_showings = 0;
};

class PaletteSet : public ::testing::Test {
protected:
    PaletteSet()
    {
        for (int n = 0; n < 3; ++n)
            m_palettes.Palette(static_cast<EKQPalette>(n)).SetWindow(&m_windows[static_cast<std::size_t>(n)]);
    }
    // "ITN": the palettes on screen, in their order.
    std::string OnScreen() const
    {
        std::string shown;
        char const names[] = {'I', 'T', 'N'};
        for (std::size_t n = 0; n < 3; ++n)
            if (m_windows[n].m_shown)
                shown += names[n];
        return shown;
    }
    KQPalette& Tools() { return m_palettes.Palette(EKQPalette::Tools); }
    KQPalette& Notes() { return m_palettes.Palette(EKQPalette::Notes); }
    KQPalette& Inspector() { return m_palettes.Palette(EKQPalette::Inspector); }

    std::array<FakePaletteWindow, 3> m_windows;
    KQPaletteSet m_palettes;
};

TEST_F(PaletteSet, ToggleShowsAndRemembersThenClosesAndForgets)
{
    Tools().Toggle();
    EXPECT_TRUE(Tools().IsVisible());
    EXPECT_EQ(OnScreen(), "T");
    Tools().Toggle();
    EXPECT_FALSE(Tools().IsVisible());
    EXPECT_EQ(OnScreen(), "");
    // Show and Close of the notes (for find and spelling) keep the flag.
    Notes().Show();
    EXPECT_FALSE(Notes().IsVisible());
    EXPECT_EQ(OnScreen(), "N");
    Notes().Close();
    EXPECT_EQ(OnScreen(), "");
}

TEST_F(PaletteSet, ASheetClosesTheShownPalettesAndItsEndReopensExactlyThose)
{
    Tools().Toggle();
    Notes().Toggle();
    m_palettes.SheetBegins(true);
    EXPECT_EQ(OnScreen(), "");
    EXPECT_TRUE(Tools().IsVisible());
    EXPECT_TRUE(Notes().IsVisible());
    EXPECT_FALSE(Inspector().IsVisible());
    m_palettes.SheetEnds(true, false);
    EXPECT_EQ(OnScreen(), "TN");
    // In brainstorm mode a sheet's end shows none; a sheet on a window
    // that is not main touches none.
    m_palettes.SheetBegins(true);
    m_palettes.SheetEnds(true, true);
    EXPECT_EQ(OnScreen(), "");
    m_palettes.SheetEnds(true, false);
    m_palettes.SheetBegins(false);
    EXPECT_EQ(OnScreen(), "TN");
}

TEST_F(PaletteSet, AWindowBecomingMainShowsTheRememberedPalettesAndNotOneTheUserClosed)
{
    Tools().Toggle();
    Notes().Toggle();
    // The user closes the notes with their own button.
    m_windows[2].CloseWindow();
    Notes().ClosedByUser();
    // Another window becomes main: its palettes are those remembered.
    m_windows[0].m_shown = m_windows[1].m_shown = false;
    EXPECT_TRUE(m_palettes.BecomeMain({}));
    EXPECT_EQ(OnScreen(), "T");
    // One with a sheet keeps them closed; a window in brainstorm mode too.
    m_palettes.BecomeMain({nullptr, true, true, false});
    EXPECT_EQ(OnScreen(), "");
    m_palettes.BecomeMain({nullptr, true, false, true});
    EXPECT_EQ(OnScreen(), "");
    EXPECT_TRUE(Tools().IsVisible());
}

TEST_F(PaletteSet, ABecomeMainDuringAFirstUpdateIsHeldAndReplayedAfterIt)
{
    Tools().Toggle();
    m_windows[1].CloseWindow();
    m_palettes.BeginFirstUpdate();
    EXPECT_FALSE(m_palettes.BecomeMain({}));
    EXPECT_EQ(OnScreen(), "");
    EXPECT_TRUE(m_palettes.EndFirstUpdate());
    EXPECT_TRUE(m_palettes.BecomeMain({}));
    EXPECT_EQ(OnScreen(), "T");
    // An update without a become-main replays nothing.
    m_palettes.BeginFirstUpdate();
    EXPECT_FALSE(m_palettes.EndFirstUpdate());
}

TEST_F(PaletteSet, ABecomeMainBindsThePageAndGivesTheToolsPanelItsPlacementModeUntilItsWindowCloses)
{
    page_views_test::PageDocument document;
    int const id = document.NewPage();
    document.NewTopic(id);
    CKQVozuDevViewController* page = document.Views().GetController(id);
    ASSERT_NE(page, nullptr);
    page->OnChangeStickyMode();
    bool const automatic = page->OnUpdateStickyMode();
    int changes = 0;
    m_palettes.ToolsPanel().SetChanged([&changes] { ++changes; });
    m_palettes.BecomeMain({page, true, false, false});
    EXPECT_EQ(m_palettes.BoundPage(), page);
    EXPECT_EQ(m_palettes.ToolsPanel().IsAutomaticPlacement(), automatic);
    EXPECT_EQ(changes, automatic ? 0 : 1);
    // Another page's window going leaves the binding; this one's ends it.
    m_palettes.Unbind(nullptr);
    EXPECT_EQ(m_palettes.BoundPage(), page);
    m_palettes.Unbind(page);
    EXPECT_EQ(m_palettes.BoundPage(), nullptr);
}

}  // namespace palette_set_test
