/*
 * Keeps a text in the drawing's undo record and lets callers read, replace and copy it. Reads go
 * through Text(); changes go through Write inside an update scope and are followed by an
 * invalidation. Assignment carries the base drawing's state and the text, and Clone relies on it
 * to fill the new drawing.
 */
#include "QKDTextDrawing.h"

#include "QKDDrawManager.h"
#include "QKDStyleAttribVariant.h"

QK_IMPLEMENT_RTTI(CQKDTextDrawing, CQKDDrawing)

CQKDDrawing* CQKDTextDrawing::Clone()
{
    CQKDDrawManager* manager = GetDrawManager();
    CQKDDrawing* made = manager != nullptr ? manager->CreateTextDrawing(0, GetCursor()) : nullptr;
    auto* copy = dynamic_cast<CQKDTextDrawing*>(made);
    if (copy != nullptr)
        *copy = *this;
    return copy;
}

QKLong CQKDTextDrawing::GetTextLength() const
{
    return static_cast<QKLong>(Text().m_text.size());
}

wchar_t const* CQKDTextDrawing::GetText() const
{
    return Text().m_text.c_str();
}

void CQKDTextDrawing::SetText(wchar_t const* text)
{
    if (IsDelete())
        return;
    CQKDUpdateScope const update(this);
    if (auto* data = Write<CQKDTextDrawingProp>())
        data->m_text = text != nullptr ? text : L"";
    Invalidate();
}

bool CQKDTextDrawing::CanDrawSelf(TQKRect<double> const* clip)
{
    TQKRect<double> const bound = GetBoundRect();
    // The tests below are for empty bounds alone and use the left top corner in place of an area.
    if (!bound.IsEmpty())
        return CQKDDrawing::CanDrawSelf(clip);
    if (!IsVisible() || Text().m_text.empty())
        return false;
    CQKDStyle* style = GetStyle(false);
    auto* flags = style != nullptr ? dynamic_cast<CQKDStyleAttribVariant*>(
                                         style->GetAttribIn(kQKDAttrTextFlags, false, false))
                                   : nullptr;
    // One bit of the mask is enough: flags of 0x20000 pass, 0xFFFF do not. A style without the
    // attribute fails as well.
    if (flags == nullptr || (static_cast<QKULong>(flags->GetValue().AsLong()) & kUnboundedTextFlags) == 0)
        return false;
    TQKPoint<double> const anchor = bound.LeftTop();
    if (clip != nullptr && !clip->IsPointInRect(anchor))
        return false;
    CQKDDrawManager* manager = GetDrawManager();
    // Without a manager there is no update area to test, and off-screen rendering skips that test
    // too.
    return manager == nullptr || manager->IsOffscreenRendering() || manager->IsInUpdate(anchor);
}

CQKDTextDrawing& CQKDTextDrawing::operator=(CQKDTextDrawing const& other)
{
    if (&other == this)
        return *this;
    CQKDUpdateScope const update(this);
    CQKDDrawing::operator=(other);
    if (auto* data = Write<CQKDTextDrawingProp>())
        data->m_text = other.Text().m_text;
    InvalidateSelf();
    return *this;
}
