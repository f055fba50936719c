// The export options' controllers in the application's dialog factory,
// the HTML options window's rules through its controller, and the
// spelling dialogs' controllers that stay unregistered.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "CKQApplication.h"
#include "CKQHtmlExportDlgController.h"
#include "CKQHtmlExportDlgData.h"
#include "CKQImExportDlgController.h"
#include "CKQImExportDlgData.h"
#include "CKQOutlineExportDlgController.h"
#include "CKQOutlineExportDlgData.h"
#include "CKQOutlineRTFExportDlgController.h"
#include "CKQSpellCheckDlgController.h"
#include "CKQSpellCheckDlgData.h"
#include "CKQUserDicDlgController.h"
#include "CKQUserDicDlgData.h"
#include "CQKAppProperty.h"
#include "IKQAppFunctions.h"
#include "KQExportHtmlOptions.h"
#include "TempFolder.h"

namespace {

// An application with a configuration folder of the test's own.
class ExportDialogs : public ::testing::Test {
protected:
    // The environment variable and the property type are set before the application is
    // constructed, so whatever it looks up while it is built finds the test's own values.
    ExportDialogs()
    {
        // getenv returns a pointer into the environment that the setenv below may invalidate, so
        // the old value is copied into a string first.
        if (char const* previous = std::getenv("XDG_CONFIG_HOME"))
            m_savedConfig = previous;
        setenv("XDG_CONFIG_HOME", (m_config.Path() / "config").c_str(), 1);
        IQKAppProperty::AddPropertyType(aptApplication, L"Export Dialogs Test");
        m_application = std::make_unique<CKQApplication>();
    }
    // Undoes the constructor in reverse. The application is reset by hand because members are
    // destroyed after this body, and by then the property type and the test's folder setting would
    // already be gone.
    ~ExportDialogs() override
    {
        m_application.reset();
        IQKAppProperty::RemovePropertyType(aptApplication);
        // An unset variable is not the same as an empty one. The optional keeps the two apart, so
        // the variable is either restored or removed again.
        if (m_savedConfig)
            setenv("XDG_CONFIG_HOME", m_savedConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    // Answers null both for an ID without a controller and for a controller of another type, since
    // dynamic_cast passes a null pointer through. The result is borrowed and ends with
    // m_application.
    template <class Controller>
    Controller* Registered(int id)
    {
        return dynamic_cast<Controller*>(m_application->GetDialogFactory().GetDlgController(id));
    }

    // Declared first so that the folder exists before the constructor body asks for its path and
    // is destroyed after the other members.
    TempFolder m_config;
    std::optional<std::string> m_savedConfig;
    std::unique_ptr<CKQApplication> m_application;
};

}  // namespace

TEST_F(ExportDialogs, FreshHtmlControllersHoldTheirDefaultsEachInItsOwnData)
{
    // The outline and the map export share one controller class, and the dialog ID alone tells the
    // two instances apart.
    auto* outline = Registered<CKQHtmlExportDlgController>(CKQHtmlExportDlgController::kOutlineDialogID);
    auto* map = Registered<CKQHtmlExportDlgController>(CKQHtmlExportDlgController::kMapDialogID);
    ASSERT_NE(outline, nullptr);
    ASSERT_NE(map, nullptr);
    // Different addresses are required before the values are compared: two controllers on one
    // record would also pass the default checks below.
    ASSERT_NE(outline->GetHtmlExportData(), map->GetHtmlExportData());
    EXPECT_EQ(outline->GetHtmlExportData()->m_OutlineData, CVJExportHtmlOutlineData{});
    EXPECT_EQ(map->GetHtmlExportData()->m_MapData, CVJExportHtmlMapData{});
    // The exports read the same records the wizard fills.
    EXPECT_EQ(&m_application->GetHtmlOutlineExportData(), outline->GetHtmlExportData());
    EXPECT_EQ(&m_application->GetHtmlMapExportData(), map->GetHtmlExportData());

    // Each record has an outline part and a map part. A change to the map part of one and the
    // outline part of the other must leave their opposite parts at the defaults, which shared
    // storage would not.
    map->GetHtmlExportData()->m_MapData.m_nZoom = 150;
    outline->GetHtmlExportData()->m_OutlineData.m_nNumbering = 1;
    EXPECT_EQ(outline->GetHtmlExportData()->m_MapData, CVJExportHtmlMapData{});
    EXPECT_EQ(map->GetHtmlExportData()->m_OutlineData, CVJExportHtmlOutlineData{});
}

TEST_F(ExportDialogs, EnablePreviewOffClearsOnlyThePreviewBar)
{
    auto* map = Registered<CKQHtmlExportDlgController>(CKQHtmlExportDlgController::kMapDialogID);
    ASSERT_NE(map, nullptr);
    map->EnablePreview(false);
    // The whole map part is compared with a default one that differs in the preview bar, so a
    // change to zoom, author or email would fail here as well.
    CVJExportHtmlMapData expected;
    expected.m_nPreviewBar = 0;
    EXPECT_EQ(map->GetHtmlExportData()->m_MapData, expected);
    EXPECT_EQ(map->GetHtmlExportData()->m_OutlineData, CVJExportHtmlOutlineData{});
    map->EnablePreview(true);
    // Switching the preview on again gives a record equal to a default one, because the preview
    // bar's default is 1.
    EXPECT_EQ(map->GetHtmlExportData()->m_MapData, CVJExportHtmlMapData{});
}

TEST_F(ExportDialogs, OutlineControllersAnswerConfirmedAndKeepTheirOwnOptions)
{
    auto* text = Registered<CKQOutlineExportDlgController>(CKQOutlineExportDlgController::kDialogID);
    auto* rtf = Registered<CKQOutlineRTFExportDlgController>(CKQOutlineRTFExportDlgController::kDialogID);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(rtf, nullptr);
    // No window is bound to either controller in this test, and DoModal still answers 1, which the
    // test name calls confirmed.
    EXPECT_EQ(text->DoModal(), 1);
    EXPECT_EQ(rtf->DoModal(), 1);
    EXPECT_EQ(&m_application->GetOutlineExportData(), text->GetOutlineExportData());
    EXPECT_EQ(&m_application->GetRtfOutlineExportData(), rtf->GetOutlineExportData());
    // A reference to the text controller's live options, not a copy. The last check reads
    // m_UseIndents again through it, after the RTF options were changed, and must still see 1.
    CKQOutlineExportDlgData const& options = *text->GetOutlineExportData();
    EXPECT_EQ(options.m_UseIndents.GetValue(), 1);
    EXPECT_EQ(options.m_IndentStyle.GetValue(), 0);
    EXPECT_EQ(options.m_IncHyperLinks.GetValue(), 1);
    EXPECT_EQ(options.m_IncTextNotes.GetValue(), 1);
    EXPECT_EQ(options.m_UseNumeration.GetValue(), 0);
    rtf->GetOutlineExportData()->SetUseIndents(0);
    EXPECT_EQ(options.m_UseIndents.GetValue(), 1);
}

TEST_F(ExportDialogs, PictureOptionsAreRegisteredAndTheSpellingDialogsAreNot)
{
    auto* pictures = Registered<CKQImExportDlgController>(CKQImExportDlgController::kDialogID);
    ASSERT_NE(pictures, nullptr);
    EXPECT_NE(pictures->GetImExportData(), nullptr);
    // The factory is asked directly here. Registered would also answer null for a controller of
    // the wrong type, which would hide a spelling dialog that is registered after all.
    CQKDialogFactory& dialogs = m_application->GetDialogFactory();
    EXPECT_EQ(dialogs.GetDlgController(CKQSpellCheckDlgController::kDialogID), nullptr);
    EXPECT_EQ(dialogs.GetDlgController(CKQUserDicDlgController::kDialogID), nullptr);
}

TEST_F(ExportDialogs, HtmlOptionsWindowKeepsItsZoomPositive)
{
    auto* outline = Registered<CKQHtmlExportDlgController>(KQExportHtmlOptions::kDlgControllerID);
    KQExportHtmlOptions window(outline);
    EXPECT_TRUE(window.DlgData2Controls());
    EXPECT_EQ(window.Page(), 0);
    EXPECT_FALSE(window.AuthorFieldEnabled());
    struct Case {
        std::wstring typed;
        std::wstring shown;
        int step;
    };
    // The rows depend on their order. 150 sets the step, and then "0", an empty text and "-20"
    // leave it at 150 because none of them is a positive number, until 75 replaces it.
    Case const cases[] = {{L"150", L"150", 150}, {L"0", L"", 150}, {L"", L"", 150}, {L"-20", L"", 150},
                          {L"75", L"75", 75}};
    for (Case const& c : cases) {
        window.ZoomTyped(c.typed);
        // For an empty input the shown text is not checked, just the step that must survive it.
        if (!c.typed.empty()) {
            EXPECT_EQ(window.ZoomText(), c.shown) << c.typed;
        }
        EXPECT_EQ(window.ZoomStep(), c.step) << c.typed;
    }
    window.ZoomStepped(120);
    EXPECT_EQ(window.ZoomText(), L"120");
    // Choosing the author box and kind 1 enables the author field and turns to page 1, while the
    // email field stays disabled because its own box was not clicked.
    window.AuthorClicked(true);
    window.KindClicked(1);
    EXPECT_TRUE(window.AuthorFieldEnabled());
    EXPECT_FALSE(window.EmailFieldEnabled());
    EXPECT_EQ(window.Page(), 1);

    // With the target set to false the window declines to fill its controls, although the same
    // call succeeded at the start of the test. A window built on a null controller answers false
    // in the same way.
    outline->GetDlgData()->SetTarget(false);
    EXPECT_FALSE(window.DlgData2Controls());
    EXPECT_FALSE(KQExportHtmlOptions(nullptr).DlgData2Controls());
}

TEST(SpellingDialogs, EachControllerMakesItsOwnData)
{
    CKQSpellCheckDlgController spelling;
    CKQUserDicDlgController dictionary;
    // MakeDlgData hands over a new object that the caller must delete, so the result goes straight
    // into a unique_ptr.
    std::unique_ptr<CQKDlgData> const checkData(spelling.MakeDlgData());
    std::unique_ptr<CQKDlgData> const dictionaryData(dictionary.MakeDlgData());
    EXPECT_NE(dynamic_cast<CKQSpellCheckDlgData*>(checkData.get()), nullptr);
    EXPECT_NE(dynamic_cast<CKQUserDicDlgData*>(dictionaryData.get()), nullptr);
    spelling.SetCheckData({}, {}, nullptr);
    EXPECT_EQ(spelling.GetViewController(), nullptr);
}
