// The file side of an open document under the format dispatch: which
// document object it holds after a failed open, and what it says when a
// reader or writer is missing.

#include "DocumentModelFixture.h"

#include "CKQOpenDocument.h"
#include "KQDocumentFormats.h"

namespace document_model_test {

using OpenDocumentTest = DocumentModelTest;

TEST_F(OpenDocumentTest, ADamagedFileIsRestoredIntoAFreshDocumentAndALaterVersionRefusedInTheSameOne)
{
    auto map = NewMap();
    Rename(*map, L"Harvest");
    ASSERT_EQ(map->DoSaveDocument(WidePath(File("map.wqzv")), L""), 0);
    std::string const bytes = ReadFile(File("map.wqzv"));

    // Cut after its kernel: the half-read object is gone, and the fresh
    // one holds what the kernel had, untitled.
    WriteBytes(File("cut.wqzv"), bytes.substr(0, bytes.size() / 2));
    CKQOpenDocument open;
    // The address is kept only for comparison after the read, because a salvage replaces the
    // object it points to. A reference taken from GetDocument before a read must not be used after
    // it.
    CKQDocument const* first = &open.GetDocument();
    SKQOpenOutcome const cut = ReadDocumentFromFile(&open, WidePath(File("cut.wqzv")));
    EXPECT_EQ(cut.result, 1);
    EXPECT_TRUE(cut.salvaged);
    EXPECT_EQ(cut.message, EKQOpenMessage::MapWasRestored);
    // A restored map does not take over the path it was read from, unlike the whole file read at
    // the end of this test.
    EXPECT_FALSE(cut.takesFilePath);
    EXPECT_NE(&open.GetDocument(), first);
    ASSERT_EQ(open.GetDocument().GetPageCount(), 1);
    EXPECT_EQ(CentralTopic(open.GetDocument())->GetName(), L"Harvest");
    EXPECT_TRUE(open.GetLastError().empty());

    // Cut before any page: nothing to restore.
    WriteBytes(File("short.wqzv"), bytes.substr(0, 40));
    CKQOpenDocument refusedShort;
    SKQOpenOutcome const tooShort = ReadDocumentFromFile(&refusedShort, WidePath(File("short.wqzv")));
    EXPECT_EQ(tooShort.result, 0);
    EXPECT_FALSE(tooShort.salvaged);
    EXPECT_EQ(refusedShort.GetDocument().GetPageCount(), 0);
    EXPECT_NE(refusedShort.GetLastError().find(L"damaged"), std::wstring::npos);

    std::string later = bytes;
    // Only the byte at offset 4 differs from the good file, so the refusal comes from this value
    // and not from damage.
    later[4] = 12;
    WriteBytes(File("later.wqzv"), later);
    CKQOpenDocument refused;
    first = &refused.GetDocument();
    SKQOpenOutcome const newer = ReadDocumentFromFile(&refused, WidePath(File("later.wqzv")));
    EXPECT_EQ(newer.result, 0);
    EXPECT_EQ(newer.newer, 1);
    EXPECT_EQ(newer.message, EKQOpenMessage::NewerVersion);
    EXPECT_EQ(&refused.GetDocument(), first) << "a later version is refused, not salvaged";

    // The object that has just refused a file is used again: a refusal must leave it able to read
    // the next one, and a good read must leave no error text.
    SKQOpenOutcome const whole = ReadDocumentFromFile(&refused, WidePath(File("map.wqzv")));
    EXPECT_EQ(whole.result, 1);
    EXPECT_TRUE(whole.takesFilePath);
    EXPECT_TRUE(refused.GetLastError().empty());
    EXPECT_EQ(CentralTopic(refused.GetDocument())->GetName(), L"Harvest");
}

TEST_F(OpenDocumentTest, WritersFailWithTheirReasonAndWriteNothing)
{
    CKQOpenDocument open;
    open.GetDocument().AddPage({0.0, 0.0});
    // The slides need the presentation library, which is not beside the
    // test program.
    SKQSaveOutcome const slides = SaveDocumentOfFormat(&open, WidePath(File("out.pptx")), 15, L"");
    // Save results run opposite to open results: here 0 is success and 1 is failure, while a
    // failed open gives 0.
    EXPECT_EQ(slides.result, 1);
    // A writer was found for this format and then failed, so the error text speaks of writing and
    // noWriter stays false.
    EXPECT_FALSE(slides.noWriter);
    EXPECT_EQ(open.GetLastError(), L"The file could not be written; the previous file is kept.");
    EXPECT_FALSE(fs::exists(File("out.pptx")));
    EXPECT_EQ(SaveDocumentOfFormat(&open, WidePath(File("out.txt")), 10, L"").result, 0);
    // The slides' error was still held before this save, so the empty text shows that a successful
    // save clears it.
    EXPECT_TRUE(open.GetLastError().empty());
    EXPECT_EQ(SaveDocumentOfFormat(&open, WidePath(File("out.opml")), 16, L"").result, 0);
    EXPECT_TRUE(open.GetLastError().empty());
    EXPECT_EQ(SaveDocumentOfFormat(&open, WidePath(File("out.xml")), 9, L"").result, 0);
    EXPECT_TRUE(open.GetLastError().empty());
    EXPECT_NE(ReadFile(File("out.xml")).find("<Project xmlns='http://schemas.microsoft.com/project'>"), std::string::npos);
    // On Linux /dev/full can be opened but refuses written data as if the disk were full, so the
    // failure comes in writing, not in opening.
    EXPECT_EQ(SaveDocumentOfFormat(&open, L"/dev/full", 9, L"").result, 1);
    EXPECT_EQ(open.GetLastError(), L"The file could not be written; the previous file is kept.");
    // This test wrote neither of the two files opened from here on. Both opens return 0, but the
    // two formats must leave different reasons.
    EXPECT_EQ(OpenDocumentOfFormat(&open, WidePath(File("out.wqp")), 17).result, 0);
    EXPECT_EQ(open.GetLastError(), L"The file could not be read.");
    EXPECT_EQ(OpenDocumentOfFormat(&open, WidePath(File("out.mmap")), 6).result, 0);
    EXPECT_EQ(open.GetLastError(), L"The file could not be read: its reader is missing or did not understand it.");
}

}  // namespace document_model_test
