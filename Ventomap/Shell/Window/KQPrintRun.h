#pragma once
// Printing through the toolkit's print operation over our Cairo print
// loop: the document's pagination answers the page count for the paper
// chosen, and each page is drawn into the operation's context. One page
// setup and one set of print settings serve every print of the run; Page
// Setup is the toolkit's dialog over them. The job is named after the
// document; its file path is never touched.
//
// With VENTOMAP_PRINT_EXPORT set to a file name the same operation
// exports to that PDF file instead of showing the print dialog: the
// window tests read what was printed.

#include <string>

namespace Gtk {
class Window;
}
class CKQDocument;

class KQPrintRun {
public:
    // Prints the document's outlines (0), maps (1) or text notes (2);
    // false when nothing printed (cancelled, failed, no pages).
    static bool Print(Gtk::Window* parent, CKQDocument& document, int printType, std::wstring const& jobName);
    // The toolkit's page setup dialog over the run's page setup.
    static void PageSetup(Gtk::Window* parent);
};
