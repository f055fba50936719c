/*
 * Checks how a path or format code selects a reader or writer, and what the caller is told about
 * the outcome. Opening goes from extension to code to reader, with a second attempt for damaged
 * native files; saving goes from code to writer. Readers report success with a nonzero result and
 * writers with zero, and the outcome adds whether the document takes the path, which message to
 * show and whether a reader or writer existed. The fake document's call log proves which
 * operations ran and in what order. Real files are needed just for planner files, which are told
 * apart by their first bytes.
 */
#include "KQDocumentFormats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FakeDocumentFileOperations.h"

namespace {

using FormatCalls = std::vector<std::wstring>;

// Files with chosen first bytes in a folder of their own.
class DocumentFormatsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the folder name, so tests of this fixture do not share files
        // and TearDown can remove the whole folder.
        m_Folder = std::filesystem::temp_directory_path() /
                   ("kq-formats-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    // Binary mode and the explicit length keep zero bytes and line ends as given, which matters to
    // tests of the first bytes.
    std::wstring FileWith(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = m_Folder / name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file != nullptr) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return path.wstring();
    }

    std::filesystem::path m_Folder;
    FakeDocumentFileOperations m_Document;
};

}  // namespace

TEST(KQDocumentFormats, ExtensionsSelectCodesWithoutRegardToCase)
{
    // An empty optional means no known format: an unknown extension, a dot that belongs to a
    // folder ("/a.wqzv/none"), or a name without a dot ("/a/wqzv"). Documents and templates share
    // code 2.
    const std::vector<std::pair<std::wstring, std::optional<int>>> cases = {
        {L"/a/old.wqd", 1},     {L"/a/plan.KJR", 8},  {L"/a/m.mmap", 6},    {L"/a/p.Xml", 9},
        {L"/a/outline.txt", 10}, {L"/a/o.opml", 16},   {L"/a/w.wqp", 17},    {L"/a/map.WQZV", 2},
        {L"/a/t.wqmt", 2},      {L"/a/pic.png", {}},  {L"/a.wqzv/none", {}}, {L"/a/wqzv", {}},
    };
    for (const auto& [path, code] : cases) EXPECT_EQ(FormatCodeForPath(path), code) << std::string(path.begin(), path.end());
}

TEST_F(DocumentFormatsFixture, NativeDocumentTakesItsPathAndTemplateStaysUntitled)
{
    m_Document.m_Answers[L"DoLoadDocument"] = 1;
    const SKQOpenOutcome native = ReadDocumentFromFile(&m_Document, L"/maps/plan.WQZV");
    EXPECT_EQ(native.result, 1);
    EXPECT_TRUE(native.takesFilePath);
    EXPECT_TRUE(native.ClearsChangeCount());
    EXPECT_EQ(native.message, EKQOpenMessage::None);

    // A template has the same code and reader as a document, so the extension has to decide that
    // the path is not taken; otherwise saving the new map would write over the template.
    const SKQOpenOutcome fromTemplate = ReadDocumentFromFile(&m_Document, L"/maps/start.Wqmt");
    EXPECT_EQ(fromTemplate.result, 1);
    EXPECT_FALSE(fromTemplate.takesFilePath);
    EXPECT_EQ(m_Document.m_Calls, (FormatCalls{L"DoLoadDocument /maps/plan.WQZV", L"DoLoadDocument /maps/start.Wqmt"}));
}

TEST_F(DocumentFormatsFixture, NewerNativeFileIsRefusedWithOneMessageAndNoSalvage)
{
    m_Document.m_bLoadFindsNewer = true;
    // Renewing and the kernel reader would both answer 1, so the single entry in the call log
    // shows that neither was tried.
    m_Document.m_nDefaultAnswer = 1;  // a salvage would succeed
    m_Document.m_Answers[L"DoLoadDocument"] = 0;
    const SKQOpenOutcome outcome = ReadDocumentFromFile(&m_Document, L"/maps/later.wqzv");
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.newer, 1);
    EXPECT_EQ(outcome.message, EKQOpenMessage::NewerVersion);
    EXPECT_FALSE(outcome.takesFilePath);
    EXPECT_EQ(m_Document.m_Calls, (FormatCalls{L"DoLoadDocument /maps/later.wqzv"}));
    // The two flags add up to 12.
    EXPECT_EQ(OpenMessageFlags(outcome.message), 4 | 8);
    EXPECT_NE(std::wstring(OpenMessageText(outcome.message)).find(L"later version"), std::wstring::npos);
}

