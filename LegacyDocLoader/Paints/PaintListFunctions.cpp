/*
 * Swaps, splits and reverses lists by moving or copying the pointers alone.
 */
#include "PaintListFunctions.h"

#include <utility>

bool SwapInArray(CTypedPtrArray<CPaint*>& list, int i, int j, bool check)
{
    // Without the check, both indexes must already be valid.
    if (check && (i < 0 || j < 0 || i >= list.GetSize() || j >= list.GetSize() || i == j))
        return false;
    std::swap(list[i], list[j]);
    return true;
}

int DivArray(CTypedPtrArray<CPaint*>& list, CTypedPtrArray<CPaint*>& first, CTypedPtrArray<CPaint*>& second)
{
    // Rounding up gives a middle entry to the first list: 5 entries split 3 and 2.
    int const half = (list.GetSize() + 1) / 2;
    for (int at = 0; at < list.GetSize(); ++at)
        (at < half ? first : second).Add(list[at]);
    return first.GetSize();
}

int InvertArray(CTypedPtrArray<CPaint*>& list, CTypedPtrArray<CPaint*>* target)
{
    int const size = list.GetSize();
    if (target != nullptr) {
        for (int at = size - 1; at >= 0; --at)
            target->Add(list[at]);
        return target->GetSize();
    }
    // Size 5 swaps 0 with 4 and 1 with 3; the middle entry stays.
    for (int at = 0; at < size / 2; ++at)
        std::swap(list[at], list[size - 1 - at]);
    return size;
}
