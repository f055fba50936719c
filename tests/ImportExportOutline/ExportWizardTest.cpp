// The export wizard's logic over a fake document window: proposed names,
// corrected extensions, zoom checks, the option data each page fills, the
// kinds that ask for no file, and the opening of the written file.

#include <gtest/gtest.h>

#include "CKQExport2iPodDlgData.h"
#include "CKQExportMap2iPodDlgData.h"
#include "CKQHtmlExportDlgData.h"
#include "CKQImExportDlgData.h"
#include "CKQOutlineExportDlgData.h"
#include "IKQExportWizardHost.h"
#include "KQExportWizard.h"
#include "TempFolder.h"

#include <cstdio>

namespace {

using Step = KQExportWizard::NextStep;
using Sheet = KQExportWizard::Sheet;

// Stands in for the document window so that a test can read back which calls the wizard made and
// with what arguments. The answers come from public fields set beforehand, such as pages,
// saveResult and replace, and the calls end up in counters and lists. It writes nothing to disk,
// so a path like /out/Notes.txt need not exist.
class FakeWindow : public IKQExportWizardHost {
public:
    std::wstring DocumentPath() const override { return path; }
    // An empty path plays an unsaved document. Otherwise the name is fixed and does not follow
    // path, so a test that sets another path still gets Plan.wqzv here.
    std::wstring DocumentDisplayName() const override { return path.empty() ? L"Untitled" : L"Plan.wqzv"; }
    int PageCount() const override { return pages; }
    void PrepareExportGraphicFileData() override { ++prepared; }
    void PrepareRTFOutline() override { ++rtfPrepared; }
    std::wstring Author() const override { return author; }
    std::wstring Email() const override { return email; }
    // Writes to the same fields that Author() and Email() read, so a test sees in author what the
    // HTML page handed back.
    void SetAuthorAndEmail(std::wstring const& a, std::wstring const& e) override
    {
        author = a;
        email = e;
    }
    // The pair is recorded before the answer is given, so a save that fails through saveResult is
    // in the list as well; a longer list alone does not prove success.
    int SaveInFormat(std::wstring const& p, int code) override
    {
        saved.emplace_back(p, code);
        return saveResult;
    }
    // Shares saveResult with SaveInFormat, so one field makes both ways of writing fail, or plays
    // a picture export stopped by the user.
    int ExportGraphicFile() override
    {
        ++pictures;
        return saveResult;
    }
    void ExportToCalendar() override { ++calendar; }
    // Both lists grow together: the same index in ipodRoads and ipodFolders belongs to one call.
    void ExportMap2iPod(int road, std::wstring const& folder) override
    {
        ipodRoads.push_back(road);
        ipodFolders.push_back(folder);
    }
    int Export2iPod() override
    {
        ++outlines;
        return 1;
    }
    // The comparison is case-sensitive and includes the dot. An empty ownSuffix would match every
    // path, and the wizard would then take each written file for one of its own.
    bool OpensWithThisProgram(std::wstring const& p) override { return p.ends_with(ownSuffix); }
    bool OpenFile(std::wstring const& p) override
    {
        opened.push_back(p);
        return true;
    }
    void TellSaveFailed() override { ++failures; }
    // The path is recorded whatever the answer, so asked tells whether the question came and for
    // which name. replace starts as false, which plays the user's No.
    bool AskReplace(std::wstring const& p) override
    {
        asked.push_back(p);
        return replace;
    }

