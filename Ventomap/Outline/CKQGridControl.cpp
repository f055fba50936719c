/*
 * Fits the columns and rows of an outline grid to its texts, outline numbers and symbols, opens
 * cell editors, and relays grid events as sync messages. Digit measurements taken at construction
 * let number widths be added up without measuring each number. A change of width or a resized
 * column leads to UpdateGridCellsWidth, which finds the widest row and hands it to FitColumns.
 * Notifications enter through OnNotify, which posts or cancels edits, translates grid codes
 * through a table, and leaves the rest to the base class.
 */
#include "CKQGridControl.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>
#include <vector>

#include "CKQGridSyncNotificationMessage.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlRow.h"
#include "CQKGridNotificationMessage.h"
#include "CQKNotificationKey.h"
#include "CQKRichTextNotificationMessage.h"
#include "GYBMContext.h"
#include "IQKRichTextService.h"
#include "RtfWriter.h"
#include "Utf16Text.h"

QK_IMPLEMENT_RTTI(CKQGridControl, CQKGridControl)

namespace {

// Grid codes and the sync codes they become.
struct SKQSyncTranslation {
    QKLong grid;
    QKLong sync;
    bool first;   // passes the first word on
    bool second;  // passes the second word on
};

// The first entry with a matching grid code wins. A word whose flag is false is sent as 0, so
// listeners get the words of a message only where its entry lets them through.
constexpr SKQSyncTranslation kSyncTranslations[] = {
    {kQKGridSelectionChanged, kKQSyncSelectionChanged, false, false},
    {kQKGridRightButtonUp, kKQSyncRightButtonUp, true, false},
    {kQKGridClickEnd, kKQSyncClick, true, false},
    {kQKGridNodeShown, kKQSyncNodeShown, true, true},
    {kQKGridMouseOverCell, kKQSyncMouseOverCell, true, false},
    {kQKGridMouseOverNone, kKQSyncMouseOverNone, false, false},
};

// OnNotify tests the arrows as one span, so the two ends stand for the codes 123 to 126.
constexpr QKLong kArrowLeft = 123;
constexpr QKLong kArrowUp = 126;
constexpr QKLong kRichTextPost = 0;
constexpr QKLong kRichTextCancel = 1;
// 200 twentieths make 10 points.
constexpr int kMeasureFontHeight = 200;  // twentieths of a point

}  // namespace

CKQGridControl::CKQGridControl(CQKContextT<ClassID const*>* context)
    : CQKGridControl(context), m_captionFont(std::make_unique<CGYFont>(L"Lucida Grande", 11.0, 0))
{
    // Fills the metrics that GetNumerationText adds up. Without a text service they keep their
    // initial values.
    MeasureDigits();
}

CKQGridControl::~CKQGridControl() = default;

void CKQGridControl::SetDrawManager(CKQVozuDevDrawManager* manager)
{
    // An unchanged manager causes no property write and no update cycle, and an object being
    // deleted is left alone.
    if (GetDrawManager() == manager || IsDelete())
        return;
    BeginUpdate();
    Write<CKQGridControlProp>()->drawManager = manager;
    EndUpdate();
}

// --- Measuring --------------------------------------------------------------------

TQKSize<double> CKQGridControl::MeasureText(std::wstring const& text) const
{
    // Returned as it was constructed when there is no text service, so callers need no check of
    // their own.
    TQKSize<double> size;
    if (IQKRichTextService* service = GetRichTextService())
        service->GetTextDim(size, text, kRichTextWidth);
    return size;
}

TQKSize<double> CKQGridControl::MeasureCaption(std::wstring const& caption) const
{
    // The service measures plain text in its own face, which is not the
    // caption's: a box measured so would break the caption it holds.
    platform::text::CharacterAttributes face;
    face.fontName = platform::text::WideToUtf16(m_captionFont->GetFaceName());
    // The run attributes count in half points, so the caption font's 11 points become 22.
    face.halfPoints =
        platform::text::CharacterAttributes::ClampHalfPoints(std::llround(m_captionFont->GetSize() * 2.0));
    std::u16string units = platform::text::WideToUtf16(caption);
    // Read before units is moved into the string below, after which its size can no longer be
    // relied on.
    std::size_t const length = units.size();
    platform::text::AttributedText const text(platform::text::PlatformString(std::move(units)), {{length, face}}, {});
    return MeasureText(platform::text::Utf16ToWide(platform::rtf::RtfWriter::Write(text)));
}

