/*
 * Lays out and prints the outlines, the maps or the text notes of a document through one list of
 * views. SetPrintMode fills the list, OnGetMaxPages then works out the page geometry and gives
 * each view its run of consecutive page numbers, and OnPrint finds the view whose run holds the
 * asked page and draws that part of it. Drawing relies on the geometry, page breaks and notes
 * stored by the pagination, so OnGetMaxPages has to run after a change of mode, printer or content
 * and before a page is printed. A problem met on the way sets the count to 0 and makes OnPrint
 * draw nothing.
 */
#include "CKQDocumentPrinter.h"

#include <algorithm>
#include <cmath>

#include "CGYPen.h"
#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CKQViewManager.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRow.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKPrinterInfo.h"
#include "CQKVariant.h"
#include "EKQPrintMode.h"
#include "GYBMContext.h"
#include "IGYGraphics.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IQKApplication.h"
#include "IQKKernel.h"
#include "IQKKernelProperty.h"
#include "IQKRichTextService.h"
#include "KJProjectManager.h"
#include "KJTreeItemWalk.h"
#include "KQMapTiling.h"
#include "KQOutlinePagination.h"
#include "PrintStrings.h"

namespace kq_document_printer {

// These four are property IDs, not measures: 302 is the key under which the margins are looked up.
constexpr int kPrintSize = 300;
constexpr int kPagesToFit = 301;
constexpr int kMargins = 302;
constexpr int kPrintMarks = 303;
// How far the notes print stands in from the printable left, and a note
// from its topic's name.
constexpr double kNotesInset = 40.0;
constexpr double kNoteIndent = 20.0;

// The height depends on the width given, so a text has to be measured at the width it is later
// drawn at.
TQKSize<double> Measure(IQKRichTextService& service, std::wstring const& text, double width)
{
    TQKSize<double> size(0.0, 0.0);
    service.GetTextDim(size, text, width);
    return size;
}

// The printer's graphics state the page leaves as it found it.
class ClippedTo {
public:
    // The clip lasts as long as the object, so a return in the middle of a print method cannot
    // leave it set. The graphics object must outlive this one.
    ClippedTo(IGYGraphics& graphics, TQKRect<double> const& rect) : m_graphics(graphics)
    {
        graphics.SetClipRect(rect.left, rect.top, rect.Width(), rect.Height());
    }
    ~ClippedTo() { m_graphics.RestoreClip(); }
    ClippedTo(ClippedTo const&) = delete;
    ClippedTo& operator=(ClippedTo const&) = delete;

private:
    IGYGraphics& m_graphics;
};

// The service draws in mode 0 while a page prints, then as before.
class DrawTextModeZero {
public:
    // A null service is accepted and turns the object into a no-op, since OnPrint passes on
    // whatever ServiceOf finds.
    explicit DrawTextModeZero(IQKRichTextService* service)
        : m_service(service), m_previous(service != nullptr ? service->GetDrawTextMode() : 0)
    {
        if (m_service != nullptr)
            m_service->SetDrawTextMode(0);
    }
    ~DrawTextModeZero()
    {
        if (m_service != nullptr)
            m_service->SetDrawTextMode(m_previous);
    }
    DrawTextModeZero(DrawTextModeZero const&) = delete;
    DrawTextModeZero& operator=(DrawTextModeZero const&) = delete;

private:
    IQKRichTextService* m_service;
    int m_previous;
};

bool Positive(TQKSize<double> const& size)
{
    // Both dimensions must pass, and NaN and infinity are refused along with zero and negative
    // values.
    return std::isfinite(size.Width()) && std::isfinite(size.Height()) && size.Width() > 0.0 && size.Height() > 0.0;
}

// A printer that says at what resolution it prints and on what paper: what
// a page is laid out for. Margins are judged only then.
bool HasPrinterInfo(CQKPrinterInfo const* printer)
{
    // One of the two sizes is enough: a printer with a paper size but no printable size passes,
    // while one without a resolution fails whatever its paper.
    return printer != nullptr && Positive(printer->m_Resolution) &&
           (Positive(printer->m_PrintableSize) || Positive(printer->m_PaperSize));
}

// Every page of the document in page order.
std::vector<IKJProject*> Pages(IQKKernel* kernel)
{
    // A missing kernel or manager gives an empty list, so callers loop over nothing and need no
    // test of their own.
    std::vector<IKJProject*> pages;
    auto* objects = kernel != nullptr ? kernel->GetObjectManager() : nullptr;
    auto* projects = objects != nullptr ? objects->GetManager<CKJProjectManager>() : nullptr;
    if (projects == nullptr)
        return pages;
    for (auto page = static_cast<IKJProjectManager*>(projects)->CreateIterator(); !page.IsEnd(); ++page)
        if (*page != nullptr)
            pages.push_back(*page);
    return pages;
}

// The tasks under the page's root, depth first, each once.
template <class Visit>
void WalkTasks(IKJProject* page, Visit&& visit)
{
    IKJTreeItemManager* tree = page->GetTreeItemManager();
    KJForEachTreeItemBelow(tree != nullptr ? tree->GetRoot() : nullptr, [&visit](IKJTreeItem* item) {
        // AsTask answers null for an item that is no task, and visit is not called for it.
        if (IKJTask* task = item->AsTask())
            visit(*task);
    });
}

}  // namespace kq_document_printer