    std::wstring path = L"/home/u/Plan.wqzv";
    std::wstring ownSuffix = L".wqzv";
    int pages = 1;
    std::wstring author = L"Ann";
    std::wstring email;
    int prepared = 0, rtfPrepared = 0, pictures = 0, calendar = 0, outlines = 0, failures = 0;
    int saveResult = 0;
    std::vector<std::pair<std::wstring, int>> saved;
    std::vector<int> ipodRoads;
    std::vector<std::wstring> ipodFolders;
    std::vector<std::wstring> opened;
    std::vector<std::wstring> asked;
    bool replace = false;
};

// Puts the wizard between the fake window and real option data. Tests press the wizard's controls,
// then look at the window's records or at the option data to see what came through.
class ExportWizard : public ::testing::Test {
protected:
    // The wizard is built at the first call and not in the constructor, so a test can still change
    // the window's path or pages before it is shown. Later calls return the same wizard without
    // another DoModal; a test that wants the sheet opened again calls that itself.
    KQExportWizard& Wizard()
    {
        if (!m_wizard) {
            m_wizard = std::make_unique<KQExportWizard>(
                m_window,
                KQExportWizard::OptionData{&m_image, &m_htmlOutline, &m_htmlMap, &m_outline, &m_rtf, &m_map2iPod,
                                           &m_export2iPod},
                1440, 900);
            m_wizard->DoModal();
        }
        return *m_wizard;
    }
    // Next on the kind, then the save panel's answer.
    int Export(int kind, std::wstring const& typed)
    {
        Wizard().ShowKind(kind);
        // EXPECT and not ASSERT, because ASSERT needs a function returning void. After a wrong
        // step the save is therefore still tried, and its result is returned.
        EXPECT_EQ(Wizard().Next(), Step::AskForFile);
        return Wizard().SaveExportToFile(typed);
    }

    FakeWindow m_window;
    CKQImExportDlgData m_image;
    CKQHtmlExportDlgData m_htmlOutline, m_htmlMap;
    CKQOutlineExportDlgData m_outline, m_rtf;
    CKQExportMap2iPodDlgData m_map2iPod;
    CKQExport2iPodDlgData m_export2iPod;
    // Declared last so that it is destroyed first: the wizard was given the addresses of the
    // option data above.
    std::unique_ptr<KQExportWizard> m_wizard;
};

}  // namespace

TEST_F(ExportWizard, ProposedNamesByKind)
{
    // Must come before the first Wizard() call, which builds and shows the wizard with the
    // document as it is then.
    m_window.path.clear();
    struct Case {
        int kind;
        std::wstring name;
    };
    for (Case const& c : {Case{KQExportWizard::eMSProject, L"Untitled.xml"},
                          Case{KQExportWizard::ePowerPoint, L"Untitled.pptx"},
                          Case{KQExportWizard::eHTML, L"Untitled.html"}, Case{KQExportWizard::eImage, L"Untitled.png"},
                          Case{KQExportWizard::eTextOutline, L"Untitled.txt"},
                          Case{KQExportWizard::eRTF, L"Untitled.rtf"}, Case{KQExportWizard::eOPML, L"Untitled.opml"},
                          Case{KQExportWizard::ePDF, L"Untitled.pdf"}}) {
        Wizard().ShowKind(c.kind);
        EXPECT_EQ(Wizard().Next(), Step::AskForFile) << c.kind;
        EXPECT_EQ(Wizard().ProposedName(), c.name);
        // While the save panel is up Next answers StayOnPage, so the panel is closed before the
        // next kind is tried.
        Wizard().SavePanelCancelled();
    }
    EXPECT_TRUE(m_window.saved.empty());
}

TEST_F(ExportWizard, OnePageChecksCurrentPageAndDisablesThePreviewBar)
{
    Wizard();
    // DoModal makes both preparations once; the further Wizard() calls below do not repeat them.
    EXPECT_EQ(m_window.prepared, 1);
    EXPECT_EQ(m_window.rtfPrepared, 1);
    EXPECT_FALSE(Wizard().Html().previewBar);
    EXPECT_FALSE(Wizard().Html().previewBarEnabled);
    Wizard().ShowKind(KQExportWizard::eImage);
    // With a single page the current-page box is checked and locked, since the choice would make
    // no difference.
    EXPECT_TRUE(Wizard().Image().GetControls().currentPage);
    EXPECT_FALSE(Wizard().Image().GetControls().currentPageEnabled);
    // The author is known, the e-mail not.
    EXPECT_TRUE(Wizard().Html().authorChecked);
    EXPECT_FALSE(Wizard().Html().emailChecked);
    // The iPod folder is filled in when the sheet is shown, from the document's name without its
    // extension; Next has not run yet.
    EXPECT_EQ(m_map2iPod.m_FolderName.GetValue(), L"Plan");
}

