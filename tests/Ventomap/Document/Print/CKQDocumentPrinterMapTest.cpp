// Printing the maps of all pages: pagination by the print size, pages in
// page order, what lands where on paper, print marks, and the prints that
// cannot be made.

#include <cmath>
#include <cstdio>
#include <iterator>
#include <filesystem>

#include <cairo-pdf.h>

#include "DocumentPrintFixture.h"
#include "EKQPrintMode.h"
#include "ViewTestSupport.h"

namespace document_print_test {

using MapPrintTest = DocumentPrintTest;

TEST_F(MapPrintTest, ASmallMapPrintsOnOnePageCentredAndInsideTheMargins)
{
    int const page = doc.NewPage();
    AddBox(page, {0.0, 0.0, 100.0, 100.0});
    Properties()->SetPropertyValue(300, 0);
    Properties()->SetPropertyValue(302, 1.0);
    ASSERT_EQ(Paginate(eKQPrintMaps), 1);
    SKQPrintViewItem const& item = printer.GetPrintList().front();
    EXPECT_EQ(item.view, Map(page));
    EXPECT_EQ(item.firstPage, 1);
    EXPECT_EQ(item.lastPage, 1);
    EXPECT_EQ(item.scale, 1.0);

    // The 100 by 100 box stands in the middle of the paper.
    PrintedPage paper(kPaperWidth, kPaperHeight);
    paper.Print(printer, 1);
    for (auto [x, y] : {std::pair{200, 300}, {152, 252}, {247, 347}})
        EXPECT_EQ(paper.At(x, y), kBoxRed) << x << "," << y;
    for (auto [x, y] : {std::pair{147, 300}, {253, 300}, {200, 247}, {200, 353}})
        EXPECT_EQ(paper.At(x, y), kWhite) << x << "," << y;
}

// The page's window, on screen but not repainting any of the map.
class IdleWindow : public viewtest::StandInHost {
public:
    bool IsInUpdate(TQKRect<double> const& /*rect*/) const override { return false; }
    bool IsInUpdate(TQKPoint<double> const& /*point*/) const override { return false; }
};

TEST_F(MapPrintTest, APageShownInAWindowPrintsItsMap)
{
    int const page = doc.NewPage();
    AddBox(page, {0.0, 0.0, 100.0, 100.0});
    Properties()->SetPropertyValue(300, 0);
    Properties()->SetPropertyValue(302, 1.0);
    IdleWindow idle;
    CQKView window(&idle);
    window.AddListener(Map(page));
    ASSERT_EQ(Paginate(eKQPrintMaps), 1);
    PrintedPage paper(kPaperWidth, kPaperHeight);
    paper.Print(printer, 1);
    EXPECT_EQ(paper.At(200, 300), kBoxRed);
    window.RemoveListener(Map(page));
}

TEST_F(MapPrintTest, MapsOfAllPagesFollowEachOtherInPageOrder)
{
    int const first = doc.NewPage();
    int const second = doc.NewPage();
    int const third = doc.NewPage();
    AddBox(first, {0.0, 0.0, 100.0, 100.0});
    // 2.5 pages of 400 wide at actual size: three columns.
    AddBox(second, {0.0, 0.0, 980.0, 100.0});
    AddBox(third, {0.0, 0.0, 50.0, 50.0});
    Properties()->SetPropertyValue(300, 0);
    ASSERT_EQ(Paginate(eKQPrintMaps), 5);
    auto const& items = printer.GetPrintList();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].view, Map(first));
    EXPECT_EQ(items[1].view, Map(second));
    EXPECT_EQ(items[2].view, Map(third));
    EXPECT_EQ(std::pair(items[0].firstPage, items[0].lastPage), std::pair(1, 1));
    EXPECT_EQ(std::pair(items[1].firstPage, items[1].lastPage), std::pair(2, 4));
    EXPECT_EQ(std::pair(items[2].firstPage, items[2].lastPage), std::pair(5, 5));
    EXPECT_EQ(items[1].columns.size(), 4u);
    EXPECT_EQ(items[1].rows.size(), 2u);

    // The wide map's middle page is all box across, at the box's height.
    PrintedPage middle(kPaperWidth, kPaperHeight);
    middle.Print(printer, 3);
    for (int x : {1, 200, 398})
        EXPECT_EQ(middle.At(x, 300), kBoxRed) << x;
    EXPECT_EQ(middle.At(200, 200), kWhite);

    // The preview starts at the first page of the previewed view.
    int start = 0;
    printer.SetPreviewView(Map(second));
    printer.OnGetPreviewStartPage(start);
    EXPECT_EQ(start, 2);
    printer.SetPreviewView(Outline(second));
    printer.OnGetPreviewStartPage(start);
    EXPECT_EQ(start, 1) << "no item prints that view";
    printer.SetPreviewView(nullptr);
    printer.OnGetPreviewStartPage(start);
    EXPECT_EQ(start, 1);
}

