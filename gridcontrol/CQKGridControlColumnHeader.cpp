/*
 * Implements a grid column on top of its undo record: setters change the record through Edit,
 * which opens an update bracket around the write. A width change also marks the grid's column
 * cache and content frame stale and notifies the listeners while the bracket is still open. The
 * shown position is not in the record; it is asked of the header manager, so a column without a
 * manager counts as hidden.
 */
#include "CQKGridControlColumnHeader.h"

#include <cmath>

#include "CQKArch.h"
#include "CQKGridControlCustom.h"
#include "CQKNotificationMessage.h"

QK_IMPLEMENT_RTTI(CQKGridControlColumnHeader, CQKGridControlObject)

namespace {

using ColumnProp = CQKGridControlColumnHeaderProp;

// The comparison is strict: -1.0 is no limit, while 0.0 is a real one. A NaN also compares false
// and counts as no limit.
bool HasLimit(double limit)
{
    return limit > ColumnProp::kNoLimit;
}

// A width from a store: finite and not negative, else none.
double SaneColumnWidth(double value)
{
    return std::isfinite(value) && value >= 0.0 ? value : 0.0;
}

// A limit from a store: finite, else no limit.
double SaneColumnLimit(double value)
{
    return std::isfinite(value) ? value : ColumnProp::kNoLimit;
}

}  // namespace

// The bracket opens before Write, so the change falls into the undo group the grid opens with it.
// If Write gives no record, the change is dropped silently.
template <class Change>
void CQKGridControlColumnHeader::Edit(Change&& change)
{
    QKGridUpdate update(this);
    if (auto* record = Write<ColumnProp>())
        change(*record);
}

CQKGridControlHeaderManager* CQKGridControlColumnHeader::GetHeaderManager() const
{
    return dynamic_cast<CQKGridControlCustom*>(GetGridHost());
}

// With limits 50 and 200, a request for 20 becomes 50 and one for 300 becomes 200.
void CQKGridControlColumnHeader::SetColumnWidth(double width)
{
    ColumnProp const& data = GetData();
    if (HasLimit(data.minWidth) && width < data.minWidth)
        width = data.minWidth;
    if (HasLimit(data.maxWidth) && width > data.maxWidth)
        width = data.maxWidth;
    // The comparison comes after the clamping, so a request beyond a limit the column already sits
    // at opens no undo step and sends no message.
    if (width == data.width || IsDelete())
        return;
    // One bracket: the grid rebuilds its column cache when it closes.
    QKGridUpdate update(this);
    // Copied before the edit, because data is a reference into the record and listeners need the
    // old value.
    double previous = data.width;
    Edit([width](ColumnProp& record) { record.width = width; });
    // The flags must be set after the bracket opens: the grid's OnBeginUpdate resets them, and its
    // OnEndUpdate reads them to decide what to rebuild.
    if (CQKGDynamicFlags* flags = GetFlags()) {
        flags->frameStale = 1;
        flags->columnsStale = 1;
    }
    CQKNotificationMessage message(kWidthChanged, GetData().index, reinterpret_cast<QKParam>(&previous));
    CQKBroadcaster::NotifyAll(m_listeners, this, &message);
}

double CQKGridControlColumnHeader::GetColumnWidth() const
{
    // Hiding leaves the width in the record untouched, so the column gets it back when shown
    // again.
    return GetViewPos() < 0 ? 0.0 : GetData().width;
}

// A minimum above the maximum is lowered to it: with a maximum of 200, 250 is stored as 200. The
// current width is not adjusted here; the next SetColumnWidth applies the limit.
void CQKGridControlColumnHeader::SetMinWidth(double width)
{
    ColumnProp const& data = GetData();
    if (HasLimit(data.maxWidth) && width > data.maxWidth)
        width = data.maxWidth;
    Edit([width](ColumnProp& record) { record.minWidth = width; });
}

void CQKGridControlColumnHeader::SetMaxWidth(double width)
{
    ColumnProp const& data = GetData();
    if (HasLimit(data.minWidth) && width < data.minWidth)
        width = data.minWidth;
    Edit([width](ColumnProp& record) { record.maxWidth = width; });
}