using namespace kq_document_printer;

CKQDocumentPrinter::CKQDocumentPrinter(IQKKernel* kernel, CKQViewManager* views) : m_kernel(kernel), m_views(views) {}

CQKPrinterInfo const* CKQDocumentPrinter::Printer() const
{
    // A printer set on this object goes before the application's. The result is null when there is
    // neither, which OnGetMaxPages reports as a problem.
    if (m_printer != nullptr)
        return m_printer;
    IQKApplication* application = IQKApplication::GetApplication();
    return application != nullptr ? application->GetPrinterInfo() : nullptr;
}

CQKVariant const* CKQDocumentPrinter::Property(int id) const
{
    auto* properties = m_kernel != nullptr ? m_kernel->GetObjectManager()->GetManager<IQKKernelProperty>() : nullptr;
    CQKVariant const* value = properties != nullptr ? properties->GetProperty(id) : nullptr;
    // Null stands both for a property that is missing and for one stored without a value, so the
    // typed readers need a single test to choose their fallback.
    return value != nullptr && !value->IsEmpty() ? value : nullptr;
}

int CKQDocumentPrinter::IntProperty(int id, int fallback) const
{
    CQKVariant const* value = Property(id);
    return value != nullptr ? value->AsInteger() : fallback;
}

double CKQDocumentPrinter::DoubleProperty(int id, double fallback) const
{
    CQKVariant const* value = Property(id);
    return value != nullptr ? value->AsDouble() : fallback;
}

bool CKQDocumentPrinter::BoolProperty(int id) const
{
    CQKVariant const* value = Property(id);
    return value != nullptr && value->AsBoolean();
}

// ---------------------------------------------------------------- print list

void CKQDocumentPrinter::SetPrintMode(int mode)
{
    m_items.clear();
    m_notes.clear();
    // The lists are already empty here, so a mode out of range or a missing view manager leaves
    // nothing to print instead of the former selection. The range test relies on the outlines mode
    // being the lowest and the text notes mode the highest.
    if (mode < eKQPrintOutlines || mode > eKQPrintTextNotes || m_views == nullptr)
        return;
    m_notesFlag = mode == eKQPrintTextNotes;
    for (IKJProject* page : Pages(m_kernel)) {
        int const id = static_cast<int>(page->GetID());
        SKQPrintViewItem item;
        if (mode == eKQPrintMaps) {
            CKQVozuDevDrawKernel* drawKernel = m_views->GetDrawKernel(id);
            item.view = drawKernel != nullptr ? drawKernel->GetVozuDevDrawManager() : nullptr;
        } else {
            CKQGridKernel* gridKernel = m_views->GetGridKernel(id);
            item.view = gridKernel != nullptr ? gridKernel->GetGrid() : nullptr;
        }
        // A page without a kernel still gets an item, with a null view: pagination gives it no
        // page numbers and OnPrint passes over it.
        m_items.push_back(item);
        // The first page's outline measures and draws the notes of all.
        if (m_notesFlag)
            break;
    }
}