TEST_F(ExportWizard, PicturesOfThreePagesProposeAndCheckNoExtension)
{
    m_window.pages = 3;
    Wizard().ShowKind(KQExportWizard::eImage);
    // Three pages with eAll give several pictures, so the proposed name is the bare "Plan" and not
    // "Plan.png". With one page the proposal carries the extension.
    Wizard().Image().ObjectsClicked(KQImExportPresenter::eAll);
    EXPECT_EQ(Wizard().Next(), Step::AskForFile);
    EXPECT_EQ(Wizard().ProposedName(), L"Plan");
    EXPECT_TRUE(Wizard().Html().previewBarEnabled);
    // The typed .txt is cut off and /out/Pictures is stored. Other kinds treat a foreign extension
    // differently: RTF keeps it and adds its own.
    EXPECT_EQ(Wizard().SaveExportToFile(L"/out/Pictures.txt"), 0);
    EXPECT_EQ(m_image.m_ImagePath.GetValue(), L"/out/Pictures");
    EXPECT_FALSE(m_image.m_CurrentPageOnly.GetValue());
    EXPECT_EQ(m_window.pictures, 1);
}

TEST_F(ExportWizard, ATypedExtensionStaysInFrontOfTheExpectedOne)
{
    // The name does not end in .rtf, so that is appended and the typed .txt stays: Notes.txt
    // becomes Notes.txt.rtf.
    EXPECT_EQ(Export(KQExportWizard::eRTF, L"/out/Notes.txt"), 0);
    ASSERT_EQ(m_window.saved.size(), 1u);
    EXPECT_EQ(m_window.saved[0], std::make_pair(std::wstring(L"/out/Notes.txt.rtf"), 11));
    // The extension is compared without regard to case, so .RTF counts as present and the name is
    // saved as typed.
    EXPECT_EQ(Export(KQExportWizard::eRTF, L"/out/Notes.RTF"), 0);
    EXPECT_EQ(m_window.saved[1].first, L"/out/Notes.RTF");
    Wizard().Image().FormatChosen(1);
    EXPECT_EQ(Export(KQExportWizard::eImage, L"/out/Map.png"), 0);
    // Pictures store the path without the extension; the chosen format travels apart from it in
    // m_ImageExtension, here 1 from FormatChosen(1).
    EXPECT_EQ(m_image.m_ImagePath.GetValue(), L"/out/Map");
    EXPECT_EQ(m_image.m_ImageExtension.GetValue(), 1);
}

TEST_F(ExportWizard, AZoomOutsideOneToFourHundredIsPutRightWithNoFileAsked)
{
    Wizard().ShowKind(KQExportWizard::eHTML);
    struct Case {
        std::wstring typed;
        std::wstring shown;
        Step step;
    };
    // Zero and an empty field fall back to 100, while 401 is cut to the upper limit of 400. The
    // corrected text is put in the field and Next stays on the page, so the user sees the change
    // before going on. 250 is in range and passes unchanged.
    for (Case const& c : {Case{L"0", L"100", Step::StayOnPage}, Case{L"401", L"400", Step::StayOnPage},
                          Case{L"", L"100", Step::StayOnPage}, Case{L"250", L"250", Step::AskForFile}}) {
        Wizard().Html().zoom = c.typed;
        EXPECT_EQ(Wizard().Next(), c.step) << c.typed.size();
        EXPECT_EQ(Wizard().Html().zoom, c.shown);
    }
    // The last case, 250, left the save panel up; it is closed so that the picture page can be
    // checked.
    Wizard().SavePanelCancelled();
    Wizard().ShowKind(KQExportWizard::eImage);
    // Stepping lets 900 through; the limit is applied at Next, which shows 400 and stays on the
    // page.
    Wizard().Image().ZoomStepped(900);
    EXPECT_EQ(Wizard().Next(), Step::StayOnPage);
    EXPECT_EQ(Wizard().Image().GetControls().zoom, L"400");
}

