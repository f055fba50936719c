// The text outline written from a kernel's pages: golden bytes of the
// outline's cases, the options as the export dialog gives them, and the
// file left as it was when the outline could not be written.

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../Corvanta/VJKernelX/VozuDev/MindMapFixture.h"
#include "CKQExportOutline.h"
#include "CKQKernelOutlineDocument.h"
#include "CKQOutlineExportDlgData.h"
#include "FileBytes.h"
#include "KQSingleHyperLink.h"
#include "KQTextOutlineExport.h"
#include "MKQExportOutline2TextOnly.h"
#include "SmallStack.h"
#include "TempFolder.h"

namespace {

// The bytes of an outline file holding the text: FF FE, then the units.
std::string OutlineBytes(std::wstring const& text)
{
    return "\xFF\xFE" + MKQExportOutline2TextOnly::EncodeUnits(text);
}

class TextOutlineExport : public kernel_test::MindMap {
protected:
    // One page: A with B (and B's D) and C.
    void BuildFirstPage()
    {
        m_a = NewMap(&m_page);
        m_kernel.Edit([&] { m_a->SetName(L"A"); });
        m_b = NewTask(m_a, L"B");
        m_d = NewTask(m_b, L"D");
        m_c = NewTask(m_a, L"C");
    }
    static KQOutlineWriteOptions Options(std::wstring unit, bool numbering, bool notes = false, bool links = false)
    {
        return {std::move(unit), notes, links, numbering};
    }
    // The file written with the options; empty when the export failed.
    std::string Export(KQOutlineWriteOptions const& options)
    {
        auto writer = CKQExportOutline::Create(CKQExportOutline::eKQExportOutlineTextOnly);
        writer->SetDocument(&m_document);
        std::wstring const path = m_folder.Wide() + L"Outline.txt";
        if (!writer->WriteTopicsOutline(path, options))
            return {};
        return ReadFile(m_folder.Path() / "Outline.txt");
    }
    void SetLink(CKJTask* task, std::wstring const& target, EKQHyperLinkType type)
    {
        std::wstring const link = CKQSingleHyperLink::MakeLinkString(CKQHyperLink(target, type, eKQHyperLinkSaveNone));
        m_kernel.Edit([&] { task->SetHyperlink(link, type == eKQHyperLinkTopic ? KQReadDecimal(target) : 0); });
    }

