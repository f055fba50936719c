/*
 * Looks up and inserts font renumberings by binary search; Find's position doubles as the
 * insertion point, which keeps the list sorted.
 */
#include "CChangesList.h"

bool CChangesList::Find(int old, int* index) const
{
    // Closes in on the first pair not below old: among 3, 7, 9 a search for 8 ends at index 2,
    // where 8 would go.
    int low = 0;
    int high = GetSize();
    while (low < high) {
        int const middle = low + (high - low) / 2;
        if (At(middle).oldNumber < old)
            low = middle + 1;
        else
            high = middle;
    }
    if (index != nullptr)
        *index = low;
    return low < GetSize() && At(low).oldNumber == old;
}

bool CChangesList::NeedChange(int old, int* out) const
{
    int index = 0;
    if (!Find(old, &index))
        return false;
    *out = At(index).newNumber;
    return true;
}

void CChangesList::AddChangingPair(int old, int renumbered)
{
    int index = 0;
    if (Find(old, &index))
        At(index).newNumber = renumbered;
    else
        InsertAt(index, ChangingPair{old, renumbered});
}
