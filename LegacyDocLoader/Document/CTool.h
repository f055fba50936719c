#pragma once
// The view and unit context every paint reaches through its tool: the
// document's properties, the page being prepared, the scale between
// document units and screen pixels, the pairs of renumbered object IDs and
// the formula compiler of the document. The document owns one tool.

#include <cstdint>
#include <memory>

#include "CArray.h"
#include "CDPoint.h"
#include "CDRect.h"
#include "CPoint.h"
#include "CRect.h"
#include "CSize.h"

class CCompiler;
class CDocProperties;
class CPageData;
class CPaint;

class CTool {
public:
    CTool();
    virtual ~CTool();
    CTool(CTool const&) = delete;
    CTool& operator=(CTool const&) = delete;

    // Resolution 72 dpi, zoom 1 and the factors from them.
    void Default();
    // The unit scale from the document's scale cell and the zoom.
    void PrepareKoeff();

    // Document units to screen pixels and back. The integer answers are
    // rounded half away from zero and saturate at the int32 range, so a
    // far point from a file never overflows a conversion.
    void StoU(CDPoint& p) const;
    CSize& StoU(CSize& z) const;
    CDRect StoU(CRect r) const;
    double StoUX(double v) const { return v * m_screenToUnit.x; }
    double StoUY(double v) const { return v * m_screenToUnit.y; }
    // A length along a direction.
    double StoU(double v, double angle) const { return AlongDirection(v, angle, m_screenToUnit); }
    CPoint UtoS(CDPoint const& p) const;
    CDPoint UtoSd(CDPoint p) const;
    CSize& UtoS(CSize& z) const;
    CRect UtoS(CDRect r) const;
    double UtoSX(double v) const { return v * m_unitToScreen.x; }
    double UtoSY(double v) const { return v * m_unitToScreen.y; }
    double UtoPX(double v) const { return v * m_pixelsPerUnit.x; }
    double UtoPY(double v) const { return v * m_pixelsPerUnit.y; }
    double UtoS(double v, double angle) const { return AlongDirection(v, angle, m_unitToScreen); }
    // The screen offsets added after scaling (two of them, summed) and the
    // unit offsets added before.
    void SetScreenOffsets(CDPoint first, CDPoint second)
    {
        m_screenOffset = first;
        m_screenOffset2 = second;
    }
    void SetUnitOffset(CDPoint offset) { m_unitOffset = offset; }
    // Sets the pixels per unit, as a screen of another resolution would.
    void SetPixelsPerUnit(CDPoint pixels);

    // The outcode of a device point against the square of +-16000: 8 left,
    // 4 right, 2 below, 1 above.
    static int Code(CPoint const* p);
    // Clips the segment to that square in place; false when it lies
    // wholly outside.
    static bool Clip(CPoint* a, CPoint* b, bool unused = false);

    // Whether a level is shown on the current page.
    bool IsLevelVisible(int level) const;

    void SetExportFlag(bool exporting) { m_exporting = exporting; }
    bool IsExporting() const { return m_exporting; }

    // The document's page width and height; the page's centre times the
    // scale.
    virtual double GetSizeX() const;
    virtual double GetSizeY() const;
    virtual void SetSizeX(double) {}
    virtual void SetSizeY(double) {}
    virtual CDPoint GetPageOffset() const { return {}; }
    virtual void GetCenter(CDPoint* centre) const;
    // The value of the document's scale cell (1 without a document).
    double GetScaleValue() const;

    // The nearest of the document's 256 colours.
    int GetColorIndex(std::uint32_t colour) const;
    void SetArrangeMap(int arrangement);
    void SetOrderingMap(int ordering);
    // 1 hidden, 2 locked, 3 either; false otherwise.
    bool IsVisibleLock(int layer, int kind) const;

    // The pairs (old ID, new ID) that renumbered paints record while the
    // list exists.
    void CreateUpdateIDArray();
    void FreeUpdateIDArray();
    CArray<CPoint>* GetUpdateIDArray() const { return m_updateIDs.get(); }

    // The current page's deleted IDs: a paint's ID given back (its index
    // in the list, -1 without a page) and taken again.
    int AddDelID(int id, CPaint* paint);
    void RemoveAtID(int id, CPaint* paint);

    void SetDocProperties(CDocProperties* properties) { m_properties = properties; }
    CDocProperties* GetDocProperties() const { return m_properties; }
    void SetCurrentPage(CPageData* page) { m_currentPage = page; }
    CPageData* GetCurrentPage() const { return m_currentPage; }
    void SetCompiler(CCompiler* compiler) { m_compiler = compiler; }
    CCompiler* GetCompiler() const { return m_compiler; }

    double GetPixelsPerUnitX() const { return m_pixelsPerUnit.x; }
    double GetUnitScale() const { return m_unitScale; }
    double GetUnitToScreenX() const { return m_unitToScreen.x; }
    double GetScreenToUnitX() const { return m_screenToUnit.x; }
    double GetZoom() const { return m_zoom; }
    // Document units per screen pixel at which the editor judges a hit:
    // a dot is hit within 10 of them. 1 until the view sets it.
    void SetHitScale(double scale) { m_hitScale = scale; }
    double GetHitScale() const { return m_hitScale; }

private:
    void PrepareFactors();
    double AlongDirection(double v, double angle, CDPoint factors) const;
    double OffsetX() const { return m_screenOffset.x + m_screenOffset2.x; }
    double OffsetY() const { return m_screenOffset.y + m_screenOffset2.y; }

    CDocProperties* m_properties = nullptr;
    CPageData* m_currentPage = nullptr;
    CCompiler* m_compiler = nullptr;
    std::unique_ptr<CArray<CPoint>> m_updateIDs;
    std::int32_t m_resolutionX = 72;
    std::int32_t m_resolutionY = 72;
    CDPoint m_pixelsPerUnit{0.3, 0.3};
    CDPoint m_screenToUnit;
    CDPoint m_unitToScreen;
    CDPoint m_unitToScreenScaled;
    double m_unitScale = 1.0;
    double m_zoom = 1.0;
    CDPoint m_screenOffset;
    CDPoint m_screenOffset2;
    CDPoint m_unitOffset;
    bool m_exporting = false;
    double m_hitScale = 1.0;
};
