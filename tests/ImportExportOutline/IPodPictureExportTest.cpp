// The map pictures for the iPod: the target folder of each road, the
// question over an existing folder, the numbered files, the scripts run
// after them through fake hooks, and the user told whatever stops it.
// Dialog 21's synchronisation folder through the preferences, and dialog
// 22's outline export.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "../Corvanta/VJKernelX/VozuDev/MindMapFixture.h"
#include "CKQExport2iPodDlgController.h"
#include "CKQExport2iPodDlgData.h"
#include "CKQExportMap2iPodDlgController.h"
#include "CKQExportMap2iPodDlgData.h"
#include "CKQKernelOutlineDocument.h"
#include "CQKPreferencesArch.h"
#include "FakeHook.h"
#include "GYBMContext.h"
#include "IKQAppFunctions.h"
#include "IQKAppProperty.h"
#include "KQExportIpodPresenter.h"
#include "KQIPodPictureExport.h"
#include "RedirectedUserFolders.h"
#include "ScriptHost.h"
#include "TempFolder.h"

namespace {

using platform::desktop::ScriptHost;
using Road = KQIPodPictureExport::Road;

// One question or message shown by the exporter. The caption is not kept, as the alert function
// checks it on the spot.
struct Alert {
    std::wstring text;
    int buttons;
};

// Runs the exporter over real folders and real hook scripts, while the alert, the drawing of the
// pages and the writing of the pictures are played by functions that count and record. The tests
// steer these through m_answer, m_pictureCount and m_failingWrite.
class IPodPictureExport : public ::testing::Test {
protected:
    IPodPictureExport()
    {
        m_options.SetFileName((m_folder.Path() / "Library").wstring(), eValueStateKeep);
        m_options.SetFolderName(L"Plan", eValueStateKeep);
        m_options.SetImageFormat(EMExportMap2iPod::ePNG, eValueStateKeep);
        m_options.SetImageSize(EMExportMap2iPod::e800x600, eValueStateKeep);
        // The pictures go to Library/Plan. Only Library is made here, so a first export meets no
        // existing target folder and asks nothing.
        std::filesystem::create_directories(m_folder.Path() / "Library");
    }

