#pragma once
// One field of a grid row: a wide text with its measured size, parameter
// bits (alignment, read-only, check mark), a text type, a row of symbol
// images and its style. The row owns its cells in column order.

#include <memory>
#include <string>
#include <vector>

#include "CQKGridControlCellProp.h"
#include "CQKSharedText.h"
#include "TQKGridStyledObject.h"
#include "TQKPoint.h"
#include "TQKRect.h"

class CQKCustomInplaceEdit;
class CQKGridControlRow;
class CQKGridControlStyle;
class GYBMContext;

class CQKGridControlCell : public TQKGridStyledObject<CQKGridControlCellProp> {
    QK_DECLARE_RTTI(CQKGridControlCell);

public:
    // Parameter bits.
    static constexpr QKULong kHAlignMask = 0x3;
    static constexpr QKULong kVAlignMask = 0xC;
    static constexpr QKULong kReadOnly = 0x40;
    static constexpr QKULong kCheck = 0x80;
    // The width limit of text measuring.
    static constexpr double kMeasureWidth = 32000.0;
    static constexpr int kIndicatorCount = 3;

    explicit CQKGridControlCell(CQKContextT<ClassID const*>* context) : TQKGridStyledObject(context)
    {
        SetColumnIndex(-1);
        SetSpareByte(1);  // the text is to be measured
    }

    void Serialize(CQKArch* archive) override;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKGridControlCellProp; }
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;
    void DoDelete() override;

    CQKGridControlCellProp const& GetData() const { return Read<CQKGridControlCellProp>(); }

    // The owner when it is a row.
    CQKGridControlRow* GetRow() const;
    // The column is kept in the object's spare word.
    int GetColumnIndex() const { return static_cast<int>(GetSpareWord()); }
    void SetColumnIndex(int column) { SetSpareWord(static_cast<QKLong>(column)); }
    // A header-row cell answers its column's caption.
    std::wstring GetText() const;
    // Whether GetText would answer `text`, without copying the cell's text.
    bool HasText(std::wstring const& text) const;
    TQKSize<double> GetTextSize() const { return GetData().textSize; }
    int GetHAlign() const { return GetData().GetParamV(kHAlignMask, 0); }
    int GetVAlign() const { return GetData().GetParamV(kVAlignMask, 2); }
    bool IsReadOnly() const { return GetData().IsParam(kReadOnly); }
    bool IsCheck() const { return GetData().IsParam(kCheck); }
    int GetTextType() const { return GetData().textType; }
    bool IsSelected() const;
    bool IsFocused() const;
    // Whether the text changed since it was measured: the spare byte.
    bool IsTextSizeStale() const { return GetSpareByte() != 0; }

    void SetText(std::wstring const& text);
    void SetTextType(int type);
    void SetParam(QKULong mask, bool on);
    void SetParamV(QKULong mask, QKULong value, int shift);
    // Measures the text when it changed since the last measuring.
    bool InitTextBuffer(double unusedWidth = 0.0, double unusedHeight = 0.0);

    void AddSymbol(GYBMContext* symbol) { Decorate().symbols.push_back(symbol); }
    void ClearSymbols();
    std::vector<GYBMContext*> const& GetSymbols() const;
    // The symbol under the point, or -1: symbols stand side by side from the
    // left edge, one unit apart; one that does not fit is never hit.
    int GetSymbolByPoint(TQKRect<double> const& rect, TQKPoint<double> const& point) const;
    void SetIndicator(int slot, GYBMContext* image);
    GYBMContext* GetIndicator(int slot) const;
    void SetInplaceEditor(CQKCustomInplaceEdit* editor);
    CQKCustomInplaceEdit* GetInplaceEditor() const { return m_decorations ? m_decorations->editor : nullptr; }
    void SetToolTip(std::wstring const& text);
    // A text another holder has too (the map's note tip): shared, not copied.
    void SetToolTip(CQKSharedText const& text);
    std::wstring const& GetToolTip() const;

    // The custom style; else (unless ownOnly) the style the ID names, or the
    // row's style (the default style when the row has none).
    CQKGridControlStyle* GetStyle(bool ownOnly = false) const override;
    // The style to draw with: the effective style, else the default style.
    CQKGridControlStyle* GetDrawingStyle() const;

    // After a page was read: the style ID names a style of this kernel and
    // the cell listens to its style; `rowStyle` is the style of the row
    // that holds it, when that row knows it (null to look it up).
    void AttachAfterLoading(CQKGridControlStyle* rowStyle = nullptr);

private:
    // What only some cells show or hold: an outline has six cells a topic,
    // and most have none of it, so it is made on first use.
    struct Decorations {
        GYBMContext* indicators[kIndicatorCount] = {};
        std::vector<GYBMContext*> symbols;  // not owned
        CQKCustomInplaceEdit* editor = nullptr;
        CQKSharedText toolTip;
    };

    template <class Change>
    void Edit(Change&& change);
    Decorations& Decorate();

    std::unique_ptr<Decorations> m_decorations;
};