TEST_F(DocumentFormatsFixture, DamagedNativeFileIsSalvagedUntitled)
{
    m_Document.m_Answers[L"DoLoadDocument"] = 0;
    m_Document.m_Answers[L"RenewDocument"] = 1;
    // An unusual success value, to show that the salvage's own result is handed on and not reduced
    // to 1.
    m_Document.m_Answers[L"TryLoadDocumentByKernel"] = 7;
    const SKQOpenOutcome outcome = ReadDocumentFromFile(&m_Document, L"/maps/damaged.wqzv");
    EXPECT_EQ(outcome.result, 7);
    EXPECT_TRUE(outcome.salvaged);
    EXPECT_FALSE(outcome.takesFilePath) << "the next save must not overwrite the damaged original";
    EXPECT_EQ(outcome.message, EKQOpenMessage::MapWasRestored);
    EXPECT_EQ(OpenMessageFlags(outcome.message), 0x301);
    // Renewing has to come between the two readers, so that the second one starts on a fresh
    // document and not on what the failed load left behind.
    EXPECT_EQ(m_Document.m_Calls, (FormatCalls{L"DoLoadDocument /maps/damaged.wqzv", L"RenewDocument",
                                         L"TryLoadDocumentByKernel /maps/damaged.wqzv"}));
}

TEST_F(DocumentFormatsFixture, FailedSalvageAndThrowingReadersFail)
{
    // A reader that throws is treated like one that answers 0, so the salvage is still attempted;
    // it ends at RenewDocument, which fails here.
    m_Document.m_Throwing = {L"DoLoadDocument"};
    m_Document.m_Answers[L"RenewDocument"] = 0;
    SKQOpenOutcome outcome = ReadDocumentFromFile(&m_Document, L"/maps/bad.wqzv");
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.message, EKQOpenMessage::None);
    EXPECT_EQ(m_Document.m_Calls.size(), 2u) << "no fresh document, no salvage";

    // The fake keeps adding to its log, so it is emptied before the calls are counted again.
    m_Document.m_Calls.clear();
    m_Document.m_Answers[L"RenewDocument"] = 1;
    // Now both readers throw. The log holds three calls, load, renew and kernel reader, and the
    // exception still becomes a plain result of 0.
    m_Document.m_Throwing = {L"DoLoadDocument", L"TryLoadDocumentByKernel"};
    outcome = OpenDocumentOfFormat(&m_Document, L"/maps/bad.wqzv", 2);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_FALSE(outcome.salvaged);
    EXPECT_EQ(m_Document.m_Calls.size(), 3u);

    // Without a document, each function gives its own failure value: 0 for opening, 1 for saving.
    EXPECT_EQ(OpenDocumentOfFormat(nullptr, L"/maps/x.wqzv", 2).result, 0);
    EXPECT_EQ(SaveDocumentOfFormat(nullptr, L"/maps/x.wqzv", 2, L"").result, 1);
}

TEST_F(DocumentFormatsFixture, ImportsOpenUntitledAndPassTheirResultOn)
{
    m_Document.m_nDefaultAnswer = 1;
    m_Document.m_nOutlineKind = 1;
    // Codes 0, 1, 3, 4 and 5 share one reader. The 1 at the end of the outline call is
    // m_nOutlineKind, asked of the document before the import. Codes 2 and 17 are left to other
    // tests because their handling depends on more than the code.
    const std::vector<std::pair<int, std::wstring>> readers = {
        {0, L"DoImportVozuDevOld /f"}, {1, L"DoImportVozuDevOld /f"},    {3, L"DoImportVozuDevOld /f"},
        {4, L"DoImportVozuDevOld /f"}, {5, L"DoImportVozuDevOld /f"},    {6, L"DoImportMindManager /f"},
        {8, L"DoImportCorvanProject /f"}, {9, L"DoImportMSProject /f"}, {10, L"DoImportOutline /f 1"},
        {16, L"DoImportOPML /f"},
    };
    for (const auto& [code, call] : readers) {
        m_Document.m_Calls.clear();
        const SKQOpenOutcome outcome = OpenDocumentOfFormat(&m_Document, L"/f", code);
        EXPECT_EQ(outcome.result, 1) << code;
        EXPECT_FALSE(outcome.takesFilePath) << code;
        EXPECT_EQ(m_Document.m_Calls, FormatCalls{call}) << code;
    }
    // These codes fail before the document is touched, and noReader tells this apart from a reader
    // that ran and failed.
    for (int code : {7, 11, 12, 13, 14, 15, 18, -1}) {
        m_Document.m_Calls.clear();
        EXPECT_EQ(OpenDocumentOfFormat(&m_Document, L"/f", code).result, 0) << code;
        EXPECT_TRUE(OpenDocumentOfFormat(&m_Document, L"/f", code).noReader) << code;
        EXPECT_TRUE(m_Document.m_Calls.empty()) << code;
    }

    // The text outline's own result, whatever it is, reaches the caller.
    m_Document.m_Answers[L"DoImportOutline"] = 5;
    const SKQOpenOutcome outline = ReadDocumentFromFile(&m_Document, L"/notes/list.txt");
    EXPECT_EQ(outline.result, 5);
    // The value 5 counts as success just as 1 does, so the imported map starts without unsaved
    // changes.
    EXPECT_TRUE(outline.ClearsChangeCount());
    EXPECT_FALSE(outline.takesFilePath);
}