    bool Export(Road road, std::wstring const& chosen = L"")
    {
        auto alert = [this](std::wstring const& text, std::wstring const& caption, int buttons) {
            EXPECT_EQ(caption, L"iPod");
            m_alerts.push_back({text, buttons});
            return m_answer;
        };
        // Hands over m_pictureCount empty contexts and stops at the first one the consumer
        // refuses, which is how a failed write ends the drawing. An empty context will do, as the
        // writer below does not look at it.
        auto pictures = [this](int width, int height, KQIPodPictureExport::Consumer const& consumer) {
            m_size = {width, height};
            for (int n = 0; n < m_pictureCount; ++n)
                if (!consumer(std::make_unique<GYBMContext>()))
                    return false;
            return true;
        };
        auto writer = [this](std::wstring const& path, GYBMContext*) {
            // The count goes up before the comparison, so a failing attempt is counted too. It
            // starts at 1, so m_failingWrite = 0 matches no write. The count runs on over several
            // Export calls in one test.
            if (++m_writes == m_failingWrite)
                return false;
            std::ofstream(std::filesystem::path(path)) << "picture";
            return true;
        };
        KQIPodPictureExport exporter(*m_host, alert, pictures, writer);
        return exporter.Export(m_options, road, chosen);
    }
    static std::vector<std::string> Files(std::filesystem::path const& folder)
    {
        // A directory is read in no fixed order, so the names are sorted. The sort is by text and
        // would put 10.png before 2.png, which matters once a test writes ten pictures or more. A
        // missing folder throws here and does not give an empty list.
        std::vector<std::string> names;
        for (auto const& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared first because the redirected user folders and the hooks below are created inside
    // it.
    TempFolder m_folder;
    RedirectedUserFolders m_user{m_folder.Path() / "user"};
    std::filesystem::path m_import = WriteHook(m_folder, "Scripts/iPhotoImport");
    std::filesystem::path m_sync = WriteHook(m_folder, "Scripts/iTunesSync");
    std::unique_ptr<ScriptHost> m_host = ScriptHost::CreateHooks({m_folder.Path() / "Scripts"});
    CKQExportMap2iPodDlgData m_options;
    std::vector<Alert> m_alerts;
    // The answer given to every alert; 1 stands for OK.
    int m_answer = 1;
    int m_pictureCount = 3;
    int m_writes = 0;
    int m_failingWrite = 0;
    std::pair<int, int> m_size;
};

}  // namespace

TEST_F(IPodPictureExport, ThreePagesAsPngAreNumberedFilesThenBothScriptsRun)
{
    EXPECT_TRUE(Export(Road::PictureLibrary));
    auto const folder = m_folder.Path() / "Library" / "Plan";
    EXPECT_EQ(Files(folder), (std::vector<std::string>{"1.png", "2.png", "3.png"}));
    EXPECT_EQ(m_size, std::make_pair(800, 600));
    // The import script gets its handler name, the folder with a closing slash, and the folder's
    // name as title. The sync script gets its handler name alone.
    EXPECT_EQ(RecordedArguments(m_import),
              (std::vector<std::string>{"iphoto_import_path", folder.string() + "/", "Plan"}));
    EXPECT_EQ(RecordedArguments(m_sync), std::vector<std::string>{"on_itunes_update"});
    EXPECT_TRUE(m_alerts.empty());
}

TEST_F(IPodPictureExport, SizesAndFormatsByTheirIndex)
{
    struct Case {
        int size;
        int format;
        std::pair<int, int> pixels;
        std::string first;
    };
    // Sizes 0 to 3 give 320x240, 640x480, 800x600 and 1024x768; formats 0 and 1 give jpg and png.
    // Format 7 is unknown and still writes the picture, with a bare number as its name.
    for (Case const& c : {Case{0, 0, {320, 240}, "1.jpg"}, Case{1, 1, {640, 480}, "1.png"},
                          Case{3, 0, {1024, 768}, "1.jpg"}, Case{2, 7, {800, 600}, "1"}}) {
        // Without this the pictures of the case before would still be in the list, and the
        // exporter would ask about the existing folder.
        std::filesystem::remove_all(m_folder.Path() / "Library" / "Plan");
        m_options.SetImageSize(c.size, eValueStateKeep);
        m_options.SetImageFormat(c.format, eValueStateKeep);
        m_pictureCount = 1;
        EXPECT_TRUE(Export(Road::PictureLibrary));
        EXPECT_EQ(m_size, c.pixels);
        EXPECT_EQ(Files(m_folder.Path() / "Library" / "Plan"), std::vector<std::string>{c.first});
    }
}

TEST_F(IPodPictureExport, AnExistingFolderIsWrittenIntoOnOKAndLeftOnNo)
{
    auto const folder = m_folder.Path() / "Library" / "Plan";
    std::filesystem::create_directories(folder);
    // No stops the export before a picture is written, and neither script runs. OK further down
    // writes into the same folder.
    m_answer = kAlertAnswerNo;
    EXPECT_FALSE(Export(Road::PictureLibrary));
    ASSERT_EQ(m_alerts.size(), 1u);
    EXPECT_EQ(m_alerts[0].buttons, kAlertOKNo);
    EXPECT_TRUE(Files(folder).empty());
    EXPECT_TRUE(RecordedArguments(m_import).empty());
    EXPECT_TRUE(RecordedArguments(m_sync).empty());

    m_answer = 1;
    EXPECT_TRUE(Export(Road::PictureLibrary));
    EXPECT_EQ(Files(folder).size(), 3u);
    EXPECT_FALSE(RecordedArguments(m_sync).empty());
}

TEST_F(IPodPictureExport, TheFolderRoadGoesToDocumentsAndRunsOnlyTheMusicPlayersScript)
{
    // The folder the pictures go under must exist already; the exporter makes Plan inside it but
    // answers a missing path with an alert.
    std::filesystem::create_directories(m_folder.Path() / "user" / "home" / "Documents");
    EXPECT_TRUE(Export(Road::Folder));
    EXPECT_EQ(Files(m_folder.Path() / "user" / "home" / "Documents" / "Plan").size(), 3u);
    EXPECT_TRUE(RecordedArguments(m_import).empty());
    EXPECT_EQ(RecordedArguments(m_sync), std::vector<std::string>{"on_itunes_update"});
    // A chosen folder with a tilde is under the home folder.
    std::filesystem::create_directories(m_folder.Path() / "user" / "home" / "Chosen");
    // The tilde leads to the redirected home folder, so the real one of whoever runs the tests is
    // not touched.
    EXPECT_TRUE(Export(Road::Folder, L"~/Chosen"));
    EXPECT_EQ(Files(m_folder.Path() / "user" / "home" / "Chosen" / "Plan").size(), 3u);
}

TEST_F(IPodPictureExport, AMissingPathIsToldAndNothingRuns)
{
    EXPECT_FALSE(Export(Road::Folder, (m_folder.Path() / "no" / "such").wstring()));
    ASSERT_EQ(m_alerts.size(), 1u);
    EXPECT_EQ(m_alerts[0].text, L"Path wasn't found. Make sure it's correct.");
    // The path is checked before the first picture is written, so the writer was not called.
    EXPECT_EQ(m_writes, 0);
    EXPECT_TRUE(RecordedArguments(m_sync).empty());
}

TEST_F(IPodPictureExport, AFailedWriteIsToldAndThePicturesWrittenStay)
{
    // Of five pictures the third fails. 1.png and 2.png stay, the fourth and fifth are not tried,
    // so three writes are counted, and the scripts are not run.
    m_failingWrite = 3;
    m_pictureCount = 5;
    EXPECT_FALSE(Export(Road::PictureLibrary));
    auto const folder = m_folder.Path() / "Library" / "Plan";
    EXPECT_EQ(Files(folder), (std::vector<std::string>{"1.png", "2.png"}));
    EXPECT_EQ(m_writes, 3);
    ASSERT_EQ(m_alerts.size(), 1u);
    EXPECT_EQ(m_alerts[0].text, L"Map couldn't be exported to pictures in folder " + folder.wstring());
    EXPECT_TRUE(RecordedArguments(m_sync).empty());
}

TEST_F(IPodPictureExport, AMissingOrHangingScriptIsTold)
{
    // The script is removed after the host was created, so its absence shows only when it is to
    // run. By then the three pictures are written, and they stay.
    std::filesystem::remove(m_sync);
    EXPECT_FALSE(Export(Road::PictureLibrary));
    ASSERT_EQ(m_alerts.size(), 1u);
    EXPECT_NE(m_alerts[0].text.find(L"\"iTunesSync\" is not installed"), std::wstring::npos);
    EXPECT_EQ(Files(m_folder.Path() / "Library" / "Plan").size(), 3u);

    WriteHook(m_folder, "Scripts/iTunesSync", "#!/bin/sh\nsleep 30\n");
    // The hook sleeps for 30 seconds against a limit of 100 milliseconds, so the test ends quickly
    // and still reaches the limit.
    m_host = ScriptHost::CreateHooks({m_folder.Path() / "Scripts"}, std::chrono::milliseconds(100));
    m_alerts.clear();
    EXPECT_FALSE(Export(Road::PictureLibrary));
    ASSERT_EQ(m_alerts.size(), 2u);  // the folder exists, then the stop
    EXPECT_NE(m_alerts[1].text.find(L"did not finish in time"), std::wstring::npos);
}

// Dialog 21 over a preference store of the test's own.
class Map2iPodOptions : public ::testing::Test {
protected:
    // The property type is registered for the whole program, so the destructor has to take it out
    // again before another test registers its own.
    Map2iPodOptions() { IQKAppProperty::AddPropertyType(aptApplication, L"iPod Test"); }
    ~Map2iPodOptions() override { IQKAppProperty::RemovePropertyType(aptApplication); }
    // The application type is dropped and registered anew before loading, so the value is not read
    // through the registration the controller saved with. A missing block or value gives nullopt,
    // which keeps it apart from a stored empty folder.
    static std::optional<std::wstring> Stored()
    {
        IQKAppProperty::RemovePropertyType(aptApplication);
        IQKAppProperty::AddPropertyType(aptApplication, L"iPod Test");
        CQKPreferencesArch archive(CQKArch::smLoad);
        std::wstring value;
        if (!archive.OpenBlock(L"Preferences") || !archive.ReadValue(L"iPodImageSynchronizeDir", value))
            return std::nullopt;
        return value;
    }