// ---------------------------------------------------------------- pagination

void CKQDocumentPrinter::OnGetMaxPages(int& count)
{
    count = 0;
    m_problem = EProblem::None;
    CQKPrinterInfo const* printer = Printer();
    if (!HasPrinterInfo(printer)) {
        m_problem = EProblem::NoPrinterInfo;
        return;
    }
    if (!KQMakePrintGeometry(*printer, DoubleProperty(kMargins, 0.0), m_geometry)) {
        m_problem = EProblem::NoPrintableArea;
        return;
    }
    for (SKQPrintViewItem& item : m_items) {
        // Numbers from an earlier run are cleared first. Real pages count from 1, so 0 marks a
        // view that has none.
        item.firstPage = 0;
        item.lastPage = 0;
        if (item.view == nullptr)
            continue;
        // count runs on through the views: after a first view of 3 pages the next one starts at
        // page 4. The pagination methods cast the view without a check and rely on the type tests
        // made here.
        if (dynamic_cast<CKQGridControl*>(item.view) != nullptr) {
            if (m_notesFlag)
                PaginateNotes(item, count);
            else
                PaginateOutline(item, count);
        } else if (dynamic_cast<CKQVozuDevDrawManager*>(item.view) != nullptr) {
            if (!PaginateMap(item, count))
                m_problem = EProblem::TooManyPages;
        }
    }
    // A notes print whose first page has no outline found no note either.
    if (m_notesFlag && count == 0 && m_problem == EProblem::None)
        m_problem = EProblem::NotesNotFound;
    // A problem in one view cancels the whole print. Page numbers already given to other views are
    // withdrawn too, so the ranges agree with the count of 0.
    if (m_problem != EProblem::None) {
        count = 0;
        for (SKQPrintViewItem& item : m_items)
            item.firstPage = item.lastPage = 0;
    }
}

void CKQDocumentPrinter::PaginateNotes(SKQPrintViewItem& item, int& count)
{
    auto* grid = static_cast<CKQGridControl*>(item.view);
    IQKRichTextService* service = grid->GetRichTextService();
    // The inset is put into the stored geometry itself, so PrintNotes draws at the narrowed area
    // without adding it again.
    m_geometry.printable.left += kNotesInset;
    m_notes.clear();
    // Some width must be left for a note after its indent. The negated comparison also refuses a
    // width that is not a number.
    if (service == nullptr || !(m_geometry.printable.Width() > kNoteIndent)) {
        m_problem = service == nullptr ? EProblem::NotesNotFound : EProblem::NoPrintableArea;
        return;
    }
    TQKRect<double> const& area = m_geometry.printable;
    // page counts from 1 within the notes. used is a position on the paper, not a height, which is
    // why it starts at area.top and is compared with area.bottom.
    int page = 1;
    double used = area.top;
    bool pageHasNotes = false;
    for (IKJProject* project : Pages(m_kernel)) {
        WalkTasks(project, [&](IKJTask& task) {
            SKQPrintTextNoteItem entry;
            entry.note = task.GetNote();
            // A task without a note takes no room; its name is not listed either.
            if (entry.note.empty())
                return;
            entry.name = task.GetName();
            entry.nameHeight = Measure(*service, entry.name, area.Width()).Height();
            // Measured at the width it is drawn at, so the page holds it.
            entry.noteHeight = Measure(*service, entry.note, area.Width() - kNoteIndent).Height();
            double const height = entry.nameHeight + entry.noteHeight;
            // A name and its note stay together on a page. With an area from 50 to 750, used at
            // 600 and an entry 200 high, 800 lies past 750, so the entry opens the next page at
            // 50. pageHasNotes keeps a very tall first entry from leaving a blank page in front of
            // it; an entry taller than the area is cut by the clip in PrintNotes.
            if (pageHasNotes && used + height > area.bottom) {
                ++page;
                used = area.top;
            }
            used += height;
            pageHasNotes = true;
            entry.page = page;
            m_notes.push_back(std::move(entry));
        });
    }
    if (m_notes.empty()) {
        m_problem = EProblem::NotesNotFound;
        return;
    }
    // Page numbers never fall along the list, so the last entry's page is the number of pages.
    // With count at 0 and the last note on page 3, the item gets pages 1 to 3.
    item.firstPage = count + 1;
    count += m_notes.back().page;
    item.lastPage = count;
}

