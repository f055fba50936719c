/*
 * Intersects rectangles and finds the corner and side-middle points of one.
 */
#include "CDRect.h"

#include <algorithm>

bool CDRect::IntersectRect(CDRect const* a, CDRect const* b)
{
    if (a->IsAllZero() || b->IsAllZero())
        return false;
    // The comparisons are strict, so rectangles that only touch still intersect, in a part of zero
    // width or height.
    if (a->left > b->right || b->left > a->right || a->top > b->bottom || b->top > a->bottom)
        return false;
    *this = CDRect{std::max(a->left, b->left), std::min(a->right, b->right), std::max(a->top, b->top),
                   std::min(a->bottom, b->bottom)};
    return true;
}

CDPoint CDRect::GetPointByIndex(int index) const
{
    double const middleX = (left + right) / 2;
    double const middleY = (top + bottom) / 2;
    switch (index) {
    case 0: return {left, top};
    case 1: return {left, middleY};
    case 2: return {left, bottom};
    case 3: return {middleX, bottom};
    case 4: return {right, bottom};
    case 5: return {right, middleY};
    case 6: return {right, top};
    case 7: return {middleX, top};
    default: return {};
    }
}