void CQKGridControlColumnHeader::SetCaption(std::wstring const& caption)
{
    if (GetData().caption != caption)
        Edit([&caption](ColumnProp& record) { record.caption = caption; });
}

// Switching the mode off allows resizing again, whatever the setting was before.
void CQKGridControlColumnHeader::SetCheckBoxMode(bool on)
{
    Edit([on](ColumnProp& record) {
        record.checkBoxMode = on ? 1 : 0;
        record.allowResize = on ? 0 : 1;
    });
}

void CQKGridControlColumnHeader::SetAllowResize(bool allow)
{
    Edit([allow](ColumnProp& record) { record.allowResize = allow ? 1 : 0; });
}

void CQKGridControlColumnHeader::SetLockVisible(bool lock)
{
    Edit([lock](ColumnProp& record) { record.lockVisible = lock ? 1 : 0; });
}

void CQKGridControlColumnHeader::SetPrintable(bool printable)
{
    Edit([printable](ColumnProp& record) { record.printable = printable ? 1 : 0; });
}

void CQKGridControlColumnHeader::SetTextType(int type)
{
    Edit([type](ColumnProp& record) { record.textType = type; });
}

void CQKGridControlColumnHeader::SetIndex(int index)
{
    if (GetData().index != index)
        Edit([index](ColumnProp& record) { record.index = index; });
}

// A null editor clears the column's own editor and registers nothing.
void CQKGridControlColumnHeader::SetInplaceEdit(CQKCustomInplaceEdit* editor)
{
    Edit([editor](ColumnProp& record) { record.editor = editor; });
    if (auto* grid = dynamic_cast<CQKGridControlCustom*>(GetGridHost()); grid != nullptr && editor != nullptr)
        grid->AddCustomInplaceEdit(editor);
}

void CQKGridControlColumnHeader::SetViewPos(int position)
{
    if (CQKGridControlHeaderManager* manager = GetHeaderManager())
        manager->SetHeaderIndex(GetIndex(), position);
}

int CQKGridControlColumnHeader::GetViewPos() const
{
    CQKGridControlHeaderManager const* manager = GetHeaderManager();
    return manager != nullptr ? manager->GetColumnHeaderViewPosByIndex(GetIndex()) : -1;
}

void CQKGridControlColumnHeader::Serialize(CQKArch* archive)
{
    CQKGridControlObject::Serialize(archive);
    if (archive->IsStoring()) {
        ColumnProp const& data = GetData();
        *archive << data.reserved << data.width << data.caption << (data.lockVisible != 0) << (data.allowResize != 0)
                 << data.minWidth << data.maxWidth << (data.printable != 0) << data.textType << data.index;
        return;
    }
    // Everything is read into a local first, so the archive advances past the whole column even
    // when no record can be written.
    ColumnProp read;
    bool lockVisible = false;
    bool allowResize = false;
    bool printable = true;
    *archive >> read.reserved >> read.width >> read.caption >> lockVisible >> allowResize >> read.minWidth >>
        read.maxWidth >> printable >> read.textType >> read.index;
    auto* record = Write<ColumnProp>();
    if (record == nullptr)
        return;
    // Copied field by field, because assigning the whole record would replace its owner as well.
    record->reserved = read.reserved;
    // A NaN or infinite width would spoil the running sums that the grid uses as keys of its
    // column position map.
    record->width = SaneColumnWidth(read.width);
    record->caption = read.caption;
    record->lockVisible = lockVisible ? 1 : 0;
    record->allowResize = allowResize ? 1 : 0;
    record->minWidth = SaneColumnLimit(read.minWidth);
    record->maxWidth = SaneColumnLimit(read.maxWidth);
    record->printable = printable ? 1 : 0;
    record->textType = read.textType;
    record->index = read.index;
    // A pointer cannot come from a store; the editor has to be set again after loading.
    record->editor = nullptr;
}