// Pagination and printing both lay a row out here, so the height used for the page breaks is the
// height printed. The width is shared out from the left: indent, number and gap, title, then a gap
// and the pictures.
CKQDocumentPrinter::SRowLayout CKQDocumentPrinter::LayOutRow(CKQGridControl& grid, IQKRichTextService& service,
                                                             CQKGridControlRow& row) const
{
    SRowLayout layout;
    TQKRect<double> const& area = m_geometry.printable;
    CQKGridControlNode* node = grid.GetNode(&row);
    // The page's top rows (the central and floating topics) stand at the
    // printable left; each level below them one centimetre further in.
    int const level = node != nullptr ? std::max(node->GetLevel() - 1, 0) : 0;
    // A node of level 1 stands at the left edge and one of level 3 two centimetres in; a row
    // without a node is treated as a top row.
    layout.indent = area.left + m_geometry.Centimetre() * level;
    // The gap between title and pictures is set aside even when the row has no picture.
    double iconsWidth = m_geometry.Gap();
    double tallestPicture = 0.0;
    if (CQKGridControlCell* symbols = row.GetCell(CKQGridControl::kSymbolsColumn)) {
        for (GYBMContext* picture : symbols->GetSymbols()) {
            if (picture == nullptr)
                continue;
            layout.pictures.push_back(picture);
            iconsWidth += picture->GetWidth();
            tallestPicture = std::max(tallestPicture, static_cast<double>(picture->GetHeight()));
        }
    }
    // Moves right only when a number is shown. With the right edge at 500, an indent of 100, a
    // number 20 wide, a gap of 5 and two pictures of 16, the title starts at 125, iconsWidth is 37
    // and the title may take 500 - 125 - 37 = 338.
    layout.textStart = layout.indent;
    if (grid.IsNumbering() && node != nullptr) {
        grid.GetNumerationText(node, layout.number);
        if (!layout.number.empty()) {
            layout.numberSize = Measure(service, layout.number, area.right - layout.indent - iconsWidth);
            layout.textStart += layout.numberSize.Width() + m_geometry.Gap();
        }
    }
    // A row so deep that no width is left still wraps at one unit.
    layout.textWidth = std::max(area.right - layout.textStart - iconsWidth, 1.0);
    CQKGridControlCell* title = row.GetCell(CKQGridControl::kTitleColumn);
    layout.text = title != nullptr ? title->GetText() : std::wstring();
    layout.textSize = Measure(service, layout.text, layout.textWidth);
    // The pictures count as the row is printed with them, so no row is
    // laid out shorter than it prints.
    layout.height = std::max({layout.numberSize.Height(), layout.textSize.Height(), tallestPicture});
    return layout;
}

