#pragma once
// A document's printing: what is printed (the maps, the outlines or the
// text notes of every page), how it is cut into pages at the printer's
// page size and the document's print settings (document properties 300
// print size, 301 pages to fit, 302 margins in centimetres, 303 print
// marks), and each page drawn into the printer's graphics.
//
// The print loop asks OnGetMaxPages once, then OnPrint for each page. A
// pagination that cannot print (no printer information, the margins leave no room, a text-notes
// print finds no note, a map would need too many pages) answers 0 pages
// and keeps the reason; the caller shows it.

#include <string>
#include <vector>

#include "IQKPrintingDelegate.h"
#include "KQPrintGeometry.h"
#include "SKQPrintTextNoteItem.h"
#include "SKQPrintViewItem.h"
#include "TQKSize.h"

class CKQGridControl;
class CKQViewManager;
class CQKGridControlRow;
class CQKPrinterInfo;
class CQKVariant;
class CQKView;
class GYBMContext;
class IQKKernel;
class IQKRichTextService;

class CKQDocumentPrinter : public IQKPrintingDelegate {
public:
    // Why the last pagination answered 0 pages.
    enum class EProblem {
        None,
        NoPrinterInfo,    // no printer, or one without a resolution or a paper size
        NoPrintableArea,  // margins that leave no width or height
        NotesNotFound,    // a text-notes print of a document without notes
        TooManyPages,     // a map far larger than the paper at its print size
    };

    // The kernel's pages and properties and the page views are the
    // document's; the printer holds them without owning them.
    CKQDocumentPrinter(IQKKernel* kernel, CKQViewManager* views);
    // A document that makes its kernel and views later (or again) binds
    // them before each use.
    void Bind(IQKKernel* kernel, CKQViewManager* views)
    {
        m_kernel = kernel;
        m_views = views;
    }

    // The printer to lay pages out for; null (the default) is the
    // application's.
    void SetPrinterInfo(CQKPrinterInfo const* printer) { m_printer = printer; }
    // A view of the print window's preview; null when there is none.
    void SetPreviewView(CQKView* view) { m_previewView = view; }

    // Rebuilds the print list for EKQPrintMode `mode`; any other value
    // leaves it empty.
    void SetPrintMode(int mode);

    void OnGetMaxPages(int& count) override;
    void OnGetPreviewStartPage(int& page) override;
    void OnBeginPrintDocument() override {}
    void OnEndPrintDocument() override {}
    // Pages count from 1; a page outside every item prints nothing.
    void OnPrint(QKLong page, IGYGraphics* graphics) override;

    EProblem GetProblem() const { return m_problem; }
    // The message for the last pagination's problem; empty when none.
    std::wstring GetProblemText() const;

    std::vector<SKQPrintViewItem> const& GetPrintList() const { return m_items; }
    std::vector<SKQPrintTextNoteItem> const& GetNotes() const { return m_notes; }
    bool IsPrintingNotes() const { return m_notesFlag; }
    // Of the last pagination, in printer units.
    TQKRect<double> const& GetPrintableRect() const { return m_geometry.printable; }
    SKQPrintGeometry const& GetGeometry() const { return m_geometry; }

private:
    // One outline row as it prints from the top of its place.
    struct SRowLayout {
        double indent = 0.0;
        std::wstring number;
        TQKSize<double> numberSize{0.0, 0.0};
        double textStart = 0.0;
        double textWidth = 0.0;  // the width the text wraps at
        std::wstring text;
        TQKSize<double> textSize{0.0, 0.0};
        std::vector<GYBMContext*> pictures;
        double height = 0.0;
    };
    SRowLayout LayOutRow(CKQGridControl& grid, IQKRichTextService& service, CQKGridControlRow& row) const;

    CQKPrinterInfo const* Printer() const;
    // The document's setting, null when it has none.
    CQKVariant const* Property(int id) const;
    int IntProperty(int id, int fallback) const;
    double DoubleProperty(int id, double fallback) const;
    bool BoolProperty(int id) const;

    void PaginateNotes(SKQPrintViewItem& item, int& count);
    void PaginateOutline(SKQPrintViewItem& item, int& count);
    bool PaginateMap(SKQPrintViewItem& item, int& count);

    void PrintNotes(SKQPrintViewItem const& item, int page, IGYGraphics& graphics) const;
    void PrintOutline(SKQPrintViewItem const& item, int page, IGYGraphics& graphics) const;
    void PrintMap(SKQPrintViewItem const& item, int page, IGYGraphics& graphics) const;
    void DrawPrintMarks(IGYGraphics& graphics, bool left, bool top, bool right, bool bottom) const;
    IQKRichTextService* ServiceOf(CQKView* view) const;

    IQKKernel* m_kernel;
    CKQViewManager* m_views;
    CQKPrinterInfo const* m_printer = nullptr;
    CQKView* m_previewView = nullptr;
    std::vector<SKQPrintViewItem> m_items;
    std::vector<SKQPrintTextNoteItem> m_notes;
    bool m_notesFlag = false;
    SKQPrintGeometry m_geometry;
    EProblem m_problem = EProblem::None;
};
