// The document object as the print loop's delegate: its own print
// settings, a new map printed on paper, and the prints it refuses.

#include <cairo.h>

#include <algorithm>

#include "../Model/DocumentModelFixture.h"
#include "CQKPrinterInfo.h"
#include "IQKKernelProperty.h"
#include "EKQPrintMode.h"
#include "KQCairoPrintLoop.h"

namespace document_print_delegate_test {

using document_model_test::DocumentModelTest;

class DocumentPrintDelegateTest : public DocumentModelTest {
protected:
    void SetUp() override
    {
        DocumentModelTest::SetUp();
        // At 72 dots per inch one point is one device unit, so the paper of 300 by 400 matches an
        // image of as many pixels.
        printer.m_Resolution = TQKSize<double>(72.0, 72.0);
        printer.m_PaperSize = TQKSize<double>(300.0, 400.0);
    }
    // Sets the printer, then the mode, and only then asks for the page count, which depends on
    // both. The count starts at -1 so that an answer of 0 differs from no answer.
    int Paginate(CKQDocument& document, int mode)
    {
        document.GetPrinter().SetPrinterInfo(&printer);
        document.SetPrintMode(mode);
        int count = -1;
        document.OnGetMaxPages(count);
        return count;
    }

    CQKPrinterInfo printer;
};

TEST_F(DocumentPrintDelegateTest, ANewMapPrintsOnOnePageWithinTheDefaultMargins)
{
    std::unique_ptr<CKQDocument> document = NewMap();
    ASSERT_EQ(Paginate(*document, eKQPrintMaps), 1);
    // The default margin is half a centimetre.
    double const margin = 72.0 * 0.5 / 2.54;
    // Half a centimetre is about 14.17 points, so the area runs from 14.17 to 285.83 across and to
    // 385.83 down.
    EXPECT_EQ(document->GetPrinter().GetPrintableRect(), TQKRect<double>(margin, margin, 300.0 - margin, 400.0 - margin));
    int start = 0;
    document->OnGetPreviewStartPage(start);
    EXPECT_EQ(start, 1);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 400);
    cairo_t* context = cairo_create(surface);
    // A new ARGB surface is transparent black. Without the white ground every untouched pixel
    // would count as ink below.
    cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
    cairo_paint(context);
    KQCairoPrintLoop::PrintPage(*document, 1, context);
    cairo_destroy(context);
    // Cairo requires a flush before the pixel data is read directly.
    cairo_surface_flush(surface);
    // The central topic, fitted to the page, stands in its middle; the
    // margins stay paper.
    auto pixel = [&](int x, int y) {
        unsigned char const* p = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4;
        return (p[2] << 16) | (p[1] << 8) | p[0];
    };
    // The bounds start crossed, so they stay crossed when no ink is found and the assertion after
    // the loop fails.
    int inkLeft = 300;
    int inkRight = -1;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 300; ++x)
            if (pixel(x, y) != 0xFFFFFF) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
                EXPECT_TRUE(x > margin && x < 300 - margin && y > margin && y < 400 - margin) << x << "," << y;
            }
    ASSERT_GE(inkRight, inkLeft) << "something of the map is on the page";
    // The right bound is the last inked pixel, hence the 1: ink from 140 to 159 has its middle at
    // 150.
    EXPECT_NEAR((inkLeft + inkRight + 1) / 2.0, 150.0, 2.0);
    cairo_surface_destroy(surface);
}

TEST_F(DocumentPrintDelegateTest, PrintsThatCannotBeMadeAnswerNoPagesWithTheirReason)
{
    std::unique_ptr<CKQDocument> document = NewMap();
    EXPECT_EQ(Paginate(*document, eKQPrintTextNotes), 0);
    EXPECT_EQ(document->GetPrinter().GetProblem(), CKQDocumentPrinter::EProblem::NotesNotFound);
    EXPECT_EQ(Paginate(*document, eKQPrintOutlines), 1);

    // Property 302 is the margin in centimetres. Six are about 170 points a side, 340 together,
    // more than the paper's width of 300.
    Edit(*document, [&] { KQPropertiesOf(document->GetKernel())->SetPropertyValue(302, 6.0); });
    EXPECT_EQ(Paginate(*document, eKQPrintMaps), 0);
    EXPECT_EQ(document->GetPrinter().GetProblem(), CKQDocumentPrinter::EProblem::NoPrintableArea);
}

}  // namespace document_print_delegate_test
