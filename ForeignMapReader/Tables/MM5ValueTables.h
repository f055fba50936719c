#pragma once
// The value tables of the foreign-map reader, exported by the reader
// library with C linkage: an index into a table is the value the schema
// stores in the exchange records (a relationship's end shape, a topic's
// shape, sub-topic shape and line style, a boundary's shape, a stock icon).
// An empty entry of the icon table is a slot no icon name matches.

#define MM5_EXPORT __attribute__((visibility("default")))

extern "C" {

constexpr int kMM5RelConnStyleCount = 8;
constexpr int kMM5RelConnShapeCount = 6;
constexpr int kMM5AlignCount = 5;
constexpr int kMM5ConnStyleCount = 8;
constexpr int kMM5ShapeCount = 15;
constexpr int kMM5BoundShapeCount = 5;
constexpr int kMM5StockIconCount = 81;

// The dash-style names in the format's order. The schema turns dash names
// into style numbers through its own map, not through this table.
MM5_EXPORT extern char const* const _asRelConnStyle[kMM5RelConnStyleCount];
MM5_EXPORT extern char const* const _asRelConnShape[kMM5RelConnShapeCount];
MM5_EXPORT extern char const* const _aAligns[kMM5AlignCount];
MM5_EXPORT extern char const* const _aConnStyles[kMM5ConnStyleCount];
MM5_EXPORT extern char const* const _aShapes[kMM5ShapeCount];
MM5_EXPORT extern char const* const _asBoundShapeType[kMM5BoundShapeCount];
MM5_EXPORT extern char const* const _asStockIcons[kMM5StockIconCount];
MM5_EXPORT extern int const _STOCKICONS_COUNT;
}

// The index of the name in the table, or -1; an empty name matches nothing.
template <int N>
int MM5TableIndex(char const* const (&table)[N], char const* name, int length)
{
    if (length <= 0)
        return -1;
    for (int index = 0; index < N; ++index) {
        char const* entry = table[index];
        int n = 0;
        while (n < length && entry[n] != '\0' && entry[n] == name[n])
            ++n;
        if (n == length && entry[n] == '\0')
            return index;
    }
    return -1;
}
