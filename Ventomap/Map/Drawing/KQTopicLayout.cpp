/*
 * Works out a topic's size and the places of its parts from plain sizes and style values, without
 * keeping any state. ReadStyle turns a style into values, and Arrange does the rest: ContentSize
 * measures the parts together, the margins are added, and OuterSize grows the result to suit the
 * shape. The content rectangle is given relative to the outer box, while the origins of number,
 * icons, picture and text are relative to the content's top left corner.
 */
#include "KQTopicLayout.h"

#include <algorithm>
#include <cmath>

#include "KQMapStyleAttribs.h"
#include "QKDStyle.h"
#include "QKDStyleAttribRect.h"
#include "QKDStyleAttribVariant.h"
#include "QKUsualCast.h"

namespace KQTopicLayout {

namespace {

enum class EKQAcross { kStart, kMiddle, kEnd };

// The stored value itself, not a copy: a layout reads four per topic.
CQKVariant const* StyleVariant(CQKDStyle* style, EKQMapStyleAttrib id)
{
    // The pointer reaches into the style's own attribute, so it has to be used before the style
    // changes. Null tells ReadStyle to keep its default.
    auto* attrib = style != nullptr ? QKUsualCast<CQKDStyleAttribVariant, CQKDStyleAttribVariant>(
                                          style->GetAttribIn(KQAttrib(id), false, false))
                                    : nullptr;
    return attrib != nullptr ? &attrib->Value() : nullptr;
}

bool IsStacked(int arrangement) { return arrangement == 2 || arrangement == 3; }
bool IsSideBySide(int arrangement) { return arrangement == 0 || arrangement == 1; }
// Width alone decides: a part of zero width gets no padding, though its height still counts in
// ContentSize.
bool Present(TQKSize<double> const& size) { return size.Width() > 0.0; }

// Side by side the stored values 0 and 2 are top and bottom; stacked 3 and
// 5 are left and right; anything else is the middle.
EKQAcross Alignment(int arrangement, int stored)
{
    // The default of -1 matches neither end, so a style without the attribute puts the smaller
    // part in the middle.
    if (IsStacked(arrangement))
        return stored == 3 ? EKQAcross::kStart : stored == 5 ? EKQAcross::kEnd : EKQAcross::kMiddle;
    if (IsSideBySide(arrangement))
        return stored == 0 ? EKQAcross::kStart : stored == 2 ? EKQAcross::kEnd : EKQAcross::kMiddle;
    return EKQAcross::kMiddle;
}

double Offset(EKQAcross across, double room)
{
    switch (across) {
        case EKQAcross::kStart:
            return 0.0;
        case EKQAcross::kMiddle:
            return room / 2.0;
        case EKQAcross::kEnd:
            return room;
    }
    return 0.0;
}

TQKSize<double> ContentSize(SKQTopicParts const& parts, SKQTopicStyleValues const& values)
{
    double const p = values.padding;
    if (IsSideBySide(values.arrangement)) {
        TQKSize<double> const all[] = {parts.number, parts.icons, parts.picture, parts.text};
        double width = 0.0;
        double height = 0.0;
        int present = 0;
        // Icons 42 wide, a picture of 50 and a text of 80 with padding 5 give 172 + 2 * 5 = 182;
        // the height is that of the tallest part.
        for (auto const& part : all) {
            width += part.Width();
            height = std::max(height, part.Height());
            present += Present(part) ? 1 : 0;
        }
        // Without this test a topic with no parts would get a width of -p.
        if (present >= 2)
            width += p * (present - 1);
        return {width, height};
    }
    if (IsStacked(values.arrangement)) {
        // Number and icons stand as columns to the left, each followed by its own padding; picture
        // and text share one last column as wide as the wider of them.
        double const width = parts.number.Width() + (Present(parts.number) ? p : 0.0) + parts.icons.Width() +
                             (Present(parts.icons) ? p : 0.0) + std::max(parts.picture.Width(), parts.text.Width());
        double column = parts.picture.Height() + parts.text.Height();
        if (parts.picture.Height() > 0.0 && parts.text.Height() > 0.0)
            column += p;
        return {width, std::max({column, parts.icons.Height(), parts.number.Height()})};
    }
    return {0.0, 0.0};
}

// w0 and h0 already include the margins; the result is the box the shape's outline is fitted into.
TQKSize<double> OuterSize(int shape, double w0, double h0)
{
    switch (shape) {
        case eShapeCircle: {
            // The radius is half the diagonal, so the corners of the inner box lie on the circle:
            // 60 x 80 gives sqrt(900 + 1600) = 50 and a box of 100 x 100.
            double const r = std::sqrt(w0 * w0 / 4.0 + h0 * h0 / 4.0);
            return {2.0 * r, 2.0 * r};
        }
        case eShapeOval:
        case 13:
        case 14: {
            // An ellipse twice as wide as high through the corners of the inner box: 60 x 40 gives
            // sqrt(900 + 1600) = 50, so a box of 100 x 50.
            double const r = std::sqrt(w0 * w0 / 4.0 + h0 * h0);
            return {2.0 * r, r};
        }
        case eShapeHexagon:
            // Five units on either side match the fixed inset of the hexagon outline's points,
            // which keeps the slanted ends beside the inner box.
            return {w0 + 10.0, h0};
        case eShapeOctagon:
            return {1.2 * w0, 1.2 * h0};
        case 16:
            return {1.5 * w0, 1.5 * h0};
        case eShapeRoundedRectangle:
        case 12:
        case 15:
            return {w0 + 8.0, h0 + 8.0};
        default:
            return {w0, h0};
    }
}

}  // namespace

TQKSize<double> IconRowSize(int count, double width, double height)
{
    // Zero icons would otherwise come out 2 units wide on the negative side. Three icons of width
    // 20 give 60 + 4 = 64.
    if (count <= 0)
        return {0.0, 0.0};
    return {count * width + (2.0 * count - 2.0), height};
}

TQKRect<double> Margins(CQKDStyle* style)
{
    auto* attrib = style != nullptr
                       ? QKUsualCast<CQKDStyleAttribRect, CQKDStyleAttribRect>(
                             style->GetAttribIn(KQAttrib(kKQAttrTopicMargins), false, false))
                       : nullptr;
    return attrib != nullptr ? attrib->GetValue() : TQKRect<double>(20.0, 20.0, 20.0, 20.0);
}

SKQTopicStyleValues ReadStyle(CQKDStyle* style)
{
    // A field is overwritten only when the style yields its attribute, so a missing one keeps the
    // struct's default, such as a padding of 5.
    SKQTopicStyleValues values;
    values.margins = Margins(style);
    if (CQKVariant const* v = StyleVariant(style, kKQAttrTopicPadding))
        values.padding = v->AsDouble();
    if (CQKVariant const* v = StyleVariant(style, kKQAttrImagePosition))
        values.arrangement = v->AsInteger();
    if (CQKVariant const* v = StyleVariant(style, kKQAttrImageAlignment))
        values.alignment = v->AsInteger();
    if (CQKVariant const* v = StyleVariant(style, kKQAttrTopicShape))
        values.shape = v->AsInteger();
    return values;
}

SKQTopicLayout Arrange(SKQTopicParts const& parts, SKQTopicStyleValues const& values)
{
    SKQTopicLayout layout;
    double const p = values.padding;
    TQKSize<double> const content = ContentSize(parts, values);
    double const w0 = content.Width() + values.margins.left + values.margins.right;
    double const h0 = content.Height() + values.margins.top + values.margins.bottom;
    layout.outer = OuterSize(values.shape, w0, h0);

    // The content sits in the middle of the room the shape adds.
    double const dx = (layout.outer.Width() - w0) / 2.0 + values.margins.left;
    double const dy = (layout.outer.Height() - h0) / 2.0 + values.margins.top;
    // For a circle with content 40 x 60 and margins of 10, w0 x h0 is 60 x 80 and the outer box
    // 100 x 100, so the content starts at (20 + 10, 10 + 10) = (30, 20).
    layout.content = TQKRect<double>(dx, dy, dx + content.Width(), dy + content.Height());

    bool const number = Present(parts.number);
    bool const icons = Present(parts.icons);
    layout.numberOrigin = TQKPoint<double>(0.0, content.Height() - parts.number.Height());
    // The icon row's top lies one icon height above the content's bottom.
    layout.iconsOrigin = TQKPoint<double>(parts.number.Width() + (number ? p : 0.0), content.Height() - 20.0);
    // Left edge of the picture and text area, with one padding after the number and one after the
    // icons if present: a number of 10, icons of 42 and padding 5 give 62.
    double const x = parts.number.Width() + parts.icons.Width() + (number || icons ? p : 0.0) +
                     (number && icons ? p : 0.0);
    layout.pictureOrigin = TQKPoint<double>(x, 0.0);
    layout.textOrigin = TQKPoint<double>(x, 0.0);

    EKQAcross const across = Alignment(values.arrangement, values.alignment);
    if (IsStacked(values.arrangement)) {
        bool const textNarrower = parts.text.Width() <= parts.picture.Width();
        TQKPoint<double>& narrow = textNarrower ? layout.textOrigin : layout.pictureOrigin;
        // The narrower part moves inside the width of the wider one. With a picture of 100 and a
        // text of 60, the stored value 5 shifts the text by 40 and the value 4 by 20.
        narrow.x = x + Offset(across, std::fabs(parts.picture.Width() - parts.text.Width()));
        if (values.arrangement == 2)
            layout.textOrigin.y = parts.picture.Height() + (parts.picture.Height() > 0.0 ? p : 0.0);
        else
            layout.pictureOrigin.y = parts.text.Height() + (parts.text.Height() > 0.0 ? p : 0.0);
        return layout;
    }
    bool const textLower = parts.text.Height() <= parts.picture.Height();
    TQKPoint<double>& low = textLower ? layout.textOrigin : layout.pictureOrigin;
    // The lower part moves inside the height of the taller one: a text of 20 beside a picture of
    // 50 goes down 30 for the stored value 2 and 15 for the middle.
    low.y = Offset(across, std::fabs(parts.picture.Height() - parts.text.Height()));
    // Padding goes between picture and text only when both have a width, as in ContentSize, so the
    // row ends at the measured content width.
    double const gap = Present(parts.picture) && Present(parts.text) ? p : 0.0;
    if (values.arrangement == 0)
        layout.textOrigin.x = x + parts.picture.Width() + gap;
    else
        layout.pictureOrigin.x = x + parts.text.Width() + gap;
    return layout;
}

}  // namespace KQTopicLayout
