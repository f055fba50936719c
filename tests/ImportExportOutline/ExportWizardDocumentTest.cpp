// The export wizard bound to a real document: exports reach the document's
// writers by format code and their files are opened unless this program
// opens them, an edited author goes into the document, a failed write is
// told and opens nothing, and the iPod kinds run through dialogs 21 and 22
// of the factory and the script host.

#include "../Ventomap/Document/Model/DocumentModelFixture.h"

#include "CKQExport2iPodDlgData.h"
#include "CKQExportMap2iPodDlgData.h"
#include "CKQHtmlExportDlgData.h"
#include "CKQImExportDlgController.h"
#include "CKQImExportDlgData.h"
#include "CKQOpenDocument.h"
#include "CKQOutlineExportDlgData.h"
#include "CQKDialogController.h"
#include "CQKDialogFactory.h"
#include "DesktopLauncher.h"
#include "FakeHook.h"
#include "KQDocumentExportWizardHost.h"
#include "KQExportWizard.h"
#include "KQIPodDialogs.h"
#include "ScriptHost.h"

namespace {

using namespace document_model_test;
using Step = KQExportWizard::NextStep;

// Opens nothing: records the URIs, and answers the default application
// of a file by its extension.
class FakeLauncher : public platform::desktop::DesktopLauncher {
public:
    bool OpenUri(const std::string& uri) override
    {
        opened.push_back(uri);
        return true;
    }
    std::string DefaultHandlerOf(const std::string& path) override
    {
        return path.ends_with(ownExtension) ? KQDocumentExportWizardHost::kOwnDesktopEntry : "other.desktop";
    }
    std::vector<std::string> opened;
    std::string ownExtension = ".opml";
};

class ExportWizardDocument : public MeasuredDocumentTest {
protected:
    void SetUp() override
    {
        MeasuredDocumentTest::SetUp();
        m_open.emplace();
        CKQDocument& document = m_open->GetDocument();
        document.AddPage({0.0, 0.0});
        document.GetStateUndoManager()->ClearAll();
        document.SetModified(false);
        m_scripts = platform::desktop::ScriptHost::CreateHooks({m_folder.Path() / "Scripts"});
        RegisterIPodDialogs(m_dialogs, *m_scripts, [this](std::wstring const& text, std::wstring const&, int) {
            m_told.push_back(text);
            return 1;
        });
        KQDocumentExportWizardHost::Services services;
        services.scripts = m_scripts.get();
        services.alert = [this](std::wstring const& text, std::wstring const&, int) {
            m_told.push_back(text);
            return 1;
        };
        services.tellSaveFailed = [this] { ++m_saveFailures; };
        services.launcher = &m_launcher;
        m_host.emplace(*m_open, nullptr, m_dialogs, services);
        KQExportWizard::OptionData data{nullptr, &m_htmlOutline, &m_htmlMap, &m_outline, &m_rtf, Map2iPod(),
                                        Export2iPod()};
        m_wizard = std::make_unique<KQExportWizard>(*m_host, data, 1024, 768);
        m_wizard->DoModal();
    }
    void TearDown() override
    {
        m_wizard.reset();
        m_host.reset();
        m_open.reset();
        // Dialog 21 stores its folder in the preferences as it goes: while
        // the test's own configuration folder is still the one in use.
        m_factory.reset();
        MeasuredDocumentTest::TearDown();
    }
    CKQExportMap2iPodDlgData* Map2iPod()
    {
        return dynamic_cast<CKQExportMap2iPodDlgData*>(m_dialogs.GetDlgController(21)->GetDlgData());
    }
    CKQExport2iPodDlgData* Export2iPod()
    {
        return dynamic_cast<CKQExport2iPodDlgData*>(m_dialogs.GetDlgController(22)->GetDlgData());
    }
    int Export(int kind, fs::path const& path)
    {
        m_wizard->ShowKind(kind);
        EXPECT_EQ(m_wizard->Next(), Step::AskForFile);
        return m_wizard->SaveExportToFile(WidePath(path));
    }
    CKQDocument& Document() { return m_open->GetDocument(); }