void CKQDocumentPrinter::PaginateOutline(SKQPrintViewItem& item, int& count)
{
    auto* grid = static_cast<CKQGridControl*>(item.view);
    IQKRichTextService* service = grid->GetRichTextService();
    item.columns.clear();
    item.rows.clear();
    int const rowCount = grid->GetRowCount();
    // Both vectors have an entry for every grid row, so the page starts are row indexes of the
    // grid. Headers, missing rows and all rows of a grid without a text service keep the skipped
    // mark instead of being left out.
    std::vector<double> heights(static_cast<std::size_t>(rowCount), 0.0);
    std::vector<bool> skipped(static_cast<std::size_t>(rowCount), true);
    item.columns.assign(static_cast<std::size_t>(rowCount), m_geometry.printable.left);
    for (int index = 0; index < rowCount; ++index) {
        CQKGridControlRow* row = grid->GetRow(index);
        if (row == nullptr || row->IsHeader() || service == nullptr)
            continue;
        SRowLayout const layout = LayOutRow(*grid, *service, *row);
        item.columns[index] = layout.indent;
        heights[index] = layout.height;
        skipped[index] = false;
    }
    for (int start : KQOutlinePagination::PageStarts(heights, skipped, m_geometry.printable.Height()))
        item.rows.push_back(start);
    item.firstPage = count + 1;
    // rows holds the first row of each page and then an end mark, hence one less: 0, 12, 25 means
    // two pages, rows 0 to 11 and rows 12 to 24.
    count += static_cast<int>(item.rows.size()) - 1;
    item.lastPage = count;
}

bool CKQDocumentPrinter::PaginateMap(SKQPrintViewItem& item, int& count)
{
    auto* map = static_cast<CKQVozuDevDrawManager*>(item.view);
    SKQMapTilingInput input;
    input.bounds = map->GetAllDrawingsBoundRect(false);
    // No visible drawing leaves the bounds empty: such a map prints one
    // blank page.
    input.empty = !(input.bounds.Width() > 0.0) && !(input.bounds.Height() > 0.0);
    input.pageWidth = m_geometry.printable.Width();
    input.pageHeight = m_geometry.printable.Height();
    // A document that lacks these properties is tiled as eKQPrintFitToPages with 0 pages to fit.
    input.printSize = IntProperty(kPrintSize, eKQPrintFitToPages);
    input.pagesToFit = IntProperty(kPagesToFit, 0);
    input.zoomX = map->GetZoomX();
    input.zoomY = map->GetZoomY();
    SKQMapTiling tiling;
    // The item is changed only after the tiling has succeeded. The caller turns false into
    // EProblem::TooManyPages.
    if (!KQMapTiling::Tile(input, tiling))
        return false;
    item.columns = std::move(tiling.columns);
    item.rows = std::move(tiling.rows);
    item.scale = tiling.scale;
    item.firstPage = count + 1;
    // Both lists hold borders, one more than the tiles between them: 4 column borders and 3 row
    // borders make 3 * 2 = 6 pages.
    count += static_cast<int>((item.columns.size() - 1) * (item.rows.size() - 1));
    item.lastPage = count;
    return true;
}

void CKQDocumentPrinter::OnGetPreviewStartPage(int& page)
{
    // Page 1 stays the answer when no preview view is set and when that view has no pages, as
    // after a pagination that met a problem.
    page = 1;
    if (m_previewView == nullptr)
        return;
    for (SKQPrintViewItem const& item : m_items)
        if (item.view == m_previewView && item.firstPage > 0)
            page = item.firstPage;
}

std::wstring CKQDocumentPrinter::GetProblemText() const
{
    // Tells of the last OnGetMaxPages; the text is empty when it met no problem.
    switch (m_problem) {
    case EProblem::NoPrinterInfo:
        return PrintString(EPrintString::NoPrinterInfo);
    case EProblem::NoPrintableArea:
        return PrintString(EPrintString::NoPrintableArea);
    case EProblem::NotesNotFound:
        return PrintString(EPrintString::TextNotesNotFound);
    case EProblem::TooManyPages:
        return PrintString(EPrintString::TooManyPages);
    case EProblem::None:
        break;
    }
    return {};
}

// ---------------------------------------------------------------- pages

