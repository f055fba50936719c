/*
 * Turns a printer's points and a margin in centimetres into one rectangle in dots, then judges
 * whether that rectangle can be printed on.
 */
#include "KQPrintGeometry.h"

#include <cmath>

#include "CQKPrinterInfo.h"

bool KQMakePrintGeometry(CQKPrinterInfo const& printer, double marginCm, SKQPrintGeometry& geometry)
{
    constexpr double kPointsPerInch = 72.0;
    constexpr double kCentimetresPerInch = 2.54;
    geometry.resolutionX = printer.m_Resolution.Width();
    geometry.resolutionY = printer.m_Resolution.Height();
    bool const hasArea = printer.m_PrintableSize.Width() > 0.0 && printer.m_PrintableSize.Height() > 0.0;
    // Origin and size are chosen together: the origin belongs to the printable area, and keeping
    // it with the paper size would push the rectangle past the sheet.
    TQKPoint<double> const origin = hasArea ? printer.m_Origin : TQKPoint<double>(0.0, 0.0);
    TQKSize<double> const size = hasArea ? printer.m_PrintableSize : printer.m_PaperSize;
    double const dotsX = geometry.resolutionX / kPointsPerInch;
    double const dotsY = geometry.resolutionY / kPointsPerInch;
    double const margin = std::isnan(marginCm) || marginCm < 0.0 ? 0.0 : marginCm;
    double const insetX = geometry.resolutionX * margin / kCentimetresPerInch;
    double const insetY = geometry.resolutionY * margin / kCentimetresPerInch;
    // At 600 dots per inch, a 612 point width from origin 0 spans 5100 dots; a margin of 2.54 cm
    // takes 600 from each side, leaving 600 to 4500.
    geometry.printable = TQKRect<double>(origin.x * dotsX + insetX, origin.y * dotsY + insetY,
                                         (origin.x + size.Width()) * dotsX - insetX,
                                         (origin.y + size.Height()) * dotsY - insetY);
    bool const resolved = std::isfinite(dotsX) && std::isfinite(dotsY) && dotsX > 0.0 && dotsY > 0.0;
    double const width = geometry.printable.right - geometry.printable.left;
    double const height = geometry.printable.bottom - geometry.printable.top;
    // Written so that a NaN anywhere answers false.
    return resolved && width > 0.0 && height > 0.0 && std::isfinite(width) && std::isfinite(height);
}
