#pragma once
// How one map is laid over printed pages: the scale from map units to
// printer units and the column and row boundaries (in map units) that cut
// the map, centred, into page-sized tiles.

#include <vector>

#include "TQKRect.h"

// The print sizes (document property 300).
enum EKQPrintSize : int {
    eKQPrintActualSize = 0,
    eKQPrintAsOnScreen = 1,
    eKQPrintFitToPages = 2,
};

struct SKQMapTilingInput {
    // The map's drawings' bounds; an empty map has none.
    TQKRect<double> bounds;
    bool empty = false;
    // The printable width and height, in printer units.
    double pageWidth = 0.0;
    double pageHeight = 0.0;
    int printSize = eKQPrintFitToPages;
    int pagesToFit = 0;  // property 301
    // The view's zoom, for eKQPrintAsOnScreen.
    double zoomX = 1.0;
    double zoomY = 1.0;
};

struct SKQMapTiling {
    double scale = 1.0;
    std::vector<double> columns;
    std::vector<double> rows;

    int ColumnCount() const { return columns.size() > 1 ? static_cast<int>(columns.size()) - 1 : 0; }
    int RowCount() const { return rows.size() > 1 ? static_cast<int>(rows.size()) - 1 : 0; }
    int PageCount() const { return ColumnCount() * RowCount(); }
};

class KQMapTiling {
public:
    // The border around the drawings' bounds that prints with the map.
    static constexpr double kBorder = 10.0;
    // No map is cut into more pages than this: a map far larger than the
    // paper (or bounds that are not numbers) would print for ever.
    static constexpr int kMaxPages = 10000;

    // False when the page has no size or the map would need more than
    // kMaxPages pages; the tiling is then empty.
    static bool Tile(SKQMapTilingInput const& input, SKQMapTiling& tiling);

    // Tiles of a map laid over `page` printer units with `step` map units
    // each: at least one, and one more for every whole page exceeded.
    static double TilesAlong(double length, double step);
};