    CKQKernelOutlineDocument m_document{m_kernel.Kernel()};
    TempFolder m_folder;
    CKJProject* m_page = nullptr;
    CKJTask* m_a = nullptr;
    CKJTask* m_b = nullptr;
    CKJTask* m_c = nullptr;
    CKJTask* m_d = nullptr;
};

TEST_F(TextOutlineExport, OnePageNumberedIndentedOrPlain)
{
    BuildFirstPage();
    EXPECT_EQ(Export(Options(L"\t", true)), OutlineBytes(L"1 A\n\t1.1 B\n\t\t1.1.1 D\n\t1.2 C"));
    EXPECT_EQ(Export(Options(L"\t", false)), OutlineBytes(L"A\n\tB\n\t\tD\n\tC"));
    EXPECT_EQ(Export(Options(L" ", false)), OutlineBytes(L"A\n B\n  D\n C"));
    EXPECT_EQ(Export(Options(L"", true)), OutlineBytes(L"1 A\n1.1 B\n1.1.1 D\n1.2 C"));
    // The bytes themselves: little-endian units, one LF between lines.
    EXPECT_EQ(Export(Options(L"", false)), std::string("\xFF\xFE" "A\0\n\0B\0\n\0D\0\n\0C\0", 16));
}

TEST_F(TextOutlineExport, AFloatingTopicIsTheSecondTopLevelTopic)
{
    BuildFirstPage();
    NewTask(RootTask(m_page), L"F");
    EXPECT_EQ(Export(Options(L"\t", true)), OutlineBytes(L"1 A\n\t1.1 B\n\t\t1.1.1 D\n\t1.2 C\n2 F"));
}

TEST_F(TextOutlineExport, NoteAndLinkLinesFollowTheirTopic)
{
    BuildFirstPage();
    m_kernel.Edit([&] {
        m_b->SetNote(L"about B");
        m_c->SetNote(L"first\nsecond");
    });
    SetLink(m_a, L"https://example.org/", eKQHyperLinkURL);
    SetLink(m_b, std::to_wstring(m_c->GetID()), eKQHyperLinkTopic);
    SetLink(m_d, L"/home/user/plan.txt", eKQHyperLinkFile);
    SetLink(m_c, L"/home/user", eKQHyperLinkFolder);
    std::wstring const all =
        L"A\n>>Link: https://example.org/\n\tB\n>>Note: about B\n\t\tD\n>>Link: /home/user/plan.txt"
        L"\n\tC\n>>Note: first\nsecond\n>>Link: /home/user";
    EXPECT_EQ(Export(Options(L"\t", false, true, true)), OutlineBytes(all));
    EXPECT_EQ(Export(Options(L"\t", false, true, false)),
              OutlineBytes(L"A\n\tB\n>>Note: about B\n\t\tD\n\tC\n>>Note: first\nsecond"));
    EXPECT_EQ(Export(Options(L"\t", false, false, true)),
              OutlineBytes(L"A\n>>Link: https://example.org/\n\tB\n\t\tD\n>>Link: /home/user/plan.txt\n\tC\n>>Link: /home/user"));
    // A mail link writes its text; a stored string that is no link writes
    // no link line.
    SetLink(m_a, L"mailto:someone@example.org", eKQHyperLinkEMail);
    m_kernel.Edit([&] { m_b->SetHyperlink(L"not a link string", 0); });
    EXPECT_EQ(Export(Options(L"", false, false, true)),
              OutlineBytes(L"A\n>>Link: mailto:someone@example.org\nB\nD\n>>Link: /home/user/plan.txt\nC\n>>Link: /home/user"));
}

TEST_F(TextOutlineExport, PagesAreSeparatedAndNumberedEachFromOne)
{
    BuildFirstPage();
    CKJProject* second = nullptr;
    CKJTask* x = NewMap(&second);
    m_kernel.Edit([&] { x->SetName(L"X"); });
    NewTask(x, L"Y");
    EXPECT_EQ(Export(Options(L"\t", true)),
              OutlineBytes(L"1 A\n\t1.1 B\n\t\t1.1.1 D\n\t1.2 C\n>>New Map\n1 X\n\t1.1 Y"));
    // Empty pages add only their separators, the first one nothing.
    NewPage();
    NewPage();
    EXPECT_EQ(Export(Options(L"", false)), OutlineBytes(L"A\nB\nD\nC\n>>New Map\nX\nY\n>>New Map\n\n>>New Map\n"));
    EXPECT_EQ(Export(Options(L"", false)).substr(0, 2), "\xFF\xFE");
}

TEST_F(TextOutlineExport, AnEmptyFirstPageWritesNothingBeforeTheNextSeparator)
{
    NewPage();
    EXPECT_EQ(Export(Options(L"\t", true)), OutlineBytes(L""));
    CKJTask* x = NewMap();
    m_kernel.Edit([&] { x->SetName(L"X"); });
    EXPECT_EQ(Export(Options(L"\t", true)), OutlineBytes(L"\n>>New Map\n1 X"));
}

TEST_F(TextOutlineExport, CharactersBeyondSixteenBitsBecomeSurrogatePairs)
{
    CKJTask* a = NewMap();
    // A character held whole, and one already held as its two units.
    m_kernel.Edit([&] { a->SetName(std::wstring(L"a") + wchar_t(0x1F600) + L"b" + wchar_t(0xD83D) + wchar_t(0xDE00)); });
    std::string const expected = std::string("\xFF\xFE" "a\0" "\x3D\xD8\x00\xDE" "b\0" "\x3D\xD8\x00\xDE", 14);
    EXPECT_EQ(Export(Options(L"", false)), expected);
    EXPECT_EQ(MKQExportOutline2TextOnly::EncodeUnits(std::wstring(1, wchar_t(0x110000))), "\xFD\xFF");
    EXPECT_EQ(MKQExportOutline2TextOnly::EncodeUnits(std::wstring(1, wchar_t(0xE9))), std::string("\xE9\0", 2));
}

TEST_F(TextOutlineExport, TheDialogOptionsChooseUnitAndParts)
{
    BuildFirstPage();
    m_kernel.Edit([&] { m_b->SetNote(L"n"); });
    CKQOutlineExportDlgData options;
    options.SetUseFormatting(1);
    std::wstring const path = m_folder.Wide() + L"Options.txt";
    auto exported = [&] {
        EXPECT_EQ(KQExportTextOutline(m_document, path, options), 0);
        return ReadFile(m_folder.Path() / "Options.txt");
    };
    // The defaults: tabs, notes and links, no numbers.
    EXPECT_EQ(exported(), OutlineBytes(L"A\n\tB\n>>Note: n\n\t\tD\n\tC"));
    EXPECT_EQ(options.m_UseFormatting.GetValue(), 0) << "a text outline is written without formatting";
    options.SetIndentStyle(1);
    options.SetUseNumeration(1);
    options.SetIncTextNotes(0);
    EXPECT_EQ(exported(), OutlineBytes(L"1 A\n 1.1 B\n  1.1.1 D\n 1.2 C"));
    options.SetUseIndents(0);
    EXPECT_EQ(exported(), OutlineBytes(L"1 A\n1.1 B\n1.1.1 D\n1.2 C"));
}

TEST_F(TextOutlineExport, AnUnwritablePathFailsAndKeepsWhatWasThere)
{
    BuildFirstPage();
    EXPECT_EQ(CKQExportOutline::Create(1), nullptr);
    CKQOutlineExportDlgData options;
    m_folder.MakeFolder("folder");
    for (std::wstring const& path : {m_folder.Wide() + L"missing/Outline.txt", m_folder.Wide() + L"folder", std::wstring()})
        EXPECT_EQ(KQExportTextOutline(m_document, path, options), 1);
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "missing"));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder.Path() / "folder"));
    auto writer = CKQExportOutline::Create(CKQExportOutline::eKQExportOutlineTextOnly);
    EXPECT_FALSE(writer->WriteTopicsOutline(m_folder.Wide() + L"NoDocument.txt", Options(L"", false)));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "NoDocument.txt"));
}

