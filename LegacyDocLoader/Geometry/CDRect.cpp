#include "CDRect.h"

#include <algorithm>

bool CDRect::IntersectRect(CDRect const* a, CDRect const* b)
{
    if (a->IsAllZero() || b->IsAllZero())
        return false;
    if (a->left > b->right || b->left > a->right || a->top > b->bottom || b->top > a->bottom)
        return false;
    *this = CDRect{std::max(a->left, b->left), std::min(a->right, b->right), std::max(a->top, b->top),
                   std::min(a->bottom, b->bottom)};
    return true;
}
