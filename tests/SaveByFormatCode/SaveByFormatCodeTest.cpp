// A native document written by our own writer, opened and saved by format
// code by a separate program with no window, and what it wrote read back
// by the programs that read such files: the text outline's bytes, the PDF
// through pdfinfo and pdftotext, the page picture through libpng. Failures
// are real ones: a file-size limit on the program, /dev/full, a file of a
// later version, codes no writer takes.

#include <fcntl.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <cstdio>
#include <string>
#include <vector>

#include "CKQViewManager.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKRichTextService.h"
#include "DeckformPackage.h"
#include "DocumentModelFixture.h"
#include "IQKKernelProperty.h"
#include "KQSingleHyperLink.h"
#include "XmlAttributeValues.h"
#include "KJAssignmentManager.h"
#include "KJResourceManager.h"
#include "CQKObjectManager_RTTITyped.h"

#include <regex>

namespace save_by_format_code_test {

using namespace document_model_test;

struct ProgramRun {
    int status = -1;  // the exit status, or 128 and the signal
    std::string out;
    std::string err;
};

// Runs the program with no shell, its output caught in files of the
// folder; the child alone gets the file-size limit, as a full disk would
// meet only the writer.
ProgramRun RunProgram(std::vector<std::string> const& arguments, fs::path const& folder, rlim_t fileSizeLimit = 0)
{
    fs::path const outPath = folder / "program.out";
    fs::path const errPath = folder / "program.err";
    std::vector<char*> argv;
    for (std::string const& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    ProgramRun run;
    pid_t const child = ::fork();
    if (child == 0) {
        int const out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int const err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0)
            ::_exit(126);
        if (fileSizeLimit != 0) {
            // A write past the limit then fails with EFBIG instead of ending
            // the program.
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (child < 0)
        return run;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    return run;
}

// The outline's expected bytes: FF FE, then one little-endian unit per
// character.
std::string OutlineBytes(std::wstring const& text)
{
    std::string bytes = "\xFF\xFE";
    for (wchar_t const c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

// The value of a field of pdfinfo's report ("Author:   Ada"), without the
// blanks that align it.
std::string InfoField(std::string const& report, std::string const& name)
{
    std::string const key = "\n" + name + ":";
    std::size_t at = ("\n" + report).find(key);
    if (at == std::string::npos)
        return {};
    at += key.size() - 1;
    std::size_t const end = report.find('\n', at);
    std::string value = report.substr(at, end == std::string::npos ? std::string::npos : end - at);
    value.erase(0, value.find_first_not_of(' '));
    return value;
}

struct DecodedPicture {
    bool read = false;
    unsigned width = 0;
    unsigned height = 0;
};

DecodedPicture DecodePng(fs::path const& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    DecodedPicture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return picture;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    picture.read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    picture.width = image.width;
    picture.height = image.height;
    png_image_free(&image);
    return picture;
}

class SaveByFormatCode : public MeasuredDocumentTest {
protected:
    // A map of two pages: "Harvest" with "Orchard" (a note) and "Vineyard"
    // (a web link), then "Granary" alone; the author set.
    fs::path WriteMap(std::string const& name, std::function<void(CKQDocument&)> const& more = {})
    {
        auto document = NewMap();
        Rename(*document, L"Harvest");
        document->AddPage({0.0, 0.0});
        Edit(*document, [&] { CentralTopic(*document, 1)->SetName(L"Granary"); });
        CKQBranchManager* branches = KQBranchManagerOf(document->GetKernel());
        IKQBranchPos* central = branches->FindMainIdea(document->GetPage(0));
        Edit(*document, [&] {
            IKJTask* orchard = branches->CreateBranchPos(central, 0.0, 0.0, true, nullptr)->GetBranch()->GetTask();
            orchard->SetName(L"Orchard");
            orchard->SetNote(L"pick in May");
            IKJTask* vineyard = branches->CreateBranchPos(central, 0.0, 0.0, true, nullptr)->GetBranch()->GetTask();
            vineyard->SetName(L"Vineyard");
            vineyard->SetHyperlink(CKQSingleHyperLink::MakeLinkString(
                                       CKQHyperLink(L"https://example.org/", eKQHyperLinkURL, eKQHyperLinkSaveNone)),
                                   0);
            KQPropertiesOf(document->GetKernel())->SetPropertyValue(290, std::wstring(L"Ada Planner"));
        });
        if (more)
            more(*document);
        fs::path const path = File(name);
        EXPECT_EQ(document->DoSaveDocument(WidePath(path), WidePath(path)), 0);
        return path;
    }

    ProgramRun Save(fs::path const& document, int code, fs::path const& output, rlim_t fileSizeLimit = 0)
    {
        ProgramRun run = RunProgram(
            {SAVE_BY_FORMAT_CODE_PROGRAM, document.string(), std::to_string(code), output.string()},
            m_folder.Path(), fileSizeLimit);
        // Under the sanitizers a fault ends the program with status 1 too:
        // an expected failure must not hide one.
        EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
        return run;
    }
    ProgramRun Tool(std::vector<std::string> arguments)
    {
        return RunProgram(arguments, m_folder.Path());
    }
};

TEST_F(SaveByFormatCode, TextOutlineOfANativeDocument)
{
    fs::path const map = WriteMap("harvest.wqzv");
    std::string const outline =
        OutlineBytes(L"Harvest\n\tOrchard\n>>Note: pick in May\n\tVineyard\n>>Link: https://example.org/"
                     L"\n>>New Map\nGranary");
    // A template and a planner file that holds a native document open as
    // the native document does.
    fs::copy_file(map, File("harvest.WQMT"));
    fs::copy_file(map, File("harvest.wqp"));
    for (fs::path const& input : {map, File("harvest.WQMT"), File("harvest.wqp")}) {
        fs::remove(File("harvest.txt"));
        ProgramRun const run = Save(input, 10, File("harvest.txt"));
        ASSERT_EQ(run.status, 0) << input << ": " << run.err;
        EXPECT_EQ(run.out, "newer=0\n");
        EXPECT_EQ(ReadFile(File("harvest.txt")), outline) << input;
    }
}

// A text outline opens into pages and is written again as it was read;
// one that cannot be read opens nothing and says why.
TEST_F(SaveByFormatCode, TextOutlineReadAndWrittenAgain)
{
    std::string const outline = OutlineBytes(
        L"Harvest\n\tOrchard\n>>Note: pick in May\n\t\tApples\n\tVineyard\n>>Link: https://example.org/"
        L"\n>>New Map\nGranary");
    WriteBytes(File("harvest.txt"), outline);
    ProgramRun const run = Save(File("harvest.txt"), 10, File("again.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    // The note keeps the blank that followed its marker.
    std::string const again = OutlineBytes(
        L"Harvest\n\tOrchard\n>>Note:  pick in May\n\t\tApples\n\tVineyard\n>>Link: https://example.org/"
        L"\n>>New Map\nGranary");
    EXPECT_EQ(ReadFile(File("again.txt")), again);

    ProgramRun const missing = Save(File("missing.txt"), 10, File("never.txt"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("The file could not be read."), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(File("never.txt")));
}

TEST_F(SaveByFormatCode, RtfOutlineOfANativeDocument)
{
    fs::path const map = WriteMap("harvest.wqzv");
    ProgramRun const run = Save(map, 11, File("harvest.rtf"));
    ASSERT_EQ(run.status, 0) << run.err;
    std::string const rtf = ReadFile(File("harvest.rtf"));
    EXPECT_EQ(rtf.rfind("{\\rtf1 \\ansi\n", 0), 0U) << rtf;
    for (char const* text : {"Harvest", "Orchard", "pick in May", "https://example.org/", "\\page\n", "Granary"})
        EXPECT_NE(rtf.find(text), std::string::npos) << text;
    // A folder in the way: nothing written, the reason said.
    fs::create_directories(File("taken.rtf"));
    ProgramRun const refused = Save(map, 11, File("taken.rtf"));
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(fs::is_directory(File("taken.rtf")));
}

TEST_F(SaveByFormatCode, PdfOfANativeDocumentShowsItsTitlesAndAuthor)
{
    fs::path const map = WriteMap("harvest.wqzv");
    fs::path const pdf = File("harvest.pdf");
    ProgramRun const run = Save(map, 14, pdf);
    ASSERT_EQ(run.status, 0) << run.err;

    ProgramRun const info = Tool({"/usr/bin/pdfinfo", pdf.string()});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(InfoField(info.out, "Pages"), "2") << info.out;
    EXPECT_EQ(InfoField(info.out, "Author"), "Ada Planner") << info.out;
    EXPECT_EQ(InfoField(info.out, "Creator"), "SaveByFormatCode") << info.out;

    // Topics paint their titles as text, so each page's text holds its
    // topics' titles and no other page's.
    ProgramRun const first = Tool({"/usr/bin/pdftotext", "-f", "1", "-l", "1", pdf.string(), "-"});
    ASSERT_EQ(first.status, 0) << first.err;
    for (char const* title : {"Harvest", "Orchard", "Vineyard"})
        EXPECT_NE(first.out.find(title), std::string::npos) << title << " in: " << first.out;
    EXPECT_EQ(first.out.find("Granary"), std::string::npos) << first.out;
    ProgramRun const second = Tool({"/usr/bin/pdftotext", "-f", "2", "-l", "2", pdf.string(), "-"});
    EXPECT_NE(second.out.find("Granary"), std::string::npos) << second.out;
    EXPECT_EQ(second.out.find("Harvest"), std::string::npos) << second.out;

    // Its web link included, the file is whole (qpdf answers 3 for
    // warnings, 2 for errors).
    if (fs::exists("/usr/bin/qpdf")) {
        ProgramRun const check = Tool({"/usr/bin/qpdf", "--check", pdf.string()});
        EXPECT_EQ(check.status, 0) << check.out << check.err;
    }
}

// A page of more topics than a PDF page holds at their size: readers
// refuse a side past 14,400 points, so the map shrinks onto one, and its
// titles stay text a reader finds.
TEST_F(SaveByFormatCode, PdfOfAMapTallerThanAPageShrinksItAndKeepsItsText)
{
    for (char const* tool : {"/usr/bin/pdfinfo", "/usr/bin/pdftotext", "/usr/bin/qpdf"}) {
        if (!fs::exists(tool))
            GTEST_SKIP() << tool << " is not installed";
    }
    constexpr int kTopics = 1000;
    auto document = NewMap();
    Rename(*document, L"Almanac");
    CKQBranchManager* branches = KQBranchManagerOf(document->GetKernel());
    Edit(*document, [&] {
        IKQBranchPos* days = branches->CreateBranchPos(branches->FindMainIdea(document->GetPage(0)), 0.0, 0.0, true,
                                                       nullptr);
        days->GetBranch()->GetTask()->SetName(L"Days");
        for (int n = 0; n < kTopics; ++n)
            branches->CreateBranchPos(days, 0.0, 0.0, true, nullptr)->GetBranch()->GetTask()->SetName(
                L"Day" + std::to_wstring(n));
    });
    fs::path const map = File("almanac.wqzv");
    ASSERT_EQ(document->DoSaveDocument(WidePath(map), WidePath(map)), 0);
    TQKRect<double> const area =
        document->GetPageController(document->GetPage(0))->GetVozuDevDrawManager()->GetAllDrawingsBoundRect(false);
    ASSERT_GT(area.Height(), 14400.0) << "the map fits a page as it is";

    fs::path const pdf = File("almanac.pdf");
    ProgramRun const run = Save(map, 14, pdf);
    ASSERT_EQ(run.status, 0) << run.err;
    ProgramRun const info = Tool({"/usr/bin/pdfinfo", pdf.string()});
    double width = 0;
    double height = 0;
    ASSERT_EQ(std::sscanf(InfoField(info.out, "Page size").c_str(), "%lf x %lf", &width, &height), 2) << info.out;
    EXPECT_LE(width, 14400.0);
    EXPECT_LE(height, 14400.0);
    EXPECT_NEAR(height / width, (area.Height() + 30) / (area.Width() + 30), 0.01) << "the map keeps its shape";

    ProgramRun const text = Tool({"/usr/bin/pdftotext", pdf.string(), "-"});
    ASSERT_EQ(text.status, 0) << text.err;
    for (int n = 0; n < kTopics; ++n)
        ASSERT_NE(text.out.find("Day" + std::to_string(n) + "\n"), std::string::npos) << n << " in: " << text.out;
    ProgramRun const check = Tool({"/usr/bin/qpdf", "--check", pdf.string()});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
}

TEST_F(SaveByFormatCode, PagePictureDecodesAtTheMapsSize)
{
    fs::path const map = WriteMap("harvest.wqzv");
    ProgramRun const run = Save(map, 7, File("harvest.png"));
    ASSERT_EQ(run.status, 0) << run.err;

    // The map's own size and the export margin on every side, as the page
    // reads back here.
    auto document = NewDocument();
    int newer = 0;
    ASSERT_EQ(document->DoLoadDocument(WidePath(map), newer), 1);
    TQKRect<double> const area =
        document->GetPageController(document->GetPage(0))->GetVozuDevDrawManager()->GetAllDrawingsBoundRect(false);
    ASSERT_GT(area.Width(), 0.0);

    DecodedPicture const picture = DecodePng(File("harvest.png"));
    ASSERT_TRUE(picture.read);
    double const margins = 2 * CKQVozuDevViewController::kExportMargin;
    EXPECT_NEAR(picture.width, area.Width() + margins, 1.0);
    EXPECT_NEAR(picture.height, area.Height() + margins, 1.0);
}

TEST_F(SaveByFormatCode, PagePictureInEveryFormatTheExtensionNames)
{
    fs::path const map = WriteMap("harvest.wqzv");
    struct Format {
        char const* extension;
        std::string signature;
    };
    std::vector<Format> const formats = {
        {"png", "\x89PNG"}, {"JPG", "\xFF\xD8\xFF"}, {"bmp", "BM"}, {"tiff", "II*"}, {"gif", "GIF8"},
    };
    for (Format const& format : formats) {
        fs::path const picture = File(std::string("harvest.") + format.extension);
        ProgramRun const run = Save(map, 7, picture);
        ASSERT_EQ(run.status, 0) << format.extension << ": " << run.err;
        EXPECT_EQ(ReadFile(picture).substr(0, format.signature.size()), format.signature) << format.extension;
    }
    // No format named, or one no writer knows: nothing written.
    EXPECT_EQ(Save(map, 7, File("harvest")).status, 2);
    EXPECT_EQ(Save(map, 7, File("harvest.xyz")).status, 2);
    EXPECT_FALSE(fs::exists(File("harvest.xyz")));
}

TEST_F(SaveByFormatCode, ANewerVersionReportsItsFlagAndWritesNothing)
{
    fs::path const map = WriteMap("harvest.wqzv");
    std::string bytes = ReadFile(map);
    ASSERT_GT(bytes.size(), 8u);
    bytes[4] = 12;  // the version, a little-endian 32-bit integer
    bytes[5] = bytes[6] = bytes[7] = 0;
    WriteBytes(File("later.wqzv"), bytes);

    ProgramRun const run = Save(File("later.wqzv"), 10, File("later.txt"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "newer=1\n");
    EXPECT_NE(run.err.find("later version"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(File("later.txt")));
}


// Microsoft Project XML saved by format code and read by another program:
// the stylesheet that makes a planner file of it finds the same tasks,
// resources and assignments.
TEST_F(SaveByFormatCode, ProjectXmlReadsBackThroughAnOutsideStylesheet)
{
    char const* const stylesheet = "/usr/share/planner/stylesheets/msp2planner.xsl";
    if (!fs::exists("/usr/bin/xsltproc") || !fs::exists(stylesheet))
        GTEST_SKIP() << "xsltproc or its stylesheet is not installed (scripts/install-deps.sh)";
    auto document = NewMap();
    Rename(*document, L"Harvest");
    CKQBranchManager* branches = KQBranchManagerOf(document->GetKernel());
    IKQBranchPos* central = branches->FindMainIdea(document->GetPage(0));
    CQKObjectManager_RTTITyped* objects = document->GetKernel()->GetObjectManager();
    IKJTask* orchard = nullptr;
    IKJTask* vineyard = nullptr;
    Edit(*document, [&] {
        orchard = branches->CreateBranchPos(central, 0.0, 0.0, true, nullptr)->GetBranch()->GetTask();
        orchard->SetName(L"Orchard & <field>");
        vineyard = branches->CreateBranchPos(central, 0.0, 0.0, true, nullptr)->GetBranch()->GetTask();
        vineyard->SetName(L"Vineyard");
        vineyard->SetNote(L"see ]]> here");
    });
    // Links are checked over the project kernel alone (its export tests):
    // this document's kernel answers a new link with "not checkable".
    Edit(*document, [&] {
        IKJResource* ann = static_cast<IKJResourceManager*>(objects->GetManager<CKJResourceManager>())
                               ->NewResource(eVJResTypeWorker, true);
        ann->SetName(L"Ann");
        static_cast<IKJAssignmentManager*>(objects->GetManager<CKJAssignmentManager>())
            ->NewAssignment(ann, orchard, 100.0);
    });
    fs::path const map = File("harvest.wqzv");
    ASSERT_EQ(document->DoSaveDocument(WidePath(map), WidePath(map)), 0);

    fs::path const xml = File("harvest.xml");
    ProgramRun const run = Save(map, 9, xml);
    ASSERT_EQ(run.status, 0) << run.err;
    ProgramRun const planner = Tool({"/usr/bin/xsltproc", stylesheet, xml.string()});
    ASSERT_EQ(planner.status, 0) << planner.err;
    EXPECT_EQ(AttributeValues(planner.out, "task", "name"),
              (std::vector<std::string>{"Harvest", "Orchard &amp; &lt;field&gt;", "Vineyard"})) << planner.out;
    EXPECT_EQ(AttributeValues(planner.out, "resource", "name"), (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(AttributeValues(planner.out, "allocation", "task-id"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(AttributeValues(planner.out, "allocation", "units"), (std::vector<std::string>{"100"}));
    EXPECT_NE(planner.out.find("see ]]&gt; here"), std::string::npos) << planner.out;
}

TEST_F(SaveByFormatCode, WriteFailuresExitNonZeroAndKeepThePreviousFile)
{
    fs::path const map = WriteMap("harvest.wqzv");
    struct Case {
        int code;
        char const* name;
    };
    for (Case const& c : {Case{10, "kept.txt"}, Case{14, "kept.pdf"}, Case{2, "kept.wqzv"}, Case{9, "kept.xml"},
                          Case{15, "kept.pptx"}}) {
        // The disk fills up under the writer.
        WriteBytes(File(c.name), "previous");
        ProgramRun const limited = Save(map, c.code, File(c.name), 64);
        EXPECT_EQ(limited.status, 2) << c.code << ": " << limited.err;
        EXPECT_NE(limited.err.find("could not be written"), std::string::npos) << limited.err;
        EXPECT_EQ(ReadFile(File(c.name)), "previous") << c.code;

        // A device that takes no byte.
        EXPECT_EQ(Save(map, c.code, "/dev/full").status, 2) << c.code;
    }
}

// A map whose later items are lost opens restored from its kernel, and is
// written with every topic, note and link.
TEST_F(SaveByFormatCode, ADamagedMapIsRestoredAndWritten)
{
    fs::path const map = WriteMap("harvest.wqzv");
    std::string const bytes = ReadFile(map);
    WriteBytes(File("cut.wqzv"), bytes.substr(0, bytes.size() / 2));
    ProgramRun const whole = Save(map, 10, File("whole.txt"));
    ProgramRun const cut = Save(File("cut.wqzv"), 10, File("cut.txt"));
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_EQ(cut.status, 0) << cut.err;
    EXPECT_EQ(ReadFile(File("cut.txt")), ReadFile(File("whole.txt")));
    EXPECT_EQ(ReadFile(File("cut.wqzv")), bytes.substr(0, bytes.size() / 2)) << "the damaged file is left as it was";
}

TEST_F(SaveByFormatCode, CodesWithoutAWriterAndBadInputFail)
{
    fs::path const map = WriteMap("harvest.wqzv");
    for (int const code : {6, 8, 17, 99, -1}) {
        ProgramRun const run = Save(map, code, File("none.out"));
        EXPECT_EQ(run.status, 2) << code;
        EXPECT_NE(run.err.find("No writer saves format code " + std::to_string(code)), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(File("none.out"))) << code;
    }
    // The slides, through the presentation library beside the program.
    ProgramRun const slides = Save(map, 15, File("slides.pptx"));
    EXPECT_EQ(slides.status, 0) << slides.err;
    deckform_package::Package const deck(File("slides.pptx"), File("slides"));
    EXPECT_GE(deck.SlideCount(), 1);
    EXPECT_NE(deck.SlidePicture(1), nullptr);
    // The web exports write their page, and the linked pages their folder.
    EXPECT_EQ(Save(map, 13, File("outline.html")).status, 0);
    EXPECT_NE(ReadFile(File("outline.html")).find("<OL>"), std::string::npos);
    EXPECT_EQ(Save(map, 12, File("pages.html")).status, 0);
    EXPECT_TRUE(fs::exists(File("pages") / "pages-pic.html"));

    // A native file cut before its kernel cannot be restored; an unknown
    // extension has no reader; a missing file cannot be read.
    WriteBytes(File("cut.wqzv"), ReadFile(map).substr(0, 40));
    WriteBytes(File("other.wqzv"), "plain text, no map");
    std::vector<std::pair<fs::path, std::string>> const unread = {
        {File("cut.wqzv"), "damaged too early to be restored"},
        {File("harvest.zzz"), "No reader opens this kind of file"},
        {File("missing.wqzv"), "could not be read"},
        {File("other.wqzv"), "not a map document"},
    };
    for (auto const& [input, reason] : unread) {
        ProgramRun const run = Save(input, 10, File("none.txt"));
        EXPECT_EQ(run.status, 1) << input;
        EXPECT_NE(run.err.find(reason), std::string::npos) << input << ": " << run.err;
    }
    EXPECT_FALSE(fs::exists(File("none.txt")));

    EXPECT_EQ(Tool({SAVE_BY_FORMAT_CODE_PROGRAM, map.string(), "ten", File("x.txt").string()}).status, 64);
    EXPECT_EQ(Tool({SAVE_BY_FORMAT_CODE_PROGRAM, map.string()}).status, 64);
}

// The window tests read a saved map back through MapFacts, one fact a
// line: the view mode a page was saved in (none for a page that never had
// one, as in files of older versions), the page's colour, name, numbering,
// sticky mode and theme, and each topic's place in the tree and on the page, title,
// font and note.
TEST_F(SaveByFormatCode, MapFactsPrintsThePagesAndTopicsOfASavedMap)
{
    fs::path const map = WriteMap("harvest.wqzv", [](CKQDocument& document) {
        document.GetPageController(document.GetPage(0))->SetViewMode(1);
    });
    ProgramRun const run = Tool({MAP_FACTS_PROGRAM, map.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    for (char const* line :
         {"pages 2\n", "\npage 1 view 1\n", "\npage 2 view none\n", "\npage 1 background #[0-9A-F]{6}\n",
          "\npage 1 arrangement [0-9]+\n", "\npage 1 numbering 0\n", "\npage 1 sticky [01]\n",
          "\npage 1 theme [^\n]+\n",
          "\ntopic 1/Harvest kind central\n", "\ntopic 1/Harvest level 0\n",
          "\ntopic 1/Harvest/Orchard kind topic\n", "\ntopic 1/Harvest/Orchard level 1\n",
          "\ntopic 1/Harvest/Orchard note pick in May\n", "\ntopic 1/Harvest/Vineyard note\n",
          "\ntopic 1/Harvest/Orchard collapsed 0\n", "\ntopic 1/Harvest/Orchard size [0-9.]+\n",
          "\ntopic 1/Harvest/Orchard style plain\n", "\ntopic 1/Harvest/Orchard align left\n",
          "\ntopic 1/Harvest/Orchard picture -1\n", "\ntopic 2/Granary name Granary\n",
          "\ntopic 1/Harvest/Orchard place -?[0-9]+ -?[0-9]+\n", "\npage 2 name( [^\n]*)?\n"})
        EXPECT_TRUE(std::regex_search(run.out, std::regex(line))) << line << " in:\n" << run.out;
    // Tree order: a topic before its sub-topics, pages in their order.
    EXPECT_LT(run.out.find("topic 1/Harvest kind"), run.out.find("topic 1/Harvest/Orchard kind"));
    EXPECT_LT(run.out.find("topic 1/Harvest/Orchard kind"), run.out.find("topic 1/Harvest/Vineyard kind"));
    EXPECT_LT(run.out.find("topic 1/Harvest/Vineyard kind"), run.out.find("topic 2/Granary kind"));

    EXPECT_EQ(Tool({MAP_FACTS_PROGRAM, File("missing.wqzv").string()}).status, 1);
    EXPECT_EQ(Tool({MAP_FACTS_PROGRAM}).status, 64);
}

// A stored view mode outside the four modes reads as none: the page then
// opens in the default view, as a page of an older file does.
TEST_F(SaveByFormatCode, AViewModeOutsideTheFourReadsAsNone)
{
    fs::path const map = WriteMap("harvest.wqzv", [](CKQDocument& document) {
        document.GetPageController(document.GetPage(0))->SetViewMode(3);
        document.GetPageController(document.GetPage(1))->SetViewMode(7);
    });
    ProgramRun const run = Tool({MAP_FACTS_PROGRAM, map.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\npage 1 view 3\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\npage 2 view none\n"), std::string::npos) << run.out;
}

}  // namespace save_by_format_code_test

namespace save_by_format_code_test {

// Every template the application ships opens as a native document and is
// written again as an outline that starts with its central topic.
TEST_F(SaveByFormatCode, ReadsEveryShippedTemplate)
{
    std::vector<fs::path> templates;
    for (auto const& entry : fs::directory_iterator(VENTOMAP_TEMPLATES_FOLDER))
        if (entry.path().extension() == ".wqmt")
            templates.push_back(entry.path());
    EXPECT_EQ(templates.size(), 5u);
    for (fs::path const& shipped : templates) {
        fs::path const outline = File(shipped.stem().string() + ".txt");
        ProgramRun const run = Save(shipped, 10, outline);
        ASSERT_EQ(run.status, 0) << shipped << ": " << run.err;
        EXPECT_EQ(run.out, "newer=0\n") << shipped;
        std::string const bytes = ReadFile(outline);
        // A central topic, then main topics one tab in.
        EXPECT_GT(bytes.size(), 2u) << shipped;
        EXPECT_NE(bytes.find(std::string("\n\0\t\0", 4)), std::string::npos) << shipped;
    }
}

}  // namespace save_by_format_code_test
