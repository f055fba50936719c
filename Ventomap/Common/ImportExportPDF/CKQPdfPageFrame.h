#pragma once
// Where a map stands on its PDF page: the map's drawings plus a border,
// its top-left corner at the page's, scaled down as a whole when a side
// would pass the largest page readers open. Cairo's page grows downwards
// as the map does, so a map point only moves and scales.

#include "TQKPoint.h"
#include "TQKRect.h"
#include "TQKSize.h"

class CKQPdfPageFrame {
public:
    static constexpr double kBorder = 15.0;
    // Readers refuse or cut a page side past 200 inches (Acrobat's limit,
    // which the others keep), and PDF pages are at least 3 units a side.
    static constexpr double kLargestSide = 14400.0;
    static constexpr double kSmallestSide = 3.0;

    explicit CKQPdfPageFrame(TQKRect<double> const& drawings);

    // The map's area on the page: the drawings grown by the border.
    TQKRect<double> const& MapArea() const { return m_area; }
    // 1, or less for a map too large for one page.
    double Scale() const { return m_scale; }
    double PageWidth() const { return m_width; }
    double PageHeight() const { return m_height; }

    TQKPoint<double> ToPage(TQKPoint<double> const& point) const;
    TQKSize<double> ToPage(TQKSize<double> const& size) const;

private:
    TQKRect<double> m_area;
    double m_scale = 1.0;
    double m_width = 0.0;
    double m_height = 0.0;
};
