#pragma once
// Reordering and splitting of paint lists; the paints are never deleted.

#include "CArray.h"

class CPaint;

// Exchanges two entries; with the check, false (nothing changed) for an
// index outside the list or i equal to j.
bool SwapInArray(CTypedPtrArray<CPaint*>& list, int i, int j, bool check);
// The first (n + 1) / 2 entries to `first`, the rest to `second`; the size
// of `first` afterwards.
int DivArray(CTypedPtrArray<CPaint*>& list, CTypedPtrArray<CPaint*>& first, CTypedPtrArray<CPaint*>& second);
// Appends the list reversed to the target and answers its size; without a
// target, reverses the list in place.
int InvertArray(CTypedPtrArray<CPaint*>& list, CTypedPtrArray<CPaint*>* target);
