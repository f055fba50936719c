/*
 * Answers for one grid cell: its text and measured size, parameter bits, decorations, style, and
 * its storing and reading. Text, type and parameter changes pass through Edit, which works on the
 * undoable data record, while symbols, indicators, editor and tooltip sit in a side block outside
 * that record. SetText and a read mark the text size stale, and InitTextBuffer has to run before
 * GetTextSize fits the text again. Questions about selection, captions, measuring and redrawing go
 * to the grid host, and the code copes with a cell that has no host or no row. After a read,
 * AttachAfterLoading has to follow before the style ID and style notifications can be relied on.
 */
#include "CQKGridControlCell.h"

#include "CQKArch.h"
#include "CQKGridControlContext.h"
#include "CQKGridControlRow.h"
#include "CQKGridControlSelectManager.h"
#include "CQKGridControlStyle.h"
#include "CQKGridControlStyleManager.h"
#include "CQKObjectManagerT.h"
#include "CQKStateUndoManager.h"
#include "GYBMContext.h"
#include "IQKGridControlHost.h"
#include "QKUsualCast.h"

QK_IMPLEMENT_RTTI(CQKGridControlCell, CQKGridControlObject)

namespace {

// Stores of version 1 keep one more object ID between the text height and
// the text type.
constexpr int kLastVersionWithExtraID = 1;

}  // namespace

CQKGridControlRow* CQKGridControlCell::GetRow() const
{
    // The cast answers whether the owner is a row: a cell's owner nearly
    // always is one of exactly that class, which skips the class walk.
    return QKUsualCast<CQKGridControlRow, CQKGridControlRow>(GetOwner());
}

std::wstring CQKGridControlCell::GetText() const
{
    CQKGridControlRow* row = GetRow();
    if (row != nullptr && row->IsHeader()) {
        // The caption wins over the cell's own stored text; without a host a header cell falls
        // back to that stored text.
        if (IQKGridControlHost* grid = GetGridHost())
            return grid->GetColumnCaption(GetColumnIndex());
    }
    return GetData().text;
}

bool CQKGridControlCell::HasText(std::wstring const& text) const
{
    CQKGridControlRow* row = GetRow();
    if (row != nullptr && row->IsHeader())
        return GetText() == text;
    return GetData().text == text;
}

// The selection counts in view positions, so the row's view index and the column's view position
// are passed, not the cell's own column index. IsFocused converts in the same way.
bool CQKGridControlCell::IsSelected() const
{
    IQKGridControlHost* grid = GetGridHost();
    CQKGridControlRow* row = GetRow();
    CQKGridControlSelectManager* selection = grid != nullptr ? grid->GetSelectManager() : nullptr;
    return selection != nullptr && row != nullptr &&
           selection->IsSelect(row->GetViewIndex(), grid->GetColumnViewPosition(GetColumnIndex()));
}

bool CQKGridControlCell::IsFocused() const
{
    IQKGridControlHost* grid = GetGridHost();
    CQKGridControlRow* row = GetRow();
    CQKGridControlSelectManager* selection = grid != nullptr ? grid->GetSelectManager() : nullptr;
    if (selection == nullptr || row == nullptr)
        return false;
    CQKGridCellID const focus = selection->GetFocusCellID();
    return focus.row == row->GetViewIndex() && focus.column == grid->GetColumnViewPosition(GetColumnIndex());
}

// --- Changes ------------------------------------------------------------------------

template <class Change>
void CQKGridControlCell::Edit(Change&& change)
{
    // A deleted cell ignores the change, so no bracket is opened and no record is written for it.
    if (IsDelete())
        return;
    QKGridUpdate update(this);
    if (auto* record = Write<CQKGridControlCellProp>())
        change(*record);
}

void CQKGridControlCell::SetText(std::wstring const& text)
{
    Edit([&text](CQKGridControlCellProp& record) { record.text = text; });
    // Only marks the size as stale; measuring waits for the next InitTextBuffer, so several text
    // changes in a row cost one measurement.
    SetSpareByte(1);
}

void CQKGridControlCell::SetTextType(int type)
{
    Edit([type](CQKGridControlCellProp& record) { record.textType = type; });
}