// Separates the width of a digit from the fixed inset that each measurement includes. If "1"
// measures 10 and "12" measures 16, a digit is 6 and the inset 16 - 12 = 4. This relies on both
// digits being equally wide in the chosen face. The dot and the gap are stored without the inset,
// so that widths can be summed and the inset added once.
void CKQGridControl::MeasureDigits()
{
    IQKRichTextService* service = GetRichTextService();
    if (service == nullptr)
        return;
    service->SetText(L"1");
    service->SetFontName(L"Arial");
    service->SetFontHeight(kMeasureFontHeight);
    service->SetFontStyle(0);
    m_digit = MeasureText(L"1");
    double const two = MeasureText(L"12").Width();
    // The order matters: this turns the measured "1" into the bare digit width, which the inset on
    // the next line is worked out from.
    m_digit.Width() = two - m_digit.Width();
    m_inset.Width() = two - 2.0 * m_digit.Width();
    m_dot = MeasureText(L".");
    m_dot.Width() -= m_inset.Width();
    m_gap = MeasureText(L"_");
    m_gap.Width() -= m_inset.Width();
}

// The node's level is found once and counted down on the way up: asking
// each ancestor its level walked to the root again, and inserting each
// part at the front moved the text each time.
int CKQGridControl::GetNumerationText(CQKGridControlNode* node, std::wstring& text) const
{
    // Collects the parts from the node upwards and joins them in reverse. A node at level 3 with
    // index 1, under a parent with index 0, yields "2" and then "1.", which join to "1.2" and two
    // spaces. Level 1 and above add no part. Text passed in stays behind the number, and every
    // part then ends in a dot.
    int width = 0;
    std::vector<std::wstring> parts;
    int level = node != nullptr ? node->GetLevel() : 0;
    for (CQKGridControlNode* current = node; current != nullptr && level > 1; current = current->GetParent(), --level) {
        // Room enough for a 32-bit number, which takes at most 11 characters with its sign, plus
        // the dot and the terminator.
        wchar_t digits[16];
        bool const first = parts.empty() && text.empty();
        std::swprintf(digits, std::size(digits), first ? L"%i" : L"%i.", current->GetIndex() + 1);
        parts.emplace_back(digits);
        auto const count = static_cast<double>(parts.back().size());
        // The last part has no dot, so all its characters are digits; in the others one character
        // is the dot, which has a width of its own. With digits of 6 and a dot of 3, "1.2" comes
        // to 6 + 9 = 15.
        width += first ? static_cast<int>(count * m_digit.Width())
                       : static_cast<int>((count - 1.0) * m_digit.Width() + m_dot.Width());
    }
    std::wstring number;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
        number += *part;
    text.insert(0, number);
    if (text.empty())
        return width;
    text += L"  ";
    // The parts were summed without the inset, so it is added here once for the whole number.
    return width + static_cast<int>(static_cast<int>(m_gap.Width()) + m_inset.Width());
}

// --- Fitting ----------------------------------------------------------------------

void CKQGridControl::OnSize(TQKSize<double> size)
{
    // Row heights and column widths depend on the width alone here, so a change of height needs no
    // new fit.
    if (size.Width() != m_lastWidth)
        UpdateGridCellsWidth();
}

// Measures every shown row, then sets the columns from the widest one. The width is recorded
// first, since both OnSize and FitColumns compare against it; a pane of zero width or a missing
// text service ends the work there.
void CKQGridControl::UpdateGridCellsWidth()
{
    m_lastWidth = GetFrame().Width();
    if (m_lastWidth == 0.0 || GetRichTextService() == nullptr)
        return;
    // An open editor is posted before measuring, so that the fit works on the cell's text and no
    // editor stays over a cell that is about to move.
    if (GetActiveInplaceEdit() != nullptr)
        PostEdit();
    BeginUpdate();
    int symbols = 0;
    double symbolWidth = 0.0;
    double widest = 0.0;
    for (int view = 0; view < GetShownRowCount(); ++view) {
        CQKGridControlRow* row = GetViewRow(view);
        if (row == nullptr || row->IsDelete())
            continue;
        if (CQKGridControlCell* cell = row->GetCell(kSymbolsColumn)) {
            int const count = static_cast<int>(cell->GetSymbols().size());
            // The count exceeds a number that is at least 0, so the cell has a front symbol to
            // read. The first picture found gives the width used for all symbols.
            if (count > symbols) {
                symbols = count;
                if (symbolWidth == 0.0 && cell->GetSymbols().front() != nullptr)
                    symbolWidth = cell->GetSymbols().front()->GetWidth();
            }
        }
        CQKGridControlCell* title = row->GetCell(kTitleColumn);
        if (title == nullptr)
            continue;
        // The text buffer is set up afresh before its size is read.
        title->InitTextBuffer(0.0, 0.0);
        TQKSize<double> const text = title->GetTextSize();
        double width = text.Width();
        CQKGridControlNode* node = GetNode(row);
        // The root gets neither an indent nor a number, so its text width counts alone.
        if (node != nullptr && node != GetRoot()) {
            width += GetTextOffsetByLevel(node->GetLevel());
            if (IsNumbering() && !node->GetDisableAutonumeration()) {
                std::wstring number;
                width += GetNumerationText(node, number);
            }
        }
        widest = std::max(widest, width);
        // View row 0 is the header, whose height stays as it is; it still takes part in finding
        // the widest title.
        if (view > 0) {
            row->SetMinHeight(kMinRowHeight);
            row->SetHeight(text.Height() + kRowPadding);
        }
    }
    FitColumns(widest, symbols, symbolWidth);
    // The position caches depend on the widths and heights just set, so they are renewed after
    // FitColumns and before the update ends.
    UpdatePosCacheCol(false);
    UpdatePosCacheRow(false);
    EndUpdate();
    RecalcContentFrame(true);
}

