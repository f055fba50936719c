// The PDF export of a kernel's pages, each drawn by a draw kernel of its
// own, read back with the PDF tools (pdfinfo, qpdf): page sizes, document
// information, destinations and links.

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../Corvanta/VJKernelX/VozuDev/MindMapFixture.h"
#include "CKQPdfExporter.h"
#include "CKQPdfLinkTarget.h"
#include "FileBytes.h"
#include "IKQPdfDocument.h"
#include "KQSingleHyperLink.h"
#include "MapDrawingFixture.h"
#include "TempFolder.h"

namespace {

// The output of a command run without a shell's help beyond popen's.
std::string PdfToolOutput(std::string const& command)
{
    std::string output;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        std::size_t read = 0;
        while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            output.append(buffer.data(), read);
        ::pclose(pipe);
    }
    return output;
}

// The text with every run of blanks and line ends made one blank, so that
// checks do not depend on a tool's column widths or line breaks.
std::string Squeezed(std::string const& text)
{
    std::string squeezed;
    for (char const c : text) {
        bool const blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!blank)
            squeezed += c;
        else if (squeezed.empty() || squeezed.back() != ' ')
            squeezed += ' ';
    }
    return squeezed;
}

bool PdfToolsPresent()
{
    return PdfToolOutput("command -v pdfinfo && command -v qpdf").find("qpdf") != std::string::npos;
}

// Empty when qpdf finds the file whole, else its report.
std::string QpdfFaults(std::string const& pdf)
{
    std::string const check = PdfToolOutput("qpdf --check '" + pdf + "' 2>&1");
    bool const whole = check.find("No syntax or stream encoding errors") != std::string::npos &&
                       check.find("WARNING") == std::string::npos;
    return whole ? std::string() : check;
}

// Every URI the file's link actions hold, as the bytes stand between the
// parentheses of its string (Cairo writes annotations uncompressed).
std::multiset<std::string> WrittenUris(std::string const& bytes)
{
    std::multiset<std::string> uris;
    std::string const key = "/URI (";
    for (auto at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1)) {
        auto const start = at + key.size();
        uris.insert(bytes.substr(start, bytes.find(')', start) - start));
    }
    return uris;
}

// The numbers that follow each place of the key in the text, as many as
// stand there ("[ XYZ 55 155 null ]" gives 55 and 155 after "XYZ").
std::vector<std::vector<double>> NumbersAfter(std::string const& text, std::string const& key)
{
    std::vector<std::vector<double>> found;
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        std::vector<double> numbers;
        char const* next = text.c_str() + at + key.size();
        for (;;) {
            char* end = nullptr;
            double const value = std::strtod(next, &end);
            if (end == next)
                break;
            numbers.push_back(value);
            next = end;
        }
        found.push_back(numbers);
    }
    return found;
}

// The sizes pdfinfo gives each page, in points.
std::vector<std::pair<double, double>> PageSizes(std::string const& pdf)
{
    std::vector<std::pair<double, double>> sizes;
    std::string const info = PdfToolOutput("pdfinfo -f 1 -l 99 '" + pdf + "'");
    std::string const key = " size: ";
    for (auto at = info.find(key); at != std::string::npos; at = info.find(key, at + 1)) {
        double width = 0;
        double height = 0;
        if (std::sscanf(info.c_str() + at + key.size(), "%lf x %lf", &width, &height) == 2)
            sizes.emplace_back(width, height);
    }
    return sizes;
}

// The pages of the kernel, each drawn by its own draw kernel.
class PdfTestDocument : public IKQPdfDocument {
public:
    explicit PdfTestDocument(kernel_test::ProjectKernel& kernel) : m_kernel(kernel) {}