// A disk that fills up, shown with a file-size limit in a child process
// that ignores SIGXFSZ as the application does: the export answers failure
// and the previous outline stays whole.
TEST_F(TextOutlineExport, AWriteThatDoesNotFitIsAFailure)
{
    CKJTask* a = NewMap();
    m_kernel.Edit([&] {
        for (int n = 0; n < 5000; ++n)
            Tasks()->NewTask(a, -1)->SetName(L"A topic with a long enough title " + std::to_wstring(n));
    });
    std::string const kept = "the outline that was there";
    m_folder.Write("Outline.txt", kept);
    CKQOutlineExportDlgData options;
    std::wstring const path = m_folder.Wide() + L"Outline.txt";
    pid_t const child = ::fork();
    if (child == 0) {
        rlimit const limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
        ::_exit(KQExportTextOutline(m_document, path, options) == 1 ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an outline that did not fit reported success";
    EXPECT_EQ(ReadFile(m_folder.Path() / "Outline.txt"), kept);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()), {}), 1) << "no temporary file stays";
    // Without the limit the same outline is written.
    EXPECT_EQ(KQExportTextOutline(m_document, path, options), 0);
    EXPECT_GT(ReadFile(m_folder.Path() / "Outline.txt").size(), 64U * 1024U);
}

TEST_F(TextOutlineExport, AVeryDeepChainIsWrittenWithoutRecursion)
{
    constexpr int kDepth = 100000;
    CKJTask* deepest = NewMap();
    m_kernel.Edit([&] {
        for (int n = 0; n < kDepth; ++n)
            deepest = Tasks()->NewTask(deepest, -1);
        deepest->SetName(L"Z");
    });
    std::string written;
    RunOnSmallStack([&] { written = Export(Options(L"", false)); });
    // "Central", then each topic of the chain (new topics are untitled
    // "Topic"), the last one Z.
    std::wstring expected = L"Central";
    for (int n = 1; n < kDepth; ++n)
        expected += L"\nTopic";
    // Compared whole: a diff of two such files would not fit in memory.
    EXPECT_TRUE(written == OutlineBytes(expected + L"\nZ"));
}

}  // namespace
