#pragma once
// The printing properties of a framework document, read by the drawing and
// grid views when a print job begins.

#include "CGYFont.h"
#include "QKTypes.h"

#include <string>

class CQKPrintingProperties {
public:
    CQKPrintingProperties() = default;
    CQKPrintingProperties(const CQKPrintingProperties&) = default;
    CQKPrintingProperties& operator=(const CQKPrintingProperties&) = default;
    virtual ~CQKPrintingProperties() = default;

    // Fields no printing code reads; kept for the layout's sake, all 0.
    QKLong m_Reserved1 = 0;
    QKLong m_Reserved2 = 0;
    // The grid of the outline pane scales its printed content by these.
    QKLong m_PagesAcross = 1;
    QKLong m_PagesDown = 1;
    QKLong m_Reserved3 = 0;
    // In the units of the paper size in points that the printer reports.
    double m_MarginLeft = 0.0;
    double m_MarginTop = 0.0;
    double m_MarginRight = 0.0;
    double m_MarginBottom = 0.0;
    double m_Reserved4 = 0.0;
    std::wstring m_HeaderText;
    std::wstring m_FooterText;
    // Default fonts until the document sets its own; a header or footer
    // line is as high as its font's ascent and descent.
    CGYFont m_HeaderFont;
    CGYFont m_FooterFont;
};
