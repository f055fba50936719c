// How a map is cut into printed pages: scale, column and row boundaries,
// centring, and the sizes that cannot be printed.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "KQMapTiling.h"

namespace map_tiling_test {

// A portrait page of 500 by 700 printer units.
SKQMapTilingInput Portrait(TQKRect<double> bounds, int printSize, int pagesToFit = 0)
{
    // Zoom and the empty flag keep the struct's own defaults here; a test that needs other values
    // sets them on the returned input.
    SKQMapTilingInput input;
    input.bounds = bounds;
    input.pageWidth = 500.0;
    input.pageHeight = 700.0;
    input.printSize = printSize;
    input.pagesToFit = pagesToFit;
    return input;
}

TEST(KQMapTilingTest, ASmallMapAtActualSizeIsOnePageCentred)
{
    SKQMapTiling tiling;
    ASSERT_TRUE(KQMapTiling::Tile(Portrait({100.0, 200.0, 280.0, 300.0}, eKQPrintActualSize), tiling));
    EXPECT_EQ(tiling.scale, 1.0);
    // The vectors hold page boundaries, one more than there are pages, so two entries mean a
    // single page. The assertion also guards the indexing below.
    ASSERT_EQ(tiling.columns.size(), 2u);
    ASSERT_EQ(tiling.rows.size(), 2u);
    // With the border the map is 200 by 120: the spare is (500 - 200) / 2
    // across and (700 - 120) / 2 down, on both sides.
    EXPECT_DOUBLE_EQ(tiling.columns[0], 90.0 - 150.0);
    // The outer boundaries are a full page apart: -60 to 440 is 500 across, and -100 to 600 is 700
    // down.
    EXPECT_DOUBLE_EQ(tiling.columns[1], 290.0 + 150.0);
    EXPECT_DOUBLE_EQ(tiling.rows[0], 190.0 - 290.0);
    EXPECT_DOUBLE_EQ(tiling.rows[1], 310.0 + 290.0);
}

TEST(KQMapTilingTest, PageCountsFollowThePrintSize)
{
    struct Case {
        char const* what;
        SKQMapTilingInput input;
        int columns;
        int rows;
        double scale;
    };
    // With the border this map is 1000 by 1000. Eight portrait pages lie 4 by 2, so the scale is
    // the smaller of 4 * 500 / 1000 = 2 and 2 * 700 / 1000 = 1.4. Swapping the page sides must
    // turn the grid to 2 by 4 and keep 1.4.
    SKQMapTilingInput landscape = Portrait({0.0, 0.0, 980.0, 980.0}, eKQPrintFitToPages, 3);
    std::swap(landscape.pageWidth, landscape.pageHeight);
    SKQMapTilingInput onScreen = Portrait({0.0, 0.0, 980.0, 100.0}, eKQPrintAsOnScreen);
    // The zooms differ so that a scale of 0.25 rules out zoomY and an average of the two.
    onScreen.zoomX = 0.25;
    onScreen.zoomY = 0.5;
    Case const cases[] = {
        // 1230 wide with the border: two and a half pages of 500.
        {"2.5 pages wide", Portrait({0.0, 0.0, 1230.0, 100.0}, eKQPrintActualSize), 3, 1, 1.0},
        // Exactly two pages wide needs no third.
        {"two pages exactly", Portrait({10.0, 0.0, 990.0, 100.0}, eKQPrintActualSize), 2, 1, 1.0},
        {"tall", Portrait({0.0, 0.0, 100.0, 2000.0}, eKQPrintActualSize), 1, 3, 1.0},
        // A quarter of the zoom: 1000 map units fit on 500 / 0.25 = 2000.
        {"as on screen", onScreen, 1, 1, 0.25},
        {"fit one", Portrait({0.0, 0.0, 980.0, 980.0}, eKQPrintFitToPages, 0), 1, 1, 0.5},
        {"fit two on portrait", Portrait({0.0, 0.0, 980.0, 980.0}, eKQPrintFitToPages, 1), 2, 1, 0.7},
        {"fit four", Portrait({0.0, 0.0, 980.0, 980.0}, eKQPrintFitToPages, 2), 2, 2, 1.0},
        {"fit eight on portrait", Portrait({0.0, 0.0, 980.0, 980.0}, eKQPrintFitToPages, 3), 4, 2, 1.4},
        {"fit eight on landscape", landscape, 2, 4, 1.4},
        {"fit sixteen", Portrait({0.0, 0.0, 980.0, 980.0}, eKQPrintFitToPages, 4), 4, 4, 2.0},
        {"unknown pages to fit", Portrait({0.0, 0.0, 980.0, 980.0}, eKQPrintFitToPages, 9), 1, 1, 0.5},
        // Sizes other than 0 to 2 print one page at scale 1.
        {"unknown print size", Portrait({0.0, 0.0, 2000.0, 2000.0}, 7), 1, 1, 1.0},
        {"negative print size", Portrait({0.0, 0.0, 50.0, 50.0}, -1), 1, 1, 1.0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        SKQMapTiling tiling;
        // A refusal here ends the whole test, so later cases do not run; the trace names the case
        // that stopped it.
        ASSERT_TRUE(KQMapTiling::Tile(c.input, tiling));
        EXPECT_EQ(tiling.ColumnCount(), c.columns);
        EXPECT_EQ(tiling.RowCount(), c.rows);
        EXPECT_NEAR(tiling.scale, c.scale, 1e-12);
        // The tiles are a page each and the map stays centred.
        double const stepX = c.input.pageWidth / tiling.scale;
        // Boundaries are in map units, so a higher scale brings them closer: at scale 2 a page of
        // 500 covers 250 units.
        for (std::size_t n = 1; n + 1 < tiling.columns.size(); ++n)
            EXPECT_NEAR(tiling.columns[n] - tiling.columns[n - 1], stepX, 1e-9);
        // The spare must be equal on both sides. At 2.5 pages the bordered map runs from -10 to
        // 1240 and three pages span 1500, leaving 125 each side. A map larger than its single page
        // gives equal negative spares, so the page shows its middle.
        double const left = c.input.bounds.left - KQMapTiling::kBorder;
        double const right = c.input.bounds.right + KQMapTiling::kBorder;
        EXPECT_NEAR(left - tiling.columns.front(), tiling.columns.back() - right, 1e-9);
    }
}

TEST(KQMapTilingTest, AnEmptyMapPrintsOnePageWhateverTheSize)
{
    for (int size : {eKQPrintActualSize, eKQPrintAsOnScreen, eKQPrintFitToPages}) {
        // Fitting to 4 would otherwise ask for sixteen pages, and the border alone, 20 by 20,
        // would be enlarged to fill them. The empty flag must override both.
        SKQMapTilingInput input = Portrait({}, size, 4);
        input.empty = true;
        SKQMapTiling tiling;
        ASSERT_TRUE(KQMapTiling::Tile(input, tiling));
        EXPECT_EQ(tiling.PageCount(), 1) << size;
        EXPECT_EQ(tiling.scale, 1.0);
    }
}

TEST(KQMapTilingTest, PagesWithoutRoomAndMapsTooLargeAreRefused)
{
    // Comparisons with NaN are false, so a plain "not above zero" check would let it through.
    double const nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        char const* what;
        SKQMapTilingInput input;
    };
    SKQMapTilingInput noWidth = Portrait({0.0, 0.0, 100.0, 100.0}, eKQPrintActualSize);
    noWidth.pageWidth = 0.0;
    SKQMapTilingInput negative = Portrait({0.0, 0.0, 100.0, 100.0}, eKQPrintFitToPages);
    negative.pageHeight = -20.0;
    SKQMapTilingInput nanPage = Portrait({0.0, 0.0, 100.0, 100.0}, eKQPrintActualSize);
    nanPage.pageWidth = nan;
    // The million-page map is 1000 pages each way even before the border. In the last case both
    // edges are finite, but the width of 2e308 overflows a double to infinity.
    Case const cases[] = {
        {"no width", noWidth},
        {"negative height", negative},
        {"page not a number", nanPage},
        {"bounds not numbers", Portrait({nan, 0.0, 100.0, 100.0}, eKQPrintActualSize)},
        {"a map of a million pages", Portrait({0.0, 0.0, 5e5, 7e5}, eKQPrintActualSize)},
        {"a map without end", Portrait({-1e308, 0.0, 1e308, 100.0}, eKQPrintActualSize)},
    };
    for (Case const& c : cases) {
        SKQMapTiling tiling;
        EXPECT_FALSE(KQMapTiling::Tile(c.input, tiling)) << c.what;
        // A refusal must also leave the result without pages, so a caller that reads the count
        // finds nothing to print.
        EXPECT_EQ(tiling.PageCount(), 0) << c.what;
    }
}

}  // namespace map_tiling_test
