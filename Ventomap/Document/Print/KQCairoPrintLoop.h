#pragma once
// The print loop over Cairo: the toolkit's print operation hands each
// page's context to PrintPage; a PDF file (or any multi-page surface)
// takes every page through PrintAllPages. Printer units are the
// context's units.

#include <cairo.h>

class IQKPrintingDelegate;

class KQCairoPrintLoop {
public:
    // Draws one page (numbered from 1) through the delegate into the
    // context, on a printing device.
    static void PrintPage(IQKPrintingDelegate& delegate, int page, cairo_t* context);
    // Begins the document, asks for the page count, prints each page onto
    // the surface and ends the document. Answers the page count; 0 when
    // the delegate answered none (nothing is drawn then).
    static int PrintAllPages(IQKPrintingDelegate& delegate, cairo_surface_t* surface);
};
