/*
 * Hands a print delegate one Cairo-backed device per page, and runs the document's begin, count,
 * page and end calls in that order.
 */
#include "KQCairoPrintLoop.h"

#include "CGYQuartzDraw.h"
#include "IQKPrintingDelegate.h"

void KQCairoPrintLoop::PrintPage(IQKPrintingDelegate& delegate, int page, cairo_t* context)
{
    if (context == nullptr || cairo_status(context) != CAIRO_STATUS_SUCCESS)
        return;
    CGYQuartzDraw device(context, nullptr, false);
    device.SetPrintingFlag(true);
    delegate.OnBeginPrintPage(page, &device);
    delegate.OnPrint(page, &device);
    delegate.OnEndPrintPage(page, &device);
}

int KQCairoPrintLoop::PrintAllPages(IQKPrintingDelegate& delegate, cairo_surface_t* surface)
{
    delegate.OnBeginPrintDocument();
    int count = 0;
    delegate.OnGetMaxPages(count);
    if (count > 0 && surface != nullptr) {
        cairo_t* context = cairo_create(surface);
        for (int page = 1; page <= count; ++page) {
            // The save and restore keep one page's transform or clip from carrying over into the
            // next.
            cairo_save(context);
            PrintPage(delegate, page, context);
            cairo_restore(context);
            cairo_show_page(context);
        }
        cairo_destroy(context);
        cairo_surface_flush(surface);
    }
    // Reached with no pages or a null surface too, so the begin call always gets its end.
    delegate.OnEndPrintDocument();
    return count > 0 ? count : 0;
}