    std::optional<CKQOpenDocument> m_open;
    std::optional<CQKDialogFactory> m_factory{std::in_place};
    CQKDialogFactory& m_dialogs = *m_factory;
    std::unique_ptr<platform::desktop::ScriptHost> m_scripts;
    CKQHtmlExportDlgData m_htmlOutline, m_htmlMap;
    CKQOutlineExportDlgData m_outline, m_rtf;
    FakeLauncher m_launcher;
    std::optional<KQDocumentExportWizardHost> m_host;
    std::unique_ptr<KQExportWizard> m_wizard;
    std::vector<std::wstring> m_told;
    int m_saveFailures = 0;
};

}  // namespace

TEST_F(ExportWizardDocument, ExportsReachTheDocumentsWritersAndTheirFilesAreOpened)
{
    Rename(Document(), L"Harvest");
    EXPECT_EQ(Export(KQExportWizard::eTextOutline, File("Plan.txt")), 0);
    EXPECT_NE(ReadFile(File("Plan.txt")).find(std::string("H\0a\0r\0v\0e\0s\0t\0", 14)), std::string::npos);
    EXPECT_EQ(Export(KQExportWizard::eRTF, File("Plan.txt")), 0);
    EXPECT_EQ(ReadFile(File("Plan.txt.rtf")).rfind("{\\rtf", 0), 0u);
    EXPECT_EQ(Export(KQExportWizard::ePDF, File("Plan")), 0);
    EXPECT_EQ(ReadFile(File("Plan.pdf")).rfind("%PDF", 0), 0u);
    EXPECT_EQ(m_wizard->FileToBeOpened(), WidePath(File("Plan.pdf")));
    ASSERT_EQ(m_launcher.opened.size(), 3u);
    EXPECT_EQ(m_launcher.opened[2], "file://" + File("Plan.pdf").string());
    // A file this program is the default application of is not opened.
    EXPECT_EQ(Export(KQExportWizard::eOPML, File("Plan.opml")), 0);
    EXPECT_TRUE(fs::exists(File("Plan.opml")));
    EXPECT_EQ(m_launcher.opened.size(), 3u);
    EXPECT_EQ(m_saveFailures, 0);
}

TEST_F(ExportWizardDocument, AFailedWriteIsToldAndOpensNothing)
{
    EXPECT_NE(Export(KQExportWizard::eTextOutline, File("missing") / "Plan.txt"), 0);
    // A folder where the file should be.
    fs::create_directories(File("Taken.txt"));
    EXPECT_NE(Export(KQExportWizard::eTextOutline, File("Taken.txt")), 0);
    EXPECT_EQ(m_saveFailures, 2);
    EXPECT_TRUE(m_launcher.opened.empty());
}

TEST_F(ExportWizardDocument, AnEditedAuthorGoesIntoTheDocumentAndAnUnchangedOneLeavesItUnmodified)
{
    m_wizard->ShowKind(KQExportWizard::eHTML);
    m_wizard->Html().author = Document().GetTextProperty(290);
    m_wizard->Html().email = Document().GetTextProperty(291);
    m_wizard->Html().zoom = L"0";
    EXPECT_EQ(m_wizard->Next(), Step::StayOnPage);
    EXPECT_FALSE(Document().IsModified());
    m_wizard->Html().author = L"Ann";
    m_wizard->Html().email = L"ann@example.org";
    EXPECT_EQ(m_wizard->Next(), Step::AskForFile);
    m_wizard->SavePanelCancelled();
    EXPECT_EQ(Document().GetTextProperty(290), L"Ann");
    EXPECT_EQ(Document().GetTextProperty(291), L"ann@example.org");
    EXPECT_TRUE(Document().IsModified());
}