    IteratorT<IKJProject*> CreatePageIterator() override
    {
        return static_cast<IKJProjectManager*>(Objects()->GetManager<CKJProjectManager>())->CreateIterator();
    }
    CKQVozuDevDrawManager* GetPageDrawManager(IKJProject* page) override
    {
        auto const found = m_drawings.find(page);
        return found != m_drawings.end() ? found->second->Manager() : nullptr;
    }
    IKQBranchManager* GetBranchManager() override { return Objects()->GetManager<CKQBranchManager>(); }
    std::wstring GetAuthor() override
    {
        CQKVariant* author = Objects()->GetManager<CQKKernelProperty>()->GetProperty(290);
        return author != nullptr && author->AsText() != nullptr ? author->AsText() : L"";
    }

    // A drawing that spans the rectangle on the page.
    void Span(IKJProject* page, double left, double top, double right, double bottom)
    {
        auto& map = m_drawings[page];
        if (map == nullptr)
            map = std::make_unique<maptest::MapKernel>();
        map->Step([&] {
            CKQTopicDrawing* topic = map->Manager()->CreateTopicDrawing();
            topic->InitTopicDrawing(&m_calculator);
            topic->SetOrigin(TQKPoint<double>(left, top));
            topic->SetSize(TQKSize<double>(right - left, bottom - top));
        });
    }

private:
    CQKObjectManager_RTTITyped* Objects() const { return m_kernel.Objects(); }

    kernel_test::ProjectKernel& m_kernel;
    maptest::FixedSizeCalculator m_calculator;
    std::map<IKJProject*, std::unique_ptr<maptest::MapKernel>> m_drawings;
};

class PdfExport : public kernel_test::MindMap {
protected:
    PdfExport() { StartMeasuring(); }
    ~PdfExport() override { StopMeasuring(); }

