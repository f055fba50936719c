// Printing the outlines of all pages and the text notes of the topics:
// rows in page order at their levels' indents, numbers and pictures, pages
// that never run past the printable bottom, and notes under their topics'
// names.

#include <string>
#include <vector>

#include "CQKRichTextService.h"
#include "KJTask.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlRow.h"
#include "DocumentPrintFixture.h"
#include "EKQPrintMode.h"
#include "GYBMContext.h"
#include "RtfReader.h"
#include "Utf16Text.h"

namespace document_print_test {

// The characters of a cell or note text, without the closing line feed.
std::wstring PlainOf(std::wstring const& text)
{
    // The cell text is rich text, which the reader takes as UTF-16, so it is converted there and
    // back.
    std::wstring plain =
        platform::text::Utf16ToWide(platform::rtf::RtfReader::PlainText(platform::text::WideToUtf16(text)));
    // Only line ends are removed. Trailing blanks stay, which the numbering test has to allow for.
    while (!plain.empty() && (plain.back() == L'\n' || plain.back() == L'\r'))
        plain.pop_back();
    return plain;
}

// Builds topics with names and notes, and reads back what a printed page drew through the
// recording text service of a page's outline. Positions can therefore be checked as exact numbers,
// with rows 14 high and characters 7 wide.
class OutlinePrintTest : public DocumentPrintTest {
protected:
    CKJTask* Topic(int page, std::wstring const& name)
    {
        CKJTask* task = doc.NewTopic(page);
        doc.Edit([&] { task->SetName(name); });
        return task;
    }
    // Creates the task and sets its name and note within one edit. Without a note SetNote is not
    // called, so the topic stays one that the notes print leaves out.
    CKJTask* Child(CKJTask* parent, std::wstring const& name, std::wstring const& note = {})
    {
        CKJTask* task = nullptr;
        doc.Edit([&] {
            // The tests rely on -1 placing the new task after its existing siblings.
            task = doc.Tasks()->NewTask(parent, -1);
            task->SetName(name);
            if (!note.empty())
                task->SetNote(note);
        });
        return task;
    }
    void SetNote(CKJTask* task, std::wstring const& note)
    {
        doc.Edit([&] { task->SetNote(note); });
    }
    // What the page's outline service drew while printing one page.
    std::vector<FixedMetricRichTextService::DrawCall> PrintedTexts(int outlinePage, int page)
    {
        // The service keeps adding to this list, so calls from earlier prints have to be dropped
        // before the page is printed.
        OutlineText(outlinePage).drawn.clear();
        PrintedPage paper(kPaperWidth, kPaperHeight);
        paper.Print(printer, page);
        // A copy is taken, so stripping the texts leaves the service's own record as it was.
        std::vector<FixedMetricRichTextService::DrawCall> drawn = OutlineText(outlinePage).drawn;
        for (auto& call : drawn)
            call.text = PlainOf(call.text);
        return drawn;
    }
    // One centimetre in points, about 28.35, which is also the indent of one outline level.
    double Centimetre() const { return 72.0 / 2.54; }
};

TEST_F(OutlinePrintTest, RowsOfEveryPageInPageOrderAtTheirLevelsIndent)
{
    int const first = doc.NewPage();
    CKJTask* alpha = Topic(first, L"Alpha");
    CKJTask* a1 = Child(alpha, L"A1");
    Child(a1, L"A1a");
    Child(alpha, L"A2");
    int const second = doc.NewPage();
    Topic(second, L"Beta");

    // Both outlines would fit on one sheet together, but each map page starts a new printed page.
    ASSERT_EQ(Paginate(eKQPrintOutlines), 2);
    auto const& items = printer.GetPrintList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].view, Outline(first));
    EXPECT_EQ(items[1].view, Outline(second));
    EXPECT_EQ(std::pair(items[1].firstPage, items[1].lastPage), std::pair(2, 2));

    struct Row {
        std::wstring text;
        double left, top;
    };
    double const cm = Centimetre();
    // The indent follows the level and the top follows the row: A1a is two levels down, at 2 cm,
    // and third in order, at 2 * 14 = 28. A2 returns to 1 cm.
    std::vector<Row> const want{{L"Alpha", 0.0, 0.0}, {L"A1", cm, 14.0}, {L"A1a", 2 * cm, 28.0}, {L"A2", cm, 42.0}};
    auto const drawn = PrintedTexts(first, 1);
    ASSERT_EQ(drawn.size(), want.size());
    for (std::size_t n = 0; n < want.size(); ++n) {
        EXPECT_EQ(drawn[n].text, want[n].text);
        EXPECT_DOUBLE_EQ(drawn[n].rect.left, want[n].left) << n;
        EXPECT_DOUBLE_EQ(drawn[n].rect.top, want[n].top) << n;
    }
    auto const beta = PrintedTexts(second, 2);
    ASSERT_EQ(beta.size(), 1u);
    EXPECT_EQ(beta[0].text, L"Beta");
    EXPECT_TRUE(PrintedTexts(first, 2).empty()) << "the first page's outline is not on the second";
}

