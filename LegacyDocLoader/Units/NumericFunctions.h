#pragma once
// Tolerant comparison, palette matching, font-size steps and rectangle
// placement of the older document model.

#include <cstdint>

#include "CArray.h"
#include "CDRect.h"
#include "CPoint.h"

class CPaint;

// 1 when a - b > eps, -1 when b - a > eps, else 0.
int dblcmp(double a, double b, double eps);
// Edges count as inside.
bool PtInRectangle(double left, double top, double right, double bottom, double x, double y);
// The nearest palette entry by the low three bytes; an exact match at once,
// the first of equals; 0 for an empty palette.
int CalcColorIndex(std::uint32_t rgb, std::uint32_t const* palette, int count);
// The sub-topic ordering a map arrangement implies.
int GetDefaultOrderingMap(int arrangement);
// x in [0, 1) as n/64 (n rounded half up), reduced while n is even; n.
int DToFraction(double x, int* numerator, int* denominator);
// The next larger or smaller standard font size (6 ... 72); sizes beyond
// the table are kept.
int GetIncreasedSize(int size);
int GetDecreasedSize(int size);
// Where a lies relative to b, as bits; 0 when they overlap.
int PlaceOfRects(CDRect& a, CDRect b, double eps);
// The second member of the first pair whose first is key, or -1.
int FindID(int key, CArray<CPoint>* pairs);
int FindInArray(CTypedPtrArray<CPaint*>& paints, void const* paint);