    std::string Export()
    {
        CKQPdfExporter exporter(&m_document);
        EXPECT_TRUE(exporter.ExportTo(m_folder.Wide() + L"Map.pdf"));
        return (m_folder.Path() / "Map.pdf").string();
    }
    // The file's objects as text, one annotation or destination readable.
    static std::string Objects(std::string const& pdf)
    {
        return Squeezed(PdfToolOutput("qpdf --qdf --object-streams=disable '" + pdf + "' - 2>/dev/null"));
    }
    void SetLink(CKJTask* task, std::wstring const& target, EKQHyperLinkType type)
    {
        std::wstring const link = CKQSingleHyperLink::MakeLinkString(CKQHyperLink(target, type, eKQHyperLinkSaveNone));
        m_kernel.Edit([&] { task->SetHyperlink(link, type == eKQHyperLinkTopic ? KQReadDecimal(target) : 0); });
    }
    static int Count(std::string const& text, std::string const& what)
    {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    maptest::FixedSizeCalculator m_calculator;
    FixedMetricServiceFactory m_metrics{7.0, 14.0};
    PdfTestDocument m_document{m_kernel};
    TempFolder m_folder;
};

TEST_F(PdfExport, EachPageIsAsLargeAsItsMapWithABorder)
{
    if (!PdfToolsPresent())
        GTEST_SKIP() << "pdfinfo and qpdf are not installed";
    CKJProject* first = nullptr;
    CKJProject* second = nullptr;
    CKJProject* third = nullptr;
    NewMap(&first);
    NewMap(&second);
    NewMap(&third);
    m_document.Span(first, 100, 50, 500, 350);
    m_document.Span(second, 0, 0, 200, 100);
    m_document.Span(third, -50, -20, 950, 20);
    m_kernel.Edit([&] { m_kernel.Store()->SetPropertyValue(290, std::wstring(L"Ann O'Author")); });
    std::string const pdf = Export();
    std::string const info = Squeezed(PdfToolOutput("pdfinfo -f 1 -l 3 '" + pdf + "'"));
    EXPECT_NE(info.find("Pages: 3 "), std::string::npos) << info;
    EXPECT_NE(info.find("Page 1 size: 430 x 330 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("Page 2 size: 230 x 130 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("Page 3 size: 1030 x 70 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("Author: Ann O'Author "), std::string::npos) << info;
    EXPECT_NE(info.find("Creator: " + std::string(program_invocation_short_name) + " "), std::string::npos) << info;
    std::string const check = PdfToolOutput("qpdf --check '" + pdf + "' 2>&1");
    EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
    EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
}

TEST_F(PdfExport, LinksCoverTheirTopicsAndTopicLinksReachTheirDestination)
{
    if (!PdfToolsPresent())
        GTEST_SKIP() << "pdfinfo and qpdf are not installed";
    CKJProject* first = nullptr;
    CKJProject* second = nullptr;
    CKJTask* central = NewMap(&first);
    CKJTask* web = NewTask(central, L"Web");
    CKJTask* mail = NewTask(central, L"Mail");
    CKJTask* file = NewTask(central, L"File");
    CKJTask* folder = NewTask(central, L"Folder");
    CKJTask* jump = NewTask(central, L"Jump");
    CKJTask* target = NewMap(&second);
    m_document.Span(first, 100, 50, 500, 350);
    m_document.Span(second, 0, 0, 300, 200);
    Place(Pos(central), 100, 50);
    Place(Pos(web), 100, 100);
    Place(Pos(mail), 100, 150);
    Place(Pos(file), 100, 200);
    Place(Pos(folder), 100, 250);
    Place(Pos(jump), 100, 300);
    Place(Pos(target), 40, 60);
    SetLink(web, L"https://example.org/a'b", eKQHyperLinkURL);
    SetLink(mail, L"someone else@example.org", eKQHyperLinkEMail);
    SetLink(file, L"/home/user/plan.txt", eKQHyperLinkFile);
    SetLink(folder, L"/home/user", eKQHyperLinkFolder);
    SetLink(jump, std::to_wstring(target->GetID()), eKQHyperLinkTopic);
    std::string const objects = Objects(Export());
    EXPECT_EQ(Count(objects, "/Subtype /Link"), 3) << objects;
    EXPECT_NE(objects.find("/URI (https://example.org/a'b)"), std::string::npos) << "the quote is kept, not cut";
    EXPECT_NE(objects.find("/URI (mailto:someone%20else@example.org)"), std::string::npos) << objects;
    // The web topic's box: 15 in from the left, 65 down from the top of a
    // 330 high page (PDF counts from the bottom), 8 a character plus 20
    // wide and 20 high.
    EXPECT_NE(objects.find("/Rect [ 15 245 59 265 ]"), std::string::npos) << objects;
    // The jump names its target, which the second page holds.
    std::string const name = "(" + std::to_string(target->GetID()) + ")";
    EXPECT_NE(objects.find("/Dest " + name), std::string::npos) << objects;
    std::string const destinations = Squeezed(PdfToolOutput("pdfinfo -dests '" + (m_folder.Path() / "Map.pdf").string() + "'"));
    // At the target's corner (40, 60) on the second page, whose map runs
    // from (0, 0) to (300, 200): 55 in, 155 up on a 230 high page.
    EXPECT_NE(destinations.find(" 2 [ XYZ 55 155 null ] \"" + std::to_string(target->GetID()) + "\""), std::string::npos)
        << destinations;
    EXPECT_EQ(QpdfFaults((m_folder.Path() / "Map.pdf").string()), "");
}

// A hyperlink's text is the user's, or an opened file's: it becomes a
// link only as a well-formed address, with nothing in it that could end
// the PDF string it stands in and go on as PDF of its own.
TEST_F(PdfExport, OddLinksMakeEscapedAddressesOrNoLink)
{
    if (!PdfToolsPresent())
        GTEST_SKIP() << "pdfinfo and qpdf are not installed";
    struct OddLink {
        std::wstring text;
        EKQHyperLinkType type;
        char const* uri;  // none when the link makes no annotation
    };
    std::vector<OddLink> const links = {
        {L"http://x) /S /JavaScript /JS (app.alert(1)", eKQHyperLinkURL, nullptr},
        {L"https://example.org/x) /S /JavaScript /JS (app.alert(1)", eKQHyperLinkURL,
         "https://example.org/x%29%20/S%20/JavaScript%20/JS%20%28app.alert%281%29"},
        {L"https://example.org/a(b", eKQHyperLinkURL, "https://example.org/a%28b"},
        {L"https://example.org/a\\b)", eKQHyperLinkURL, "https://example.org/a%5Cb%29"},
        {L"https://example.org/my plan.pdf", eKQHyperLinkURL, "https://example.org/my%20plan.pdf"},
        {L"https://example.org/a\nb", eKQHyperLinkURL, "https://example.org/a%0Ab"},
        {L"  https://example.org/%7Eann?q=a%20b&r=1#top  ", eKQHyperLinkURL,
         "https://example.org/%7Eann?q=a%20b&r=1#top"},
        {L"https://b\u00fccher.example/stra\u00dfe", eKQHyperLinkURL, "https://b%C3%BCcher.example/stra%C3%9Fe"},
        {L"HTTPS://Example.org/100%", eKQHyperLinkURL, "https://Example.org/100%25"},
        {L"file:///tmp/a b", eKQHyperLinkURL, "file:///tmp/a%20b"},
        {L"/home/ann/My Plans (old) 100%.wqzv", eKQHyperLinkURL, "file:///home/ann/My%20Plans%20%28old%29%20100%25.wqzv"},
        {L"plans/next.wqzv", eKQHyperLinkURL, nullptr},
        {L"example.org", eKQHyperLinkURL, nullptr},
        {L"javascript:app.alert(1)", eKQHyperLinkURL, nullptr},
        {L"JavaScript:app.alert(1)", eKQHyperLinkURL, nullptr},
        {L"data:text/html,<script>", eKQHyperLinkURL, nullptr},
        {L"http:/example.org", eKQHyperLinkURL, nullptr},
        {L"https://", eKQHyperLinkURL, nullptr},
        {L"   ", eKQHyperLinkURL, nullptr},
        {L"", eKQHyperLinkURL, nullptr},
        {L"ann (x)@example.org", eKQHyperLinkEMail, "mailto:ann%20%28x%29@example.org"},
        {L"mailto:", eKQHyperLinkEMail, nullptr},
    };
    // Half of the links on a second page: each page's links are written
    // on their own.
    CKJProject* pages[2] = {};
    CKJTask* centrals[2] = {NewMap(&pages[0]), NewMap(&pages[1])};
    std::multiset<std::string> expected;
    for (std::size_t n = 0; n < links.size(); ++n) {
        CKJTask* topic = NewTask(centrals[n % 2], L"Link " + std::to_wstring(n));
        Place(Pos(topic), 0, 30.0 * n);
        SetLink(topic, links[n].text, links[n].type);
        if (links[n].uri != nullptr)
            expected.insert(links[n].uri);
    }
    m_document.Span(pages[0], 0, 0, 300, 30.0 * links.size());
    m_document.Span(pages[1], 0, 0, 300, 30.0 * links.size());
    std::string const pdf = Export();
    std::string const bytes = ReadFile(pdf);
    EXPECT_EQ(WrittenUris(bytes), expected);
    EXPECT_EQ(Count(bytes, "/Subtype /Link"), static_cast<int>(expected.size()));
    EXPECT_EQ(Count(bytes, "/JavaScript"), Count(bytes, "%20/JavaScript%20")) << "a JavaScript name outside a URI";
    EXPECT_EQ(bytes.find("/JS "), std::string::npos);
    std::string const info = Squeezed(PdfToolOutput("pdfinfo '" + pdf + "'"));
    EXPECT_NE(info.find("JavaScript: no "), std::string::npos) << info;
    EXPECT_EQ(QpdfFaults(pdf), "");
}

TEST_F(PdfExport, TopicsUnderACollapsedParentHaveNoDestinationOrLink)
{
    if (!PdfToolsPresent())
        GTEST_SKIP() << "pdfinfo and qpdf are not installed";
    CKJProject* page = nullptr;
    CKJTask* central = NewMap(&page);
    CKJTask* parent = NewTask(central, L"Parent");
    CKJTask* hidden = NewTask(parent, L"Hidden");
    SetLink(hidden, L"https://example.org/", eKQHyperLinkURL);
    m_kernel.Edit([&] { Branches()->ShowSubItems(Pos(parent), false); });
    EXPECT_TRUE(Pos(parent)->IsVisible());
    EXPECT_FALSE(Pos(hidden)->IsVisible());
    m_document.Span(page, 0, 0, 100, 100);
    std::string const objects = Objects(Export());
    EXPECT_EQ(Count(objects, "/Subtype /Link"), 0) << objects;
    std::string const destinations = PdfToolOutput("pdfinfo -dests '" + (m_folder.Path() / "Map.pdf").string() + "'");
    EXPECT_EQ(destinations.find("\"" + std::to_string(hidden->GetID()) + "\""), std::string::npos) << destinations;
    EXPECT_NE(destinations.find("\"" + std::to_string(parent->GetID()) + "\""), std::string::npos) << destinations;
}

// A page inserted below a topic of another page shows its topics there
// too: each task's name is given once, where it first appears.
TEST_F(PdfExport, ATaskShownOnTwoPagesIsNamedOnce)
{
    if (!PdfToolsPresent())
        GTEST_SKIP() << "pdfinfo and qpdf are not installed";
    CKJProject* shown = nullptr;
    CKJProject* host = nullptr;
    CKJTask* central = NewMap(&shown);
    CKJTask* hostTopic = NewMap(&host);
    m_kernel.Edit([&] { ASSERT_NE(Tasks()->InsertProject(hostTopic, 0, shown), nullptr); });
    int appearances = 0;
    for (IKQBranchPos* position : Branches()->GetAllPageBranches(static_cast<IKJProject*>(host)))
        appearances += position != nullptr && position->GetBranch() != nullptr &&
                       position->GetBranch()->GetTask() == static_cast<IKJTask*>(central);
    ASSERT_EQ(appearances, 1) << "the inserted page's topic stands on the host page";
    m_document.Span(shown, 0, 0, 100, 100);
    m_document.Span(host, 0, 0, 100, 100);
    std::string const pdf = Export();
    std::string const destinations = Squeezed(PdfToolOutput("pdfinfo -dests '" + pdf + "'"));
    EXPECT_EQ(Count(destinations, "\"" + std::to_string(central->GetID()) + "\""), 1) << destinations;
    EXPECT_NE(destinations.find(" 1 [ XYZ"), std::string::npos) << destinations;
    std::string const check = PdfToolOutput("qpdf --check '" + pdf + "' 2>&1");
    EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
}

// Readers refuse a page side past 14,400 points: a map larger than that
// shrinks as a whole, its links and destinations with it, and a side that
// would shrink below the least a page may be gets blank paper.
TEST_F(PdfExport, AMapLargerThanAPageReadersOpenShrinksToFit)
{
    if (!PdfToolsPresent())
        GTEST_SKIP() << "pdfinfo and qpdf are not installed";
    CKJProject* tall = nullptr;
    CKJProject* wide = nullptr;
    CKJProject* thread = nullptr;
    CKJTask* central = NewMap(&tall);
    NewMap(&wide);
    NewMap(&thread);
    CKJTask* deep = NewTask(central, L"Deep");
    Place(Pos(central), 0, 0);
    Place(Pos(deep), 100, 100000);
    SetLink(deep, L"https://example.org/", eKQHyperLinkURL);
    // With the border, 1,907 by 197,710: a tenth of the page, about.
    m_document.Span(tall, 0, 0, 1877, 197680);
    m_document.Span(wide, 0, 0, 29970, 100);
    m_document.Span(thread, 0, 0, 10, 999970);
    std::string const pdf = Export();
    double const scale = 14400.0 / 197710.0;
    std::vector<std::pair<double, double>> const sizes = PageSizes(pdf);
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_NEAR(sizes[0].first, 1907 * scale, 0.01);
    EXPECT_NEAR(sizes[0].second, 14400, 0.01);
    EXPECT_NEAR(sizes[1].first, 14400, 0.01);
    EXPECT_NEAR(sizes[1].second, 130 * 14400.0 / 30000.0, 0.01);
    EXPECT_NEAR(sizes[2].first, 3, 0.01);
    EXPECT_NEAR(sizes[2].second, 14400, 0.01);

    // The deep topic's corner, 115 in and 100,015 down the page's map:
    // the same place, scaled, on the page that counts from its bottom
    // (Cairo writes these in whole points).
    double const x = 115 * scale;
    double const y = 14400 - 100015 * scale;
    std::vector<std::vector<double>> const rects = NumbersAfter(Squeezed(ReadFile(pdf)), "/Rect [ ");
    ASSERT_EQ(rects.size(), 1u);
    ASSERT_EQ(rects[0].size(), 4u);
    EXPECT_NEAR(rects[0][0], x, 1.0);
    EXPECT_NEAR(rects[0][3], y, 1.0);
    EXPECT_NEAR(rects[0][3] - rects[0][1], 20 * scale, 1.0) << "the topic's height";
    std::string const destinations = PdfToolOutput("pdfinfo -dests '" + pdf + "'");
    std::string const name = "\"" + std::to_string(deep->GetID()) + "\"";
    std::string const line = destinations.substr(destinations.rfind('\n', destinations.find(name)) + 1);
    std::vector<std::vector<double>> const at = NumbersAfter(line.substr(0, line.find('\n')), "XYZ ");
    ASSERT_EQ(at.size(), 1u) << destinations;
    ASSERT_EQ(at[0].size(), 2u) << destinations;
    EXPECT_NEAR(at[0][0], x, 1.0);
    EXPECT_NEAR(at[0][1], y, 1.0);
    EXPECT_EQ(QpdfFaults(pdf), "");
}

TEST_F(PdfExport, MailLinksAndAttributeQuoting)
{
    EXPECT_EQ(CKQPdfLinkTarget::MailLink(L"a.b@example.org"), "mailto:a.b@example.org");
    EXPECT_EQ(CKQPdfLinkTarget::MailLink(L"mailto://a@example.org"), "mailto:a@example.org");
    EXPECT_EQ(CKQPdfLinkTarget::MailLink(L"mailto:x y?z@e.org"), "mailto:x%20y%3Fz@e.org");
    EXPECT_EQ(CKQPdfLinkTarget::MailLink(L"\u00e9@e.org"), "mailto:%C3%A9@e.org");
    EXPECT_EQ(CKQPdfExporter::QuoteAttribute("a'b\\c"), "'a\\'b\\\\c'");
}

TEST_F(PdfExport, AFailedWriteKeepsThePreviousFile)
{
    CKJProject* page = nullptr;
    NewMap(&page);
    for (int n = 0; n < 200; ++n)
        m_document.Span(page, n * 10.0, 0, n * 10.0 + 8.0, 500);
    std::string const kept = "the PDF that was there";
    m_folder.Write("Map.pdf", kept);
    CKQPdfExporter exporter(&m_document);
    EXPECT_FALSE(exporter.ExportTo(m_folder.Wide() + L"missing/Map.pdf"));
    pid_t const child = ::fork();
    if (child == 0) {
        rlimit const limit{256, 256};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
        ::_exit(exporter.ExportTo(m_folder.Wide() + L"Map.pdf") ? 1 : 0);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a PDF that did not fit reported success";
    EXPECT_EQ(ReadFile(m_folder.Path() / "Map.pdf"), kept);
    EXPECT_TRUE(exporter.ExportTo(m_folder.Wide() + L"Map.pdf"));
    EXPECT_EQ(ReadFile(m_folder.Path() / "Map.pdf").substr(0, 5), "%PDF-");
}

}  // namespace