    TempFolder m_folder;
    RedirectedUserFolders m_user{m_folder.Path()};
};

TEST_F(Map2iPodOptions, TheSynchronisationFolderStartsAsPicturesAndAStoredOneReplacesIt)
{
    {
        // The inner block destroys this controller before the store is read, so the folder has to
        // be saved by then.
        CKQExportMap2iPodDlgController controller;
        controller.Init();
        CKQExportMap2iPodDlgData* data = controller.GetMap2iPodData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->m_FileName.GetValue(), IKQAppFunctions::GetKQAppFunctions()->GetMyPicturesFolder());
        EXPECT_EQ(data->m_FolderName.GetValue(), L"");
        EXPECT_EQ(data->m_ImageFormat.GetValue(), 0);
        EXPECT_EQ(data->m_ImageSize.GetValue(), 0);
        data->SetFileName(L"/media/sync", eValueStateKeep);
        controller.SetDocumentTitle(L"Plan");
        // DoModal takes the document's title over as the folder name, which was empty after Init.
        controller.DoModal();
        EXPECT_EQ(data->m_FolderName.GetValue(), L"Plan");
    }
    EXPECT_EQ(Stored(), L"/media/sync");
    // A second controller shows that Init prefers the stored folder to the pictures folder.
    CKQExportMap2iPodDlgController next;
    next.Init();
    EXPECT_EQ(next.GetMap2iPodData()->m_FileName.GetValue(), L"/media/sync");
}

class IPodOutlineExport : public kernel_test::MindMap {
protected:
    // Builds a new controller for one export and gives back its answer: 1 when the script took the
    // note, 0 when the user was told why not. Init comes before the option data is fetched and
    // filled.
    int Export(int form)
    {
        CKQExport2iPodDlgController controller(*m_host, [this](std::wstring const& text, std::wstring const&, int) {
            m_told.push_back(text);
            return 1;
        });
        controller.Init();
        controller.SetDocument(&m_document);
        controller.GetExport2iPodData()->m_nOutlineForm = form;
        controller.GetExport2iPodData()->SetFileName(L"Plan.txt", eValueStateKeep);
        return controller.Export2iPod();
    }