TEST_F(MapPrintTest, FitToEightPagesOnPortraitPaperIsFourAcrossAndTwoDown)
{
    int const page = doc.NewPage();
    AddBox(page, {0.0, 0.0, 500.0, 300.0});
    Properties()->SetPropertyValue(300, 2);
    Properties()->SetPropertyValue(301, 3);
    ASSERT_EQ(Paginate(eKQPrintMaps), 8);
    SKQPrintViewItem const& item = printer.GetPrintList().front();
    EXPECT_EQ(item.columns.size(), 5u);
    EXPECT_EQ(item.rows.size(), 3u);

    // Landscape paper turns the block: two across and four down.
    SetPaper(600.0, 400.0);
    ASSERT_EQ(Paginate(eKQPrintMaps), 8);
    EXPECT_EQ(printer.GetPrintList().front().columns.size(), 3u);
    EXPECT_EQ(printer.GetPrintList().front().rows.size(), 5u);
}

TEST_F(MapPrintTest, EmptyMapsAndUnknownPrintSizesPrintOnePage)
{
    int const empty = doc.NewPage();
    int const large = doc.NewPage();
    AddBox(large, {0.0, 0.0, 3000.0, 3000.0});
    Properties()->SetPropertyValue(300, 2);
    Properties()->SetPropertyValue(301, 4);
    ASSERT_EQ(Paginate(eKQPrintMaps), 1 + 16) << "an empty map is one page even when fitting to sixteen";
    EXPECT_EQ(printer.GetPrintList().front().view, Map(empty));

    Properties()->SetPropertyValue(300, 7);
    ASSERT_EQ(Paginate(eKQPrintMaps), 2);
    EXPECT_EQ(printer.GetPrintList().back().scale, 1.0);
    // The centre of the large map at its own size fills the page.
    PrintedPage paper(kPaperWidth, kPaperHeight);
    paper.Print(printer, 2);
    EXPECT_EQ(paper.At(5, 5), kBoxRed);
    EXPECT_EQ(paper.At(395, 595), kBoxRed);
}

TEST_F(MapPrintTest, PrintMarksOnlyOnEdgesThatBorderAnotherPageOfTheSameMap)
{
    int const wide = doc.NewPage();
    int const single = doc.NewPage();
    // Between two and three pages wide, one high, at actual size.
    AddBox(wide, {0.0, 0.0, 800.0, 100.0});
    AddBox(single, {0.0, 0.0, 50.0, 50.0});
    Properties()->SetPropertyValue(300, 0);
    Properties()->SetPropertyValue(302, 1.0);
    Properties()->SetPropertyValue(303, true);
    ASSERT_EQ(Paginate(eKQPrintMaps), 4);
    TQKRect<double> const r = printer.GetPrintableRect();
    int const left = static_cast<int>(r.left);
    int const right = static_cast<int>(r.right);
    int const top = static_cast<int>(r.top);
    int const bottom = static_cast<int>(r.bottom);
    // A mark is one tenth of the edge long, from each corner inwards.
    auto marked = [&](PrintedPage const& paper, int x, int y) {
        return paper.At(x, y).IsDark() || paper.At(x + 1, y).IsDark() || paper.At(x, y + 1).IsDark();
    };
    struct Case {
        int page;
        bool left, right;
    };
    for (Case const c : {Case{1, false, true}, Case{2, true, true}, Case{3, true, false}, Case{4, false, false}}) {
        SCOPED_TRACE(c.page);
        PrintedPage paper(kPaperWidth, kPaperHeight);
        paper.Print(printer, c.page);
        EXPECT_EQ(marked(paper, left, top + 20), c.left);
        EXPECT_EQ(marked(paper, left, bottom - 20), c.left);
        EXPECT_EQ(marked(paper, right, top + 20), c.right);
        EXPECT_EQ(marked(paper, right, bottom - 20), c.right);
        // Only near the corners, and never along the top or bottom: the
        // map has one row.
        EXPECT_FALSE(marked(paper, left, 200));
        EXPECT_FALSE(marked(paper, right, 200));
        EXPECT_FALSE(marked(paper, left + 20, top));
        EXPECT_FALSE(marked(paper, right - 20, bottom));
    }
}

