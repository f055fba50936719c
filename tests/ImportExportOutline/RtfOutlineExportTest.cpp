// The RTF outline written from a kernel's pages: the merged font and
// colour tables, numbers, indentation, links and notes, pages, the file's
// 7-bit bytes, a failed write, and what LibreOffice reads from it.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../Corvanta/VJKernelX/VozuDev/MindMapFixture.h"
#include "CKQKernelOutlineDocument.h"
#include "CKQOutlineExportDlgData.h"
#include "CKQRtfOutlineExport.h"
#include "FileBytes.h"
#include "KQRtfTables.h"
#include "KQSingleHyperLink.h"
#include "TempFolder.h"

namespace {

// A title in Helvetica (character set 77) and red, as the Cocoa dialect
// writes one.
std::wstring Helvetica(std::wstring const& text)
{
    // The colour table opens with an empty entry, so \cf1 is white and \cf2 is red. The text goes
    // in as it stands: a brace or backslash in it would be read as RTF.
    return L"{\\rtf1\\ansi\\ansicpg1252\\cocoartf1038{\\fonttbl\\f0\\fswiss\\fcharset77 Helvetica;}\n"
           L"{\\colortbl;\\red255\\green255\\blue255;\\red255\\green0\\blue0;}\n"
           L"\\pard\\tx560\\ql\\qnatural\\f0\\fs24 \\cf2 " + text + L"}";
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t Count(std::string const& text, std::string const& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(RtfTables, FontEntries)
{
    std::vector<CQKFontInfo> fonts;
    EXPECT_TRUE(KQRtfTables::FillFontTable(L"{\\fonttbl\\f0\\fswiss\\fcharset77 Helvetica;}", fonts));
    ASSERT_EQ(fonts.size(), 1U);
    EXPECT_EQ(fonts[0], CQKFontInfo(CQKFontInfo::eSwiss, 77, L"Helvetica"));

    fonts.clear();
    // The same table with a group round each font and a line break between the groups. The \fname
    // group gives the alternative name, the fourth value of the entry.
    EXPECT_TRUE(KQRtfTables::FillFontTable(
        L"{\\fonttbl{\\f0\\froman Times;}\n{\\f1\\fnil\\fprq2\\fcharset0{\\*\\fname Alt;}Lucida Grande;}}", fonts));
    ASSERT_EQ(fonts.size(), 2U);
    EXPECT_EQ(fonts[0], CQKFontInfo(CQKFontInfo::eRoman, 1, L"Times")) << "no character set gives 1";
    EXPECT_EQ(fonts[1], CQKFontInfo(CQKFontInfo::eNil, 0, L"Lucida Grande", L"Alt"));

    // Four digits of character set end the table there.
    fonts.clear();
    EXPECT_FALSE(KQRtfTables::FillFontTable(L"{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fswiss\\fcharset1234 X;}}", fonts));
    // Arial, read before the failure, stays in the list, so a caller has to check the result and
    // not just whether fonts is empty.
    EXPECT_EQ(fonts.size(), 1U);
    // Each text breaks one rule: the name ends without a semicolon, the font has no number, the
    // family is unknown, the alternative name has no semicolon of its own, or there is no font
    // table at all.
    for (wchar_t const* broken : {L"{\\fonttbl{\\f0\\fswiss Arial}", L"{\\fonttbl{\\fx\\fswiss A;}}",
                                  L"{\\fonttbl{\\f0\\fwhat A;}}", L"{\\fonttbl{\\f0\\fnil{\\*\\fname A}B;}}", L"none"}) {
        fonts.clear();
        // The five texts differ in length, so the length printed tells which one was accepted.
        EXPECT_FALSE(KQRtfTables::FillFontTable(broken, fonts)) << std::wstring(broken).size();
    }
}

TEST(RtfTables, ColourEntries)
{
    std::vector<unsigned long> colours;
    EXPECT_TRUE(KQRtfTables::FillColorTable(L"{\\colortbl;\\red255\\green255\\blue255;}", colours));
    EXPECT_EQ(colours, std::vector<unsigned long>{0xFFFFFF});
    EXPECT_TRUE(KQRtfTables::FillColorTable(L"{\\colortbl;\\red1\\green2\\blue3;\n\\red0\\green0\\blue128;}", colours));
    // Red is the lowest byte: 1, 2, 3 gives 0x030201, and blue 128 alone gives 0x800000. The list
    // was not emptied after the call before, so white being gone shows that a call replaces what
    // the list held.
    EXPECT_EQ(colours, (std::vector<unsigned long>{0x030201, 0x800000}));
    // A blank after a number fails the whole table, as do four digits.
    EXPECT_FALSE(KQRtfTables::FillColorTable(L"{\\colortbl;\\red255 \\green0\\blue0;}", colours));
    EXPECT_FALSE(KQRtfTables::FillColorTable(L"{\\colortbl;\\red1000\\green0\\blue0;}", colours));
    // The parts must come as red, green, blue; the next two calls fail for a missing last
    // semicolon and for a table of another kind.
    EXPECT_FALSE(KQRtfTables::FillColorTable(L"{\\colortbl;\\green0\\red0\\blue0;}", colours));
    EXPECT_FALSE(KQRtfTables::FillColorTable(L"{\\colortbl;\\red0\\green0\\blue0}", colours));
    EXPECT_FALSE(KQRtfTables::FillColorTable(L"{\\fonttbl}", colours));
}

TEST(RtfPieces, RenumberingAndCutting)
{
    struct Case {
        wchar_t const* piece;
        wchar_t const* tag;
        // The old number is the index and the new number the value. A value of -1, or a number
        // past the end, leaves the tag as it was.
        std::vector<int> map;
        wchar_t const* result;
    } const cases[] = {
        {L"\\f1\\fs28 a", L"\\f", {5, 7}, L"\\f7\\fs28 a"},
        {L"\\f0\\fcharset0 \\f1", L"\\f", {3, 4}, L"\\f3\\fcharset0 \\f4"},
        {L"\\f12 a", L"\\f", {3, 4}, L"\\f12 a"},
        {L"\\cf1 x\\cf2", L"\\cf", {-1, 3, -1}, L"\\cf3 x\\cf2"},
        {L"\\f1{x}", L"\\f", {0, 10}, L"\\f10{x}"},
    };
    for (Case const& test : cases) {
        std::wstring piece = test.piece;
        // A tag counts only when digits follow it directly, so \fs28 and \fcharset0 are not taken
        // for \f. The number is read whole: \f12 is 12, beyond a map of two, and not \f1 followed
        // by a 2. A replacement may be longer than the old number, as when \f1 becomes \f10.
        CKQRtfOutlineExport::ChangeTagNumberRTF(piece, test.tag, test.map);
        EXPECT_EQ(piece, test.result);
    }
    // The header and the font table group are dropped, and so is the y behind the closing brace.
    // The line break in front of \pard belongs to the piece.
    EXPECT_EQ(CKQRtfOutlineExport::RTF2StringArray(L"{\\rtf1{\\fonttbl a;}\n\\pard x}y"),
              (std::vector<std::wstring>{L"\n\\pard x"}));
}

// Tests that need the full outline call Build themselves, so a test can also start from an empty
// kernel and make pages of its own.
class RtfOutlineExport : public kernel_test::MindMap {
protected:
    // Page 1: A (Helvetica) with B (Helvetica, note, link to D) and C; B
    // has D; F floats with G. Page 2: X.
    void Build()
    {
        m_a = NewMap(&m_page);
        m_kernel.Edit([&] { m_a->SetName(Helvetica(L"A")); });
        m_b = NewTask(m_a, Helvetica(L"B"));
        m_d = NewTask(m_b, L"D");
        m_c = NewTask(m_a, L"C");
        CKJTask* f = NewTask(RootTask(m_page), L"F");
        NewTask(f, L"G");
        m_kernel.Edit([&] {
            // The page's name is the first step of the path a topic link is written as, here
            // Plan/A/B/D.
            m_page->AsTaskIn()->SetName(L"Plan");
            m_b->SetNote(L"about B");
            m_a->SetHyperlink(Link(L"https://example.org/", eKQHyperLinkURL), 0);
            // A topic link carries its target's ID twice, as the link's text and as the number
            // beside it, so D has to exist before B can be linked to it.
            m_b->SetHyperlink(Link(std::to_wstring(m_d->GetID()), eKQHyperLinkTopic), static_cast<int>(m_d->GetID()));
        });
        CKJTask* x = NewMap();
        m_kernel.Edit([&] { x->SetName(L"X"); });
    }
    static std::wstring Link(std::wstring const& target, EKQHyperLinkType type)
    {
        return CKQSingleHyperLink::MakeLinkString(CKQHyperLink(target, type, eKQHyperLinkSaveNone));
    }
    std::string Rtf(bool numbering)
    {
        // Notes and links stay on in both forms, so two results differ by the numbering alone.
        return CKQRtfOutlineExport(m_document, {numbering, true, true}).Build();
    }

    // Made before the test adds a topic, so the pages have to be found when the export runs. The
    // kernel belongs to the base class and is therefore ready here.
    CKQKernelOutlineDocument m_document{m_kernel.Kernel()};
    TempFolder m_folder;
    CKJProject* m_page = nullptr;
    CKJTask* m_a = nullptr;
    CKJTask* m_b = nullptr;
    CKJTask* m_c = nullptr;
    CKJTask* m_d = nullptr;
};

TEST_F(RtfOutlineExport, OneTablePairForEveryTitleAndNote)
{
    Build();
    CKQRtfOutlineExport exporter(m_document, {});
    std::string const rtf = exporter.Build();
    // One Arial per character set in front, then the shared Helvetica once
    // (our writer's RTF of a plain title has no font table).
    EXPECT_EQ(exporter.GetFontTable(), (std::vector<CQKFontInfo>{CQKFontInfo(CQKFontInfo::eNil, 77, L"Arial"),
                                                                CQKFontInfo(CQKFontInfo::eSwiss, 77, L"Helvetica")}));
    std::vector<CQKFontInfo> const& fonts = exporter.GetFontTable();
    std::vector<unsigned long> const& colours = exporter.GetColourTable();
    // White, black and red are the least there can be; stopping here keeps the indexing below
    // within the list.
    ASSERT_GE(colours.size(), 3U);
    EXPECT_EQ(colours[0], 0xFFFFFFUL);
    EXPECT_EQ(colours[1], 0x000000UL);
    // A and B each bring a colour table with this red, and the merged table must hold it a single
    // time. Red is the low byte, hence 0x0000FF.
    EXPECT_EQ(std::count(colours.begin(), colours.end(), 0x0000FFUL), 1) << "red once";
    EXPECT_EQ(Count(rtf, "\\fonttbl"), 1U);
    EXPECT_EQ(Count(rtf, "\\colortbl"), 1U);
    EXPECT_NE(rtf.find("\\red255\\green255\\blue255;\n\\red0\\green0\\blue0;\n"), std::string::npos);
    // Two pages need one break between them, with none before the first or after the last.
    EXPECT_EQ(Count(rtf, "\\page\n"), 1U);
    // Helvetica's title is renumbered to the document's Helvetica, red to
    // the document's red.
    int const helvetica = static_cast<int>(
        std::find(fonts.begin(), fonts.end(), CQKFontInfo(CQKFontInfo::eSwiss, 77, L"Helvetica")) - fonts.begin());
    // Colour numbers count from the empty first entry of the table, which this list leaves out, so
    // index 2 is written as \cf3. Font numbers start at 0 and need no such step.
    int const red = static_cast<int>(std::find(colours.begin(), colours.end(), 0x0000FFUL) - colours.begin()) + 1;
    // Helvetica is second in the merged table, so the \f0 of A's own RTF has to come out as \f1.
    EXPECT_NE(rtf.find("\\f" + std::to_string(helvetica) + "\\fs24 \\cf" + std::to_string(red) + " A"),
              std::string::npos)
        << rtf;
}

TEST_F(RtfOutlineExport, NumbersIndentationLinksAndNotes)
{
    Build();
    std::string const numbered = Rtf(true);
    std::string const plain = Rtf(false);
    // The central topic has no number; numbers start again below F.
    for (char const* number : {"\\li367\\f0\\cf2 1 \n", "\\li367\\f0\\cf2 2 \n", "\\li734\\f0\\cf2 1.1 \n",
                               "\\li367\\f0\\cf2 1 \n"})
        EXPECT_NE(numbered.find(number), std::string::npos) << number << numbered;
    // The two are B and G. D's "1.1" does not match, because a blank must follow the first 1.
    EXPECT_EQ(Count(numbered, "\\cf2 1 \n"), 2U) << numbered;
    EXPECT_EQ(Count(plain, "\\cf2 1 "), 0U);
    // A's link and B's note one level deeper when numbered.
    EXPECT_NE(plain.find("\\pard\\li0\\f0\\cf2 https://example.org/"), std::string::npos) << plain;
    // One level is 367 wide. A stands at level 0, so its link moves from 0 to 367 with numbers; B
    // stands at level 1, so its link moves from 367 to 734.
    EXPECT_NE(numbered.find("\\pard\\li367\\f0\\cf2 https://example.org/"), std::string::npos) << numbered;
    EXPECT_NE(plain.find("\\li367") , std::string::npos);
    EXPECT_NE(numbered.find("\\li734\\f0\\cf2 Plan/A/B/D\\cf0"), std::string::npos) << "a topic link as its path";
    EXPECT_NE(plain.find("\\li367\\f0\\cf2 Plan/A/B/D\\cf0"), std::string::npos) << plain;
    // The blank in " D" keeps the search from stopping at the D in B's link path, so this compares
    // B's note with D's title.
    EXPECT_LT(numbered.find("about B"), numbered.find(" D"));
}

TEST_F(RtfOutlineExport, SevenBitBytesWrittenSafely)
{
    CKJTask* a = NewMap();
    m_kernel.Edit([&] {
        a->SetName(std::wstring(L"Gr\u00FC\u00DFe ") + wchar_t(0x1F600));
        a->SetNote(L"caf\u00E9 {x} \\y");
    });
    CKQOutlineExportDlgData options;
    std::wstring const path = m_folder.Wide() + L"Outline.rtf";
    ASSERT_EQ(CKQRtfOutlineExport::Export(m_document, path, options), 0);
    std::string const rtf = ReadFile(m_folder.Path() / "Outline.rtf");
    // The accented letters and the character beyond 16 bits must all have been written as ASCII
    // escapes.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_EQ(rtf.substr(0, 13), "{\\rtf1 \\ansi\n");
    EXPECT_EQ(rtf.substr(rtf.size() - 2), "}\n");
    // No title names a font: one Arial still gives numbers and links a font 0.
    EXPECT_NE(rtf.find("{\\fonttbl\n{\\f0\\fnil\\fcharset0 Arial;}\n}"), std::string::npos) << rtf;

    // A path that cannot be written fails and leaves what was there.
    m_folder.MakeFolder("folder");
    // Export answers 0 for success and 1 for failure. The first path lies in a folder that does
    // not exist and must not be created; the second names an existing folder, which must survive.
    EXPECT_EQ(CKQRtfOutlineExport::Export(m_document, m_folder.Wide() + L"missing/Outline.rtf", options), 1);
    EXPECT_EQ(CKQRtfOutlineExport::Export(m_document, m_folder.Wide() + L"folder", options), 1);
    EXPECT_TRUE(std::filesystem::is_directory(m_folder.Path() / "folder"));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "missing"));
}

// LibreOffice, run headless with a HOME and profile of its own, turns the
// outline into text holding every title, note and link in order.
TEST_F(RtfOutlineExport, LibreOfficeReadsEveryTitleNoteAndLink)
{
    if (::access("/usr/bin/soffice", X_OK) != 0)
        GTEST_SKIP() << "soffice is not installed";
    Build();
    // Renamed after Build so that escaped letters also pass through LibreOffice; the search below
    // expects them back as UTF-8.
    m_kernel.Edit([&] { m_c->SetName(L"Gr\u00FC\u00DFe"); });
    CKQOutlineExportDlgData options;
    options.SetUseNumeration(1);
    ASSERT_EQ(CKQRtfOutlineExport::Export(m_document, m_folder.Wide() + L"outline.rtf", options), 0);
    std::string const home = (m_folder.Path() / "home").string();
    std::filesystem::create_directories(home);
    std::string const profile = "-env:UserInstallation=file://" + (m_folder.Path() / "profile").string();
    std::string const outdir = m_folder.Path().string();
    std::string const input = (m_folder.Path() / "outline.rtf").string();
    pid_t const child = ::fork();
    // The strings are built before the fork, so the child just redirects its output and starts the
    // program. If that fails, _exit ends the child with 127 before it can run on into the other
    // tests, and the parent sees a failure.
    if (child == 0) {
        ::setenv("HOME", home.c_str(), 1);
        int const null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execl("/usr/bin/timeout", "timeout", "120", "/usr/bin/soffice", profile.c_str(), "--headless",
                "--convert-to", "txt:Text (encoded):UTF8", "--outdir", outdir.c_str(), input.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // With -1 the check below fails if waitpid never fills the status in. A conversion stopped
    // after 120 seconds also ends with a code other than 0.
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::string const text = ReadFile(m_folder.Path() / "outline.txt");
    std::size_t at = 0;
    // F has no number and G starts again at 1, as a floating topic is numbered like a central one.
    // The literal is split before the e, which would otherwise be read as part of the hex escape.
    for (char const* expected : {"A", "https://example.org/", "1 B", "Plan/A/B/D", "about B", "1.1 D",
                                 "2 Gr\xC3\xBC\xC3\x9F" "e", "F", "1 G", "X"}) {
        std::size_t const found = text.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << " after " << at << " in\n" << text;
        // Starting behind the last hit makes the order count: a text that appears only before the
        // previous one is reported as missing.
        at = found + 1;
    }
}

}  // namespace