void CQKGridControlCell::SetParam(QKULong mask, bool on)
{
    Edit([mask, on](CQKGridControlCellProp& record) { record.params = on ? (record.params | mask) : (record.params & ~mask); });
}

// Replaces the bits under the mask and keeps the others. With mask 0xC, value 2 and shift 2, bits
// 2 and 3 are cleared and 8 is put in; value 5 would shift to 0x14 and be cut to 4. The shift is
// taken modulo 32.
void CQKGridControlCell::SetParamV(QKULong mask, QKULong value, int shift)
{
    Edit([=](CQKGridControlCellProp& record) {
        record.params = (record.params & ~mask) | ((value << (shift & 31)) & mask);
    });
}

bool CQKGridControlCell::InitTextBuffer(double /*unusedWidth*/, double /*unusedHeight*/)
{
    if (!IsTextSizeStale())
        return true;
    IQKGridControlHost* grid = GetGridHost();
    // The stale mark stays set here, so a later call with a host still measures.
    if (grid == nullptr)
        return true;
    // GetText rather than the stored text, so that a header cell is measured by its caption.
    TQKSize<double> const size = grid->MeasureCellText(GetText());
    if (auto* record = Write<CQKGridControlCellProp>())
        record->textSize = size;
    SetSpareByte(0);
    return true;
}

// Tests x only, so the caller must already know that the point lies within the cell's height. With
// rect.left 10 and symbols 16 wide, the first spans 11 to 27 and the second 28 to 44; the edges
// themselves and the gap between give -1. The index is multiplied by the symbol's own width, which
// presumes symbols of one width. A null symbol has width 0 and is never hit.
int CQKGridControlCell::GetSymbolByPoint(TQKRect<double> const& rect, TQKPoint<double> const& point) const
{
    std::vector<GYBMContext*> const& symbols = GetSymbols();
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        double const width = symbols[i] != nullptr ? symbols[i]->GetWidth() : 0.0;
        double const left = rect.left + static_cast<double>(i) * width + static_cast<double>(i + 1);
        // A symbol ending on the edge (within 1e-6) is drawn, so it is hit.
        if (left + width > rect.right + 1e-6)
            return -1;
        if (left < point.x && point.x < left + width)
            return static_cast<int>(i);
    }
    return -1;
}

// Makes the block on first use. Setters that only clear a value test m_decorations first, so that
// clearing does not allocate.
CQKGridControlCell::Decorations& CQKGridControlCell::Decorate()
{
    if (!m_decorations)
        m_decorations = std::make_unique<Decorations>();
    return *m_decorations;
}

void CQKGridControlCell::ClearSymbols()
{
    if (m_decorations)
        m_decorations->symbols.clear();
}

std::vector<GYBMContext*> const& CQKGridControlCell::GetSymbols() const
{
    // One shared empty list, so that a reference can be returned for a cell without decorations.
    static std::vector<GYBMContext*> const none;
    return m_decorations ? m_decorations->symbols : none;
}

void CQKGridControlCell::SetIndicator(int slot, GYBMContext* image)
{
    // Clearing an indicator a cell never had makes nothing.
    if (slot >= 0 && slot < kIndicatorCount && (image != nullptr || m_decorations))
        Decorate().indicators[slot] = image;
}

GYBMContext* CQKGridControlCell::GetIndicator(int slot) const
{
    return slot >= 0 && slot < kIndicatorCount && m_decorations ? m_decorations->indicators[slot] : nullptr;
}

void CQKGridControlCell::SetInplaceEditor(CQKCustomInplaceEdit* editor)
{
    if (editor != nullptr || m_decorations)
        Decorate().editor = editor;
}

void CQKGridControlCell::SetToolTip(std::wstring const& text)
{
    if (!text.empty() || m_decorations)
        Decorate().toolTip = CQKSharedText(text);
}

void CQKGridControlCell::SetToolTip(CQKSharedText const& text)
{
    if (!text.IsEmpty() || m_decorations)
        Decorate().toolTip = text;
}

std::wstring const& CQKGridControlCell::GetToolTip() const
{
    static std::wstring const none;
    return m_decorations ? m_decorations->toolTip.Get() : none;
}