TEST_F(OutlinePrintTest, NumbersStandBeforeTheTextAndPicturesAfterIt)
{
    int const page = doc.NewPage();
    CKJTask* alpha = Topic(page, L"Alpha");
    CKJTask* a1 = Child(alpha, L"A1");
    Child(a1, L"A1a");
    Outline(page)->SetNumbering(true);
    // A picture 20 wide and 30 high on A1a's row: the row is 30 high.
    GYBMContext picture;
    ASSERT_TRUE(picture.Create(20, 30, GYPF_ARGB_PREMULTIPLIED));
    cairo_set_source_rgb(picture.GetContext(), 0.0, 0.0, 1.0);
    cairo_paint(picture.GetContext());
    CKQGridControl* grid = Outline(page);
    // The last row is A1a's only because A2 has not been added yet, so the picture has to be
    // attached before the next child.
    CQKGridControlRow* a1aRow = grid->GetRow(grid->GetRowCount() - 1);
    a1aRow->GetCell(CKQGridControl::kSymbolsColumn)->AddSymbol(&picture);
    Child(alpha, L"A2");

    ASSERT_EQ(Paginate(eKQPrintOutlines), 1);
    double const cm = Centimetre();
    double const gap = 7.2;
    auto const drawn = PrintedTexts(page, 1);
    struct Text {
        std::wstring text;
        double left, top;
    };
    // The central topic has no number; "1  " is three characters, "1.1  "
    // five; the text follows after the gap.
    std::vector<Text> const want{{L"Alpha", 0.0, 0.0},
                                 {L"1", cm, 14.0},
                                 {L"A1", cm + 21.0 + gap, 14.0},
                                 {L"1.1", 2 * cm, 28.0},
                                 {L"A1a", 2 * cm + 35.0 + gap, 28.0},
                                 {L"2", cm, 58.0},
                                 {L"A2", cm + 21.0 + gap, 58.0}};
    // Number and title are drawn by separate calls, so three numbered topics and the central one
    // give seven.
    ASSERT_EQ(drawn.size(), want.size());
    for (std::size_t n = 0; n < want.size(); ++n) {
        // The numbers keep their two trailing blanks.
        EXPECT_EQ(drawn[n].text.substr(0, want[n].text.size()), want[n].text) << n;
        EXPECT_NEAR(drawn[n].rect.left, want[n].left, 1e-9) << n;
        // The row with the picture is 30 high instead of 14, so A2 starts at 28 + 30 = 58.
        EXPECT_DOUBLE_EQ(drawn[n].rect.top, want[n].top) << n;
    }

    // The picture is drawn at its own size after the title.
    PrintedPage paper(kPaperWidth, kPaperHeight);
    paper.Print(printer, 1);
    // Indent, number, gap, the three characters of A1a and another gap: 56.69 + 35 + 7.2 + 21 +
    // 7.2 is about 127.
    double const pictureLeft = 2 * cm + 35.0 + gap + 3 * 7.0 + gap;
    Rgb const blue{0, 0, 255};
    // The picture covers about 127 to 147 across and 28 to 58 down. The first two points lie just
    // inside opposite corners, the third below the bottom edge and the fourth beyond the right
    // edge.
    EXPECT_EQ(paper.At(static_cast<int>(pictureLeft) + 2, 29), blue);
    EXPECT_EQ(paper.At(static_cast<int>(pictureLeft) + 18, 56), blue);
    EXPECT_EQ(paper.At(static_cast<int>(pictureLeft) + 18, 60), kWhite);
    EXPECT_EQ(paper.At(static_cast<int>(pictureLeft) + 23, 40), kWhite);
}

