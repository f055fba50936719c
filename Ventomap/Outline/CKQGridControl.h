#pragma once
// The outline pane: the tree grid beside the map that shows a page's topics
// as rows (title, marker symbols, note, hyperlink and task indicators).
// It numbers the rows when the page asks, fits its columns to its width
// and to the widest title, and turns the grid's messages into the sync
// messages its page's controller listens to.
//
// Column layout the page controller makes: 0 the tree column with the
// titles (rich text), 1 the symbols, 2 to 4 the indicators, 5 hidden.

#include <map>
#include <memory>
#include <string>

#include "CGYFont.h"
#include "CKQGridControlProp.h"
#include "CQKGridControl.h"
#include "TQKSize.h"

class CKQVozuDevDrawManager;
class IQKDStockImageProvider;

class CKQGridControl : public CQKGridControl {
    QK_DECLARE_RTTI(CKQGridControl);

public:
    // The columns the pane relies on.
    static constexpr int kTitleColumn = 0;
    static constexpr int kSymbolsColumn = 1;
    static constexpr int kHiddenColumn = 5;
    static constexpr double kMinRowHeight = 16.0;
    static constexpr double kRowPadding = 6.0;

    explicit CKQGridControl(CQKContextT<ClassID const*>* context);
    ~CKQGridControl() override;
    static CQKObjectT<ClassID const*>* Create(CQKContextT<ClassID const*>* context)
    {
        return new CKQGridControl(context);
    }

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQGridControlProp; }
    CKQGridControlProp const& GetPaneData() const { return Read<CKQGridControlProp>(); }
    void SetDrawManager(CKQVozuDevDrawManager* manager);
    CKQVozuDevDrawManager* GetDrawManager() const { return GetPaneData().drawManager; }
    void SetIsPostEdit(bool on) { m_postEdit = on ? 1 : 0; }
    bool GetIsPostEdit() const { return m_postEdit != 0; }
    void SetNumbering(bool on) { m_numbering = on ? 1 : 0; }
    bool IsNumbering() const { return m_numbering != 0; }
    CGYFont* GetCaptionFont() const { return m_captionFont.get(); }
    // A header caption's size in the caption font it is drawn in.
    TQKSize<double> MeasureCaption(std::wstring const& caption) const;

    // The outline number of a node ("3.1" and two blanks; none for a row
    // of level 1 or above) and its width in whole units, from the measured
    // digit, dot and gap widths.
    int GetNumerationText(CQKGridControlNode* node, std::wstring& text) const;
    // Fits column 1 to the symbols, column 0 to the rest of the pane or the
    // widest title, and every topic row's height to its title.
    void UpdateGridCellsWidth();
    void OnSize(TQKSize<double> size) override;
    void OnKillFocus() override {}
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;
    bool AdjustEditRect(int viewRow, int viewColumn, TQKRect<double>& rect) override;
    // Scrolls the cell into view and places the editor in content
    // coordinates; the typed character (a blank too) starts the text.
    void DoEditCell(int row, int column, unsigned character, TQKPoint<double> point, bool view) override;
    // Letters, digits, blanks and everything above Latin-1 start editing.
    int OnChar(QKLong character, unsigned modifiers) override;
    int OnMouseMove(TQKPoint<double> point, unsigned flags, int /*count*/) override
    {
        return DoMMove(flags, point) ? 1 : 0;
    }
    void OnMoveLeft(unsigned /*flags*/) override {}
    void OnMoveRight(unsigned /*flags*/) override {}
    void OnMoveUp(unsigned /*flags*/) override {}
    void OnMoveDown(unsigned /*flags*/) override {}

    // Measured once per pane.
    TQKSize<double> GetDigitSize() const { return m_digit; }
    TQKSize<double> GetDotSize() const { return m_dot; }
    TQKSize<double> GetGapSize() const { return m_gap; }
    double GetMeasuringInset() const { return m_inset.Width(); }
    // The pane's symbol column width (it never shrinks) and its separator.
    double GetSymbolsWidth() const { return m_symbolsWidth; }
    double GetLastWidth() const { return m_lastWidth; }

    // --- Drawing: banded rows, a gradient header, pictures, expand buttons ---
    static constexpr int kCollapsedPicture = 5;
    static constexpr int kExpandedPicture = 6;
    void DrawCell(IGYGraphics* graphics, TQKRect<double> rect, int row, int column, CQKGridControlCell* cell,
                  bool header) override;
    void DoDrawCellContent(IGYGraphics* graphics, CQKGridControlCell* cell, TQKRect<double>& rect) override;
    // Cells, then the tips of cells no longer on screen are taken down.
    void DrawGrid(IGYGraphics* graphics, TQKRect<double> const& clip) override;
    // Where the expand buttons' pictures come from until the page's map
    // draw manager hands them out.
    void SetSpecialPictures(IQKDStockImageProvider* pictures) { m_specialPictures = pictures; }
    int GetToolTipID(CQKGridControlCell const* cell) const;

    // Broadcasts a sync message through the pane.
    void SendSync(QKLong code, QKParam first, QKParam second);

private:
    void MeasureDigits();
    TQKSize<double> MeasureText(std::wstring const& text) const;
    bool TranslateGridMessage(CQKNotification* n);
    void FitColumns(double widestRow, int symbols, double symbolWidth);

    QKULong m_postEdit = 0;
    double m_lastWidth = 0.0;
    std::unique_ptr<CGYFont> m_captionFont;
    QKULong m_numbering = 0;
    TQKSize<double> m_inset;
    TQKSize<double> m_digit;
    TQKSize<double> m_dot;
    TQKSize<double> m_gap;
    // Kept per pane, so one document's symbols never widen another's.
    double m_symbolsWidth = 0.0;
    double m_separator = -1.0;
    IQKDStockImageProvider* m_specialPictures = nullptr;
    // The tip each drawn cell registered with the host, by the cell's ID:
    // a deleted row's cells may be gone by the next paint.
    std::map<QKLong, int> m_tips;

    void DrawBackground(IGYGraphics* graphics, TQKRect<double> const& rect, int viewRow, bool header);
    void DrawSymbols(IGYGraphics* graphics, CQKGridControlCell* cell, TQKRect<double> const& rect);
    void DrawIndicators(IGYGraphics* graphics, CQKGridControlCell* cell, TQKRect<double> const& rect);
    void DrawTreeBand(IGYGraphics* graphics, CQKGridControlCell* cell, TQKRect<double>& rect);
    void DrawTitle(IGYGraphics* graphics, TQKRect<double> const& r, CQKGridControlCell* cell, bool printing);
    void DrawCaption(IGYGraphics* graphics, TQKRect<double> const& rect, int row, int column,
                     CQKGridControlCell* cell);
    // Whether the cell of that ID still exists in a shown row and column
    // and meets the visible part of the pane.
    bool IsCellOnScreen(QKLong id, TQKRect<double> const& visible) const;
    void RemoveStaleTips();
};
