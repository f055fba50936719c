#pragma once
// A scrolling grid of pictures with captions: a framework view that draws
// through the graphics interface and takes its pictures from an image list
// by ID. The page bar, the icons palette and the clipart browser set it up
// through its public members, fill it and listen to its notifications
// (CQKImageListNotificationMessage), one code per gesture:
//
//   0 double click          item or -1       address of the point
//   1 left release          item or -1       the control (after selecting)
//   2 left press            item or -1       address of the point (before)
//   3 left release          item or -1       address of the point (last)
//   4 right press           item or -1       the control (after selecting)
//   5 right release         item or -1       the control
//   6 key down              key code         modifiers (before moving)
//   7 key up (not Escape)   key code         modifiers
//   8 drag out starts       current image ID 0: a listener may set its own
//                                            format (second) and data (first)
//   9 hover changes         item             address of the point
//  10 hover leaves items    -1               address of the point
//  11 may the press drag?   1 (other: no)    the pressed item or -1
//
// Points are in content coordinates. Nothing is drawn or handled while
// m_bEnabled is off.

#include <memory>
#include <string>
#include <vector>

#include "CGYBrush.h"
#include "CGYFont.h"
#include "CGYPen.h"
#include "CQKView.h"
#include "CVJImageListItem.h"
#include "QKTypes.h"

class CVJImageList;
class GYBMContext;
class GYImage;

// A cell of the grid: column, then row.
struct TCELL {
    int col = 0;
    int row = 0;
};

class CVJImageListControl : public CQKView {
public:
    enum ECode : QKLong {
        kDoubleClick = 0,
        kLeftClicked = 1,
        kLeftDown = 2,
        kLeftUp = 3,
        kRightDown = 4,
        kRightUp = 5,
        kKeyDown = 6,
        kKeyUp = 7,
        kDragOut = 8,
        kHover = 9,
        kHoverNone = 10,
        kMayDrag = 11,
    };
    // An internal move starts once the pointer is further than this from
    // the press.
    static constexpr double kMoveThreshold = 5.0;

    explicit CVJImageListControl(IQKViewController* controller);
    ~CVJImageListControl() override;

    // Configuration.
    void SetImageList(CVJImageList* list) { m_pImageList = list; }
    void SetFont(CGYFont* font);
    void SetImageSize(double width, double height);
    void SetRightClickDisabled(bool disabled) { m_bRightClickDisabled = disabled; }
    void SetSelectionColor(QKULong colour);
    void SetHighlightSelectPen(QKULong colour);
    void SetHighlightColor(QKULong colour);

    // Filling. Each AddItem stores the picture in the image list (under
    // the ID it already has there), inserts the item at pos (appends for -1
    // or beyond the end) and lays the grid out again.
    CVJImageListItem* AddItem(int pos, GYBMContext* bitmap, std::wstring const& caption);
    CVJImageListItem* AddItem(int pos, GYImage* image, std::wstring const& caption);
    // Null when the file cannot be loaded.
    CVJImageListItem* AddItem(int pos, std::wstring const& path, std::wstring const& caption);
    CVJImageListItem* AddBlankItem(int pos, std::wstring const& caption);
    // One item per picture of the list, in ID order, without captions;
    // the list becomes the control's.
    void LoadFromImageList(CVJImageList* list);
    // Callers adjust the selection and call ResetContentDimensions.
    void DeleteItem(int index);
    void DeleteAllItems();

    // Selection.
    void SetSelectedItem(int index);
    void ToggleItem(int index);
    void DeselectAll();

    // Geometry and lookup.
    int GetCount() const { return static_cast<int>(m_Items.size()); }
    CVJImageListItem* GetItem(int index) const;
    bool GetCellByIndex(int index, TCELL& cell) const;
    bool GetIndexByCell(TCELL cell, int& index) const;
    // The item of the cell under the point, spacing included; -1 for none
    // (also before the first layout).
    int GetIndexByPoint(double x, double y) const;
    TQKRect<double> GetCellRect(TCELL cell) const;
    bool CalcEffectiveRect(int index, TQKRect<double>& rect) const;
    bool CalcTextRectByIndex(int index, TQKRect<double>& rect) const;
    double GetTextSize() const;
    void ResetContentDimensions();
    void RecalcCellSize();
    void CalcAutoScroll(TQKRect<double> rect);
    void InvalidateItem(int index);
    void PrepareImageProportion(CVJImageListItem const* item, double& width, double& height) const;
    // A new bitmap (the caller's) of the item's picture over white.
    std::unique_ptr<GYBMContext> GetBMContextAtIndex(int index) const;
    // The caption shortened to maxWidth, ending in "..."; its width.
    double CalcShowedText(std::wstring const& text, std::wstring& out, double maxWidth);
    double CalcShowedText(IGYGraphics* graphics, std::wstring const& text, std::wstring& out, double maxWidth);