TEST_F(ExportWizardDocument, TheIPodKindsRunThroughDialogs21And22)
{
    Rename(Document(), L"Harvest");
    fs::path const note = WriteHook(m_folder, "Scripts/CopyTextNotes");
    fs::path const sync = WriteHook(m_folder, "Scripts/iTunesSync");
    m_wizard->ShowKind(KQExportWizard::eIPod);
    m_wizard->Ipod().formatRow = 1;
    EXPECT_EQ(m_wizard->Next(), Step::Done);
    EXPECT_EQ(RecordedArguments(note), (std::vector<std::string>{"make_ipod_note", "Harvest\n", "Untitled.txt"}));

    // The folder road: the pictures into the chosen folder, then the
    // music player's hook; no picture library hook is needed.
    m_wizard->Ipod().formatRow = 0;
    m_wizard->IpodOptions().SyncClicked(1);
    m_wizard->IpodOptions().FormatClicked(1);
    m_wizard->IpodOptions().FolderChosen(WidePath(File("")));
    EXPECT_EQ(m_wizard->Next(), Step::Done);
    EXPECT_TRUE(fs::exists(File("Untitled") / "1.png"));
    EXPECT_FALSE(fs::exists(File("Untitled") / "2.png"));
    EXPECT_EQ(RecordedArguments(sync), std::vector<std::string>{"on_itunes_update"});
    EXPECT_TRUE(m_told.empty());

    // Without the music player's hook the user is told; the pictures stay.
    // The folder is there now: the user is asked first.
    fs::remove(sync);
    m_wizard->DoModal();
    EXPECT_EQ(m_wizard->Next(), Step::Done);
    ASSERT_EQ(m_told.size(), 2u);
    EXPECT_EQ(m_told[0], IPodString(EIPodString::FolderExists));
    EXPECT_EQ(m_told[1], IPodString(EIPodString::ScriptNotLoaded, L"iTunesSync"));
    EXPECT_TRUE(fs::exists(File("Untitled") / "1.png"));
}

TEST_F(ExportWizardDocument, PicturesGoThroughThePageViewControllerWithDialog4AndTheWrittenFileIsOpened)
{
    m_dialogs.AddDlgController(CKQImExportDlgController::kDialogID, new CKQImExportDlgController());
    auto* dialog = dynamic_cast<CKQImExportDlgController*>(m_dialogs.GetDlgController(CKQImExportDlgController::kDialogID));
    CKQImExportDlgData& pictures = *dialog->GetImExportData();
    KQDocumentExportWizardHost::Services services;
    services.tellSaveFailed = [this] { ++m_saveFailures; };
    services.launcher = &m_launcher;
    KQDocumentExportWizardHost host(*m_open, Document().GetPageController(Document().GetPage(0)), m_dialogs,
                                    services);
    KQExportWizard wizard(host, {&pictures, &m_htmlOutline, &m_htmlMap, &m_outline, &m_rtf, Map2iPod(), Export2iPod()},
                          1024, 768);
    wizard.DoModal();
    // The page view controller told dialog 4 the pages and what there is.
    EXPECT_EQ(dialog->GetPageCount(), 1);
    EXPECT_GT(dialog->GetCurrentSize().Width(), 0.0);
    wizard.ShowKind(KQExportWizard::eImage);
    wizard.Image().PresetChosen(3);
    ASSERT_EQ(wizard.Next(), Step::AskForFile);
    EXPECT_EQ(wizard.ProposedName(), L"Untitled.png");
    EXPECT_EQ(wizard.SaveExportToFile(WidePath(File("Map.png"))), 0);
    EXPECT_EQ(pictures.m_ImagePath.GetValue(), WidePath(File("Map")));
    // The export names the file by the format ("PNG"): what it wrote is
    // what is opened.
    std::vector<fs::path> written;
    for (auto const& entry : fs::directory_iterator(File("")))
        written.push_back(entry.path().filename());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(ReadFile(File("") / written[0]).substr(1, 3), "PNG");
    EXPECT_EQ(m_launcher.opened, std::vector<std::string>{"file://" + (File("") / written[0]).string()});

    // A second page and every page: a folder of pictures, and the folder
    // is opened.
    Document().AddPage({0.0, 0.0});
    wizard.DoModal();
    wizard.ShowKind(KQExportWizard::eImage);
    wizard.Image().ObjectsClicked(KQImExportPresenter::eAll);
    ASSERT_EQ(wizard.Next(), Step::AskForFile);
    EXPECT_EQ(wizard.ProposedName(), L"Untitled");
    EXPECT_EQ(wizard.SaveExportToFile(WidePath(File("Pages"))), 0);
    EXPECT_TRUE(fs::is_directory(File("Pages")));
    ASSERT_EQ(m_launcher.opened.size(), 2u);
    EXPECT_EQ(m_launcher.opened[1], "file://" + File("Pages").string());
    EXPECT_EQ(m_saveFailures, 0);
}