TEST_F(MapPrintTest, MarginsWithoutRoomAnswerNoPagesAndSayWhy)
{
    int const page = doc.NewPage();
    AddBox(page, {0.0, 0.0, 100.0, 100.0});
    Properties()->SetPropertyValue(300, 0);
    // 400 points are 14.1 cm: 7.1 cm a side leaves nothing.
    Properties()->SetPropertyValue(302, 7.1);
    EXPECT_EQ(Paginate(eKQPrintMaps), 0);
    EXPECT_EQ(printer.GetProblem(), CKQDocumentPrinter::EProblem::NoPrintableArea);
    EXPECT_FALSE(printer.GetProblemText().empty());
    PrintedPage paper(kPaperWidth, kPaperHeight);
    paper.Print(printer, 1);
    EXPECT_TRUE(paper.IsBlank());

    // No printer known, or one that gives no resolution or no paper: that
    // is what is said, not the margins.
    Properties()->SetPropertyValue(302, 0.5);
    CQKPrinterInfo const known = info;
    auto with = [&](TQKSize<double> resolution, TQKSize<double> paper) {
        CQKPrinterInfo printerInfo;
        printerInfo.m_Resolution = resolution;
        printerInfo.m_PaperSize = paper;
        return printerInfo;
    };
    double const nan = std::nan("");
    CQKPrinterInfo const unknown[] = {
        CQKPrinterInfo(),
        with({72.0, 72.0}, {0.0, 0.0}),
        with({0.0, 0.0}, {kPaperWidth, kPaperHeight}),
        with({72.0, nan}, {kPaperWidth, kPaperHeight}),
    };
    for (std::size_t n = 0; n <= std::size(unknown); ++n) {
        if (n < std::size(unknown))
            info = unknown[n];
        else
            printer.SetPrinterInfo(nullptr);  // and no application to ask
        EXPECT_EQ(Paginate(eKQPrintMaps), 0) << n;
        EXPECT_EQ(printer.GetProblem(), CKQDocumentPrinter::EProblem::NoPrinterInfo) << n;
        EXPECT_EQ(printer.GetProblemText(),
                  L"There is no printer information. Choose a printer and its paper before printing.")
            << n;
    }
    printer.SetPrinterInfo(&info);
    info = known;
    ASSERT_EQ(Paginate(eKQPrintMaps), 1);

    // A map far beyond the paper at its own size is refused, not printed
    // on a million pages.
    info.m_Resolution = TQKSize<double>(72.0, 72.0);
    info.m_PaperSize = TQKSize<double>(kPaperWidth, kPaperHeight);
    AddBox(page, {0.0, 0.0, 1e6, 1e6});
    EXPECT_EQ(Paginate(eKQPrintMaps), 0);
    EXPECT_EQ(printer.GetProblem(), CKQDocumentPrinter::EProblem::TooManyPages);
    Properties()->SetPropertyValue(300, 2);
    EXPECT_EQ(Paginate(eKQPrintMaps), 1) << "fitted to one page it prints";
    EXPECT_EQ(printer.GetProblem(), CKQDocumentPrinter::EProblem::None);
}

TEST_F(MapPrintTest, PagesOutsideEveryItemPrintNothing)
{
    int const page = doc.NewPage();
    AddBox(page, {0.0, 0.0, 100.0, 100.0});
    ASSERT_EQ(Paginate(eKQPrintMaps), 1);
    for (int outside : {0, -1, 2, 1000}) {
        PrintedPage paper(kPaperWidth, kPaperHeight);
        paper.Print(printer, outside);
        EXPECT_TRUE(paper.IsBlank()) << outside;
    }
    // Before pagination, and with no print mode, nothing prints either.
    CKQDocumentPrinter fresh(doc.GetKernel(), &doc.Views());
    fresh.SetPrinterInfo(&info);
    PrintedPage paper(kPaperWidth, kPaperHeight);
    paper.Print(fresh, 1);
    EXPECT_TRUE(paper.IsBlank());
    fresh.SetPrintMode(5);
    int count = -1;
    fresh.OnGetMaxPages(count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(fresh.GetPrintList().empty());
}

TEST_F(MapPrintTest, ARunIntoAPdfFileHasOnePdfPageForEachPrintedPage)
{
    if (std::system("command -v pdfinfo > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdfinfo is not installed";
    int const first = doc.NewPage();
    int const second = doc.NewPage();
    AddBox(first, {0.0, 0.0, 100.0, 100.0});
    AddBox(second, {0.0, 0.0, 980.0, 100.0});
    Properties()->SetPropertyValue(300, 0);
    printer.SetPrintMode(eKQPrintMaps);
    std::filesystem::path const path =
        std::filesystem::path(::testing::TempDir()) / ("maps_" + std::to_string(::getpid()) + ".pdf");
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), kPaperWidth, kPaperHeight);
    EXPECT_EQ(KQCairoPrintLoop::PrintAllPages(printer, surface), 4);
    cairo_surface_finish(surface);
    EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);

    std::string output;
    std::string const command = "pdfinfo '" + path.string() + "' 2>&1";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        pclose(pipe);
    }
    std::filesystem::remove(path);
    std::size_t const at = output.find("Pages:");
    ASSERT_NE(at, std::string::npos) << output;
    EXPECT_EQ(std::stoi(output.substr(at + 6)), 4) << output;
}

}  // namespace document_print_test
