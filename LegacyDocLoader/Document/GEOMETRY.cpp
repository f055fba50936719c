/*
 * Sets up a geometry section and duplicates one into another shape. The copy is assembled aside,
 * its segments are rebound to the target shape, and only a complete copy is appended.
 */
#include "GEOMETRY.h"

#include "CShape.h"
#include "CellPreparation.h"

GEOMETRY::GEOMETRY(CShape* owner)
{
    visible.SetData(1);
    beginArrow.owner = owner;
    endArrow.owner = owner;
}

GEOMETRY* GEOMETRY::Dublicate(CShape* shape, int* number) const
{
    auto copy = std::make_unique<GEOMETRY>(shape);
    if (!copy->filled.IsFormulaDriven())
        copy->filled.SetData(filled.GetData());
    copy->closed = closed;
    std::vector<std::unique_ptr<CParSegment>> copied;
    // The count before appending is the copy's position from 0, while formulas number sections
    // from 1: k = 0 gives Geometry1.X1.
    int const k = shape->GetCeometryCount();
    for (auto const& segment : segments) {
        std::unique_ptr<CParSegment> one = segment->Dublicate(shape);
        // Returning here frees the partial copy before shape->m_geometry has been touched.
        if (one == nullptr)
            return nullptr;
        one->Convert00(shape);
        one->SetGeometryID(k);
        one->m_section = copy.get();
        copied.push_back(std::move(one));
    }
    copy->segments = std::move(copied);
    // Taken before the move empties copy; the shape owns the section from then on.
    GEOMETRY* const result = copy.get();
    shape->m_geometry.push_back(std::move(copy));
    if (closed && !result->segments.empty()) {
        CParSegment& last = *result->segments.back();
        CString text;
        text.Format("Geometry%d.X1", k + 1);
        last.m_x.SetFormula(text);
        text.Format("Geometry%d.Y1", k + 1);
        last.m_y.SetFormula(text);
        legacy_cells::CompilePlain(last.m_x, *shape);
        legacy_cells::CompilePlain(last.m_y, *shape);
    }
    if (number != nullptr)
        *number = k;
    return result;
}
