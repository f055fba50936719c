#include "CQKDocument.h"

#include "AppTestSupport.h"
#include "CQKCommandUndoManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using apptest::StandInController;
using apptest::TextDocument;

// A controller that makes counted undo managers.
class UndoMakingController : public StandInController {
public:
    // Holds a reference to the controller's counter, so the controller must outlive the managers
    // it makes.
    class CountedUndoManager : public CQKCommandUndoManager {
    public:
        explicit CountedUndoManager(int& deletions) : m_deletions(deletions) {}
        ~CountedUndoManager() override { ++m_deletions; }

    private:
        int& m_deletions;
    };

    IQKUndoManager* CreateUndoManager() override
    {
        // Together with deletions this shows how many managers are alive: created minus deletions.
        ++created;
        return new CountedUndoManager(deletions);
    }
    int created = 0;
    int deletions = 0;
};

// Replaces Save with a fixed result and opens up the name setters, so SaveAs can be tested without
// writing a file.
class NamedDocument : public CQKDocument {
public:
    using CQKDocument::CQKDocument;
    bool Save() override { return saveSucceeds; }
    void Name(wchar_t const* path, EQKDocumentFileType type)
    {
        SetFileName(path);
        SetFileType(type);
    }
    bool saveSucceeds = true;
};

TEST(CQKDocumentTest, NewDocumentDefaults)
{
    CQKDocument document(new StandInController());
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.IsRestored());
    EXPECT_FALSE(document.IsModifiedAfterAutosave());
    EXPECT_EQ(document.GetSize().x, 2100.0);
    EXPECT_EQ(document.GetSize().y, 2970.0);
    EXPECT_EQ(document.GetFileType(), qkDocumentFileTypeNone);
    // A document that was never named answers null, not an empty string.
    EXPECT_EQ(document.GetFileName(), nullptr);
    EXPECT_FALSE(document.CanUndo());
    // Undo without an undo manager answers false, and the depth and position below read as zero.
    EXPECT_FALSE(document.Undo());
    EXPECT_EQ(document.GetUndoDepth(), 0u);
    EXPECT_EQ(document.GetUndoPosition(), 0u);
    EXPECT_EQ(document.GetPreview(), nullptr);
    EXPECT_EQ(document.GetPrintablePages(), 0);
    EXPECT_NE(document.GetPrintingProperties(), nullptr);

    IQKDocument* asInterface = &document;
    EXPECT_EQ(asInterface->GetDocument(), asInterface);
    // Starts from a different base of the same object; the cast has to find the way back to the
    // full document.
    EXPECT_EQ(QKRttiCast<CQKDocument>(static_cast<IQKDocumentController*>(&document)), &document);
    EXPECT_NE(QKRttiCast<IQKDocumentDelegate>(static_cast<RTTIObject*>(asInterface)), nullptr);
}

TEST(CQKDocumentTest, SaveAsNeedsANameAndRestoresItOnFailure)
{
    NamedDocument unnamed(new StandInController());
    // Save would succeed here, so the refusal comes from the missing name alone, and the new name
    // must not stick.
    EXPECT_FALSE(unnamed.SaveAs(L"/tmp/a.wqm", static_cast<EQKDocumentFileType>(1)));
    EXPECT_EQ(unnamed.GetFileName(), nullptr);

    NamedDocument named(new StandInController());
    named.Name(L"/tmp/old.wqm", static_cast<EQKDocumentFileType>(1));
    named.saveSucceeds = false;
    // SaveAs puts the new name and type in place for Save, then has to put both back when it
    // fails: new.wqm with type 2 returns to old.wqm with type 1.
    EXPECT_FALSE(named.SaveAs(L"/tmp/new.wqm", static_cast<EQKDocumentFileType>(2)));
    EXPECT_STREQ(named.GetFileName(), L"/tmp/old.wqm");
    EXPECT_EQ(named.GetFileType(), 1);

    named.saveSucceeds = true;
    EXPECT_TRUE(named.SaveAs(L"/tmp/new.wqm", static_cast<EQKDocumentFileType>(2)));
    EXPECT_STREQ(named.GetFileName(), L"/tmp/new.wqm");
    EXPECT_EQ(named.GetFileType(), 2);
}

TEST(CQKDocumentTest, ModifiedFlagsThroughAutosaveAndSave)
{
    auto* controller = new StandInController();
    CQKDocument document(controller);
    document.SetModified(true);
    EXPECT_TRUE(controller->mark);
    // An autosave writes a copy, not the document's own file. It therefore clears only the flag
    // for changes since the last autosave; the document stays modified.
    document.Autosave();
    EXPECT_TRUE(document.IsModified());
    EXPECT_FALSE(document.IsModifiedAfterAutosave());
    document.SetModified(false);
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(controller->mark);
}

