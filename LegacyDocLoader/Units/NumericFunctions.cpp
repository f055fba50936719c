/*
 * Small independent helpers for numbers, colours, font sizes, rectangles and array searches. They
 * keep no state and work on their arguments alone. The rectangle placement compares edges through
 * the tolerant comparison, and the font steps share one ascending size table.
 */
#include "NumericFunctions.h"

#include <cmath>
#include <iterator>

namespace {

// Must stay ascending: both step functions stop at the first size that fits.
constexpr int kFontSizes[] = {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr int kFontSizeCount = static_cast<int>(std::size(kFontSizes));

// Sum of the squared differences of the three low bytes; the top byte is ignored.
long long ColourDistance(std::uint32_t a, std::uint32_t b)
{
    long long sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        long long const d = static_cast<long long>((a >> shift) & 0xFF) - static_cast<long long>((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

}  // namespace

int dblcmp(double a, double b, double eps)
{
    // A difference of exactly eps still counts as equal.
    if (a - b > eps)
        return 1;
    if (b - a > eps)
        return -1;
    return 0;
}

bool PtInRectangle(double left, double top, double right, double bottom, double x, double y)
{
    return !(x < left || x > right || y < top || y > bottom);
}

int CalcColorIndex(std::uint32_t rgb, std::uint32_t const* palette, int count)
{
    int best = 0;
    long long bestDistance = -1;
    for (int at = 0; at < count; ++at) {
        long long const distance = ColourDistance(rgb, palette[at]);
        if (distance == 0)
            return at;
        // A negative best distance means no entry has been seen yet. The strict comparison keeps
        // the earlier of two equally near entries.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = at;
        }
    }
    return best;
}

int GetDefaultOrderingMap(int arrangement)
{
    switch (arrangement) {
    case 1: return 5;
    case 2: return 4;
    case 3: return 1;
    case 4: return 3;
    default: return 0;
    }
}

// 0.375 is 24/64 and becomes 3/8. 0.995 rounds up to 64/64 and becomes 1/1, which the caller has
// to carry.
int DToFraction(double x, int* numerator, int* denominator)
{
    double const sixtyFourths = 64 * x;
    double const whole = std::floor(sixtyFourths);
    int n = static_cast<int>(whole) + (sixtyFourths - whole >= 0.5 ? 1 : 0);
    int d = 64;
    // Zero must be kept out, as it stays even and would never leave the loop; it is answered as
    // 0/64.
    while (n > 0 && n % 2 == 0) {
        n /= 2;
        d /= 2;
    }
    *numerator = n;
    *denominator = d;
    return n;
}

// 12 and 13 both give 14, 5 gives 6, and 72 stays 72.
int GetIncreasedSize(int size)
{
    for (int at = 0; at < kFontSizeCount; ++at) {
        if (kFontSizes[at] < size)
            continue;
        if (kFontSizes[at] == size && at + 1 < kFontSizeCount)
            return kFontSizes[at + 1];
        return kFontSizes[at];
    }
    return size;
}

// 13 gives 12, 12 gives 11, and 80 gives 72.
int GetDecreasedSize(int size)
{
    for (int at = kFontSizeCount - 1; at >= 0; --at) {
        if (kFontSizes[at] > size)
            continue;
        if (kFontSizes[at] == size && at > 0)
            return kFontSizes[at - 1];
        return kFontSizes[at];
    }
    return size;
}

// Several bits can be set at once. With b at 0, 0, 10, 10 and a at 20, 2, 30, 8 (left, top, right,
// bottom), a starts further right, and its top and bottom lie within b's, so 0x01, 0x04 and 0x02
// make 0x07.
int PlaceOfRects(CDRect& a, CDRect b, double eps)
{
    CDRect common;
    if (common.IntersectRect(&a, &b))
        return 0;
    bool const above = dblcmp(a.top, b.top, eps) > 0;
    bool const below = dblcmp(a.bottom, b.bottom, eps) < 0;
    bool const vertical = dblcmp(a.top, b.bottom, eps) <= 0 && dblcmp(a.bottom, b.top, eps) >= 0;
    bool const horizontal = dblcmp(a.left, b.right, eps) <= 0 && dblcmp(a.right, b.left, eps) >= 0;
    int place = 0;
    if (dblcmp(a.left, b.left, eps) > 0)
        place |= (above ? 0x01 : 0) | (below ? 0x04 : 0) | (vertical ? 0x02 : 0);
    if (dblcmp(a.right, b.right, eps) < 0)
        place |= (above ? 0x40 : 0) | (below ? 0x10 : 0) | (vertical ? 0x20 : 0);
    if (horizontal)
        place |= (above ? 0x80 : 0) | (below ? 0x08 : 0);
    return place;
}

// The points serve as key and value pairs: x is the key, y the answer.
int FindID(int key, CArray<CPoint>* pairs)
{
    for (int at = 0; at < pairs->GetSize(); ++at)
        if ((*pairs)[at].x == key)
            return (*pairs)[at].y;
    return -1;
}

// Compares the pointers themselves, not what they point to.
int FindInArray(CTypedPtrArray<CPaint*>& paints, void const* paint)
{
    for (int at = 0; at < paints.GetSize(); ++at)
        if (paints[at] == paint)
            return at;
    return -1;
}
