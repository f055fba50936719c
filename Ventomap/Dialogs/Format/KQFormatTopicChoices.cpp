/*
 * Converts between stored shape or line style numbers and list items, and between millimetre
 * values and field text. Items count from 0, but item 0 is no choice: ShapeOfItem refuses it, and
 * ItemOfShape falls back to item 1.
 */
#include "KQFormatTopicChoices.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace kq_format_topic_choices {

namespace {

constexpr int kAutomaticTip = 9;
constexpr int kNoneTip = 10;
constexpr int kCustomImageTip = 18;
constexpr int kFirstCalloutTip = 80;
// The callout shapes by item; item 1 "Automatic" stores the oval balloon.
constexpr int kCalloutShapeOfItem[kShapeItemCount] = {-2, 13, 9, 10, 11, 12, 13, 14, 15, 16, 17};

std::string Numbered(char const* format, int number)
{
    return format + std::to_string(number);
}

}  // namespace

std::vector<ShapeItem> ShapeItems(bool callout)
{
    std::vector<ShapeItem> items;
    items.reserve(kShapeItemCount);
    if (!callout) {
        items.push_back({Numbered("Shape", 0), -1});
        for (int i = 1; i < kShapeItemCount; ++i)
            items.push_back({Numbered("Shape", i - 1), 8 + i});
        return items;
    }
    items.push_back({Numbered("Shape", 0), -1});
    items.push_back({Numbered("Shape", 0), kAutomaticTip});
    items.push_back({Numbered("Shape", 1), kNoneTip});
    for (int i = 3; i <= 8; ++i)
        items.push_back({Numbered("Callout", i - 2), kFirstCalloutTip + i - 3});
    items.push_back({Numbered("callout", 7), kFirstCalloutTip + 6});
    items.push_back({Numbered("Shape", 9), kCustomImageTip});
    return items;
}

int ItemOfShape(int shape, bool callout)
{
    // Topic shapes start at -1 for item 1, so shape 8 is item 10; callout numbers lie 9 higher, so
    // shape 9 is item 2. A result outside the list becomes item 1.
    int const item = callout ? shape + 2 - 9 : shape + 2;
    return item >= 1 && item < kShapeItemCount ? item : 1;
}

std::optional<int> ShapeOfItem(int item, bool callout)
{
    if (item < 1 || item >= kShapeItemCount)
        return std::nullopt;
    return callout ? kCalloutShapeOfItem[item] : item - 2;
}

int ItemOfLineStyle(int style)
{
    // Swaps 5 and 6 and leaves the rest, so applying it twice gives the start value;
    // LineStyleOfItem relies on that and calls this for the way back.
    return style == 5 ? 6 : style == 6 ? 5 : style;
}

int LineStyleOfItem(int item)
{
    return ItemOfLineStyle(item);
}

int LineStyleText(int item)
{
    return 25 + item;
}

int LineStyleItemWidth(bool german)
{
    return german ? 120 : 100;
}

std::string MillimetreText(double value)
{
    char text[16];
    // Fields never depend on the user's locale: the point is a point.
    std::snprintf(text, sizeof text, "%0.1f mm", value);
    std::string shown(text);
    // Ten characters are just enough for "12345.6 mm"; longer text is cut.
    if (shown.size() > 10)
        shown.resize(10);
    for (char& c : shown)
        if (c == ',')
            c = '.';
    return shown;
}

std::optional<double> FieldNumber(std::string const& text, double minimum, double maximum)
{
    locale_t const c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    char const* begin = text.c_str();
    char* end = nullptr;
    // Cleared first because strtod sets errno on overflow but doesn't reset it on success, so an
    // old ERANGE would reject a good number.
    errno = 0;
    double const value = c != static_cast<locale_t>(nullptr) ? strtod_l(begin, &end, c) : std::strtod(begin, &end);
    if (c != static_cast<locale_t>(nullptr))
        freelocale(c);
    // Text after the number is allowed, so "12.5 mm" gives 12.5, while text without a number
    // leaves end at begin. The finite test is needed for "nan", which would pass both comparisons.
    // The limits themselves are accepted.
    if (end == begin || errno == ERANGE || !std::isfinite(value) || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

bool VerticalAlignmentsEnabled(int imageAlignment)
{
    return imageAlignment == 0 || imageAlignment == 1;
}

bool HorizontalAlignmentsEnabled(int imageAlignment)
{
    return imageAlignment == 2 || imageAlignment == 3;
}

}  // namespace kq_format_topic_choices