void CKQGridControl::FitColumns(double widestRow, int symbols, double symbolWidth)
{
    // Measured once from the header caption and then kept. Below, the width is only ever raised,
    // so the column does not shrink again when symbols are taken away.
    if (m_symbolsWidth == 0.0) {
        CQKGridControlRow* header = GetViewRow(0);
        CQKGridControlCell* caption = header != nullptr ? header->GetCell(kSymbolsColumn) : nullptr;
        if (caption != nullptr)
            m_symbolsWidth = MeasureCaption(caption->GetText()).Width();
    }
    // One unit is added for each symbol: three symbols of width 16 need 51.
    double const needed = symbols * symbolWidth + symbols;
    if (symbols > 0 && needed > m_symbolsWidth)
        m_symbolsWidth = needed;
    // A negative value marks the separator as not yet read from the grid pen.
    if (m_separator < 0.0)
        m_separator = GetGridPen().GetWidth();
    if (CQKGridControlColumnHeader* column = GetColumnHeader(kSymbolsColumn))
        column->SetColumnWidth(m_symbolsWidth);
    double others = 0.0;
    for (int index : {2, 3, 4, kSymbolsColumn, kHiddenColumn}) {
        if (CQKGridControlColumnHeader* column = GetColumnHeader(index))
            others += column->GetColumnWidth();
    }
    double const widest = widestRow + 4.0 * m_separator;
    CQKGridControlColumnHeader* title = GetColumnHeader(kTitleColumn);
    TQKPoint<double> const scroll = GetScrollPos();
    // When everything fits, the title takes up the remaining room: with 200 for the others and a
    // widest title of 300, a pane of 600 gives it 400. Nothing is left to scroll sideways, so the
    // horizontal offset goes back to 0 and the vertical one stays.
    if (others + widest <= m_lastWidth) {
        if (scroll.x != 0.0)
            ScrollTo(TQKPoint<double>(0.0, scroll.y), false, false);
        if (title != nullptr)
            title->SetColumnWidth(m_lastWidth - others);
        return;
    }
    if (title != nullptr)
        title->SetColumnWidth(widest);
    // Scrolled past the end of the narrower content: its right edge meets
    // the pane's.
    double const content = others + widest;
    // With content of 500 in a pane of 400, an offset of 150 would show 50 past the end, so it
    // becomes 100.
    if (scroll.x > 0.0 && content <= scroll.x + m_lastWidth)
        ScrollTo(TQKPoint<double>(std::max(0.0, content - m_lastWidth), scroll.y), false, false);
}

// --- Editing --------------------------------------------------------------------------

bool CKQGridControl::AdjustEditRect(int viewRow, int viewColumn, TQKRect<double>& rect)
{
    if (!CQKGridControl::AdjustEditRect(viewRow, viewColumn, rect))
        return false;
    if (!IsNumbering())
        return true;
    CQKGridControlNode* node = GetNode(viewRow, true);
    if (node == nullptr)
        return false;
    if (!node->GetDisableAutonumeration()) {
        std::wstring number;
        // Moves the left edge past the outline number by the same width that UpdateGridCellsWidth
        // allows for it, so the editor begins where the title text does.
        rect.left += GetNumerationText(node, number);
    }
    return true;
}

// --- Editing -------------------------------------------------------------------------------

