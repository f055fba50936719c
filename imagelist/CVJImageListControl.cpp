/*
 * Shows the pictures of an image list as a scrolling grid of cells with captions, and turns mouse
 * and key events into selection, hover, drags and notifications. Items hold image IDs, which
 * BitmapOf resolves to the list's bitmap or the item's own. RecalcCellSize derives columns, rows
 * and cell size from the frame, and hit testing, scrolling and drawing all rely on these, so
 * ResetContentDimensions has to follow a change of items or sizes. OnDraw paints through
 * DrawContent and DrawItem, while TrackMove keeps the target, hover and drag state that they read.
 */
#include "CVJImageListControl.h"

#include <algorithm>
#include <cmath>

#include "CQKImageListNotificationMessage.h"
#include "CVJImageList.h"
#include "GYBMContext.h"
#include "GYImage.h"
#include "GYPixelFormat.h"
#include "IGYGraphics.h"
#include "IQKViewService.h"

namespace kq_image_list_control {

constexpr QKULong kSelectionFill = 0xA6A6A6;
constexpr QKULong kSelectionFrame = 0x747474;
constexpr QKULong kHighlightFrame = 0xFF0000;
constexpr QKULong kHighlightText = 0xFF0000;
constexpr QKULong kHighlightTextSecond = 0xC86464;
constexpr QKULong kWhite = 0xFFFFFF;
constexpr QKULong kBlack = 0x000000;
constexpr wchar_t kEllipsis[] = L"...";
constexpr int kEllipsisLength = 3;
// Characters given back to make room for the ellipsis.
constexpr int kEllipsisRoom = 4;
// The selection's shadow and frame reach past an item's box, so the area to redraw has to be
// larger than the box.
constexpr double kInvalidateGrowth = 10.0;
constexpr double kDragGrowthLeft = 25.0;
constexpr double kDragGrowth = 15.0;
constexpr double kReflectionShare = 0.7;
constexpr double kReflectionAxis = 1.7;
constexpr std::uint8_t kReflectionAlpha = 150;
constexpr float kDragPictureAlpha = 0.5f;
constexpr float kShadowBlur = 3.0f;
constexpr double kShadowOffset = 3.0;

constexpr QKLong kArrowLeft = 123;
constexpr QKLong kArrowRight = 124;
constexpr QKLong kArrowDown = 125;
constexpr QKLong kArrowUp = 126;
constexpr QKLong kEscape = 53;

GY_COLOR Colour(QKULong word)
{
    GY_COLOR colour;
    colour = word;
    return colour;
}

// In UTF-16 the first half of a surrogate pair lies in this range; a string cut right after such a
// unit would end in half a character.
bool IsHighSurrogate(wchar_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

void FillRect(IGYGraphics* graphics, TQKRect<double> rect, CGYBrush const& brush)
{
    graphics->BeginPath();
    graphics->AddRectangle(rect);
    graphics->EndPath(true);
    graphics->FillPath(brush);
}

void FrameRect(IGYGraphics* graphics, TQKRect<double> rect, CGYPen const& pen)
{
    graphics->BeginPath();
    graphics->AddRectangle(rect);
    graphics->EndPath(true);
    graphics->DrawPath(pen);
}

void Line(IGYGraphics* graphics, double x1, double y1, double x2, double y2, CGYPen const& pen)
{
    graphics->BeginPath();
    graphics->AddLine(x1, y1, x2, y2);
    graphics->EndPath(false);
    graphics->DrawPath(pen);
}

}  // namespace kq_image_list_control

using namespace kq_image_list_control;

CVJImageListControl::CVJImageListControl(IQKViewController* controller)
    : CQKView(controller),
      m_SelectionBrush(CGYBrush::kSolid, kSelectionFill, kSelectionFill),
      m_TextBrush(CGYBrush::kSolid, kBlack, kWhite),
      m_SelectionPen(Colour(kSelectionFrame), 1.0, lpSolid),
      m_HighlightPen(Colour(kHighlightFrame), 1.0, lpSolid),
      m_pFont(std::make_unique<CGYFont>(L"Arial", 10.0, 0))
{
}

// The items' pictures leave the image list with them; nothing is redrawn
// or untipped, since the host may already be going.
CVJImageListControl::~CVJImageListControl()
{
    // An attached list has to outlive the control, because the IDs are handed back to it here.
    for (auto const& item : m_Items)
        if (m_pImageList != nullptr && item->m_nImageID != CVJImageList::kNoID)
            m_pImageList->DeleteImage(item->m_nImageID);
}

// --- Configuration ---------------------------------------------------------

void CVJImageListControl::SetFont(CGYFont* font)
{
    // The control takes the font over. A null font brings the default back, since measuring and
    // drawing read m_pFont without testing it. Row height and shortened captions follow at the
    // next RecalcCellSize.
    m_pFont.reset(font);
    if (m_pFont == nullptr)
        m_pFont = std::make_unique<CGYFont>(L"Arial", 10.0, 0);
}

// Blank items get a new bitmap of the new size under their old ID; the pictures of other items
// stay as they are and are scaled when drawn.
void CVJImageListControl::SetImageSize(double width, double height)
{
    m_ImageSize = TQKSize<double>(width, height);
    int const w = static_cast<int>(width);
    int const h = static_cast<int>(height);
    for (auto& item : m_Items) {
        if (!item->m_bBlank)
            continue;
        GYBMContext* bitmap = BitmapOf(item.get());
        // A bitmap that already has the right size is kept, along with whatever has been drawn
        // into it.
        if (bitmap != nullptr && bitmap->GetWidth() == w && bitmap->GetHeight() == h)
            continue;
        auto fresh = std::make_unique<GYBMContext>();
        if (!fresh->Create(w, h, GYPF_ARGB_PREMULTIPLIED))
            continue;
        if (m_pImageList != nullptr) {
            // The old entry has to go first: AddNewImage refuses an ID that still holds another
            // bitmap.
            m_pImageList->DeleteImage(item->m_nImageID);
            item->m_nImageID = m_pImageList->AddNewImage(item->m_nImageID, fresh.get());
        }
        // The item's former bitmap is freed after the list has dropped its pointer to it, not
        // before.
        item->m_pOwnBitmap.reset();
        // An owning list has taken the bitmap over, so the pointer is let go here. Otherwise the
        // item keeps it, and a list that does not own its bitmaps merely points at it.
        if (m_pImageList != nullptr && m_pImageList->OwnsImages() && item->m_nImageID != CVJImageList::kNoID)
            fresh.release();
        else
            item->m_pOwnBitmap = std::move(fresh);
    }
}

void CVJImageListControl::SetSelectionColor(QKULong colour)
{
    m_SelectionBrush = CGYBrush(CGYBrush::kSolid, colour, kSelectionFill);
}

void CVJImageListControl::SetHighlightSelectPen(QKULong colour)
{
    m_SelectionPen.SetColor(Colour(colour));
}

void CVJImageListControl::SetHighlightColor(QKULong colour)
{
    m_HighlightPen.SetColor(Colour(colour));
}

// --- Filling ---------------------------------------------------------------

CVJImageListItem* CVJImageListControl::Insert(int pos, int imageID, std::wstring const& caption)
{
    // Puts the item in place without touching the layout; callers run ResetContentDimensions once
    // they are done, so LoadFromImageList lays out a single time for the whole list.
    auto item = std::make_unique<CVJImageListItem>();
    item->m_nImageID = imageID;
    item->m_strCaption = caption;
    CVJImageListItem* added = item.get();
    // A position outside 0 to count - 1 appends, so both -1 and the count itself mean the end.
    if (pos < 0 || pos >= GetCount())
        m_Items.push_back(std::move(item));
    else
        m_Items.insert(m_Items.begin() + pos, std::move(item));
    return added;
}

CVJImageListItem* CVJImageListControl::AddItem(int pos, GYBMContext* bitmap, std::wstring const& caption)
{
    // An item is added even when there is no list, no bitmap or no free ID; it then carries kNoID.
    // The overload for a GYImage and AddBlankItem build on this and give such an item its own
    // bitmap.
    int const id = m_pImageList != nullptr && bitmap != nullptr ? m_pImageList->AddNewImage(bitmap) : CVJImageList::kNoID;
    CVJImageListItem* item = Insert(pos, id, caption);
    ResetContentDimensions();
    return item;
}

CVJImageListItem* CVJImageListControl::AddItem(int pos, GYImage* image, std::wstring const& caption)
{
    std::unique_ptr<GYBMContext> bitmap = GYBMContext::FromImage(image);
    if (bitmap == nullptr)
        return nullptr;
    CVJImageListItem* item = AddItem(pos, bitmap.get(), caption);
    // After a successful add to an owning list two owners would exist, so the local one lets go.
    // In the other cases the item has to keep the bitmap alive, because nobody else does.
    if (m_pImageList != nullptr && m_pImageList->OwnsImages() && item->m_nImageID != CVJImageList::kNoID)
        bitmap.release();
    else
        item->m_pOwnBitmap = std::move(bitmap);
    return item;
}

CVJImageListItem* CVJImageListControl::AddItem(int pos, std::wstring const& path, std::wstring const& caption)
{
    if (m_pImageList == nullptr)
        return nullptr;
    // The list loads the file and keeps the bitmap even when it does not own its others, so the
    // item needs no bitmap of its own.
    int const id = m_pImageList->AddNewImage(path);
    if (id == CVJImageList::kNoID)
        return nullptr;
    CVJImageListItem* item = Insert(pos, id, caption);
    ResetContentDimensions();
    return item;
}

CVJImageListItem* CVJImageListControl::AddBlankItem(int pos, std::wstring const& caption)
{
    auto bitmap = std::make_unique<GYBMContext>();
    // When no bitmap can be created the item is still added and marked blank, and the next
    // SetImageSize tries again to give it one.
    if (!bitmap->Create(static_cast<int>(m_ImageSize.x), static_cast<int>(m_ImageSize.y), GYPF_ARGB_PREMULTIPLIED))
        bitmap.reset();
    CVJImageListItem* item = AddItem(pos, bitmap.get(), caption);
    item->m_bBlank = true;
    if (bitmap != nullptr && m_pImageList != nullptr && m_pImageList->OwnsImages() &&
        item->m_nImageID != CVJImageList::kNoID)
        bitmap.release();
    else
        item->m_pOwnBitmap = std::move(bitmap);
    return item;
}

void CVJImageListControl::LoadFromImageList(CVJImageList* list)
{
    if (list == nullptr)
        return;
    // The items go without their pictures: the list given may be the one
    // they came from, and its pictures are what is loaded.
    DeselectAll();
    m_Items.clear();
    RemoveAllToolTips();
    m_pImageList = list;
    // The map runs in ascending ID order and -1 appends, so item order follows ID order. The list
    // itself is left as it is, and the captions start empty.
    for (auto const& [id, bitmap] : list->GetImages())
        Insert(-1, id, std::wstring());
    ResetContentDimensions();
}

void CVJImageListControl::DeleteItem(int index)
{
    CVJImageListItem* item = GetItem(index);
    if (item == nullptr)
        return;
    // The list drops its entry while the item still exists: a list that does not own the bitmap
    // may point at the one the item holds, which goes with the item in the erase below.
    if (m_pImageList != nullptr && m_pImageList->GetCount() > 0 && item->m_nImageID != CVJImageList::kNoID)
        m_pImageList->DeleteImage(item->m_nImageID);
    if (item->m_nToolTipID != -1)
        RemoveToolTip(item->m_nToolTipID);
    m_Items.erase(m_Items.begin() + index);
}

void CVJImageListControl::DeleteAllItems()
{
    // Deselecting comes first, while the selected indices still name items that can be redrawn.
    DeselectAll();
    // Items go one by one through DeleteItem, so each one's picture leaves the image list as well;
    // clearing m_Items would leave the pictures behind.
    while (!m_Items.empty())
        DeleteItem(0);
    RemoveAllToolTips();
}

// --- Selection -------------------------------------------------------------

bool CVJImageListControl::IsSelected(int index) const
{
    // The current item counts as selected in both modes. With nothing current, -1 compares equal
    // as well, so this is a question to ask about real items, as DrawItem does.
    if (index == m_nCurrent)
        return true;
    return m_bMultiSelect && std::find(m_Selection.begin(), m_Selection.end(), index) != m_Selection.end();
}

void CVJImageListControl::SetSelectedItem(int index)
{
    // With m_bKeepSelection set, a click beside the items leaves the selection alone; without it,
    // -1 clears the selection in single mode.
    if (m_bKeepSelection && index == -1)
        return;
    if (m_bMultiSelect) {
        // In multiple mode each call flips the item's state, so calling twice with the same index
        // undoes the first call.
        ToggleItem(index);
        return;
    }
    if (index == m_nCurrent || index >= GetCount())
        return;
    // The old and the new item are both redrawn. Either may be -1, which InvalidateItem ignores.
    InvalidateItem(m_nCurrent);
    m_nCurrent = index;
    InvalidateItem(index);
    TQKRect<double> box;
    if (CalcEffectiveRect(index, box))
        CalcAutoScroll(box);
}

// -1 never stands in the multiple selection: it names no item.
void CVJImageListControl::ToggleItem(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    auto const found = std::find(m_Selection.begin(), m_Selection.end(), index);
    if (found == m_Selection.end()) {
        // m_Selection keeps the order in which items were chosen, and the newest becomes the
        // current one.
        m_Selection.push_back(index);
        m_nCurrent = index;
        InvalidateItem(index);
        TQKRect<double> box;
        if (CalcEffectiveRect(index, box))
            CalcAutoScroll(box);
        return;
    }
    m_Selection.erase(found);
    InvalidateItem(index);
    // The current item falls back to the latest one still chosen: with 2, 5, 7 selected, toggling
    // 7 off makes 5 current, while toggling 2 off leaves 7.
    m_nCurrent = m_Selection.empty() ? -1 : m_Selection.back();
}

void CVJImageListControl::DeselectAll()
{
    // ToggleItem erases from m_Selection, so the loop has to run over a copy.
    std::vector<int> const selected = m_Selection;
    for (int index : selected)
        ToggleItem(index);
    // ToggleItem skips indices past the last item; this clears any of those that remain.
    m_Selection.clear();
    m_nCurrent = -1;
}

// --- Geometry --------------------------------------------------------------

CVJImageListItem* CVJImageListControl::GetItem(int index) const
{
    return index >= 0 && index < GetCount() ? m_Items[static_cast<std::size_t>(index)].get() : nullptr;
}

double CVJImageListControl::GetTextSize() const
{
    return m_pFont->GetSize() + m_dTextExtra;
}

// Fits as many whole cells as the frame takes in the fixed direction and shares the leftover among
// them. With direction 1, a frame width of 520, margins of 10 and cells of 120, 500 units are
// available: 4 columns, remainder 20, so each cell grows by 5 to 125. Ten items then need 10 / 4 =
// 2 full rows and one more for the remaining two.
void CVJImageListControl::RecalcCellSize()
{
    double const baseWidth = m_ImageSize.x + m_Spacing.x + 2.0 * m_ImageMargin.x;
    double const baseHeight =
        m_ImageSize.y + m_Spacing.y + 2.0 * m_ImageMargin.y + (m_bShowCaptions ? GetTextSize() : 0.0);
    TQKRect<double> const frame = GetFrame();
    int const availableWidth = static_cast<int>(frame.Width() - 2.0 * m_Margin.x);
    int const availableHeight = static_cast<int>(frame.Height() - 2.0 * m_Margin.y);
    // A cell narrower than a pixel still takes one.
    int const cellWidth = std::max(static_cast<int>(baseWidth), 1);
    int const cellHeight = std::max(static_cast<int>(baseHeight), 1);
    int const count = GetCount();
    m_CellExtra = TQKSize<double>(0.0, 0.0);
    m_CellSize = TQKSize<double>(baseWidth, baseHeight);
    if (m_nDirection == 1) {
        m_nColumns = std::max(availableWidth / cellWidth, 1);
        m_nRows = count / m_nColumns + (count % m_nColumns != 0 ? 1 : 0);
        // When not even one cell fits there is nothing to share out. Without the test, 80 units
        // for a cell of 120 would leave remainder 80 and widen the cell to 200.
        if (cellWidth <= availableWidth)
            m_CellExtra.x = (availableWidth % cellWidth) / m_nColumns;
        m_CellSize.x += m_CellExtra.x;
    } else {
        // In the other direction the height fixes the number of rows, and the columns grow with
        // the count.
        m_nRows = std::max(availableHeight / cellHeight, 1);
        m_nColumns = count / m_nRows + (count % m_nRows != 0 ? 1 : 0);
        if (cellHeight <= availableHeight)
            m_CellExtra.y = (availableHeight % cellHeight) / m_nRows;
        m_CellSize.y += m_CellExtra.y;
    }
    // The shortened captions were measured for the old sizes; clearing them makes DrawCaption
    // measure again.
    for (auto& item : m_Items)
        item->ClearVisibleText();
}

void CVJImageListControl::ResetContentDimensions()
{
    RecalcCellSize();
    TQKRect<double> const frame = GetFrame();
    double width = m_nColumns * m_CellSize.x + 2.0 * m_Margin.x;
    double height = m_nRows * m_CellSize.y + 2.0 * m_Margin.y;
    // A content size equal to the frame's is reduced by one unit, 500 becoming 499, so the two
    // never match exactly on either axis.
    if (width == frame.Width())
        width -= 1.0;
    if (height == frame.Height())
        height -= 1.0;
    SetContentFrame(TQKRect<double>(0.0, 0.0, width, height));
}

bool CVJImageListControl::GetCellByIndex(int index, TCELL& cell) const
{
    if (index < 0 || index >= GetCount() || m_nColumns <= 0 || m_nRows <= 0)
        return false;
    // Direction 1 fills row by row: with 4 columns, index 6 is column 2, row 1. The other
    // direction fills column by column: with 3 rows, index 7 is column 2, row 1.
    if (m_nDirection == 1)
        cell = {index % m_nColumns, index / m_nColumns};
    else
        cell = {index / m_nRows, index % m_nRows};
    return true;
}

// The inverse of GetCellByIndex. On failure index is left untouched, which is why callers set it
// to -1 beforehand.
bool CVJImageListControl::GetIndexByCell(TCELL cell, int& index) const
{
    if (cell.col < 0 || cell.row < 0 || cell.col >= m_nColumns || cell.row >= m_nRows)
        return false;
    int const at = m_nDirection == 1 ? cell.row * m_nColumns + cell.col : cell.col * m_nRows + cell.row;
    // The last row or column may be partly empty: 10 items in 4 columns leave column 3 of row 2 at
    // position 11, which names no item.
    if (at >= GetCount())
        return false;
    index = at;
    return true;
}

int CVJImageListControl::GetIndexByPoint(double x, double y) const
{
    // Before the first layout there are no cells to divide by.
    if (m_CellSize.x <= 0.0 || m_CellSize.y <= 0.0)
        return -1;
    // The point is in content coordinates. Cutting toward zero counts the left and top margins as
    // part of the first column and row: x = 5 with margin 10 and cell width 125 gives -0.04, cut
    // to 0.
    double const col = std::trunc((x - m_Margin.x) / m_CellSize.x);
    double const row = std::trunc((y - m_Margin.y) / m_CellSize.y);
    // The limits are tested while the values are still doubles, so a point far outside cannot
    // overflow the casts to int below.
    if (col < 0.0 || row < 0.0 || col >= m_nColumns || row >= m_nRows)
        return -1;
    int index = -1;
    return GetIndexByCell({static_cast<int>(col), static_cast<int>(row)}, index) ? index : -1;
}

TQKRect<double> CVJImageListControl::GetCellRect(TCELL cell) const
{
    double const left = m_Margin.x + cell.col * m_CellSize.x;
    double const top = m_Margin.y + cell.row * m_CellSize.y;
    return {left, top, left + m_CellSize.x, top + m_CellSize.y};
}

// Gives the item's box in content coordinates: the picture with its margins and, if shown, the
// caption. It is smaller than the cell, which also holds the spacing and the shared-out extra. An
// index without a cell gives an empty rectangle and false, and many callers use that as their test
// for a valid index.
bool CVJImageListControl::CalcEffectiveRect(int index, TQKRect<double>& rect) const
{
    TCELL cell;
    if (!GetCellByIndex(index, cell)) {
        rect = TQKRect<double>();
        return false;
    }
    TQKRect<double> const cellRect = GetCellRect(cell);
    double const width = 2.0 * m_ImageMargin.x + m_ImageSize.x;
    double const pictureHeight = 2.0 * m_ImageMargin.y + m_ImageSize.y;
    // The box reserves twice the font size for the caption, while the cell height and the centring
    // below count a single text height.
    double const height = pictureHeight + (m_bShowCaptions ? 2.0 * m_pFont->GetSize() + m_dTextExtra : 0.0);
    double left = cellRect.left + m_ItemOffset.x;
    double top = cellRect.top + m_ItemOffset.y;
    // Centring replaces m_ItemOffset instead of adding to it. A box of 110 in a cell of 125 starts
    // 7.5 from the cell's left edge.
    if (m_bCenterItems) {
        double const centred = pictureHeight + (m_bShowCaptions ? GetTextSize() : 0.0);
        left = cellRect.left + (cellRect.Width() - width) / 2.0;
        top = cellRect.top + (cellRect.Height() - centred) / 2.0;
    }
    rect = TQKRect<double>(left, top, left + width, top + height);
    return true;
}

bool CVJImageListControl::CalcTextRectByIndex(int index, TQKRect<double>& rect) const
{
    if (!CalcEffectiveRect(index, rect))
        return false;
    // With captions shown the result is the strip of two font sizes at the foot of the box;
    // without them it is the box shortened by one text height.
    if (m_bShowCaptions)
        rect.top = rect.bottom - 2.0 * m_pFont->GetSize();
    else
        rect.bottom -= GetTextSize();
    return true;
}

// Width and height come in as the space available and go out as the largest size of the same
// proportions that fits it. They stay unchanged when there is no bitmap or a side is zero.
void CVJImageListControl::PrepareImageProportion(CVJImageListItem const* item, double& width, double& height) const
{
    GYBMContext const* bitmap = BitmapOf(item);
    if (bitmap == nullptr)
        return;
    double const boxWidth = width;
    double const boxHeight = height;
    double const bitmapWidth = bitmap->GetWidth();
    double const bitmapHeight = bitmap->GetHeight();
    if (boxWidth == 0.0 || boxHeight == 0.0 || bitmapWidth <= 0.0 || bitmapHeight <= 0.0)
        return;
    double const rx = bitmapWidth / boxWidth;
    double const ry = bitmapHeight / boxHeight;
    // The side with the larger ratio sets the scale: a 400 x 200 bitmap in a 100 x 100 box has
    // ratios 4 and 2, so it becomes 100 wide and 200 / 4 = 50 high. The min calls keep rounding
    // from exceeding the box.
    if (rx > ry) {
        width = boxWidth;
        height = std::min(bitmapHeight / rx, boxHeight);
    } else {
        height = boxHeight;
        width = std::min(bitmapWidth / ry, boxWidth);
    }
}

GYBMContext* CVJImageListControl::BitmapOf(CVJImageListItem const* item) const
{
    if (item == nullptr)
        return nullptr;
    // The item's own bitmap counts when there is no list or the item has no ID in it; in the other
    // cases the list decides. The pointer returned is borrowed and may be null, for instance when
    // the ID has left the list.
    if (item->m_pOwnBitmap != nullptr && (m_pImageList == nullptr || item->m_nImageID == CVJImageList::kNoID))
        return item->m_pOwnBitmap.get();
    return m_pImageList != nullptr ? m_pImageList->GetImageByID(item->m_nImageID) : nullptr;
}

// Makes a separate copy on a white ground, so a drag can go on showing it whatever happens to the
// item. The caller owns it; null stands for a bad index, a missing or empty picture, or a failed
// creation.
std::unique_ptr<GYBMContext> CVJImageListControl::GetBMContextAtIndex(int index) const
{
    GYBMContext* picture = BitmapOf(GetItem(index));
    if (picture == nullptr || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return nullptr;
    auto copy = std::make_unique<GYBMContext>();
    if (!copy->Create(picture->GetWidth(), picture->GetHeight(), GYPF_ARGB_PREMULTIPLIED))
        return nullptr;
    std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(copy.get());
    if (graphics == nullptr)
        return nullptr;
    FillRect(graphics.get(), TQKRect<double>(0.0, 0.0, picture->GetWidth(), picture->GetHeight()),
             CGYBrush(CGYBrush::kSolid, kWhite, kWhite));
    graphics->DrawImage(0.0, 0.0, picture, nullptr);
    // The graphics object draws into the copy, so it is ended before the copy is handed out.
    graphics.reset();
    return copy;
}

double CVJImageListControl::CalcShowedText(std::wstring const& text, std::wstring& out, double maxWidth)
{
    return CalcShowedText(GetGraphics(), text, out, maxWidth);
}

// Keeps count - 4 of the characters that fit, then "...": fewer than four
// leave the ellipsis alone, and a cut never falls inside a surrogate pair.
double CVJImageListControl::CalcShowedText(IGYGraphics* graphics, std::wstring const& text, std::wstring& out,
                                           double maxWidth)
{
    // Returns the width of the text placed in out. With captions switched off, out is not touched
    // at all.
    if (!m_bShowCaptions)
        return 0.0;
    out = text;
    if (text.empty() || graphics == nullptr)
        return 0.0;
    int const length = static_cast<int>(text.size());
    std::vector<double> widths(text.size(), 0.0);
    graphics->GetCharsWidth(text.c_str(), length, m_pFont.get(), widths.data(), length);
    double sum = 0.0;
    int fitted = 0;
    // The character that reaches the limit is counted too. With 12 characters of width 10 and a
    // limit of 75, the loop stops at 8 with sum 80; 8 - 4 = 4 characters are kept before the dots.
    while (fitted < length && sum < maxWidth)
        sum += widths[static_cast<std::size_t>(fitted++)];
    // Both tests are needed: the last character can be the one that crosses the limit, as with 8
    // such characters, where all are counted but 80 exceeds 75.
    if (fitted == length && sum <= maxWidth)
        return sum;
    int kept = std::max(fitted - kEllipsisRoom, 0);
    if (kept > 0 && IsHighSurrogate(text[static_cast<std::size_t>(kept - 1)]))
        --kept;
    double width = 0.0;
    for (int i = 0; i < kept; ++i)
        width += widths[static_cast<std::size_t>(i)];
    double dots[kEllipsisLength] = {};
    graphics->GetCharsWidth(kEllipsis, kEllipsisLength, m_pFont.get(), dots, kEllipsisLength);
    for (double dot : dots)
        width += dot;
    out = text.substr(0, static_cast<std::size_t>(kept)) + kEllipsis;
    return width;
}

// Scrolls just far enough to bring the item into the view. The rectangle arrives in content
// coordinates and is turned into view coordinates in the local copy. On an axis where the item is
// larger than the available space nothing is scrolled, as it could not fit anyway.
void CVJImageListControl::CalcAutoScroll(TQKRect<double> rect)
{
    ContentRect2ViewRect(rect);
    TQKRect<double> const frame = GetFrame();
    TQKPoint<double> scroll = GetScrollPos();
    double const availableWidth = frame.Width() - 2.0 * m_Margin.x;
    double const availableHeight = frame.Height() - 2.0 * m_Margin.y;
    bool moved = false;
    if (rect.left < 0.0 && availableWidth > rect.Width()) {
        scroll.x -= -rect.left;
        moved = true;
    } else if (rect.right > frame.Width() && availableWidth > rect.Width()) {
        // An item ending at 540 in a frame of 500, with an image margin of 5, scrolls by 40 + 1 +
        // 10 = 51.
        scroll.x += rect.right - frame.Width() + 1.0 + 2.0 * m_ImageMargin.x;
        moved = true;
    }
    if (rect.top < 0.0 && availableHeight > rect.Height()) {
        scroll.y -= -rect.top;
        moved = true;
    } else if (rect.bottom > frame.Height() && availableHeight > rect.Height()) {
        scroll.y += rect.bottom - frame.Height() + 1.0;
        moved = true;
    }
    if (moved)
        ScrollTo(scroll, false, false);
    Invalidate();
}

void CVJImageListControl::InvalidateItem(int index)
{
    TQKRect<double> box;
    if (!CalcEffectiveRect(index, box))
        return;
    // The hovered item is drawn enlarged, so its area grows by the zoom as well. Callers therefore
    // set m_nHover and m_nZoom before invalidating a newly hovered item.
    double const growth = kInvalidateGrowth + (index == m_nHover ? m_nZoom : 0);
    box.InflateRect(growth, growth, growth, growth);
    // The reflection lies below the picture and partly beyond the box, so the area is extended
    // downwards by three quarters of the image height, less the text height already within the
    // box.
    if (m_bReflection)
        box.bottom += static_cast<int>(3.0 * m_ImageSize.y / 4.0) - GetTextSize() + growth;
    InvalidateContentRect(box);
}

// --- Drawing ---------------------------------------------------------------

void CVJImageListControl::OnDraw(IGYGraphics* graphics, TQKRect<double> const& rect)
{
    if (graphics == nullptr)
        return;
    if (m_bGradient)
        FillRect(graphics, rect,
                 CGYBrush(TQKPoint<double>(rect.left, rect.top), TQKPoint<double>(rect.left, rect.bottom),
                          m_GradientColor, m_BackColor));
    else
        FillRect(graphics, rect, CGYBrush(CGYBrush::kSolid, m_BackColor, m_BackColor));
    DrawContent(graphics, rect);
}

void CVJImageListControl::DrawContent(IGYGraphics* graphics, TQKRect<double> const& rect)
{
    for (int index = 0; index < GetCount(); ++index)
        DrawItem(graphics, index, rect);
    // The dragged picture comes after all items so that it lies on top of them, half transparent
    // and centred on the pointer.
    if (m_bDragging && m_pDragPicture != nullptr) {
        double const width = m_pDragPicture->GetWidth();
        double const height = m_pDragPicture->GetHeight();
        graphics->StretchImage(m_DragPos.x - width / 2.0, m_DragPos.y - height / 2.0, width, height,
                               m_pDragPicture.get(), nullptr, kDragPictureAlpha);
    }
}

// Finds where the picture goes inside the item's box. The order matters: margins first, then
// fitting and centring, then the hover zoom, which may reach past the margins. A zoom of 5 goes
// out on every side and so adds 10 to width and height.
TQKRect<double> CVJImageListControl::PictureRect(int index, TQKRect<double> const& box) const
{
    double const left = box.left + m_ImageMargin.x;
    double const top = box.top + m_ImageMargin.y;
    double width = m_ImageSize.x;
    double height = m_ImageSize.y;
    TQKRect<double> picture(left, top, left + width, top + height);
    if (m_bKeepProportions) {
        PrepareImageProportion(GetItem(index), width, height);
        double const x = left + (m_ImageSize.x - width) / 2.0;
        double const y = top + (m_ImageSize.y - height) / 2.0;
        picture = TQKRect<double>(x, y, x + width, y + height);
    }
    if (m_nZoom > 0 && index == m_nHover)
        picture.InflateRect(m_nZoom, m_nZoom, m_nZoom, m_nZoom);
    return picture;
}

// Paints in layers from back to front: drop mark, reflection, selection, picture, caption, hover
// frame. The selection is a filled area, so painting it after the picture would cover the picture.
void CVJImageListControl::DrawItem(IGYGraphics* graphics, int index, TQKRect<double> const& rect)
{
    TQKRect<double> box;
    if (!CalcEffectiveRect(index, box))
        return;
    bool const selected = IsSelected(index);
    bool const inUpdate = box.IsIntersectedWithRect(rect);
    DrawDropMark(graphics, box, index);
    CVJImageListItem* item = GetItem(index);
    GYBMContext* bitmap = BitmapOf(item);
    TQKRect<double> const picture = PictureRect(index, box);
    if (m_bReflection && bitmap != nullptr && inUpdate) {
        TQKRect<double> const imageBox(box.left + m_ImageMargin.x, box.top + m_ImageMargin.y,
                                       box.left + m_ImageMargin.x + m_ImageSize.x,
                                       box.top + m_ImageMargin.y + m_ImageSize.y);
        DrawReflection(graphics, bitmap, picture, imageBox);
    }
    if (selected)
        DrawSelection(graphics, box);
    // A selected item is painted in full even when its box lies outside the update area; others
    // stop here, after their drop mark.
    if (!selected && !inUpdate)
        return;
    if (bitmap != nullptr)
        graphics->StretchImage(picture.left, picture.top, picture.Width(), picture.Height(), bitmap, nullptr, 1.0f);
    DrawCaption(graphics, index, box, index == m_nHover ? m_nZoom : 0);
    KeepToolTip(*item, box);
    if (m_bHighlight && index == m_nHover)
        FrameRect(graphics, box, m_HighlightPen);
}

void CVJImageListControl::DrawDropMark(IGYGraphics* graphics, TQKRect<double> const& box, int index) const
{
    if (!m_bShowDropMark || !m_bDragging || index != m_nTarget || m_nCurrent < 0 || index == m_nCurrent)
        return;
    // The mark stands in the middle of the spacing, on the side where the item would arrive:
    // dragging item 5 over item 2 marks the left of 2, over item 7 the right of 7.
    double const x = std::trunc(index < m_nCurrent ? box.left - m_Spacing.x / 2.0 : box.right + m_Spacing.x / 2.0);
    double const top = std::trunc(box.top);
    double const bottom = std::trunc(box.bottom - GetTextSize());
    CGYPen const pen(Colour(kBlack), 1.0, lpSolid);
    // The six lines form an upright bar two units wide with a wider foot and head, tapering
    // towards the bar.
    Line(graphics, x - 2, top, x + 3, top, pen);
    Line(graphics, x - 1, top + 1, x + 2, top + 1, pen);
    Line(graphics, x, top, x, bottom, pen);
    Line(graphics, x + 1, top, x + 1, bottom, pen);
    Line(graphics, x - 1, bottom - 1, x + 2, bottom - 1, pen);
    Line(graphics, x - 2, bottom, x + 3, bottom, pen);
}

// The lower part of the picture, mirrored under it and faded into the
// background. The fade is this control's own: two controls with other
// colours never share it.
void CVJImageListControl::DrawReflection(IGYGraphics* graphics, GYBMContext* bitmap, TQKRect<double> const& picture,
                                         TQKRect<double> const& imageBox)
{
    // For a picture from 0 to 100 the band runs from 99 to 171 and the axis is at 171. The picture
    // is drawn at 141 to 241, and y becomes 342 - y, so its bottom edge lands at 101 and its top
    // at 201, which the clip cuts off at 171.
    double const height = picture.Height();
    double const bandTop = picture.bottom - 1.0;
    double const bandBottom = picture.bottom + kReflectionShare * height + 1.0;
    double const axis = picture.top + kReflectionAxis * height + 1.0;
    graphics->SetClipRect(imageBox.left, bandTop, picture.Width(), bandBottom - bandTop);
    graphics->PushTransform();
    graphics->Translate(0.0, axis);
    graphics->Scale(1.0, -1.0);
    graphics->Translate(0.0, -axis);
    // Mirrored about the axis, the picture's bottom edge lands one unit
    // below its own.
    double const mirroredTop = 2.0 * axis - (picture.bottom + 1.0) - height;
    graphics->StretchImage(picture.left, mirroredTop, picture.Width(), height, bitmap, nullptr, 1.0f);
    // The transform is undone before the fade, whose rectangle and gradient points are given in
    // unmirrored coordinates.
    graphics->PopTransform();
    // The brush is made once and its colours are read at that moment, so new values of
    // m_GradientColor or m_BackColor show after m_pReflectionBrush has been reset. Its end points
    // are set anew for each item below.
    if (m_pReflectionBrush == nullptr) {
        GY_ARGB top = Colour(m_GradientColor).GetConvertedARGB();
        top.alpha = kReflectionAlpha;
        GY_COLOR faded;
        faded.SetColorARGB(top);
        m_pReflectionBrush = std::make_unique<CGYBrush>(TQKPoint<double>(0.0, 0.0), TQKPoint<double>(0.0, 1.0), faded,
                                                         Colour(m_BackColor));
    }
    m_pReflectionBrush->SetGradientPoints(TQKPoint<double>(imageBox.left, bandTop),
                                          TQKPoint<double>(imageBox.left, bandBottom));
    FillRect(graphics, TQKRect<double>(imageBox.left, bandTop, imageBox.left + picture.Width(), bandBottom),
             *m_pReflectionBrush);
    graphics->RestoreClip();
}

void CVJImageListControl::DrawSelection(IGYGraphics* graphics, TQKRect<double> box) const
{
    // The box is a copy, so cutting the caption off here does not affect the caller, which still
    // places the caption by the full box.
    if (!m_bSelectCaption)
        box.bottom -= 2.0 * m_pFont->GetSize() + m_dTextExtra;
    auto draw = [&] {
        // A view service, where there is one, draws the selection with this control's pen and
        // brush; otherwise it is a plain filled and framed rectangle.
        if (IQKViewService* service = GetViewService()) {
            service->DrawSelectedRect(graphics, box, &m_SelectionPen, &m_SelectionBrush);
            return;
        }
        FillRect(graphics, box, m_SelectionBrush);
        FrameRect(graphics, box, m_SelectionPen);
    };
    // The selection is drawn twice with opposite shadow offsets, (-3, 3) and (3, -3), so that the
    // shadow shows on both sides.
    if (m_bShadow) {
        graphics->PushTransform();
        graphics->DropShadow(TQKSize<double>(-kShadowOffset, kShadowOffset), kShadowBlur, m_SelectionPen.GetColor());
        draw();
        graphics->PopTransform();
        graphics->PushTransform();
        graphics->DropShadow(TQKSize<double>(kShadowOffset, -kShadowOffset), kShadowBlur, m_SelectionPen.GetColor());
        draw();
        graphics->PopTransform();
        return;
    }
    draw();
}

void CVJImageListControl::DrawCaption(IGYGraphics* graphics, int index, TQKRect<double> const& box, double enlarged)
{
    CVJImageListItem* item = GetItem(index);
    if (!m_bShowCaptions) {
        item->ClearVisibleText();
        return;
    }
    double const maxWidth = box.Width() - 4.0;
    std::wstring visible;
    double width = item->GetVisibleText(visible);
    // A negative width means that no shortened text is stored. It is measured once and kept with
    // the item until RecalcCellSize clears it, which spares measuring on every redraw.
    if (width < 0.0) {
        width = CalcShowedText(graphics, item->m_strCaption, visible, maxWidth);
        item->SetVisibleText(visible, width);
    }
    if (visible.empty())
        return;
    CGYBrush brush = m_TextBrush;
    if (m_bHighlight && m_bHighlightText && index == m_nHover)
        brush = CGYBrush(CGYBrush::kSolid, kHighlightText, kHighlightTextSecond);
    // Centres the text between side gaps of 2: a box of 110 leaves 106, so a text 46 wide starts
    // at 2 + 30 = 32 from the left edge.
    double const x = box.left + 2.0 + (maxWidth - width) / 2.0;
    // The zoom is added so that the caption moves down with the lower edge of an enlarged picture.
    double const y = box.top + 2.0 * m_ImageMargin.y + m_ImageSize.y + m_dTextExtra + enlarged;
    graphics->DrawString(x, y, visible.c_str(), static_cast<int>(visible.size()), m_pFont.get(), &brush, nullptr);
}

// Runs each time the item is drawn, so the tip's rectangle, which is in view coordinates, follows
// scrolling and layout. A tip ID of -1 means that the item has none.
void CVJImageListControl::KeepToolTip(CVJImageListItem& item, TQKRect<double> const& box)
{
    item.m_bToolTip = m_bTrackItems;
    TQKRect<double> tip = box;
    ContentRect2ViewRect(tip);
    if (m_bTrackItems) {
        if (item.m_nToolTipID == -1)
            item.m_nToolTipID = AddToolTip(tip, item.m_strCaption.c_str());
        else
            UpdateToolTip(item.m_nToolTipID, tip, item.m_strCaption.c_str());
    } else if (item.m_nToolTipID != -1) {
        RemoveToolTip(item.m_nToolTipID);
        item.m_nToolTipID = -1;
    }
}

// --- Mouse and keys --------------------------------------------------------

QKLong CVJImageListControl::Tell(QKLong code, QKParam first, QKParam second)
{
    // The first word is read back after the listeners have run, so a listener can answer by
    // changing it. The message lives on the stack, as do the points whose addresses are sent
    // along, so listeners must not keep either pointer.
    CQKImageListNotificationMessage message(code, first, second);
    NotifyAll(&message);
    return message.GetFirst();
}

void CVJImageListControl::OnSize(TQKSize<double>)
{
    // A new width or height can change the number of columns or rows, so the content frame is set
    // first and the scroll position applied to it afterwards.
    ResetContentDimensions();
    ScrollTo(GetScrollPos(), false, false);
}

int CVJImageListControl::OnMouseLBDown(TQKPoint<double> point, unsigned, int)
{
    if (!m_bEnabled)
        return 0;
    m_PressPos = point;
    m_bButtonDown = true;
    int const index = GetIndexByPoint(point.x, point.y);
    // Listeners hear of the press before the selection changes and can still see the former one.
    Tell(kLeftDown, index, reinterpret_cast<QKParam>(&point));
    SetSelectedItem(index);
    // The answer stays 1 unless a listener changes it. It governs dragging out of the view in
    // OnMouseExit, not moving within it, which m_bAllowMove allows.
    m_bCanDrag = Tell(kMayDrag, 1, index) == 1;
    return 1;
}

int CVJImageListControl::OnMouseLBUp(TQKPoint<double> point, unsigned flags, int count)
{
    // A release counts when the press was seen here too; Escape and leaving the view clear
    // m_bButtonDown and so cancel the click.
    if (m_bEnabled && m_bButtonDown) {
        int const index = GetIndexByPoint(point.x, point.y);
        SetSelectedItem(index);
        // m_bDragging is still set while this goes out and is cleared before kLeftUp. The second
        // word differs as well: the control here, the point's address there.
        Tell(kLeftClicked, index, reinterpret_cast<QKParam>(this));
        if (m_pDragPicture != nullptr) {
            Invalidate();
            m_pDragPicture.reset();
        }
        m_bDragging = false;
        m_bButtonDown = false;
        Tell(kLeftUp, index, reinterpret_cast<QKParam>(&point));
    }
    return CQKView::OnMouseLBUp(point, flags, count);
}

int CVJImageListControl::OnMouseRBDown(TQKPoint<double> point, unsigned, int)
{
    if (!m_bEnabled || m_bRightClickDisabled)
        return 0;
    int const index = GetIndexByPoint(point.x, point.y);
    // Unlike a left press, a right press selects before it tells, so a listener opening a menu
    // finds the clicked item already current.
    SetSelectedItem(index);
    Tell(kRightDown, index, reinterpret_cast<QKParam>(this));
    return 1;
}

int CVJImageListControl::OnMouseRBUp(TQKPoint<double> point, unsigned, int)
{
    if (!m_bEnabled || m_bRightClickDisabled)
        return 0;
    Tell(kRightUp, GetIndexByPoint(point.x, point.y), reinterpret_cast<QKParam>(this));
    return 1;
}

int CVJImageListControl::OnMouseDblClick(TQKPoint<double> point, unsigned, int)
{
    if (!m_bEnabled)
        return 0;
    Tell(kDoubleClick, GetIndexByPoint(point.x, point.y), reinterpret_cast<QKParam>(&point));
    return 1;
}

int CVJImageListControl::OnMouseMove(TQKPoint<double> point, unsigned, int)
{
    if (!m_bEnabled)
        return 0;
    TrackMove(point);
    return 0;
}

int CVJImageListControl::OnMouseLBDragged(TQKPoint<double> point, unsigned flags, int count)
{
    if (m_bEnabled)
        TrackMove(point);
    return CQKView::OnMouseLBDragged(point, flags, count);
}

// Handles moves with and without a pressed button. The first half starts and advances a move
// inside the control, the second half keeps the hover item and its zoom.
void CVJImageListControl::TrackMove(TQKPoint<double> point)
{
    int const previousTarget = m_nTarget;
    m_nTarget = GetIndexByPoint(point.x, point.y);
    if (m_bAllowMove && m_bButtonDown && m_nCurrent >= 0) {
        double const distance = std::hypot(point.x - m_PressPos.x, point.y - m_PressPos.y);
        // The move begins over an item and past the threshold distance from the press, so a
        // slightly shaky click does not start one.
        if (!m_bDragging && m_nTarget != -1 && distance > kMoveThreshold) {
            m_bDragging = true;
            m_pDragPicture = GetBMContextAtIndex(m_nCurrent);
            SetFocus();
        }
        if (m_pDragPicture != nullptr) {
            // A gradient is stretched over each rectangle being redrawn, so a patch would not
            // match its surroundings and the whole view is redrawn.
            if (m_bGradient) {
                Invalidate();
            } else {
                // The former target may still show its drop mark, which has to be painted over.
                if (previousTarget != m_nTarget)
                    InvalidateItem(previousTarget);
                double const width = m_pDragPicture->GetWidth();
                double const height = m_pDragPicture->GetHeight();
                // The area to redraw joins the picture's old place, the target's box and the
                // pointer. Over no item, the picture's new place stands in for the target's box.
                // The growth below takes in the drop mark, which lies outside that box.
                TQKRect<double> area(m_DragPos.x - width / 2.0, m_DragPos.y - height / 2.0, m_DragPos.x + width / 2.0,
                                     m_DragPos.y + height / 2.0);
                TQKRect<double> target;
                if (!CalcEffectiveRect(m_nTarget, target))
                    target = TQKRect<double>(point.x - width / 2.0, point.y - height / 2.0, point.x + width / 2.0,
                                             point.y + height / 2.0);
                area.UnionizeWithRect(target);
                area.UnionizeWithRect(TQKRect<double>(point.x, point.y, point.x + 1.0, point.y + 1.0));
                area.InflateRect(kDragGrowthLeft, kDragGrowth, kDragGrowth, kDragGrowth);
                InvalidateContentRect(area);
            }
            // Stored last, because the area above still needs the position where the picture was
            // drawn before.
            m_DragPos = point;
        }
    }
    if (m_nTarget == m_nHover)
        return;
    if (m_bTrackItems)
        Tell(m_nTarget != -1 ? kHover : kHoverNone, m_nTarget, reinterpret_cast<QKParam>(&point));
    int const oldHover = m_nHover;
    m_nHover = -1;
    m_nZoom = 0;
    // No item is hovered while the button is down, so an item does not grow during a press or a
    // move.
    if (!m_bButtonDown && (m_bHighlight || m_nMaxZoom > 0)) {
        m_nHover = m_nTarget;
        // The enlargement stays whole: the pointer over an item lifts it
        // fully, a step the eye reads as choosing.
        m_nZoom = m_nHover != -1 ? m_nMaxZoom : 0;
        InvalidateItem(oldHover);
        InvalidateItem(m_nHover);
    }
}

int CVJImageListControl::OnMouseExit(TQKPoint<double> point, unsigned flags, int count)
{
    if (!m_bEnabled)
        return 0;
    if (m_bButtonDown) {
        // Leaving the view with the button held turns the press into a drag to the outside,
        // provided an item is current and no listener refused at kMayDrag.
        if (m_nCurrent >= 0 && m_bCanDrag) {
            CVJImageListItem const* item = GetItem(m_nCurrent);
            CQKImageListNotificationMessage message(kDragOut, item != nullptr ? item->m_nImageID : -1, 0);
            NotifyAll(&message);
            unsigned formats[2] = {};
            // This count is the number of formats and hides the parameter of the same name, which
            // is meant again in the last line of the method.
            unsigned count = 0;
            // A listener that wants its own format offered puts the format into the second word
            // and the value into the first. As the second word starts at 0, no answer means that
            // just the image format is offered; otherwise the listener's format stands before it.
            if (message.GetFirst() >= 0 && message.GetSecond() > 0) {
                m_pDragData = std::make_unique<std::int32_t>(static_cast<std::int32_t>(message.GetFirst()));
                formats[count++] = static_cast<unsigned>(message.GetSecond());
            }
            formats[count++] = m_nImageFormat;
            TQKPoint<double> at = point;
            DoStartDrag(formats, count, at);
            // What OnDragImage and OnDragOurFmt hand out belongs to the control and has to last
            // until DoStartDrag returns.
            m_pDragImage.reset();
            m_pDragData.reset();
            Invalidate();
        }
        m_bButtonDown = false;
    }
    if (m_bDragging || m_pDragPicture != nullptr)
        EndInternalMove();
    else
        InvalidateItem(m_nHover);
    // Reset after the invalidation above, which needs the old hover item and its zoom to cover the
    // enlarged picture.
    m_nHover = -1;
    m_nZoom = 0;
    return CQKView::OnMouseExit(point, flags, count);
}

void CVJImageListControl::EndInternalMove()
{
    m_pDragPicture.reset();
    m_bDragging = false;
    Invalidate();
}

GYBMContext* CVJImageListControl::OnDragImage()
{
    // With the selection kept, the current item may not be the one under the pointer: a drag begun
    // beside the items must not carry it along.
    if (m_bKeepSelection && !m_bDragging && m_nTarget == -1)
        return nullptr;
    // The control keeps the copy; the pointer returned holds until the next call or until
    // OnMouseExit drops it.
    m_pDragImage = GetBMContextAtIndex(m_nCurrent);
    return m_pDragImage.get();
}

void* CVJImageListControl::OnDragOurFmt(QKULong& size)
{
    // Without a value from a kDragOut listener there is nothing to hand out, and size stays as it
    // was.
    if (m_pDragData == nullptr)
        return nullptr;
    size = sizeof(std::int32_t);
    return m_pDragData.get();
}

int CVJImageListControl::OnKeyDown(QKLong key, unsigned flags)
{
    if (!m_bEnabled)
        return 0;
    TCELL cell;
    // With nothing current the keys start from the first cell, so left or up selects item 0 and
    // right selects item 1 when there is more than one column.
    if (!GetCellByIndex(m_nCurrent, cell))
        cell = {0, 0};
    bool arrow = true;
    switch (key) {
    case kArrowLeft: cell.col = std::max(cell.col - 1, 0); break;
    // In an empty grid the limit can be -1; GetIndexByCell rejects that cell.
    case kArrowRight: cell.col = std::min(cell.col + 1, m_nColumns - 1); break;
    case kArrowUp: cell.row = std::max(cell.row - 1, 0); break;
    case kArrowDown: cell.row = std::min(cell.row + 1, m_nRows - 1); break;
    default: arrow = false; break;
    }
    int target = -1;
    // Right and down onto an empty cell keep the current item.
    bool const hasTarget = arrow && GetIndexByCell(cell, target);
    // Every key is told to the listeners, arrows included, before the selection moves. In multiple
    // mode arrows leave the selection alone but still count as handled.
    Tell(kKeyDown, key, flags);
    if (!m_bMultiSelect && hasTarget)
        SetSelectedItem(target);
    return arrow ? 1 : 0;
}

int CVJImageListControl::OnKeyUp(QKLong key, unsigned flags)
{
    if (!m_bEnabled)
        return 0;
    // Escape abandons a move inside the control and is not passed on to listeners. Clearing
    // m_bButtonDown makes the coming release do nothing and keeps further moves from starting the
    // drag again.
    if (key == kEscape) {
        if (m_pDragPicture != nullptr) {
            double const width = m_pDragPicture->GetWidth();
            double const height = m_pDragPicture->GetHeight();
            TQKRect<double> area(m_DragPos.x - width / 2.0, m_DragPos.y - height / 2.0, m_DragPos.x + width / 2.0,
                                 m_DragPos.y + height / 2.0);
            TQKRect<double> target;
            if (CalcEffectiveRect(m_nTarget, target))
                area.UnionizeWithRect(target);
            // The growth also takes in the drop mark beside the target, which would otherwise stay
            // on the screen.
            area.InflateRect(kDragGrowth, kDragGrowth, kDragGrowth, kDragGrowth);
            InvalidateContentRect(area);
            m_pDragPicture.reset();
        }
        m_bDragging = false;
        m_bButtonDown = false;
        return 1;
    }
    Tell(kKeyUp, key, flags);
    return 0;
}