TEST_F(OutlinePrintTest, EveryPageHoldsAsManyRowsAsFitAndNoneRunsBelowTheBottom)
{
    // A printable height of exactly 100 below a margin of 1 cm: seven rows
    // of 14 on every page, the first page too.
    Properties()->SetPropertyValue(302, 1.0);
    // The margin is taken off at the top and the bottom, so adding it twice leaves exactly 100 to
    // print on.
    SetPaper(kPaperWidth, 100.0 + 2 * Centimetre());
    int const page = doc.NewPage();
    CKJTask* central = Topic(page, L"Central");
    std::vector<std::wstring> want{L"Central"};
    for (int n = 1; n <= 20; ++n) {
        want.push_back(L"T" + std::to_wstring(n));
        Child(central, want.back());
    }
    ASSERT_EQ(Paginate(eKQPrintOutlines), 3);
    std::vector<double> const starts = printer.GetPrintList().front().rows;
    // The list holds the first row index of each page and then the end. Seven rows take 98 of the
    // 100, and 21 topics make three pages. The first page spans eight indexes, 0 to 7, yet prints
    // seven topics, so one of them stands for no topic.
    EXPECT_EQ(starts, (std::vector<double>{0, 8, 15, 22}));

    TQKRect<double> const area = printer.GetPrintableRect();
    std::vector<std::wstring> printed;
    for (int n = 1; n <= 3; ++n) {
        for (auto const& call : PrintedTexts(page, n)) {
            // The small allowance covers rounding only, far less than a row that runs over.
            EXPECT_LE(call.rect.bottom, area.bottom + 1e-9) << call.text << " on page " << n;
            EXPECT_GE(call.rect.top, area.top - 1e-9) << call.text << " on page " << n;
            printed.push_back(call.text);
        }
    }
    // Joined together, the pages must give every topic once and in order, so no row is lost or
    // repeated at a page break.
    EXPECT_EQ(printed, want);
}

TEST_F(OutlinePrintTest, NotesOfAllPagesFollowEachOtherUnderTheirTopicsNames)
{
    int const first = doc.NewPage();
    CKJTask* alpha = Topic(first, L"Alpha");
    SetNote(alpha, L"First note");
    Child(alpha, L"A1");
    Child(alpha, L"A2", L"Second note");
    int const second = doc.NewPage();
    SetNote(Topic(second, L"Beta"), L"Third note");

    ASSERT_EQ(Paginate(eKQPrintTextNotes), 1);
    // All notes form a single item, drawn through the first page's outline, even the note of a
    // topic on the second page.
    ASSERT_EQ(printer.GetPrintList().size(), 1u);
    EXPECT_EQ(printer.GetPrintList().front().view, Outline(first));
    std::vector<std::wstring> names;
    for (SKQPrintTextNoteItem const& note : printer.GetNotes()) {
        names.push_back(PlainOf(note.name));
        EXPECT_EQ(note.page, 1);
    }
    // A1 has no note and is left out along with its name.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Alpha", L"A2", L"Beta"}));

    // The run stands 40 in from the printable left, each note 20 further.
    auto const drawn = PrintedTexts(first, 1);
    std::vector<std::wstring> const texts{L"Alpha", L"First note", L"A2", L"Second note", L"Beta", L"Third note"};
    ASSERT_EQ(drawn.size(), texts.size());
    for (std::size_t n = 0; n < texts.size(); ++n) {
        EXPECT_EQ(drawn[n].text, texts[n]);
        // Names have even positions and notes odd ones. They follow without space between, so the
        // last note, number 5, starts at 70.
        EXPECT_DOUBLE_EQ(drawn[n].rect.left, n % 2 == 0 ? 40.0 : 60.0) << n;
        EXPECT_DOUBLE_EQ(drawn[n].rect.top, 14.0 * n) << n;
    }

    // Paper for one name and note a page: three pages, one note each.
    SetPaper(kPaperWidth, 50.0);
    ASSERT_EQ(Paginate(eKQPrintTextNotes), 3);
    auto const page2 = PrintedTexts(first, 2);
    ASSERT_EQ(page2.size(), 2u);
    EXPECT_EQ(page2[0].text, L"A2");
    EXPECT_DOUBLE_EQ(page2[0].rect.top, 0.0);
    EXPECT_TRUE(PrintedTexts(first, 4).empty());
}

