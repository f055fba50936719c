#pragma once
// Where a printed page may be drawn, in printer units (dots at the
// printer's resolution): the printer's printable area, inset on every
// side by the document's margin.

#include "TQKRect.h"

class CQKPrinterInfo;

struct SKQPrintGeometry {
    TQKRect<double> printable;
    // Dots per inch, horizontal and vertical.
    double resolutionX = 0.0;
    double resolutionY = 0.0;

    // One centimetre, across.
    double Centimetre() const { return resolutionX / 2.54; }
    // The gap after an outline number and before a row's pictures.
    double Gap() const { return resolutionX / 10.0; }
};

// The printer reports its paper and printable area in points (its origin
// and size; a printer that reports no printable area prints on the whole
// paper) and its resolution in dots per inch. The margin is in
// centimetres; a negative one (or one that is not a number) counts as
// none. False, with the geometry
// still filled, when no resolution is known or the margins leave no
// printable width or height.
bool KQMakePrintGeometry(CQKPrinterInfo const& printer, double marginCm, SKQPrintGeometry& geometry);
