#pragma once
// The grid as a view: rows and columns of cells with a header, fixed rows
// and columns, position caches for drawing and hit tests, scrolling, focus
// and selection, in-place edit hosting and the update bracket whose
// outermost end rebuilds what the dynamic flags name. It knows no tree: the
// tree grid derives from it and supplies the rows in view order.
//
// Geometry is in content coordinates (from the grid's top-left corner);
// view coordinates are content times the zoom minus the scroll position.
// Rows and columns have a model index and, while shown, a view position;
// a flag named view says which kind an operation takes.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CGYFont.h"
#include "CGYPen.h"
#include "CQKGridCellID.h"
#include "CQKDrawnViewService.h"
#include "CQKGridCellRange.h"
#include "CQKGridControlCustomProp.h"
#include "CQKGridControlHeaderManager.h"
#include "CQKGridControlSelectManager.h"
#include "CQKGridControlStateManager.h"
#include "CQKSubstrateInplaceEdit.h"
#include "CQKUpdaterBase.h"
#include "CQKView.h"
#include "IQKGridControlHost.h"

class CQKGridControlCell;
class CQKGridControlColumnHeader;
class CQKGridControlStyleManager;
class CQKPrintingProperties;
class CQKRowsComparator;
class IQKRichTextService;

// The data owner that carries out the grid's extended commands (command 0
// asks for a new row).
class CQKGridExtendedDataHub {
public:
    virtual ~CQKGridExtendedDataHub() = default;
    virtual void DoExtendedCommand(int command) = 0;
};