TEST_F(DocumentFormatsFixture, FailedMindManagerImportSaysSo)
{
    m_Document.m_Answers[L"DoImportMindManager"] = 0;
    const SKQOpenOutcome outcome = ReadDocumentFromFile(&m_Document, L"/m/ideas.mmap");
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.message, EKQOpenMessage::ImportFailed);
    EXPECT_STREQ(OpenMessageText(outcome.message), L"Import failed!");
    EXPECT_EQ(OpenMessageFlags(outcome.message), 1);

    // A failed project import stays silent, unlike the one above: the message belongs to this one
    // format, not to imports in general.
    m_Document.m_Answers[L"DoImportMSProject"] = 0;
    EXPECT_EQ(ReadDocumentFromFile(&m_Document, L"/m/plan.xml").message, EKQOpenMessage::None);
}

TEST_F(DocumentFormatsFixture, PlannerFileIsReadByItsFirstFourBytes)
{
    m_Document.m_nDefaultAnswer = 1;
    // The length is given because the literal contains zero bytes; without it the string would end
    // after the fifth byte. The first four bytes, "WQZV", are what the test of the type looks at.
    const std::wstring native = FileWith("native.wqp", std::string("WQZV\x0b\0\0\0", 8));
    const std::wstring planner = FileWith("planner.wqp", "PLAN-document");
    const std::wstring shorter = FileWith("short.wqp", "WQZ");
    const std::wstring empty = FileWith("empty.wqp", "");
    const std::wstring missing = (m_Folder / "missing.wqp").wstring();

    EXPECT_EQ(ReadFileTypeTag(native), kNativeFileType);
    // Three bytes do not fill a tag, so the result is 0 and not a partial value that might match
    // by chance.
    EXPECT_EQ(ReadFileTypeTag(shorter), 0u);

    const SKQOpenOutcome nativeOutcome = ReadDocumentFromFile(&m_Document, native);
    EXPECT_EQ(nativeOutcome.result, 1);
    EXPECT_FALSE(nativeOutcome.takesFilePath) << "a native document under the planner's extension opens untitled";
    EXPECT_EQ(m_Document.m_Calls, FormatCalls{L"DoLoadDocument " + native});

    // Whatever lacks the native tag goes to the planner's importer, including an empty or missing
    // file. Finding out that a file cannot be read is thus left to the importer.
    for (const std::wstring& path : {planner, shorter, empty, missing}) {
        m_Document.m_Calls.clear();
        EXPECT_EQ(ReadDocumentFromFile(&m_Document, path).result, 1);
        EXPECT_EQ(m_Document.m_Calls, FormatCalls{L"DoImportWQProject " + path});
    }

    // A newer native file under "wqp" fails like any import: no message.
    m_Document.m_bLoadFindsNewer = true;
    m_Document.m_Answers[L"DoLoadDocument"] = 0;
    // The newer flag still reaches the caller, but the message and the salvage belong to the
    // native extensions. The same answers under "wqzv" give NewerVersion.
    const SKQOpenOutcome newer = ReadDocumentFromFile(&m_Document, native);
    EXPECT_EQ(newer.result, 0);
    EXPECT_EQ(newer.newer, 1);
    EXPECT_EQ(newer.message, EKQOpenMessage::None);
}