IQKRichTextService* CKQDocumentPrinter::ServiceOf(CQKView* view) const
{
    if (auto* grid = dynamic_cast<CKQGridControl*>(view))
        return grid->GetRichTextService();
    if (auto* map = dynamic_cast<CKQVozuDevDrawManager*>(view))
        return map->GetRichTextService();
    return nullptr;
}

void CKQDocumentPrinter::OnPrint(QKLong page, IGYGraphics* graphics)
{
    if (graphics == nullptr || m_problem != EProblem::None)
        return;
    auto item = std::find_if(m_items.begin(), m_items.end(), [page](SKQPrintViewItem const& candidate) {
        return candidate.view != nullptr && candidate.Encloses(static_cast<int>(page));
    });
    if (item == m_items.end())
        return;
    // Turned into a number that counts from 1 within the view: page 5 of a view that holds pages 4
    // to 6 is its page 2.
    int const local = static_cast<int>(page) - item->firstPage + 1;
    // Lives until OnPrint returns, so the mode covers whichever print method runs below.
    DrawTextModeZero const mode(ServiceOf(item->view));
    if (dynamic_cast<CKQGridControl*>(item->view) != nullptr) {
        if (m_notesFlag)
            PrintNotes(*item, local, *graphics);
        else
            PrintOutline(*item, local, *graphics);
    } else if (dynamic_cast<CKQVozuDevDrawManager*>(item->view) != nullptr) {
        PrintMap(*item, local, *graphics);
    }
}

void CKQDocumentPrinter::PrintNotes(SKQPrintViewItem const& item, int page, IGYGraphics& graphics) const
{
    IQKRichTextService* service = static_cast<CKQGridControl*>(item.view)->GetRichTextService();
    if (service == nullptr)
        return;
    TQKRect<double> const& area = m_geometry.printable;
    ClippedTo const clip(graphics, area);
    // Adding up the stored heights in list order repeats the sums of PaginateNotes, so the entries
    // end where the page break was reckoned.
    double y = area.top;
    for (SKQPrintTextNoteItem const& entry : m_notes) {
        if (entry.page != page)
            continue;
        service->DrawText(&graphics, TQKRect<double>(area.left, y, area.right, y + entry.nameHeight), entry.name,
                          nullptr);
        y += entry.nameHeight;
        service->DrawText(&graphics, TQKRect<double>(area.left + kNoteIndent, y, area.right, y + entry.noteHeight),
                          entry.note, nullptr);
        y += entry.noteHeight;
    }
}

void CKQDocumentPrinter::PrintOutline(SKQPrintViewItem const& item, int page, IGYGraphics& graphics) const
{
    auto* grid = static_cast<CKQGridControl*>(item.view);
    IQKRichTextService* service = grid->GetRichTextService();
    // rows[page] is read below, so page must stay under the size; the last element is only the end
    // mark and starts no page.
    if (service == nullptr || page < 1 || page >= static_cast<int>(item.rows.size()))
        return;
    int const first = static_cast<int>(item.rows[page - 1]);
    // Keeps the loop within the rows the grid has now, should it have become shorter since the
    // pagination.
    int const end = std::min(static_cast<int>(item.rows[page]), grid->GetRowCount());
    TQKRect<double> const& area = m_geometry.printable;
    // A row taller than a whole page is cut at the printable bottom.
    ClippedTo const clip(graphics, area);
    double y = area.top;
    for (int index = first; index < end; ++index) {
        CQKGridControlRow* row = grid->GetRow(index);
        // The same rows are passed over as in PaginateOutline, which counted no height for them.
        if (row == nullptr || row->IsHeader())
            continue;
        SRowLayout const layout = LayOutRow(*grid, *service, *row);
        if (!layout.number.empty())
            service->DrawText(&graphics,
                              TQKRect<double>(layout.indent, y, layout.indent + layout.numberSize.Width(),
                                              y + layout.numberSize.Height()),
                              layout.number, nullptr);
        service->DrawText(&graphics,
                          TQKRect<double>(layout.textStart, y, layout.textStart + layout.textWidth,
                                          y + layout.textSize.Height()),
                          layout.text, nullptr);
        // Pictures follow the title's measured width, not the width it was allowed, so they stand
        // close to a short title.
        double x = layout.textStart + layout.textSize.Width() + m_geometry.Gap();
        for (GYBMContext* picture : layout.pictures) {
            double const width = picture->GetWidth();
            graphics.StretchImage(x, y, width, picture->GetHeight(), picture, nullptr, 1.0f);
            x += width;
        }
        y += layout.height;
    }
}

