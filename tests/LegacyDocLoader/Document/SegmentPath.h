#pragma once
// A shape with one section built segment by segment in memory, for the
// segment tests: no file, no tool, the shape's local coordinates are the
// page's unless a test moves it.

#include <memory>

#include "CParSegment.h"
#include "CShape.h"

namespace legacy_test {

class SegmentPath {
public:
    explicit SegmentPath(double width = 100, double height = 100)
    {
        shape.m_transform.width.SetData(width);
        shape.m_transform.height.SetData(height);
        auto geometry = std::make_unique<GEOMETRY>(&shape);
        section = geometry.get();
        shape.m_geometry.push_back(std::move(geometry));
    }

    CParSegment& Add(int kind, CDPoint end, CDPoint ab = {}, CDPoint cd = {})
    {
        static constexpr int kClassOfKind[] = {CParSegment::kStartClass, CParSegment::kArcClass,
                                               CParSegment::kArcClass,   CParSegment::kArcClass,
                                               CParSegment::kSplineClass, CParSegment::kSplineStartClass};
        std::unique_ptr<CParSegment> segment = CParSegment::Create(kClassOfKind[kind], kind);
        segment->m_x.SetData(end.x);
        segment->m_y.SetData(end.y);
        segment->m_cells[0].SetData(ab.x);
        segment->m_cells[1].SetData(ab.y);
        segment->m_cells[2].SetData(cd.x);
        segment->m_cells[3].SetData(cd.y);
        segment->m_shape = &shape;
        segment->m_section = section;
        segment->m_index = static_cast<int>(section->segments.size());
        section->segments.push_back(std::move(segment));
        return *section->segments.back();
    }
    CParSegment& Start(CDPoint at) { return Add(CParSegment::kStart, at); }
    CParSegment& Line(CDPoint to) { return Add(CParSegment::kLine, to); }

    // Refreshes every segment and computes the drawn points and arrows.
    void Draw()
    {
        for (auto& segment : section->segments)
            segment->RefreshParam();
        shape.SetDrawPoint();
    }
    CParSegment& At(int index) { return *section->segments.at(static_cast<std::size_t>(index)); }

    CShape shape;
    GEOMETRY* section = nullptr;
};

}  // namespace legacy_test