TEST_F(ExportWizard, CalendarAndIPodAskForNoFile)
{
    Wizard().ShowKind(KQExportWizard::eCalendar);
    EXPECT_EQ(Wizard().Next(), Step::Done);
    EXPECT_EQ(m_window.calendar, 1);
    Wizard().ShowKind(KQExportWizard::eIPod);
    EXPECT_EQ(Wizard().Next(), Step::Done);
    // Without any click the pictures take road 0.
    EXPECT_EQ(m_window.ipodRoads, std::vector<int>{0});
    // The format row picks the iPod export: 0 sends pictures, 1 the topics outline and 2 the notes
    // outline. The row counts from the top of the page and is not the value of m_nOutlineForm.
    Wizard().Ipod().formatRow = 2;
    EXPECT_EQ(Wizard().Next(), Step::Done);
    EXPECT_EQ(m_export2iPod.m_nOutlineForm, CKQExport2iPodDlgData::kNotesOutline);
    EXPECT_EQ(m_export2iPod.m_FileName.GetValue(), L"Plan.txt");
    Wizard().Ipod().formatRow = 1;
    Wizard().Next();
    EXPECT_EQ(m_export2iPod.m_nOutlineForm, CKQExport2iPodDlgData::kTopicsOutline);
    EXPECT_EQ(m_window.outlines, 2);
    EXPECT_TRUE(m_window.saved.empty());
}

// One wizard goes through the pages in turn, so settings from an earlier block stay in force in
// the later ones. A new block should set what it checks.
TEST_F(ExportWizard, EachPageFillsItsOptionData)
{
    // HTML image map (7) and author (32).
    Wizard().Html().zoom = L"150";
    Wizard().Html().author = L"Bea";
    // Row 0, the image map, is the starting choice and is saved with code 12; row 1 below, the
    // outline, is saved with 13.
    Export(KQExportWizard::eHTML, L"/out/Map.html");
    EXPECT_EQ(m_htmlMap.m_MapData.m_nZoom, 150);
    EXPECT_EQ(m_htmlMap.m_MapData.m_nPreviewBar, 0);
    // The fake window has no e-mail address, so the box starts unchecked and the option stays 0.
    EXPECT_EQ(m_htmlMap.m_MapData.m_nEmail, 0);
    EXPECT_EQ(m_window.author, L"Bea");
    EXPECT_EQ(m_window.saved.back().second, 12);
    // HTML outline (6).
    Wizard().Html().row = 1;
    Wizard().Html().symbols = false;
    Wizard().Html().numbering = true;
    Export(KQExportWizard::eHTML, L"/out/Outline.html");
    EXPECT_EQ(m_htmlOutline.m_OutlineData.m_nSymbols, 0);
    EXPECT_EQ(m_htmlOutline.m_OutlineData.m_nNumbering, 1);
    EXPECT_EQ(m_window.saved.back().second, 13);
    // Text outline (13) with the indent switch.
    Wizard().Outline().indents.IndentRowClicked(KQOutlineIndentSwitch::kBlankRow);
    Wizard().Outline().indents.IndentsClicked(false);
    EXPECT_FALSE(Wizard().Outline().indents.IndentRowEnabled());
    Wizard().Outline().hyperlinks = false;
    Export(KQExportWizard::eTextOutline, L"/out/Outline.txt");
    EXPECT_EQ(m_outline.m_UseIndents.GetValue(), 0);
    // Switching indents off disables the row but keeps its choice: m_UseIndents is 0 while
    // m_IndentStyle is still 1. Switching them on again brings back kBlankRow.
    EXPECT_EQ(m_outline.m_IndentStyle.GetValue(), 1);
    EXPECT_EQ(m_outline.m_IncHyperLinks.GetValue(), 0);
    Wizard().Outline().indents.IndentsClicked(true);
    EXPECT_TRUE(Wizard().Outline().indents.IndentRowEnabled());
    EXPECT_EQ(Wizard().Outline().indents.IndentRow(), KQOutlineIndentSwitch::kBlankRow);
    // RTF (14).
    Wizard().Rtf().formatting = true;
    Wizard().Rtf().textNotes = false;
    Export(KQExportWizard::eRTF, L"/out/Outline.rtf");
    EXPECT_EQ(m_rtf.m_UseFormatting.GetValue(), 1);
    EXPECT_EQ(m_rtf.m_IncTextNotes.GetValue(), 0);
    // Pictures (4).
    Wizard().Image().SizeModeClicked(1);
    Wizard().Image().ZoomStepped(200);
    Wizard().Image().ShowAfterExportClicked(false);
    Export(KQExportWizard::eImage, L"/out/Map.png");
    EXPECT_EQ(m_image.m_ImageSizeType.GetValue(), 1);
    EXPECT_EQ(m_image.m_Zoom.GetValue(), 200);
    EXPECT_FALSE(m_image.m_ShowAfterExport.GetValue());
    // 1440 is the screen width the fixture passed to the wizard's constructor.
    EXPECT_EQ(m_image.m_Width.GetValue(), 1440);
    // iPod pictures (21).
    Wizard().IpodOptions().FolderEdited(L"Trip");
    Wizard().IpodOptions().SizeClicked(2);
    Wizard().ShowKind(KQExportWizard::eIPod);
    Wizard().Next();
    EXPECT_EQ(m_map2iPod.m_FolderName.GetValue(), L"Trip");
    EXPECT_EQ(m_map2iPod.m_ImageSize.GetValue(), 2);
}

