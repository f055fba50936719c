#pragma once
// What the platform's print path knows of the printer before a job starts;
// the printing code of views and documents reads the paper and resolutions.

#include "TQKPoint.h"
#include "TQKSize.h"

class CQKPrinterInfo {
public:
    CQKPrinterInfo() = default;
    CQKPrinterInfo(CQKPrinterInfo const&) = default;
    CQKPrinterInfo& operator=(CQKPrinterInfo const&) = default;
    virtual ~CQKPrinterInfo() = default;

    // Dots per inch, horizontal and vertical.
    TQKSize<double> m_Resolution;
    TQKSize<double> m_DeviceResolution;
    TQKPoint<double> m_Origin;
    TQKSize<double> m_PrintableSize;
    // In points.
    TQKSize<double> m_PaperSize;
};