    // Framework view.
    void OnDraw(IGYGraphics* graphics, TQKRect<double> const& rect) override;
    void OnSize(TQKSize<double> size) override;
    int OnMouseLBDown(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseLBUp(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseRBDown(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseRBUp(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseMove(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseLBDragged(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseDblClick(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseExit(TQKPoint<double> point, unsigned flags, int count) override;
    int OnKeyDown(QKLong key, unsigned flags) override;
    int OnKeyUp(QKLong key, unsigned flags) override;
    int OnChar(QKLong, unsigned) override { return 0; }
    GYBMContext* OnDragImage() override;
    void* OnDragOurFmt(QKULong& size) override;

    bool IsDragging() const { return m_bDragging; }
    bool IsButtonDown() const { return m_bButtonDown; }
    int GetEnlargement() const { return m_nZoom; }

    // Public configuration and state, as the owners set and read them.
    CVJImageList* m_pImageList = nullptr;
    std::vector<std::unique_ptr<CVJImageListItem>> m_Items;
    TQKSize<double> m_ImageSize{200.0, 100.0};
    int m_nDirection = 0;
    bool m_bKeepProportions = true;
    bool m_bCenterItems = true;
    bool m_bReflection = false;
    TQKSize<double> m_Margin{10.0, 10.0};
    TQKSize<double> m_ImageMargin{5.0, 5.0};
    TQKSize<double> m_ItemOffset{0.0, 0.0};
    int m_nColumns = 0;
    int m_nRows = 0;
    TQKSize<double> m_CellSize{0.0, 0.0};
    TQKSize<double> m_CellExtra{0.0, 0.0};
    TQKSize<double> m_Spacing{10.0, 10.0};
    double m_dTextExtra = 0.0;
    bool m_bMultiSelect = false;
    bool m_bKeepSelection = false;
    int m_nCurrent = -1;
    std::vector<int> m_Selection;
    CGYBrush m_SelectionBrush;
    CGYBrush m_TextBrush;
    CGYPen m_SelectionPen;
    CGYPen m_HighlightPen;
    bool m_bHighlightText = true;
    std::unique_ptr<CGYFont> m_pFont;
    bool m_bShowCaptions = true;
    bool m_bTrackItems = true;
    bool m_bSelectCaption = true;
    bool m_bGradient = false;
    bool m_bShadow = false;
    bool m_bHighlight = false;
    int m_nHover = -1;
    int m_nMaxZoom = 0;
    bool m_bAllowMove = false;
    bool m_bShowDropMark = false;
    bool m_bEnabled = true;
    int m_nTarget = -1;
    bool m_bCanDrag = true;
    QKULong m_BackColor = 0xFFFFFF;
    QKULong m_GradientColor = 0xFFFFFF;
    bool m_bRightClickDisabled = false;
    // The clipboard number of the picture format a drag out offers (the
    // owner's, from the clipboard layer); 0 offers none.
    unsigned m_nImageFormat = 0;

private:
    QKLong Tell(QKLong code, QKParam first, QKParam second);
    CVJImageListItem* Insert(int pos, int imageID, std::wstring const& caption);
    void DrawContent(IGYGraphics* graphics, TQKRect<double> const& rect);
    void DrawItem(IGYGraphics* graphics, int index, TQKRect<double> const& rect);
    void DrawDropMark(IGYGraphics* graphics, TQKRect<double> const& box, int index) const;
    void DrawReflection(IGYGraphics* graphics, GYBMContext* bitmap, TQKRect<double> const& picture,
                        TQKRect<double> const& imageBox);
    void DrawSelection(IGYGraphics* graphics, TQKRect<double> box) const;
    void DrawCaption(IGYGraphics* graphics, int index, TQKRect<double> const& box, double enlarged);
    void KeepToolTip(CVJImageListItem& item, TQKRect<double> const& box);
    TQKRect<double> PictureRect(int index, TQKRect<double> const& box) const;
    void EndInternalMove();
    void TrackMove(TQKPoint<double> point);
    // Whether the item is selected (current, or in the multiple selection).
    bool IsSelected(int index) const;
    GYBMContext* BitmapOf(CVJImageListItem const* item) const;

    TQKPoint<double> m_DragPos;
    TQKPoint<double> m_PressPos;
    std::unique_ptr<GYBMContext> m_pDragPicture;
    int m_nZoom = 0;
    bool m_bDragging = false;
    bool m_bButtonDown = false;
    std::unique_ptr<GYBMContext> m_pDragImage;
    std::unique_ptr<std::int32_t> m_pDragData;
    // The reflection's fade, made on first use from this control's colours.
    std::unique_ptr<CGYBrush> m_pReflectionBrush;
};