void CKQDocumentPrinter::PrintMap(SKQPrintViewItem const& item, int page, IGYGraphics& graphics) const
{
    auto* map = static_cast<CKQVozuDevDrawManager*>(item.view);
    int const columns = static_cast<int>(item.columns.size()) - 1;
    int const rows = static_cast<int>(item.rows.size()) - 1;
    // Both counts must be positive because the page number is divided by columns, and the scale
    // because the offsets are divided by it. The negated test catches a scale that is not a number
    // as well.
    if (columns < 1 || rows < 1 || !(item.scale > 0.0))
        return;
    // Pages run along a row first. With 3 columns, page 5 gives row 4 / 3 = 1 and column 4 - 3 =
    // 1, the middle tile of the second row.
    int const row = (page - 1) / columns;
    int const column = (page - 1) - row * columns;
    if (row >= rows)
        return;
    TQKRect<double> const area(item.columns[column], item.rows[row], item.columns[column + 1], item.rows[row + 1]);
    TQKRect<double> const& printable = m_geometry.printable;
    graphics.PushTransform();
    graphics.Scale(item.scale, item.scale);
    // The offset is in map units, before scaling, so the printable corner is divided by the scale.
    // With scale 0.5, printable.left 40 and area.left 600 it is 80 - 600 = -520: map position 600
    // moves to 80 and is scaled to 40, the printable left.
    graphics.Translate(printable.left / item.scale - area.left, printable.top / item.scale - area.top);
    map->OnDraw(&graphics, area);
    graphics.PopTransform();
    // Marks are in page coordinates, so they come after the map's transform is popped. A side gets
    // them only where another tile adjoins: the left page of two side by side is marked at its
    // right edge alone.
    if (BoolProperty(kPrintMarks))
        DrawPrintMarks(graphics, column > 0, row > 0, column < columns - 1, row < rows - 1);
}

void CKQDocumentPrinter::DrawPrintMarks(IGYGraphics& graphics, bool left, bool top, bool right, bool bottom) const
{
    TQKRect<double> const& r = m_geometry.printable;
    // Each marked side gets two strokes, running inward from its corners over a tenth of its
    // length: 70 each on a printable height of 700, with 560 left free between them.
    double const down = r.Height() / 10.0;
    double const across = r.Width() / 10.0;
    struct SMark {
        bool shown;
        double x1, y1, x2, y2;
    };
    SMark const marks[] = {
        {left, r.left, r.top, r.left, r.top + down},
        {left, r.left, r.bottom, r.left, r.bottom - down},
        {right, r.right, r.top, r.right, r.top + down},
        {right, r.right, r.bottom, r.right, r.bottom - down},
        {top, r.left, r.top, r.left + across, r.top},
        {top, r.right, r.top, r.right - across, r.top},
        {bottom, r.left, r.bottom, r.left + across, r.bottom},
        {bottom, r.right, r.bottom, r.right - across, r.bottom},
    };
    // Each mark a path of its own: lines of one path would be joined.
    CGYPen const pen;
    for (SMark const& mark : marks) {
        if (!mark.shown)
            continue;
        graphics.BeginPath();
        graphics.AddLine(mark.x1, mark.y1, mark.x2, mark.y2);
        graphics.EndPath(false);
        graphics.DrawPath(pen);
    }
}