TEST_F(ExportWizard, WrittenFilesAreOpenedAndAFailureIsTold)
{
    EXPECT_EQ(Export(KQExportWizard::ePDF, L"/out/Map.pdf"), 0);
    EXPECT_EQ(Wizard().FileToBeOpened(), L"/out/Map.pdf");
    EXPECT_EQ(Export(KQExportWizard::eMSProject, L"/out/Plan.xml"), 0);
    EXPECT_EQ(m_window.opened, (std::vector<std::wstring>{L"/out/Map.pdf", L"/out/Plan.xml"}));
    // Pictures are opened only when asked.
    Wizard().Image().ShowAfterExportClicked(false);
    Export(KQExportWizard::eImage, L"/out/Map.png");
    EXPECT_EQ(m_window.opened.size(), 2u);
    // A file this program opens is left alone.
    m_window.ownSuffix = L".opml";
    Export(KQExportWizard::eOPML, L"/out/Map.opml");
    EXPECT_EQ(m_window.opened.size(), 2u);
    // From here a save fails: the wizard passes the code on as its own result, tells the user once
    // and opens nothing.
    m_window.saveResult = 1;
    EXPECT_EQ(Export(KQExportWizard::eOPML, L"/out/Map.opml"), 1);
    EXPECT_EQ(m_window.failures, 1);
    EXPECT_EQ(m_window.opened.size(), 2u);
    // Pictures the user's Cancel stopped are no failure to tell.
    m_window.saveResult = IKQExportWizardHost::kExportStopped;
    // The stop code also comes back unchanged, but the count of failures told stays at 1.
    EXPECT_EQ(Export(KQExportWizard::eImage, L"/out/Map.png"), IKQExportWizardHost::kExportStopped);
    EXPECT_EQ(m_window.failures, 1);
    EXPECT_EQ(m_window.opened.size(), 2u);
    // Showing the wizard again forgets the file from the last export.
    Wizard().DoModal();
    EXPECT_EQ(Wizard().FileToBeOpened(), L"");
}

