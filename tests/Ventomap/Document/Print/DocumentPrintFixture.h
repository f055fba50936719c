#pragma once
// A page document measured by the fixed-metric rich-text service (7 units a
// character, 14 a line), a printer of 72 dots per inch (so printer units
// are points) with paper of 400 by 600, and the document printer over it;
// pages print into Cairo image surfaces painted white first.

#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <string>

#include "CKQDocumentPrinter.h"
#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKPrinterInfo.h"
#include "FixedMetricRichTextService.h"
#include "IQKKernelProperty.h"
#include "KQCairoPrintLoop.h"
#include "../../Controller/PageDocumentFixture.h"
#include "../../Controller/SolidBoxDrawing.h"

namespace document_print_test {

struct Rgb {
    int red, green, blue;
    bool operator==(Rgb const&) const = default;
    bool IsDark() const { return red < 100 && green < 100 && blue < 100; }
};

Rgb const kWhite{255, 255, 255};
Rgb const kBoxRed{200, 0, 0};

// One printed page: an image surface of the paper's size.
class PrintedPage {
public:
    PrintedPage(int width, int height) : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))
    {
        cairo_t* context = cairo_create(m_surface);
        cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
        cairo_paint(context);
        cairo_destroy(context);
    }
    ~PrintedPage() { cairo_surface_destroy(m_surface); }
    PrintedPage(PrintedPage const&) = delete;
    PrintedPage& operator=(PrintedPage const&) = delete;

    void Print(IQKPrintingDelegate& delegate, int page)
    {
        cairo_t* context = cairo_create(m_surface);
        KQCairoPrintLoop::PrintPage(delegate, page, context);
        cairo_destroy(context);
        cairo_surface_flush(m_surface);
    }
    Rgb At(int x, int y) const
    {
        unsigned char const* p =
            cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface) + x * 4;
        return {p[2], p[1], p[0]};
    }
    // Nothing but white anywhere on a grid of points.
    bool IsBlank() const
    {
        int const width = cairo_image_surface_get_width(m_surface);
        int const height = cairo_image_surface_get_height(m_surface);
        for (int y = 0; y < height; y += 3)
            for (int x = 0; x < width; x += 3)
                if (!(At(x, y) == kWhite))
                    return false;
        return true;
    }

private:
    cairo_surface_t* m_surface;
};

class DocumentPrintTest : public ::testing::Test {
protected:
    static constexpr int kPaperWidth = 400;
    static constexpr int kPaperHeight = 600;

    DocumentPrintTest()
    {
        info.m_Resolution = TQKSize<double>(72.0, 72.0);
        info.m_PaperSize = TQKSize<double>(kPaperWidth, kPaperHeight);
        printer.SetPrinterInfo(&info);
        // No page background on paper, so what the map draws shows alone.
        Properties()->SetPropertyValue(309, false);
        Properties()->SetPropertyValue(302, 0.0);
    }

    IQKKernelProperty* Properties() const
    {
        return doc.GetKernel()->GetObjectManager()->GetManager<IQKKernelProperty>();
    }
    void SetPaper(double width, double height) { info.m_PaperSize = TQKSize<double>(width, height); }

    page_views_test::SolidBoxDrawing* AddBox(int page, TQKRect<double> rect)
    {
        doc.Undo().BeginGroup(nullptr);
        auto* box = new page_views_test::SolidBoxDrawing(doc.Views().GetDrawKernel(page)->GetContext());
        doc.Views().GetController(page)->GetVozuDevDrawManager()->drAdd(box);
        box->SetSize(TQKSize<double>(rect.Width(), rect.Height()));
        box->SetOrigin(TQKPoint<double>(rect.left, rect.top));
        doc.Undo().EndGroup();
        return box;
    }
    CKQVozuDevDrawManager* Map(int page) { return doc.Views().GetDrawKernel(page)->GetVozuDevDrawManager(); }
    CKQGridControl* Outline(int page) { return doc.Views().GetGridKernel(page)->GetGrid(); }
    FixedMetricRichTextService& OutlineText(int page)
    {
        return dynamic_cast<FixedMetricRichTextService&>(*Outline(page)->GetRichTextService());
    }
    int Paginate(int mode)
    {
        printer.SetPrintMode(mode);
        int count = -1;
        printer.OnGetMaxPages(count);
        return count;
    }

    // Made first, so every rich-text service of the pages is a fixed one.
    FixedMetricServiceFactory metrics{7.0, 14.0};
    page_views_test::PageDocument doc;
    CQKPrinterInfo info;
    CKQDocumentPrinter printer{doc.GetKernel(), &doc.Views()};
};

}  // namespace document_print_test
