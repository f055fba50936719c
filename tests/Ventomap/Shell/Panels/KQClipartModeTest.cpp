/*
 * Checks how KQClipartMode finds a page's picture browser, reads its view mode and current index,
 * and sets both. The lookup runs on the controller of a real page, while reads and writes go to a
 * fake pane that stores the values and logs the calls, so that their order can be compared as well
 * as the end state. A null pane, or one without data, answers kNone and is not changed by a set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Controller/PageDocumentFixture.h"
#include "CKQVozuDevViewController.h"
#include "IKQClipartPane.h"
#include "KQClipartMode.h"

namespace clipart_mode_test {

// A browser that answers from its fields and writes down what it is told.
class FakeClipartPane : public IKQClipartPane {
public:
    bool HasDlgData() const override { return hasData; }
    int GetViewMode() const override { return mode; }
    int GetCurrentClipart() const override { return index; }
    void EraseImageList() override { calls.push_back("EraseImageList"); }
    void SetCurrentClipart(int value, EValueState state) override
    {
        index = value;
        calls.push_back("SetCurrentClipart " + std::to_string(value) + " " + std::to_string(state));
    }
    void SetViewMode(int value, EValueState state) override
    {
        mode = value;
        calls.push_back("SetViewMode " + std::to_string(value) + " " + std::to_string(state));
    }
    void DoChangeMode(int value) override { calls.push_back("DoChangeMode " + std::to_string(value)); }
    void DlgData2Controls() override { calls.push_back("DlgData2Controls"); }

    bool hasData = true;
    int mode = 0;
    int index = 0;
    std::vector<std::string> calls;
};

class ClipartMode : public ::testing::Test {
protected:
    ClipartMode()
    {
        // A gtest ASSERT cannot be used in a constructor, so the tests that need the controller
        // check it for null themselves.
        m_controller = m_document.Views().GetController(m_document.NewPage());
    }

    page_views_test::PageDocument m_document;
    CKQVozuDevViewController* m_controller = nullptr;
    FakeClipartPane m_pane;
};

TEST_F(ClipartMode, WithoutAPageOrABrowserEveryAnswerIsNone)
{
    ASSERT_NE(m_controller, nullptr);
    EXPECT_EQ(KQClipartMode::PaneOf(nullptr), nullptr);
    // A new page has had no SetClipartView call yet, so a valid controller still leads to no pane.
    EXPECT_EQ(KQClipartMode::PaneOf(m_controller), nullptr);
    EXPECT_EQ(KQClipartMode::Mode(nullptr), KQClipartMode::kNone);
    EXPECT_EQ(KQClipartMode::NameIndex(nullptr), KQClipartMode::kNone);
    KQClipartMode::Set(nullptr, 1, 2);  // nothing to reach, nothing happens
}

TEST_F(ClipartMode, ThePageHandsOverItsBrowser)
{
    ASSERT_NE(m_controller, nullptr);
    m_pane.mode = 1;
    m_pane.index = 4;
    m_controller->SetClipartView(&m_pane);
    IKQClipartPane* pane = KQClipartMode::PaneOf(m_controller);
    EXPECT_EQ(pane, &m_pane);
    EXPECT_EQ(KQClipartMode::Mode(pane), 1);
    EXPECT_EQ(KQClipartMode::NameIndex(pane), 4);
    // m_pane is declared after m_document and so is destroyed before it; clearing the pointer
    // keeps the controller from holding a dead pane.
    m_controller->SetClipartView(nullptr);
}

TEST_F(ClipartMode, ABrowserWithoutDataAnswersNoneAndIsLeftAlone)
{
    m_pane.hasData = false;
    // Mode and index hold real values here, so kNone can only come from the missing data.
    m_pane.mode = 1;
    m_pane.index = 4;
    EXPECT_EQ(KQClipartMode::Mode(&m_pane), KQClipartMode::kNone);
    EXPECT_EQ(KQClipartMode::NameIndex(&m_pane), KQClipartMode::kNone);
    KQClipartMode::Set(&m_pane, 0, 2);
    EXPECT_TRUE(m_pane.calls.empty());
    EXPECT_EQ(m_pane.mode, 1);
    EXPECT_EQ(m_pane.index, 4);
}

TEST_F(ClipartMode, SettingClearsThePicturesThenFillsDataWindowAndControls)
{
    KQClipartMode::Set(&m_pane, 1, 3);
    // The log fixes the order: old pictures go first, both values are stored next, then the window
    // changes mode, and the controls are filled last from the stored values.
    std::vector<std::string> const expected{
        "EraseImageList",
        "SetCurrentClipart 3 " + std::to_string(eValueStateKeep),
        "SetViewMode 1 " + std::to_string(eValueStateKeep),
        "DoChangeMode 1",
        "DlgData2Controls",
    };
    EXPECT_EQ(m_pane.calls, expected);
    EXPECT_EQ(KQClipartMode::Mode(&m_pane), 1);
    EXPECT_EQ(KQClipartMode::NameIndex(&m_pane), 3);
}

}  // namespace clipart_mode_test