TEST(CQKDocumentTest, RestoreMarksTheDocumentModifiedWherever)
{
    auto* controller = new StandInController();
    CQKDocument document(controller);
    // The restored contents are already in an autosave copy but in no saved file, hence modified
    // yet not modified after autosave.
    document.Restore(L"Untitled3.wqzv");
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.IsRestored());
    EXPECT_FALSE(document.IsModifiedAfterAutosave());
    // The platform's mark is set, so closing asks before the work is lost.
    EXPECT_TRUE(controller->mark);
    EXPECT_STREQ(document.GetPathFileName(), L"Untitled3.wqzv");
}

TEST(CQKDocumentTest, InitializeReplacesTheUndoManagerAndClearsModified)
{
    auto* controller = new UndoMakingController();
    {
        CQKDocument document(controller);
        EXPECT_TRUE(document.Initialize());
        IQKUndoManager* first = document.GetUndoManager();
        ASSERT_NE(first, nullptr);
        document.SetModified(true);
        // The second call makes a new manager and deletes the first, which gives two created and
        // one deleted.
        EXPECT_TRUE(document.Initialize());
        EXPECT_EQ(controller->created, 2);
        EXPECT_EQ(controller->deletions, 1);
        EXPECT_FALSE(document.IsModified());
        EXPECT_FALSE(document.CanUndo());
        EXPECT_TRUE(document.IsUndoEnabled());
        // Read inside the block, while the document and its controller still exist. The queries
        // above must not have replaced the manager again.
        EXPECT_EQ(controller->deletions, 1);
    }
}

// ---------------------------------------------------------------- saving

class DocumentSaveTest : public apptest::IsolatedUserFolders {
};

TEST_F(DocumentSaveTest, SaveReplacesTheFileAndClearsModified)
{
    fs::path const target = Root() / "map.wqm";
    // An existing file with its own permissions is needed to see that replacing it keeps them.
    ASSERT_TRUE(apptest::WriteAll(target, "old"));
    ::chmod(target.c_str(), 0640);

    TextDocument document;
    document.SetName(Wide(target).c_str(), static_cast<EQKDocumentFileType>(1));
    document.Edit("new contents");
    ASSERT_TRUE(document.Save());
    EXPECT_EQ(apptest::ReadAll(target), "new contents");
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.Controller().mark);

    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask leaves the permission bits and drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // No temporary file is left beside the document.
    for (auto const& entry : fs::directory_iterator(Root()))
        EXPECT_EQ(entry.path().filename().string().rfind(".map.wqm", 0), std::string::npos);
}

TEST_F(DocumentSaveTest, AFailedSaveKeepsThePreviousFileAndTheModifiedFlag)
{
    fs::path const target = Root() / "map.wqm";
    ASSERT_TRUE(apptest::WriteAll(target, "previous version"));

    TextDocument document;
    document.SetName(Wide(target).c_str(), static_cast<EQKDocumentFileType>(1));
    document.Edit("half written");
    // Makes the write itself fail, after the name and type have been accepted.
    document.failWrites = true;
    EXPECT_FALSE(document.Save());
    EXPECT_EQ(apptest::ReadAll(target), "previous version");
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.Controller().mark);
    // With position 0, rfind can match only at the start of a name, so npos means that no entry
    // begins with ".map.wqm". The document itself, map.wqm, lacks the leading dot and does not
    // count.
    for (auto const& entry : fs::directory_iterator(Root()))
        EXPECT_EQ(entry.path().filename().string().rfind(".map.wqm", 0), std::string::npos);

    // A folder that does not exist cannot be saved into: reported, not
    // pretended.
    TextDocument lost;
    // The parent folder is never created, so this save fails without failWrites being set.
    lost.SetName(Wide(Root() / "missing" / "map.wqm").c_str(), static_cast<EQKDocumentFileType>(1));
    lost.Edit("text");
    EXPECT_FALSE(lost.Save());
    EXPECT_TRUE(lost.IsModified());

    // SaveAs onto a failing save keeps the old name as well.
    EXPECT_FALSE(document.SaveAs(Wide(Root() / "other.wqm").c_str(), static_cast<EQKDocumentFileType>(1)));
    // failWrites is still set, so this SaveAs fails in Save and the former path has to come back;
    // no other.wqm may appear either.
    EXPECT_EQ(document.GetFileName(), Wide(target));
    EXPECT_FALSE(fs::exists(Root() / "other.wqm"));
}

}  // namespace
