// The printable rectangle: the printer's area in dots, inset by the
// document's margins.

#include <gtest/gtest.h>

#include <limits>

#include "CQKPrinterInfo.h"
#include "KQPrintGeometry.h"

namespace print_geometry_test {

CQKPrinterInfo Printer(double resolution, TQKPoint<double> origin, TQKSize<double> printable, TQKSize<double> paper)
{
    CQKPrinterInfo info;
    info.m_Resolution = TQKSize<double>(resolution, resolution);
    info.m_Origin = origin;
    info.m_PrintableSize = printable;
    info.m_PaperSize = paper;
    return info;
}

TEST(KQPrintGeometryTest, ThePrintableAreaInDotsInsetByTheMargins)
{
    // 144 dots per inch: two dots a point; a margin of 2.54 cm is 144 dots.
    CQKPrinterInfo const printer = Printer(144.0, {18.0, 9.0}, {500.0, 700.0}, {595.0, 842.0});
    SKQPrintGeometry geometry;
    ASSERT_TRUE(KQMakePrintGeometry(printer, 2.54, geometry));
    EXPECT_DOUBLE_EQ(geometry.printable.left, 36.0 + 144.0);
    EXPECT_DOUBLE_EQ(geometry.printable.top, 18.0 + 144.0);
    EXPECT_DOUBLE_EQ(geometry.printable.right, 1036.0 - 144.0);
    EXPECT_DOUBLE_EQ(geometry.printable.bottom, 1418.0 - 144.0);
    EXPECT_DOUBLE_EQ(geometry.Centimetre(), 144.0 / 2.54);
    EXPECT_DOUBLE_EQ(geometry.Gap(), 14.4);

    // A printer that reports no printable area prints on the whole paper.
    ASSERT_TRUE(KQMakePrintGeometry(Printer(72.0, {5.0, 5.0}, {0.0, 0.0}, {200.0, 300.0}), 0.0, geometry));
    EXPECT_EQ(geometry.printable, TQKRect<double>(0.0, 0.0, 200.0, 300.0));
    // A negative margin counts as none.
    ASSERT_TRUE(KQMakePrintGeometry(Printer(72.0, {}, {}, {200.0, 300.0}), -3.0, geometry));
    EXPECT_EQ(geometry.printable, TQKRect<double>(0.0, 0.0, 200.0, 300.0));
}

TEST(KQPrintGeometryTest, MarginsThatLeaveNoRoomAndUnknownPrintersAreRefused)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    CQKPrinterInfo const a4 = Printer(72.0, {}, {}, {595.0, 842.0});
    SKQPrintGeometry geometry;
    // 595 points are 21 cm: margins of 10.5 cm meet in the middle.
    EXPECT_FALSE(KQMakePrintGeometry(a4, 10.5, geometry));
    EXPECT_FALSE(KQMakePrintGeometry(a4, 50.0, geometry));
    EXPECT_FALSE(KQMakePrintGeometry(a4, std::numeric_limits<double>::infinity(), geometry));
    EXPECT_TRUE(KQMakePrintGeometry(a4, nan, geometry)) << "a margin that is not a number counts as none";
    EXPECT_FALSE(KQMakePrintGeometry(Printer(0.0, {}, {}, {595.0, 842.0}), 0.5, geometry));
    EXPECT_FALSE(KQMakePrintGeometry(CQKPrinterInfo(), 0.5, geometry)) << "no printer known yet";
    EXPECT_FALSE(KQMakePrintGeometry(Printer(nan, {}, {}, {595.0, 842.0}), 0.5, geometry));
}

}  // namespace print_geometry_test
