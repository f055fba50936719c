// A theme applied to a page is one undo step that drops the preset the
// page left when nothing uses it any more, so cycling through themes does
// not grow the document; a file that does not read changes nothing.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CKQStylePresetManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKStateUndoManager.h"
#include "KQPageTheme.h"
#include "PageDocumentFixture.h"
#include "RichTextPageFixture.h"

namespace page_theme_test {

// Applies theme files to a real page and watches the document's presets, undo state and change
// marks. SetUp saves the page's own preset under two file names, and the tests feed those files to
// KQApplyThemeFile, which returns the ID of the page's new preset. A preset the page leaves has to
// disappear unless it is the built-in one or another page uses it, and undo has to bring it back.
class PageThemeTest : public page_views_test::RichTextPageTest {
protected:
    void SetUp() override
    {
        RichTextPageTest::SetUp();
        // The process ID keeps test processes running at the same time out of each other's folder.
        folder = std::filesystem::path(::testing::TempDir()) / ("page_theme_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        for (char const* name : {"Sunny", "Rainy"}) {
            std::filesystem::path const file = folder / (std::string(name) + ".zvsp");
            // Both files are written from the same page before any theme is applied, so they
            // differ in name and not in style.
            ASSERT_TRUE(controller->DoSavePresetToFile(file.wstring()));
            files.push_back(file.wstring());
        }
        presets = doc.GetStylePresetManager();
    }
    void TearDown() override
    {
        // The files go before the base class takes down the page; the tests are finished with them
        // by then.
        std::filesystem::remove_all(folder);
        RichTextPageTest::TearDown();
    }

    std::filesystem::path folder;
    std::vector<std::wstring> files;
    CKQStylePresetManager* presets = nullptr;
};

TEST_F(PageThemeTest, CyclingThemesKeepsOnePresetBesideTheBuiltInOne)
{
    int const builtIn = presets->GetFirstPresetIndex();
    int const before = presets->GetPresetsCount();
    // The presses alternate between the two files: 0, 1, 0, 1, 0, 1. Each one adds a preset and
    // drops the one before it, so six presses leave a single extra preset; without the dropping
    // there could be more.
    for (int press = 0; press < 6; ++press) {
        int const id = KQApplyThemeFile(*controller, files[static_cast<std::size_t>(press % 2)]);
        ASSERT_GE(id, 0);
        EXPECT_EQ(controller->GetCurrentPresetID(), id);
    }
    EXPECT_EQ(presets->GetPresetsCount(), before + 1);
    // The first press moves the page off the built-in preset, which must stay all the same.
    EXPECT_NE(presets->GetPreset(builtIn), nullptr);
}

TEST_F(PageThemeTest, UndoBringsBackThePresetThePageLeft)
{
    int const first = KQApplyThemeFile(*controller, files[0]);
    int const second = KQApplyThemeFile(*controller, files[1]);
    ASSERT_GE(second, 0);
    EXPECT_EQ(presets->GetPreset(first), nullptr);
    // One step has to reverse both halves of the change: the preset dropped comes back and the one
    // added goes.
    doc.Undo().Undo();
    EXPECT_NE(presets->GetPreset(first), nullptr);
    EXPECT_EQ(presets->GetPreset(second), nullptr);
    EXPECT_EQ(controller->GetCurrentPresetID(), first);
}

TEST_F(PageThemeTest, APresetAnotherPageUsesStays)
{
    int const shared = KQApplyThemeFile(*controller, files[0]);
    int const other = doc.NewPage();
    CKQVozuDevViewController* second = doc.Views().GetController(other);
    ASSERT_NE(second, nullptr);
    // From here on two pages use the preset, so the first page leaving it must not remove it.
    ASSERT_TRUE(second->SetPreset(shared));
    KQApplyThemeFile(*controller, files[1]);
    EXPECT_NE(presets->GetPreset(shared), nullptr);
}

TEST_F(PageThemeTest, AThemeAppliedMarksTheDocumentChanged)
{
    // The marks are compared with an earlier reading, because building the page may already have
    // raised them.
    int const before = doc.m_modifiedMarks;
    ASSERT_GE(KQApplyThemeFile(*controller, files[0]), 0);
    EXPECT_GT(doc.m_modifiedMarks, before);
}

TEST_F(PageThemeTest, AFileThatDoesNotReadChangesNothing)
{
    std::filesystem::path const bad = folder / "Broken.zvsp";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is read.
    std::ofstream(bad) << "not a theme";
    int const current = controller->GetCurrentPresetID();
    int const count = presets->GetPresetsCount();
    bool const couldUndo = doc.Undo().CanUndo();
    int const marks = doc.m_modifiedMarks;
    // Covers two ways to fail: a file that exists but holds no theme, and a path with no file
    // behind it.
    for (std::wstring const& path : {bad.wstring(), (folder / "Missing.zvsp").wstring()})
        EXPECT_EQ(KQApplyThemeFile(*controller, path), CKQStylePresetManager::kNoPreset);
    EXPECT_EQ(controller->GetCurrentPresetID(), current);
    EXPECT_EQ(presets->GetPresetsCount(), count);
    EXPECT_EQ(doc.Undo().CanUndo(), couldUndo);
    EXPECT_EQ(doc.m_modifiedMarks, marks);
}

}  // namespace page_theme_test
