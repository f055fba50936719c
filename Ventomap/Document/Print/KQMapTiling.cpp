#include "KQMapTiling.h"

#include <algorithm>
#include <cmath>

#include "CQKVariant.h"

namespace kq_map_tiling {

struct SPagesToFit {
    int across;
    int down;
};

// Property 301: landscape and portrait paper get the longer side of a
// two-page strip or an eight-page block along their longer side.
SPagesToFit PagesToFit(int choice, bool landscape)
{
    switch (choice) {
    case 1:
        return landscape ? SPagesToFit{1, 2} : SPagesToFit{2, 1};
    case 2:
        return {2, 2};
    case 3:
        return landscape ? SPagesToFit{2, 4} : SPagesToFit{4, 2};
    case 4:
        return {4, 4};
    default:
        return {1, 1};
    }
}

// From `start`, `count` steps of `step`, ending exactly at the far side of
// the centred map.
std::vector<double> Boundaries(double start, double step, int count, double end)
{
    std::vector<double> boundaries;
    boundaries.reserve(static_cast<std::size_t>(count) + 1);
    for (int n = 0; n < count; ++n)
        boundaries.push_back(start + step * n);
    boundaries.push_back(end);
    return boundaries;
}

}  // namespace kq_map_tiling

double KQMapTiling::TilesAlong(double length, double step)
{
    // Within the framework's tolerance a map that fills a whole number of
    // pages needs no further page.
    double const tiles = std::ceil(length / step - CQKVariant::kDoubleTolerance);
    return std::max(tiles, 1.0);
}

bool KQMapTiling::Tile(SKQMapTilingInput const& input, SKQMapTiling& tiling)
{
    tiling = SKQMapTiling();
    double const W = input.pageWidth;
    double const H = input.pageHeight;
    if (!(W > 0.0) || !(H > 0.0) || !std::isfinite(W) || !std::isfinite(H))
        return false;
    TQKRect<double> map = input.bounds;
    if (input.empty)
        map = TQKRect<double>(0.0, 0.0, 0.0, 0.0);
    map = TQKRect<double>(map.left - kBorder, map.top - kBorder, map.right + kBorder, map.bottom + kBorder);
    double const mapWidth = map.right - map.left;
    double const mapHeight = map.bottom - map.top;
    if (!(mapWidth > 0.0) || !(mapHeight > 0.0) || !std::isfinite(mapWidth) || !std::isfinite(mapHeight))
        return false;

    double scale = 1.0;
    double columns = 1.0;
    double rows = 1.0;
    switch (input.empty ? -1 : input.printSize) {
    case eKQPrintActualSize:
    case eKQPrintAsOnScreen:
        if (input.printSize == eKQPrintAsOnScreen)
            scale = std::min(input.zoomX, input.zoomY);
        if (!(scale > 0.0) || !std::isfinite(scale))
            scale = 1.0;
        columns = TilesAlong(mapWidth, W / scale);
        rows = TilesAlong(mapHeight, H / scale);
        break;
    case eKQPrintFitToPages: {
        kq_map_tiling::SPagesToFit const fit = kq_map_tiling::PagesToFit(input.pagesToFit, W > H);
        columns = fit.across;
        rows = fit.down;
        scale = std::min(columns * W / mapWidth, rows * H / mapHeight);
        break;
    }
    default:
        // An empty map and an unknown print size: one page at scale 1.
        break;
    }
    if (!(columns * rows <= kMaxPages) || !(scale > 0.0) || !std::isfinite(scale))
        return false;
    double const stepX = W / scale;
    double const stepY = H / scale;
    double const spareX = (columns * stepX - mapWidth) / 2.0;
    double const spareY = (rows * stepY - mapHeight) / 2.0;
    tiling.scale = scale;
    tiling.columns = kq_map_tiling::Boundaries(map.left - spareX, stepX, static_cast<int>(columns), map.right + spareX);
    tiling.rows = kq_map_tiling::Boundaries(map.top - spareY, stepY, static_cast<int>(rows), map.bottom + spareY);
    return true;
}