// --- Styles -------------------------------------------------------------------------

CQKGridControlStyle* CQKGridControlCell::GetStyle(bool ownOnly) const
{
    // The order is custom style, then the style a positive ID names, then the row's style, then
    // the default. With ownOnly just the custom style counts; a style named by ID is not the
    // cell's own.
    auto const& data = GetData();
    if (CQKGridControlStyle* custom = data.customStyle.Get())
        return custom;
    if (ownOnly)
        return nullptr;
    if (data.styleID <= 0) {
        CQKGridControlRow* row = GetRow();
        if (CQKGridControlStyle* style = row != nullptr ? row->GetStyle() : nullptr)
            return style;
        CQKGridControlStyleManager* manager = GetStyleManager();
        return manager != nullptr ? manager->GetDefaultStyle() : nullptr;
    }
    return StyleOfID(data.styleID);
}

CQKGridControlStyle* CQKGridControlCell::GetDrawingStyle() const
{
    // GetStyle can still give null, for instance when a positive ID finds no style, so the default
    // is tried once more here.
    if (CQKGridControlStyle* style = GetStyle())
        return style;
    CQKGridControlStyleManager* manager = GetStyleManager();
    return manager != nullptr ? manager->GetDefaultStyle() : nullptr;
}

QKLong CQKGridControlCell::OnNotify(CQKBroadcaster const* source, CQKNotification* /*n*/)
{
    // Only style notifications are handled: others return 0, and a style returns 1 even when
    // nothing is redrawn.
    if (dynamic_cast<CQKGridControlStyle const*>(source) == nullptr)
        return 0;
    IQKGridControlHost* grid = GetGridHost();
    CQKGridControlRow* row = GetRow();
    if (grid != nullptr && row != nullptr) {
        // The cell is invalidated only if the grid has a row at this index and that row has a cell
        // in this column.
        CQKGridControlRow* shown = grid->GetRow(row->GetIndex());
        if (shown != nullptr && shown->GetCell(GetColumnIndex()) != nullptr)
            grid->InvalidateCell(row->GetIndex(), GetColumnIndex());
    }
    return 1;
}

void CQKGridControlCell::DoDelete()
{
    CQKGridControlObject::DoDelete();
    // The custom style goes with its cell; a style named by ID is left alone, as others may use
    // it.
    CQKGridControlStyle* custom = GetData().customStyle.Get();
    if (custom == nullptr)
        return;
    // Through the manager, as a row does, so its list keeps no dead entry.
    CQKGridControlStyleManager* manager = GetStyleManager();
    if (manager != nullptr)
        manager->RemoveStyle(custom);
    // Checked after the removal so that a style already deleted by then is not deleted twice.
    // Without a manager the style is still deleted here.
    if (!custom->IsDelete())
        custom->Delete();
}

// --- Persistence --------------------------------------------------------------------

void CQKGridControlCell::AttachAfterLoading(CQKGridControlStyle* rowStyle)
{
    AttachStyleAfterLoading(rowStyle);
}

void CQKGridControlCell::Serialize(CQKArch* archive)
{
    // The base part comes first, and the read below must take the fields in exactly the order they
    // are stored here.
    CQKGridControlObject::Serialize(archive);
    if (archive->IsStoring()) {
        auto const& data = GetData();
        *archive << data.params << data.text << data.textSize.x << data.textSize.y << data.textType
                 << static_cast<QKLong>(data.styleID);
        WriteRef(archive, data.customStyle);
        return;
    }
    // The stored size is read as well, but the text counts as stale, so the next InitTextBuffer
    // with a host measures it anew.
    SetSpareByte(1);
    auto* record = Write<CQKGridControlCellProp>();
    if (record == nullptr)
        return;
    *archive >> record->params >> record->text >> record->textSize.x >> record->textSize.y;
    // The extra ID has to be consumed although it is not used; otherwise the text type and
    // everything after it would be read from the wrong place.
    if (GetReadVersion() <= kLastVersionWithExtraID) {
        QKLong dropped = -1;
        *archive >> dropped;
    }
    QKLong styleID = -1;
    *archive >> record->textType >> styleID;
    record->styleID = styleID;
    ReadRef(archive, record->customStyle);
}
