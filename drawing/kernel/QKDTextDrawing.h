#pragma once
// A drawing that holds a text of its own (the text of its parent drawing,
// most often). It paints nothing itself; a text without bounds anchored at
// its origin is drawable when the style's text flags ask for it. The text
// is undoable with the drawing but is not written to the store.

#include <string>
#include <tuple>

#include "QKDDrawing.h"

class CQKDTextDrawingProp : public TQKDPropT<CQKDTextDrawingProp, CQKDDrawingProp> {
public:
    std::wstring m_text;

    auto Own() const { return std::tie(m_text); }
};

class CQKDTextDrawing : public CQKDDrawing {
    QK_DECLARE_RTTI(CQKDTextDrawing);

public:
    // Text flags (style attribute 17) that draw a text without bounds.
    static constexpr QKULong kUnboundedTextFlags = 0xF0000;

    explicit CQKDTextDrawing(Context* context) : CQKDDrawing(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDTextDrawing(context); }

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDTextDrawingProp; }
    // Asks the draw manager for a text drawing and copies itself into it;
    // null when the draw manager makes none.
    CQKDDrawing* Clone() override;
    QKLong GetTextLength() const override;
    // Never null.
    wchar_t const* GetText() const override;
    // Null empties the text.
    void SetText(wchar_t const* text) override;
    bool CanDrawSelf(TQKRect<double> const* clip) override;
    void DrawSelf(IGYGraphics* /*graphics*/) override {}

    virtual CQKDTextDrawing& operator=(CQKDTextDrawing const& other);

private:
    CQKDTextDrawingProp const& Text() const { return Read<CQKDTextDrawingProp>(); }
};
