#pragma once
// Documents in a private world: each test has its own home, configuration
// and state folders (so autosave copies and their list are its own), a
// folder for saved files, and helpers to edit a document as one undo step.

#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CKQDocument.h"
#include "CQKAutosaveStore.h"
#include "CQKRichTextService.h"
#include "CQKKernel.h"
#include "CQKStateUndoManager.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "FileSystemPath.h"
#include "GYBMContext.h"
#include "IKQDlgProgress.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IQKAppProperty.h"
#include "RedirectedUserFolders.h"
#include "KQBranchManager.h"
#include "KQTempRTS.h"
#include "KQDocumentKernel.h"
#include "TempFolder.h"

namespace document_model_test {

namespace fs = std::filesystem;

inline std::wstring WidePath(fs::path const& path)
{
    return *platform::filesystem::FromFileSystem(path.string());
}

inline void WriteBytes(fs::path const& path, std::string const& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Equal bytes, or where they first differ.
inline ::testing::AssertionResult SameFile(std::string const& written, std::string const& expected)
{
    if (written == expected)
        return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure() << "written " << written.size() << " bytes, expected " << expected.size()
                                         << ", first difference at " << at;
}

// Four coloured quarters: a picture whose every pixel is known.
inline GYBMContext* FourQuarterPicture()
{
    auto* picture = new GYBMContext;
    picture->Create(24, 16, GYPF_ARGB_PREMULTIPLIED);
    cairo_t* context = picture->GetContext();
    struct SQuarter {
        double x, y, red, green, blue;
    };
    for (SQuarter const& q : {SQuarter{0, 0, 1, 0, 0}, SQuarter{12, 0, 0, 1, 0}, SQuarter{0, 8, 0, 0, 1},
                              SQuarter{12, 8, 1, 1, 0}}) {
        cairo_set_source_rgb(context, q.red, q.green, q.blue);
        cairo_rectangle(context, q.x, q.y, 12, 8);
        cairo_fill(context);
    }
    return picture;
}


// A progress display over a range of 100 that records where it is.
class DocumentModelProgress : public IKQDlgProgress {
public:
    void NextStep() override { ++m_pos; }
    int GetCurPos() override { return m_pos; }
    void SetCurPos(int position) override { m_pos = position; }
    int GetRangeMax() override { return 100; }
    void SetRange(int, int) override {}
    void SetStep(int) override {}
    void SetTitle(std::wstring const& title) override { m_title = title; }
    void Show() override { ++m_shows; }
    void Hide() override { ++m_hides; }
    bool IsCancelled() const override { return m_cancelled; }
    void AllowCancel() override { ++m_cancelOffers; }
    void Pulse() override { ++m_pulses; }

    int m_pos = 42;
    std::wstring m_title;
    int m_shows = 0;
    int m_hides = 0;
    int m_cancelOffers = 0;
    int m_pulses = 0;
    bool m_cancelled = false;
};

class DocumentModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_userFolders.emplace(m_folder.Path());
        fs::create_directories(m_folder.Path() / "files");
        IQKAppProperty::AddPropertyType(aptApplication, L"Document Model Test");
    }

    void TearDown() override
    {
        IQKAppProperty::RemovePropertyType(aptApplication);
        m_userFolders.reset();
        // A new page's topic is styled through borrowed services: those the
        // test's rich-text factory made leave with the test.
        CKQTempRTS::ClearPool();
    }

    static std::unique_ptr<CKQDocument> NewDocument()
    {
        auto document = std::make_unique<CKQDocument>();
        document->Initialize();
        return document;
    }
    // A document with one page, its history cleared: as the shell opens a
    // new map.
    static std::unique_ptr<CKQDocument> NewMap()
    {
        auto document = NewDocument();
        document->AddPage({0.0, 0.0});
        document->GetStateUndoManager()->ClearAll();
        document->SetModified(false);
        return document;
    }

    fs::path File(std::string const& name) const { return m_folder.Path() / "files" / name; }
    // Saves to a file of the test's folder, recorded as saved at `savedAs`;
    // the bytes written.
    std::string SaveToFile(CKQDocument& document, std::string const& name, std::wstring const& savedAs) const
    {
        fs::path const path = File(name);
        EXPECT_EQ(document.DoSaveDocument(WidePath(path), savedAs), 0);
        return ReadFile(path);
    }
    fs::path AutosaveFolder() const { return m_folder.Path() / "state" / "Brevanti" / "Autosave"; }
    std::vector<fs::path> Copies() const
    {
        std::vector<fs::path> files;
        if (fs::exists(AutosaveFolder()))
            for (auto const& entry : fs::directory_iterator(AutosaveFolder()))
                files.push_back(entry.path());
        return files;
    }

    static IKJTask* CentralTopic(CKQDocument& document, int page = 0)
    {
        CKQBranchManager* branches = KQBranchManagerOf(document.GetKernel());
        IKQBranchPos* central = branches->FindMainIdea(document.GetPage(page));
        return central != nullptr && central->GetBranch() != nullptr ? central->GetBranch()->GetTask() : nullptr;
    }
    // One undo step, as a command of the page controller makes it.
    template <class Change>
    static void Edit(CKQDocument& document, Change&& change)
    {
        document.GetStateUndoManager()->BeginGroup(nullptr);
        document.GetDocumentKernel()->BeginUpdate();
        change();
        document.GetDocumentKernel()->EndUpdate();
        document.GetStateUndoManager()->EndGroup();
        document.SetModified(true);
    }
    static void Rename(CKQDocument& document, std::wstring const& name)
    {
        Edit(document, [&] { CentralTopic(document)->SetName(name); });
    }

    TempFolder m_folder;

private:
    std::optional<RedirectedUserFolders> m_userFolders;
};

// Texts measured by the real rich-text service, as the program measures
// them; later tests expect none.
class MeasuredDocumentTest : public DocumentModelTest {
protected:
    void SetUp() override
    {
        DocumentModelTest::SetUp();
        CQKRichTextService::RegisterFactory();
    }
    void TearDown() override
    {
        IQKRichTextService::SetFactory(nullptr);
        DocumentModelTest::TearDown();
    }
};

}  // namespace document_model_test