TEST(KQDocumentFormats, EachCodeSavesWithItsWriter)
{
    struct SaveCase {
        int code;
        std::wstring call;  // empty: no writer
        bool noteRecent;
    };
    // Codes 0 to 5 share the native writer, yet just code 2 puts the file among the recent ones.
    // Web pages use one writer with kind 0 for code 12 and 1 for code 13. Codes 6, 8 and 17 can be
    // opened but not saved.
    const std::vector<SaveCase> cases = {
        {2, L"DoSaveDocument /out /saved/as", true},  {0, L"DoSaveDocument /out /saved/as", false},
        {1, L"DoSaveDocument /out /saved/as", false}, {3, L"DoSaveDocument /out /saved/as", false},
        {4, L"DoSaveDocument /out /saved/as", false}, {5, L"DoSaveDocument /out /saved/as", false},
        {9, L"DoExportMSProject /out", false},        {10, L"DoExportOutline /out", false},
        {11, L"SaveRTFOutline /out", false},          {12, L"DoExportWebPage /out 0", false},
        {13, L"DoExportWebPage /out 1", false},       {14, L"DoExportPDF /out", false},
        {15, L"DoExportMSPowerPoint /out", false},    {16, L"DoExportOPML /out", false},
        {6, L"", false},  {7, L"", false}, {8, L"", false}, {17, L"", false}, {99, L"", false}, {-1, L"", false},
    };
    for (const SaveCase& c : cases) {
        // A new document for each code, so that its log holds at most the one call expected.
        FakeDocumentFileOperations document;
        document.m_nDefaultAnswer = 0;  // every writer succeeds
        const SKQSaveOutcome written = SaveDocumentOfFormat(&document, L"/out", c.code, L"/saved/as");
        // The result is 0 or 1: a missing writer gives the same 1 as a failed one, and noWriter
        // tells them apart.
        EXPECT_EQ(written.result, c.call.empty() ? 1 : 0) << "code " << c.code;
        EXPECT_EQ(written.noteRecent, c.noteRecent) << "code " << c.code;
        EXPECT_EQ(written.noWriter, c.call.empty()) << "code " << c.code;
        EXPECT_EQ(document.m_Calls, c.call.empty() ? FormatCalls{} : FormatCalls{c.call}) << "code " << c.code;

        // A writer's failure (any nonzero answer, or a throw) is the save's.
        document.m_nDefaultAnswer = -3;
        const SKQSaveOutcome failed = SaveDocumentOfFormat(&document, L"/out", c.code, L"/saved/as");
        EXPECT_EQ(failed.result, 1) << "code " << c.code;
        EXPECT_FALSE(failed.noteRecent) << "code " << c.code;
        EXPECT_EQ(failed.noWriter, c.call.empty()) << "a writer that failed was there: code " << c.code;
    }

    // A throw from the writer must end in the same result and not leave the save function.
    FakeDocumentFileOperations throwing;
    throwing.m_Throwing = {L"DoExportPDF"};
    EXPECT_EQ(SaveDocumentOfFormat(&throwing, L"/out", 14, L"").result, 1);
}

TEST(KQDocumentFormats, PlatformSaveWritesNativeExtensionsOnlyAndReportsFailure)
{
    FakeDocumentFileOperations document;
    EXPECT_EQ(WriteDocumentToFile(&document, L"/m/map.WQZV", L"/m/map.WQZV").result, 0);
    EXPECT_EQ(WriteDocumentToFile(&document, L"/m/t.wqmt", L"").result, 0);
    // The extension txt belongs to code 10, which SaveDocumentOfFormat does write. This function
    // refuses it without calling a writer, so a plain save cannot turn a map into an outline and
    // lose the rest.
    EXPECT_EQ(WriteDocumentToFile(&document, L"/m/map.txt", L"").result, 1);
    EXPECT_TRUE(WriteDocumentToFile(&document, L"/m/map.txt", L"").noWriter);
    // Two entries for four saves: the attempts on map.txt left none. The blank at the end of the
    // second entry is the empty save path.
    EXPECT_EQ(document.m_Calls, (FormatCalls{L"DoSaveDocument /m/map.WQZV /m/map.WQZV", L"DoSaveDocument /m/t.wqmt "}));

    // For a writer 1 is a failure, although the same answer from a reader would mean success.
    document.m_nDefaultAnswer = 1;
    EXPECT_EQ(WriteDocumentToFile(&document, L"/m/map.wqzv", L"").result, 1) << "a failed write is not a save";
}