    CKQKernelOutlineDocument m_document{m_kernel.Kernel()};
    TempFolder m_folder;
    std::filesystem::path m_hook = WriteHook(m_folder, "Scripts/CopyTextNotes");
    std::unique_ptr<ScriptHost> m_host = ScriptHost::CreateHooks({m_folder.Path() / "Scripts"});
    std::vector<std::wstring> m_told;
};

TEST_F(IPodOutlineExport, TheFormChoosesTopicsOrNotesAndAMissingScriptIsTold)
{
    CKJTask* a = NewMap();
    m_kernel.Edit([&] { a->SetName(L"A"); });
    CKJTask* b = NewTask(a, L"B");
    m_kernel.Edit([&] { b->SetNote(L"n"); });
    EXPECT_EQ(Export(CKQExport2iPodDlgData::kTopicsOutline), 1);
    // One blank is put before B for its level below A, and the file name arrives as the note's
    // title. In the notes form below A is left out, since it has no note, and B's note follows its
    // name after ">>".
    EXPECT_EQ(RecordedArguments(m_hook), (std::vector<std::string>{"make_ipod_note", "A\n B\n", "Plan.txt"}));
    EXPECT_EQ(Export(CKQExport2iPodDlgData::kNotesOutline), 1);
    EXPECT_EQ(RecordedArguments(m_hook), (std::vector<std::string>{"make_ipod_note", "B\n>>n\n\n", "Plan.txt"}));
    EXPECT_TRUE(m_told.empty());
    std::filesystem::remove(m_hook);
    EXPECT_EQ(Export(CKQExport2iPodDlgData::kTopicsOutline), 0);
    ASSERT_EQ(m_told.size(), 1u);
    EXPECT_EQ(m_told[0], IPodString(EIPodString::ScriptNotLoaded, L"CopyTextNotes"));
}

TEST_F(IPodOutlineExport, AHookStoppedAtItsLimitIsToldAsStoppedNotAsMissing)
{
    CKJTask* a = NewMap();
    m_kernel.Edit([&] { a->SetName(L"A"); });
    WriteHook(m_folder, "Scripts/CopyTextNotes", "#!/bin/sh\nsleep 30\n");
    m_host = ScriptHost::CreateHooks({m_folder.Path() / "Scripts"}, std::chrono::milliseconds(100));
    EXPECT_EQ(Export(CKQExport2iPodDlgData::kTopicsOutline), 0);
    ASSERT_EQ(m_told.size(), 1u);
    // A script that was found but ran too long has its own message, so the user is not sent
    // looking for a missing file.
    EXPECT_EQ(m_told[0], IPodString(EIPodString::ScriptStopped, L"CopyTextNotes"));
}

TEST_F(IPodOutlineExport, ANoteTooLongForTheScriptIsToldAsSuch)
{
    CKJTask* a = NewMap();
    // 200 * 1024 makes 204800 letters in one topic. The outline is passed to the script as one
    // argument, and Linux with its usual 4 KiB pages accepts at most 128 KiB for that.
    m_kernel.Edit([&] { a->SetName(std::wstring(200 * 1024, L'a')); });
    EXPECT_EQ(Export(CKQExport2iPodDlgData::kTopicsOutline), 0);
    ASSERT_EQ(m_told.size(), 1u);
    EXPECT_EQ(m_told[0], IPodString(EIPodString::ScriptTextTooLong, L"CopyTextNotes"));
}

// Follows the options page from road 0 to road 1 and back: road 0 shows the fixed text "iPhoto"
// and locks the choose button, road 1 shows a folder and unlocks it.
TEST(ExportIpodPresenter, TheRoadSetsThePathAndTheChooseButtonAndClicksReachTheData)
{
    TempFolder folder;
    RedirectedUserFolders user(folder.Path());
    CKQExportMap2iPodDlgData data;
    KQExportIpodPresenter presenter(&data);
    EXPECT_EQ(presenter.GetControls().path, L"iPhoto");
    EXPECT_FALSE(presenter.GetControls().chooseEnabled);
    EXPECT_EQ(presenter.GetControls().page, 0);
    presenter.SyncClicked(1);
    EXPECT_EQ(presenter.GetControls().path, L"~/Documents");
    EXPECT_TRUE(presenter.GetControls().chooseEnabled);
    // A folder under the home folder is shown with a tilde, so home/Sync becomes ~/Sync; one
    // outside it, like /media/x, is shown in full.
    presenter.FolderChosen((folder.Path() / "home" / "Sync").wstring());
    EXPECT_EQ(presenter.GetControls().path, L"~/Sync");
    presenter.FolderChosen(L"/media/x");
    EXPECT_EQ(presenter.GetControls().path, L"/media/x");
    presenter.SyncClicked(0);
    EXPECT_EQ(presenter.GetControls().path, L"iPhoto");
    EXPECT_FALSE(presenter.GetControls().chooseEnabled);

    // These three clicks write to the option data at once, without a closing step.
    presenter.FolderEdited(L"Trip");
    presenter.FormatClicked(1);
    presenter.SizeClicked(3);
    EXPECT_EQ(data.m_FolderName.GetValue(), L"Trip");
    EXPECT_EQ(data.m_ImageFormat.GetValue(), 1);
    EXPECT_EQ(data.m_ImageSize.GetValue(), 3);
    presenter.MatrixIpodExportClicked(2);
    EXPECT_EQ(presenter.GetControls().page, 2);
    // Without option data the transfer answers false, so a presenter can be made with a null
    // pointer.
    EXPECT_FALSE(KQExportIpodPresenter(nullptr).Controls2DlgData());
}
