/*
 * Builds the item pictures of the pop-ups as vectors of bitmaps. Each Make function gives Build a
 * count, a size and a drawing function, and Build calls that function once per index on a new
 * bitmap. Line styles and patterns are left to shared control-drawing routines, arrow heads are
 * copied from kq_style_pictures, and line weights are stroked here.
 */
#include "KQStyleLists.h"

#include <functional>
#include <string>

#include "CGYPen.h"
#include "GYBMContext.h"
#include "GYDrawFunc.h"
#include "GYPixelFormat.h"
#include "IGYGraphics.h"
#include "IQKStringManager.h"
#include "KQStylePictures.h"
#include "StylePreviews.h"

namespace kq_style_lists {

namespace {

constexpr int kItemTextSize = 9;
constexpr int kNoArrowsText = 6;

// The vector index equals the item index. If no graphics object can be had, the bitmap is still
// added undrawn, since leaving it out would shift the later items.
Pictures Build(int count, int width, int height, std::function<void(IGYGraphics&, TQKRect<double> const&, int)> draw)
{
    Pictures pictures;
    pictures.reserve(static_cast<std::size_t>(count));
    TQKRect<double> const rect(0.0, 0.0, width, height);
    for (int i = 0; i < count; ++i) {
        auto bitmap = std::make_unique<GYBMContext>();
        bitmap->Create(width, height, GYPF_ARGB_PREMULTIPLIED);
        // The graphics object lives just inside this block, so it is gone before its bitmap moves
        // into the list.
        if (std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap.get())) {
            graphics->SetAntialias(true);
            draw(*graphics, rect, i);
        }
        pictures.push_back(std::move(bitmap));
    }
    return pictures;
}

std::wstring NoArrowsText()
{
    wchar_t const* text = IQKStringManager::GetInstance().GetStringByID(kNoArrowsText);
    return text != nullptr ? text : L"No Arrows";
}

}  // namespace

// Item 0 has no head, so the tables are shifted by one: item 1 reads index 0, "LineL_Arrow" or
// "LineR_Arrow". Other items than 1 to 5 give null.
char const* ArrowPictureName(int item, bool begin)
{
    static char const* const left[] = {"LineL_Arrow", "LineL_Circle", "LineL_Diamond", "LineL_OpenArrow",
                                       "LineL_PointyArrow"};
    static char const* const right[] = {"LineR_Arrow", "LineR_Circle", "LineR_Diamond", "LineR_OpenArrow",
                                        "LineR_PointyArrow"};
    if (item < 1 || item > 5)
        return nullptr;
    return begin ? left[item - 1] : right[item - 1];
}

Pictures MakeLineStyleList(int width, int height)
{
    return Build(kLineStyleCount, width, height, [](IGYGraphics& g, TQKRect<double> const& rect, int i) {
        CtrlDrawStyleItems(&g, rect, i, kItemTextSize);
    });
}

Pictures MakeArrowsList(int width, int height, bool begin)
{
    return Build(kArrowCount, width, height, [begin](IGYGraphics& g, TQKRect<double> const& rect, int i) {
        if (i == 0) {
            CtrlDrawText(&g, rect, NoArrowsText(), kItemTextSize, kPreviewTextCentred | kPreviewTextMiddle);
            return;
        }
        // Item 0 has returned above and kArrowCount ends the items at 5, so the name is not null,
        // which the conversion to std::string requires.
        std::unique_ptr<GYBMContext> head = kq_style_pictures::Picture(ArrowPictureName(i, begin));
        if (head == nullptr)
            return;
        // Centred across, standing on the bottom edge.
        double const x = (rect.Width() - head->GetWidth()) * 0.5;
        // A 40 by 10 head in a 60 by 20 item lands at x = 10, y = 10.
        double const y = rect.Height() - head->GetHeight();
        g.DrawImage(x, y, head.get(), nullptr);
    });
}

Pictures MakeLineWeightList(int width, int height)
{
    return Build(kLineWeightCount, width, height, [](IGYGraphics& g, TQKRect<double> const& rect, int i) {
        GY_COLOR black;
        black = QKULong{0};
        double const middle = (rect.top + rect.bottom) / 2.0;
        g.BeginPath();
        g.AddLine(rect.left, middle, rect.right, middle);
        g.EndPath(false);
        // Widths run from 1 for item 0 to 8 for item 7.
        g.DrawPath(CreatePatternGYPen(1, black, i + 1.0));
    });
}

Pictures MakePatternList(int width, int height, QKULong foreground, QKULong background)
{
    // The colours are captured by value, so a change of fill colours needs a new list.
    return Build(kPatternCount, width, height,
                 [foreground, background](IGYGraphics& g, TQKRect<double> const& rect, int i) {
                     CtrlDrawPattern(&g, rect, i, foreground, background, kItemTextSize);
                 });
}

}  // namespace kq_style_lists