TEST(ExportWizardToolbar, TenKindsWithFlexibleSpacesBetweenAndTheirAnchors)
{
    std::vector<std::wstring> const items = KQExportWizard::ToolbarDefaultItems();
    // Ten kinds with a space between neighbours make 10 + 9 = 19 items. Even positions hold kinds,
    // so item 4 is kind 2, and odd positions hold spaces.
    ASSERT_EQ(items.size(), 19u);
    for (std::size_t n = 0; n < items.size(); ++n) {
        if (n % 2 == 1)
            EXPECT_EQ(items[n], KQExportWizard::kFlexibleSpaceItem) << n;
        else
            EXPECT_EQ(items[n], KQExportWizard::KindAt(static_cast<int>(n / 2)).identifier) << n;
    }
    std::vector<std::wstring> const allowed = KQExportWizard::ToolbarAllowedItems();
    // Three general items come before the ten kinds, which is why the first kind stands at index
    // 3.
    ASSERT_EQ(allowed.size(), 13u);
    EXPECT_EQ(allowed[0], KQExportWizard::kSeparatorItem);
    EXPECT_EQ(allowed[3], L"TBI_ExportMSProject");
    EXPECT_EQ(KQExportWizard::ToolbarSelectableItems().size(), 10u);
    EXPECT_EQ(KQExportWizard::KindOfItem(L"TBI_ExportIPod"), KQExportWizard::eIPod);
    EXPECT_EQ(KQExportWizard::KindOfItem(KQExportWizard::kFlexibleSpaceItem), std::nullopt);
    EXPECT_EQ(KQExportWizard::HelpAnchorOf(KQExportWizard::eRTF), L"ExportRTFOutline");
    // Kinds run from 0 to 9. The values just outside, 10 and -1, get the general anchor.
    EXPECT_EQ(KQExportWizard::HelpAnchorOf(10), L"Export");
    EXPECT_EQ(KQExportWizard::HelpAnchorOf(-1), L"Export");
    // Labels and tool tips in the interface language (English here).
    EXPECT_EQ(KQExportWizard::ToolTipOf(KQExportWizard::ePowerPoint), L"Export to powerPoint document");
    EXPECT_EQ(KQExportWizard::ToolTipOf(KQExportWizard::eIPod), L"Export to iPod");
    EXPECT_EQ(KQExportWizard::LabelOf(KQExportWizard::eImage), L"Image");
    EXPECT_EQ(KQExportWizard::LabelOf(KQExportWizard::eMSProject), L"MS Project");
    EXPECT_EQ(KQImExportPresenter::PresetText(5), L"1024 x 768    pixels");
    EXPECT_EQ(KQImExportPresenter::PresetText(7), L"");
}

