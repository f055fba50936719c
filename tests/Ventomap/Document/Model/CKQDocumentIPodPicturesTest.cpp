// The map pictures for the iPod bound to a real document: every page's
// picture, and the branch pictures of a deeper page right behind it,
// written as numbered PNG files at the chosen screen size.

#include "MainTopicPages.h"

#include <filesystem>

#include "CKQExportMap2iPodDlgData.h"
#include "FakeHook.h"
#include "GYImage.h"
#include "KQIPodPictureExport.h"
#include "ScriptHost.h"
#include "TempFolder.h"

namespace document_model_test {

class CKQDocumentIPodPicturesTest : public MainTopicPagesTest {
protected:
    // The files of the export, 1.png onwards, until the first missing.
    int Export(CKQDocument& document)
    {
        CKQExportMap2iPodDlgData options;
        options.SetFileName(m_folder.Path().wstring(), eValueStateKeep);
        options.SetFolderName(L"Plan", eValueStateKeep);
        options.SetImageFormat(EMExportMap2iPod::ePNG, eValueStateKeep);
        options.SetImageSize(EMExportMap2iPod::e800x600, eValueStateKeep);
        auto pictures = [&](int width, int height, KQIPodPictureExport::Consumer const& consumer) {
            return document.ForEachPageContextForExport({0.0, 0.0, double(width), double(height)}, -1.0, true,
                                                        consumer);
        };
        auto writer = [](std::wstring const& path, GYBMContext* picture) {
            return CKQVozuDevViewController::SaveGraphicFile(path, picture, false);
        };
        KQIPodPictureExport exporter(*m_host, nullptr, pictures, writer);
        EXPECT_TRUE(exporter.Export(options, KQIPodPictureExport::Road::PictureLibrary, L""));
        int files = 0;
        while (std::filesystem::exists(m_folder.Path() / "Plan" / (std::to_string(files + 1) + ".png")))
            ++files;
        return files;
    }

    TempFolder m_folder;
    std::filesystem::path m_import = WriteHook(m_folder, "Scripts/iPhotoImport");
    std::filesystem::path m_sync = WriteHook(m_folder, "Scripts/iTunesSync");
    std::unique_ptr<platform::desktop::ScriptHost> m_host =
        platform::desktop::ScriptHost::CreateHooks({m_folder.Path() / "Scripts"});
};

TEST_F(CKQDocumentIPodPicturesTest, ThreePagesGiveThreeNumberedPicturesAndBranchesRunOn)
{
    auto document = PagesOfMainTopics(3);
    EXPECT_EQ(Export(*document), 3);
    auto const first = GYImage::FromFile((m_folder.Path() / "Plan" / "1.png").wstring().c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 800);
    EXPECT_EQ(first->GetHeight(), 600);
    EXPECT_FALSE(RecordedArguments(m_sync).empty());

    std::filesystem::remove_all(m_folder.Path() / "Plan");
    IKQBranchPos* main = Central(*document, 0)->GetSubBranchPos(0);
    AddSubtopic(*document, 0, main);
    // Page 1, its branch pictures, then pages 2 and 3.
    EXPECT_EQ(Export(*document), 5);
}

}  // namespace document_model_test