TEST_F(OutlinePrintTest, ANoteIsMeasuredAtTheWidthItIsDrawnAt)
{
    int const page = doc.NewPage();
    // 50 characters: one line of the 360 the names get, two of the 340 a
    // note gets.
    SetNote(Topic(page, L"Alpha"), std::wstring(50, L'n'));
    ASSERT_EQ(Paginate(eKQPrintTextNotes), 1);
    ASSERT_EQ(printer.GetNotes().size(), 1u);
    EXPECT_DOUBLE_EQ(printer.GetNotes().front().noteHeight, 28.0);
}

TEST_F(OutlinePrintTest, ADocumentWithoutNotesPrintsNoPageAndTellsItsCaller)
{
    int const page = doc.NewPage();
    Child(Topic(page, L"Alpha"), L"A1");
    EXPECT_EQ(Paginate(eKQPrintTextNotes), 0);
    EXPECT_EQ(printer.GetProblem(), CKQDocumentPrinter::EProblem::NotesNotFound);
    EXPECT_EQ(printer.GetProblemText(), L"Notes were not found in the document");
    EXPECT_TRUE(PrintedTexts(page, 1).empty());
    // The outline of the same document prints.
    EXPECT_EQ(Paginate(eKQPrintOutlines), 1);
    // A pagination that succeeds must clear the problem left by the one refused before it.
    EXPECT_EQ(printer.GetProblem(), CKQDocumentPrinter::EProblem::None);
    EXPECT_TRUE(printer.GetProblemText().empty());
}

TEST_F(OutlinePrintTest, RealTextPrintsInsideThePrintableArea)
{
    // This page's outline measures and draws with the real fonts.
    CQKRichTextService::RegisterFactory();
    int const page = doc.NewPage();
    CKJTask* central = Topic(page, L"Central topic");
    for (int n = 1; n <= 12; ++n)
        Child(central, L"Topic number " + std::to_wstring(n));
    Properties()->SetPropertyValue(302, 1.0);
    SetPaper(kPaperWidth, 160.0);
    int const count = Paginate(eKQPrintOutlines);
    // At least two pages are needed, so that the checks also cover a page that begins after a
    // break.
    ASSERT_GE(count, 2);
    TQKRect<double> const area = printer.GetPrintableRect();
    for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE(n);
        PrintedPage paper(kPaperWidth, 160);
        paper.Print(printer, n);
        bool inkAtTop = false;
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < kPaperWidth; ++x) {
                if (paper.At(x, y) == kWhite)
                    continue;
                // One pixel of tolerance on each side allows for smoothed edges, as the margin of
                // 28.35 does not fall on a whole pixel.
                ASSERT_TRUE(x >= area.left - 1 && x <= area.right + 1 && y >= area.top - 1 && y <= area.bottom + 1)
                    << x << "," << y;
                // Ink within the first 20 points shows that a row starts at the top, and that the
                // page was not left empty there.
                inkAtTop = inkAtTop || y < area.top + 20;
            }
        }
        EXPECT_TRUE(inkAtTop) << "every page starts with a row at the printable top";
    }
}

}  // namespace document_print_test