class CQKGridControlCustom : public CQKView,
                             public CQKGridControlSelectManager,
                             public CQKGridControlHeaderManager,
                             public CQKSubstrateInplaceEdit,
                             public CQKUpdaterBase,
                             public IQKGridControlHost,
                             public CQKGridControlStateManager {
    QK_DECLARE_RTTI(CQKGridControlCustom);

public:
    // One shown row or column in view order: the object and its start.
    struct CQKPosCacheItem {
        CQKGridControlObject* object = nullptr;
        double pos = 0.0;
    };
    // One shown row or column by start: the object, its view position, its size.
    struct CQKIndexCacheItem {
        CQKGridControlObject* object = nullptr;
        int viewPos = -1;
        double size = 0.0;
    };
    using PosCache = std::vector<CQKPosCacheItem>;
    using IndexCache = std::map<double, CQKIndexCacheItem>;

    // The tolerance of position lookups.
    static constexpr double kPositionTolerance = 1e-6;
    static constexpr double kRichTextWidth = 10000.0;

    explicit CQKGridControlCustom(CQKContextT<ClassID const*>* context);
    ~CQKGridControlCustom() override;

    // --- Object, record, persistence ---
    QKLong GetID() const override { return CQKGridControlObject::GetID(); }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKGridControlCustomProp; }
    CQKGridControlCustomProp const& GetGridData() const { return Read<CQKGridControlCustomProp>(); }
    void AfterCreate() override {}
    void BeforeDestroy() override {}
    // The header manager's block, then the view's settings.
    void Serialize(CQKArch* archive) override;
    using RTTIObject::Serialize;
    void GetObjectCreatePtrList(FactoryMap& factories) override;
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;
    QKLong AddListener(CQKListener* listener) override { return CQKView::AddListener(listener); }
    QKLong RemoveListener(CQKListener* listener) override { return CQKView::RemoveListener(listener); }
    void OnAttach() override;
    // The defaults a new grid gets from its owner, in one bracket.
    void InitDefValues();
    CQKGridControlCustom* GetGrid() override { return this; }
    IQKRichTextService* GetRichTextService() const { return m_pRichTextService.get(); }
    CGYFont* GetFont() const { return m_pFont.get(); }
    CGYPen const& GetGridPen() const { return m_GridPen; }
    void SetGridPen(CGYPen const& pen) { m_GridPen = pen; }

    // --- Update bracket ---
    void BeginUpdate() { CQKUpdaterBase::BeginUpdate(); }
    void EndUpdate() { CQKUpdaterBase::EndUpdate(); }
    void CancelUpdate() { CQKUpdaterBase::CancelUpdate(); }

    // --- Rows and caches ---
    // Element index of the list of all rows (model order), or null.
    CQKGridControlRow* GetRow(int index) const override;
    int GetRowCount() const { return static_cast<int>(m_vRows.size()); }
    virtual CQKGridControlRow* GetViewRow(int viewIndex) const = 0;
    virtual void UpdatePosCacheRow(bool force) = 0;
    virtual void UpdatePosCacheCol(bool force);
    void UpdateGridList() { UpdatePosCacheRow(true); }
    PosCache const& GetRowPosCache() const { return m_vRowPos; }
    PosCache const& GetColPosCache() const { return m_vColPos; }
    bool IsRowsDirty() const { return m_bRowsDirty; }
    CQKGridControlRow* GetRowForViewIndex(int viewRow, double* top = nullptr) const;
    CQKGridControlColumnHeader* GetColForViewIndex(int viewColumn, double* left = nullptr) const;
    CQKGridControlColumnHeader* GetColumnHeaderForIndex(int viewColumn, double* left = nullptr) const
    {
        return GetColForViewIndex(viewColumn, left);
    }
    CQKGridControlRow* GetRowForPosition(double y, int* viewRow, bool unpinned) const;
    CQKGridControlColumnHeader* GetColForPosition(double x, int* viewColumn, bool unpinned) const;
    CQKGridControlColumnHeader* GetColumnHeaderForPosition(double x, int* viewColumn) const
    {
        return GetColForPosition(x, viewColumn, false);
    }
    CQKGridCellID GetCellFromPt(TQKPoint<double> point, bool allowFixed) const;
    // The view index of the row at a model index, -1 while it is not shown.
    int GetViewIndexOfRow(int modelIndex) const;

    bool IsValid(int row, int column) const;
    bool IsVisibleValid(int viewRow, int viewColumn) const override;
    bool IsVisibleValid(CQKGridCellRange const& range) const;
    int GetSafeVisibleRowNext(int row, bool view) const;
    int GetSafeVisibleRowPrev(int row, bool view, bool skipFixed) const;
    int GetSafeVisibleColNext(int column, bool view) const;
    int GetSafeVisibleColPrev(int column, bool view, bool skipFixed) const;

    // --- Geometry (false when the row, column or cell does not exist) ---
    bool GetCellOrigin(int viewRow, int viewColumn, TQKPoint<double>& point, bool unpinned) const;
    bool GetCellRect(int viewRow, int viewColumn, TQKRect<double>& rect, bool unpinned) const;
    bool GetCellViewRect(int viewRow, int viewColumn, TQKRect<double>& rect) const;
    bool GetRowRect(int viewRow, TQKRect<double>& rect) const;
    bool GetRowViewRect(int viewRow, TQKRect<double>& rect) const;
    bool GetColRect(int viewColumn, TQKRect<double>& rect) const;
    bool GetColViewRect(int viewColumn, TQKRect<double>& rect) const;
    bool GetCellRangeRect(CQKGridCellRange const& range, TQKRect<double>& rect, bool unpinned) const;
    double GetVirtualWidth() const;
    double GetVirtualHeight() const;
    double GetFixedColumnsWidth() const;
    double GetFixedRowsHeight() const;
    void RecalcContentFrame(bool force);
    TQKRect<double> GetFrame() const override;
    // The visible area in content coordinates.
    TQKRect<double> GetContentVisibleRect() const;

    // --- Repaints ---
    void InvalidateCell(int row, int column, bool view);
    void InvalidateRow(int row, bool view) override;
    void InvalidateColumn(int column, bool view);
    virtual void InvalidateRange(CQKGridCellRange const& range, TQKRect<double>* bounds);

    // --- Scrolling ---
    double OnAdjustHScroll(EQKScrollingCode code, double position) override;
    double OnAdjustVScroll(EQKScrollingCode code, double position) override;
    virtual void EnsureVisible(int row, int column, bool view);

    // --- Drawing (content coordinates) ---
    // Draws nothing from stale caches: asks for a later redraw instead.
    void OnDraw(IGYGraphics* graphics, TQKRect<double> const& rect) override;
    // Background, cells, grid lines, the state's feedback and, on screen,
    // the selection; an empty clip stands for the whole frame.
    virtual void DrawGrid(IGYGraphics* graphics, TQKRect<double> const& clip);
    // The cells of view rows [firstRow, endRow) at view positions
    // [firstPos, endPos) that meet the region being redrawn.
    void DrawCells(IGYGraphics* graphics, int firstRow, int endRow, int firstPos, int endPos);
    virtual void DrawCell(IGYGraphics* graphics, TQKRect<double> rect, int row, int column, CQKGridControlCell* cell,
                          bool fixed);
    virtual void DoDrawCellContent(IGYGraphics* /*graphics*/, CQKGridControlCell* /*cell*/, TQKRect<double>& /*rect*/) {}
    void DrawSelectedArea(IGYGraphics* graphics, TQKRect<double> rect);
    // The host's look, or the drawn one without a host.
    IQKViewService* GetLook() const;
    // The device's text flags of a cell's alignment (left and top add none).
    static int AlignmentFlags(int horizontal, int vertical);
    GY_COLOR GetSystemColour(int index) const;
    // How many grid lines the last paint drew, for tests of the bounds.
    int GetLastGridLineCount() const { return m_nLastGridLines; }

    // --- Printing: pages across and down of one uniform scale ---
    void OnGetMaxPages(int& count) override { count = m_nPrintPages; }
    // Reads the document's printing properties and the printer's page size.
    void OnBeginPrintDocument() override;
    void OnBeginPrintPage(QKLong page, IGYGraphics* graphics) override;
    // Margins, scale and page offset applied once, clipped to the page.
    void OnPrint(QKLong page, IGYGraphics* graphics) override;
    // The page set-up from given properties and page size; false (0 pages)
    // when they leave no page to print on.
    bool SetUpPrintPages(CQKPrintingProperties const& properties, TQKSize<double> const& pageSize);
    // A content point and unscaled size placed on the page.
    void ReanimateTextCoordinates(TQKPoint<double> const& point, TQKSize<double> const& size,
                                  TQKRect<double>& out) const;
    // True with `out` empty when `rect` lies in the printable area; else
    // `out` is their intersection and the answer whether they meet.
    bool DoClipTextRect(TQKRect<double> const& rect, TQKRect<double>& out) const;
    TQKRect<double> const& GetPrintPage() const { return m_rcPrintPage; }
    TQKPoint<double> const& GetPrintScale() const { return m_ptPrintScale; }
    TQKPoint<double> const& GetPrintOffset() const { return m_ptPrintOffset; }
    virtual bool DoCellClick(unsigned /*flags*/, TQKPoint<double> /*point*/, TQKRect<double>& /*rect*/) { return false; }
    // Places a cell's in-place editor inside its rectangle.
    virtual bool AdjustEditRect(int viewRow, int viewColumn, TQKRect<double>& rect);
    // The state machine's feedback over the cells.
    using CQKView::DoDraw;
    using CQKGridControlStateManager::DoDraw;

    // --- Mouse: every event goes to the interaction states ---
    int OnMouseLBDown(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseLBDragged(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseLBUp(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseRBDown(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseRBUp(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseMove(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseDblClick(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseExit(TQKPoint<double> point, unsigned flags, int count) override;

    // --- Keys (host key codes, Unicode characters; 1 Shift, 2 Control) ---
    static constexpr QKLong kKeyReturn = 36;
    // The character of an edit opened by a double click: none.
    static constexpr unsigned kNoCharacter = 0xFFFFFFFFu;
    static constexpr unsigned kModShift = 1;
    static constexpr unsigned kModControl = 2;
    // Return moves down or asks the data hub for a new row.
    int OnKeyDown(QKLong key, unsigned modifiers) override;
    // Typing a letter or digit edits the focus cell with it; Space or
    // carriage return opens the editor empty.
    int OnChar(QKLong character, unsigned modifiers) override;
    void OnMoveLeft(unsigned modifiers) override;
    void OnMoveRight(unsigned modifiers) override;
    void OnMoveUp(unsigned modifiers) override;
    void OnMoveDown(unsigned modifiers) override;
    using CQKView::DoKeyMove;
    // Moves the focus there; with Shift the block from the anchor to it
    // stays selected.
    virtual void DoKeyMove(CQKGridCellID target, unsigned modifiers);
    CQKGridCellID GetKeyAnchor() const { return m_keyAnchor; }
    // Letters and digits by Unicode, whatever the process locale.
    static bool IsTypingCharacter(QKLong character);

    // --- Columns ---
    virtual void DoChangeColumnWidth(int column, double width);
    void SetShowHeader(bool show) override;
    int GetFixedRowCount() const override { return CQKGridControlHeaderManager::GetFixedRowCount(); }
    int GetColumnHeaderCount() const override { return CQKGridControlHeaderManager::GetColumnHeaderCount(); }

    // --- Settings of the record ---
    void SetDrawLineH(bool on);
    void SetDrawLineV(bool on);
    void SetHighlightFocusRow(bool on);
    void SetHighlightFocusColumn(bool on);
    void SetResizeFromHeaders(bool on);
    void SetRowsResizable(bool on);
    void SetDefRowHeight(double height);
    void SetFocusColumn(int column);

    // --- Focus and selection ---
    bool SetFocus(int row, int column, bool deselect) override { return SetFocus(row, column, deselect, true); }
    virtual bool SetFocus(int row, int column, bool deselect, bool view);
    void SetFocus() override { CQKView::SetFocus(); }
    CQKGridControlCell* GetFocusCell() const;
    void SelectAll() override;
    void DeselectAll() override;
    int SelectRow(int row) { return AppendRow(row); }
    void SetRowSelectMode(bool on) override;
    bool GetSelectedRows(std::vector<int>& rows) override;
    bool DoSetFocus(int oldRow, int oldColumn, int& row, int& column, bool deselect) override;
    void DoSelectRange(CQKGridCellRange const& range) override { InvalidateRange(range, nullptr); }
    void SendChangeSelection() override;
    void SendChangingSelection() override;

    // --- In-place editing ---
    void IEBeginChangeProp() override { BeginUpdate(); }
    void IEEndChangeProp() override;
    void OnQKInplaceEditBeforePost(CQKCustomInplaceEdit* editor) override;
    void OnQKInplaceEditAfterPost(CQKCustomInplaceEdit* editor) override;
    void CancelEdit() override;
    CQKGridCellID GetEditCell() const { return m_cEditCell; }
    // Opens the cell's editor with a typed character (0 or all bits set
    // for none) or, for a point other than (-1, -1), the caret there.
    virtual void DoEditCell(int row, int column, unsigned character, TQKPoint<double> point, bool view);
    // Whether the cell can be edited, and its editor rectangle (view
    // coordinates).
    bool PrepareCellEditRect(int viewRow, int viewColumn, TQKRect<double>& rect, CQKGridControlCell*& cell);
    // The editor of a cell: its own, else its column's.
    CQKCustomInplaceEdit* GetCellEditor(CQKGridControlCell const* cell) const;

    // --- Notifications: the reply left in the second word ---
    QKParam SendGridMessage(QKLong code, QKParam first, QKParam second);

    // --- What the grid's objects ask of it ---
    void BeginGridUpdate() override { BeginUpdate(); }
    void EndGridUpdate() override { EndUpdate(); }
    void CancelGridUpdate() override { CancelUpdate(); }
    bool IsGridUpdating() const override { return GetUpdateDepth() > 0; }
    double GetDefaultRowHeight() const override { return GetGridData().m_dDefRowHeight; }
    std::wstring GetColumnCaption(int column) const override;
    int GetColumnViewPosition(int column) const override { return GetColumnHeaderViewPosByIndex(column); }
    int GetShownRowCount() const override { return static_cast<int>(m_vRowPos.size()); }
    void InvalidateCell(int rowIndex, int column) override { InvalidateCell(rowIndex, column, false); }
    CQKGridControlSelectManager* GetSelectManager() override { return this; }
    TQKSize<double> MeasureCellText(std::wstring const& text) override;

    // Owner settings, set directly.
    CQKRowsComparator* m_pRowsComparator = nullptr;
    CQKGridExtendedDataHub* m_pDataHub = nullptr;
    bool m_bEnterMovesDown = true;
    QKULong m_nSelectionColor = 0xFFFFFFFFu;
    double m_dSelectionFrameWidth = 2.0;
    bool m_bColSizingLine = false;
    bool m_bColumnsDraggable = true;
    bool m_bHideFocus = false;
    int m_nLevelIndent = 15;

protected:
    void OnBeginUpdate() override;
    void OnEndUpdate() override;
    void OnCancelUpdate() override;
    void DoAddColumn(int column) override;
    void DoDelColumn(int column) override;
    void DoSetColumnViewPos(int column, int position) override;
    void InvalidateGrid() override { Invalidate(); }
    // Undo, redo or a cancelled change put records back: the caches and the
    // selection are rebuilt from them.
    void RebuildAfterStateSwitch();
    template <class Change>
    void EditSettings(Change&& change);
    CQKStateUndoManager* GetGridUndoManager() const;
    // Adds one shown row to the row caches at the running position.
    void AddRowToCache(CQKGridControlRow* row, double& position);
    void ClearRowCache();

    // Opens the editor on a prepared rectangle.
    void OpenEditor(CQKGridControlCell* cell, CQKGridControlRow* row, TQKRect<double>& rect, unsigned character,
                    TQKPoint<double> point);

    CQKGridCellID m_cEditCell;
    // Where a Shift-extended key selection started; kept per grid.
    CQKGridCellID m_keyAnchor;
    std::vector<CQKGridControlRow*> m_vRows;
    bool m_bRowsDirty = false;
    TQKRect<double> m_rcPrintPage;
    TQKPoint<double> m_ptPrintScale{1.0, 1.0};
    TQKPoint<double> m_ptPrintOffset;

    // A rich-text cell's text printed from the cell's top-left corner, placed
    // on the page and drawn under the page's transform.
    void PrintRichText(IGYGraphics* graphics, CQKGridControlCell* cell, TQKPoint<double> const& origin);
    // The content rectangle of a page rectangle, under the page's transform.
    TQKRect<double> PageRectToContent(TQKRect<double> const& rect) const;

private:
    static CQKGridControlObject* ObjectAt(PosCache const& cache, int index, double* pos);
    static CQKGridControlObject* ObjectAtPosition(IndexCache const& cache, double pos, int* viewPos);

    CGYPen m_GridPen;
    std::unique_ptr<CGYFont> m_pFont;
    std::unique_ptr<IQKRichTextService> m_pRichTextService;
    PosCache m_vRowPos;
    IndexCache m_mapRowPos;
    PosCache m_vColPos;
    IndexCache m_mapColPos;
    CQKStateUndoManager* m_undoListened = nullptr;
    mutable CQKDrawnViewService m_drawnLook;
    int m_nPrintPages = 1;
    QKLong m_nPagesAcross = 1;
    int m_nLastGridLines = 0;

    void DrawHeaderFiller(IGYGraphics* graphics, TQKRect<double> const& update);
    void DrawGridLines(IGYGraphics* graphics, TQKRect<double> const& frame, TQKRect<double> const& update);
    void DrawFixedFace(IGYGraphics* graphics, TQKRect<double>& rect, int row, int column, CQKGridControlCell* cell);
    void DrawSortMark(IGYGraphics* graphics, TQKRect<double> const& rect);
    void DrawPlainText(IGYGraphics* graphics, TQKRect<double> const& rect, int row, int column,
                       CQKGridControlCell* cell);
    void AddSelectionRegion(IGYGraphics* graphics, TQKRect<double> const& rect, double x0, double y0,
                            TQKRect<double>& last);
};