int CKQGridControl::OnChar(QKLong character, unsigned modifiers)
{
    if ((modifiers & kModControl) != 0)
        return 0;
    CQKGridCellID const focus = GetFocusCellID();
    if (!IsValid(static_cast<int>(focus.row), static_cast<int>(focus.column)))
        return 0;
    // The filter applies only to codes below 256; a space passes although it is tested apart from
    // the typing characters, and higher codes go straight to the editor.
    if (character < 256 && !IsTypingCharacter(character) && character != ' ')
        return 0;
    // The focus cell is already a view position, so the last argument keeps DoEditCell from
    // converting the column.
    DoEditCell(static_cast<int>(focus.row), static_cast<int>(focus.column), static_cast<unsigned>(character),
               TQKPoint<double>(-1.0, -1.0), true);
    return 0;
}

void CKQGridControl::DoEditCell(int row, int column, unsigned character, TQKPoint<double> point, bool view)
{
    if (GetActiveInplaceEdit() != nullptr)
        return;
    if (!view)
        column = GetColumnHeaderViewPosByIndex(column);
    // Comes before the rectangle and the scroll offset are read, because bringing the cell into
    // view may scroll the grid and change both.
    EnsureVisible(row, column, true);
    TQKRect<double> rect;
    CQKGridControlCell* cell = nullptr;
    if (!PrepareCellEditRect(row, column, rect, cell))
        return;
    // Set before the editor opens, so code running during the opening can see which cell is meant;
    // it is cleared below if no editor came up.
    m_cEditCell = CQKGridCellID{row, column};
    // The editor lives in the scrolled content, as the click point does.
    TQKPoint<double> const scroll = GetScrollPos();
    rect.OffsetRect(scroll.x, scroll.y);
    OpenEditor(cell, GetViewRow(row), rect, character, point);
    if (GetActiveInplaceEdit() == nullptr)
        m_cEditCell = CQKGridCellID{};
}

// --- Notifications -----------------------------------------------------------------------

void CKQGridControl::SendSync(QKLong code, QKParam first, QKParam second)
{
    // The message lives on the stack and ends with this call, so a listener has to copy what it
    // wants to keep.
    CKQGridSyncNotificationMessage message(code, first, second);
    NotifyAll(&message);
}

bool CKQGridControl::TranslateGridMessage(CQKNotification* n)
{
    auto* message = QKRttiCast<CQKNotificationMessage>(n);
    if (message == nullptr)
        return false;
    // A resized column is handled here and not through the table, because it also needs its new
    // width passed on and the grid fitted again.
    if (message->GetID() == kQKGridColumnSized) {
        int const column = static_cast<int>(message->GetFirst());
        CQKGridControlColumnHeader* header = GetColumnHeader(column);
        DoChangeColumnWidth(column, header != nullptr ? header->GetColumnWidth() : 0.0);
        UpdateGridCellsWidth();
        return true;
    }
    for (SKQSyncTranslation const& entry : kSyncTranslations) {
        if (entry.grid == message->GetID()) {
            SendSync(entry.sync, entry.first ? message->GetFirst() : 0, entry.second ? message->GetSecond() : 0);
            return true;
        }
    }
    return false;
}

// Returns 1 for what was handled. Messages from grid objects are sorted first: sync messages are
// passed along as they are, grid messages go through the table, and those without an entry reach
// the base class. Editor and key notifications are looked at only for other sources.
QKLong CKQGridControl::OnNotify(CQKBroadcaster const* source, CQKNotification* n)
{
    if (source != nullptr && source->IsKindOf(&class_CQKGridControlObject)) {
        if (QKRttiCast<CKQGridSyncNotificationMessage>(n) != nullptr)
            return NotifyNext(source, n, false) ? 1 : 0;
        if (QKRttiCast<CQKGridNotificationMessage>(n) != nullptr && TranslateGridMessage(n))
            return 1;
        return CQKGridControl::OnNotify(source, n);
    }
    if (auto* text = QKRttiCast<CQKRichTextNotificationMessage>(n)) {
        if (text->GetID() == kRichTextPost) {
            // The edit is posted before the sync message goes out, so listeners that read the cell
            // find the new text.
            PostEdit();
            SetIsPostEdit(true);
            SendSync(kKQSyncTextEdited, 0, 0);
            return 1;
        }
        if (text->GetID() == kRichTextCancel) {
            CancelEdit();
            return 1;
        }
    }
    if (auto* key = QKRttiCast<CQKNotificationKey>(n)) {
        bool const arrow = key->m_Key >= kArrowLeft && key->m_Key <= kArrowUp;
        // Acts when an arrow key is released while nothing is selected, giving keyboard movement a
        // row to start from; with a selection the base class handles the key.
        if (key->m_Command == qkKeyUp && arrow && GetRanges().empty() && !IsAllSelected()) {
            SetFocusRow(1);
            return 1;
        }
    }
    return CQKGridControl::OnNotify(source, n);
}