TEST_F(ExportWizard, TheLitItemFollowsThePageAndTheSavePanelAnswersOnce)
{
    EXPECT_EQ(Wizard().GetSheet(), Sheet::Shown);
    EXPECT_EQ(Wizard().SelectedToolbarItem(), L"TBI_ExportMSProject");
    Wizard().ToolbarItemClicked(L"TBI_ExportPDF");
    EXPECT_EQ(Wizard().CurrentKind(), KQExportWizard::ePDF);
    EXPECT_EQ(Wizard().SelectedToolbarItem(), L"TBI_ExportPDF");
    EXPECT_EQ(Wizard().HelpAnchor(), L"ExportPDF");
    // An identifier that names no kind leaves the page as it is.
    Wizard().ToolbarItemClicked(L"Unknown");
    EXPECT_EQ(Wizard().CurrentKind(), KQExportWizard::ePDF);

    // Next ends the sheet; while the save panel is up, Next does nothing.
    EXPECT_EQ(Wizard().Next(), Step::AskForFile);
    EXPECT_EQ(Wizard().GetSheet(), Sheet::AskingForFile);
    EXPECT_FALSE(Wizard().NextEnabled());
    EXPECT_EQ(Wizard().Next(), Step::StayOnPage);
    // A cancelled panel exports nothing, and a late answer is refused.
    Wizard().SavePanelCancelled();
    EXPECT_EQ(Wizard().GetSheet(), Sheet::Hidden);
    // With no panel open the answer is refused with 1, but this is no failed save: nothing reaches
    // the window and the user is told nothing.
    EXPECT_EQ(Wizard().SaveExportToFile(L"/out/Map.pdf"), 1);
    EXPECT_TRUE(m_window.saved.empty());
    EXPECT_EQ(m_window.failures, 0);
    // One answer exports once.
    Wizard().DoModal();
    Wizard().ShowKind(KQExportWizard::eTextOutline);
    Wizard().Outline().numbering = true;
    EXPECT_EQ(Wizard().Next(), Step::AskForFile);
    EXPECT_EQ(Wizard().SaveExportToFile(L"/out/Map.txt"), 0);
    // The first answer used up the panel, so the second gets 1 and saved stays at one entry.
    EXPECT_EQ(Wizard().SaveExportToFile(L"/out/Other.txt"), 1);
    EXPECT_EQ(m_window.saved.size(), 1u);
    // Cancel in the wizard fills no option data.
    Wizard().DoModal();
    Wizard().Outline().numbering = false;
    Wizard().Cancel();
    EXPECT_EQ(Wizard().GetSheet(), Sheet::Hidden);
    // The 1 was stored by the export before. Changing the page alone does not touch the option
    // data, and Cancel drops the change.
    EXPECT_EQ(m_outline.m_UseNumeration.GetValue(), 1);
    EXPECT_EQ(m_window.saved.size(), 1u);
}

TEST_F(ExportWizard, TheFolderRoadTakesTheFolderTheOptionsPageShows)
{
    Wizard().ShowKind(KQExportWizard::eIPod);
    Wizard().IpodOptions().SyncClicked(1);
    Wizard().Next();
    Wizard().IpodOptions().FolderChosen(L"/media/player/Pictures");
    Wizard().Next();
    Wizard().IpodOptions().SyncClicked(0);
    Wizard().Next();
    // Road 1 sends the folder shown on the options page, first the default ~/Documents and then
    // the chosen one. Back on road 0 the folder is empty, although one was chosen before.
    EXPECT_EQ(m_window.ipodRoads, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(m_window.ipodFolders,
              (std::vector<std::wstring>{L"~/Documents", L"/media/player/Pictures", L""}));
}

// The save panel asked only about the name as typed: a file of the
// completed name is not replaced unasked.
TEST_F(ExportWizard, ACompletedNameThatExistsIsAskedAboutFirst)
{
    // A real folder is needed here, because the wizard looks on disk for the completed name.
    TempFolder folder;
    std::wstring const typed = folder.Wide() + L"plan.txt";
    std::wstring const completed = typed + L".rtf";
    // An empty file is enough; what counts is that it exists.
    std::FILE* file = std::fopen((folder.Path() / "plan.txt.rtf").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);

    m_window.replace = false;
    // Answering No ends the export with 1 before anything is saved, and the next Export can ask
    // for a file again.
    EXPECT_EQ(Export(KQExportWizard::eRTF, typed), 1);
    EXPECT_EQ(m_window.asked, std::vector<std::wstring>{completed});
    EXPECT_TRUE(m_window.saved.empty()) << "No exports nothing";
    EXPECT_TRUE(m_window.opened.empty());

    m_window.replace = true;
    EXPECT_EQ(Export(KQExportWizard::eRTF, typed), 0);
    ASSERT_EQ(m_window.saved.size(), 1u);
    EXPECT_EQ(m_window.saved[0].first, completed);

    // A name that needs no completion is the panel's business alone, and
    // a completed name with no file is not asked about.
    m_window.asked.clear();
    // This file exists on disk, yet no question comes, because the name already ends in .rtf and
    // is used as typed.
    EXPECT_EQ(Export(KQExportWizard::eRTF, completed), 0);
    EXPECT_EQ(Export(KQExportWizard::eTextOutline, folder.Wide() + L"other"), 0);
    EXPECT_TRUE(m_window.asked.empty());
}
