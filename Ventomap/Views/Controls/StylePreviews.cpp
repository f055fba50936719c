/*
 * Draws the sample rows of the line style, fill pattern and line width lists through IGYGraphics.
 * The line previews share StrokeAcrossMiddle, and the "No Line" and "No Fill" captions go through
 * CtrlDrawText. Style rows and pattern fills set a clip to the row and restore it before they
 * return, so an early return added between the two would leave the device clipped.
 */
#include "StylePreviews.h"

#include <cstdint>

#include "CGYBrush.h"
#include "CGYFont.h"
#include "CGYPen.h"
#include "GYDrawFunc.h"
#include "IGYGraphics.h"
#include "IQKStringManager.h"

namespace {

constexpr int kNoFillText = 7;
constexpr int kNoLineText = 25;
constexpr double kPreviewTextInset = 2.0;

// A numbered text in the interface language; the English default when the
// numbered texts are not registered.
std::wstring PreviewText(int number, const wchar_t* english)
{
    // The result is copied into a wstring on return, so callers do not depend on how long the
    // manager's pointer lives.
    const wchar_t* text = IQKStringManager::GetInstance().GetStringByID(number);
    return text != nullptr ? text : english;
}

GY_COLOR PreviewBlack()
{
    // GY_COLOR takes its colour word by assignment; QKULong{0} gives that word its exact type.
    GY_COLOR black;
    black = QKULong{0};
    return black;
}

double PreviewMiddleOf(const TQKRect<double>& rect)
{
    return (rect.top + rect.bottom) / 2.0;
}

void StrokeAcrossMiddle(IGYGraphics& graphics, const TQKRect<double>& rect, const CGYPen& pen)
{
    const double middle = PreviewMiddleOf(rect);
    graphics.BeginPath();
    graphics.AddLine(rect.left, middle, rect.right, middle);
    graphics.EndPath(false);
    graphics.DrawPath(pen);
}

// SetClipRect takes a position and a size, so the right and bottom edges are turned into width and
// height.
void ClipPreviewTo(IGYGraphics& graphics, const TQKRect<double>& rect)
{
    graphics.SetClipRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

}  // namespace

void CtrlDrawText(IGYGraphics* graphics, const TQKRect<double>& rect, const std::wstring& text, int size, int flags)
{
    if (graphics == nullptr || text.empty()) return;
    const double width = rect.right - rect.left - 2 * kPreviewTextInset;
    const double height = rect.bottom - rect.top - 2 * kPreviewTextInset;
    // Written as a negated comparison so that a NaN size is refused as well. A row 4 wide or high
    // has nothing left after the inset of 2 on both sides.
    if (!(width > 0.0) || !(height > 0.0)) return;
    const CGYFont font(L"Helvetica", size, 0);
    const CGYBrush brush(CGYBrush::kSolid, PreviewBlack(), PreviewBlack());
    graphics->DrawString(rect.left + kPreviewTextInset, rect.top + kPreviewTextInset, width, height, text.c_str(),
                         static_cast<int>(text.size()), &font, &brush, flags);
}

// The line is stroked for every style, also below 1, and the caption is then drawn over it inside
// the same clip.
void CtrlDrawStyleItems(IGYGraphics* graphics, const TQKRect<double>& rect, int style, int textSize)
{
    if (graphics == nullptr) return;
    ClipPreviewTo(*graphics, rect);
    StrokeAcrossMiddle(*graphics, rect, CreatePatternGYPen(style, PreviewBlack(), 1.0));
    if (style < 1) CtrlDrawText(graphics, rect, PreviewText(kNoLineText, L"No Line"), textSize, kPreviewTextCentred);
    graphics->RestoreClip();
}

void CtrlDrawPattern(IGYGraphics* graphics, const TQKRect<double>& rect, int pattern, QKULong foreground,
                     QKULong background, int textSize)
{
    // Pattern 0 leaves both colours unused. The null device check is left to CtrlDrawText and
    // FillPattern, as nothing is drawn here directly.
    if (pattern == 0) {
        CtrlDrawText(graphics, rect, PreviewText(kNoFillText, L"No Fill"), textSize, kPreviewTextCentred);
        return;
    }
    FillPattern(graphics, rect, pattern, foreground, background);
}

void FillPattern(IGYGraphics* graphics, const TQKRect<double>& rect, int pattern, QKULong foreground,
                 QKULong background)
{
    if (graphics == nullptr) return;
    GY_COLOR fg;
    fg = foreground;
    GY_COLOR bg;
    bg = background;
    // A copy that can be changed, because the brush takes a pointer to the box and rect is const.
    // It has to stay alive until FillPath is done with the brush.
    TQKRect<double> box = rect;
    ClipPreviewTo(*graphics, rect);
    graphics->BeginPath();
    graphics->AddRectangle(box);
    graphics->EndPath(true);
    graphics->FillPath(CreatePatternGYBrush(pattern, fg, bg, &box));
    graphics->RestoreClip();
}

void CtrlDrawWidthItem(IGYGraphics* graphics, const TQKRect<double>& rect, int width)
{
    if (graphics == nullptr || width < 0) return;
    // 64 bits: a stored width near the int limit must not wrap.
    const std::int64_t shown = static_cast<std::int64_t>(width) * 384 / 318;
    // Width 0 is the one input that comes out as 0, since 1 already gives 384 / 318 = 1. It is
    // drawn 1 thick so that the row still shows a line.
    const double penWidth = shown == 0 ? 1.0 : static_cast<double>(shown);
    StrokeAcrossMiddle(*graphics, rect, CreatePatternGYPen(1, PreviewBlack(), penWidth));
}

int GetLineStyle(int row)
{
    return row == 0 ? 5 : 0;
}
