/*
 * Reads a shape's record and turns it into data ready for drawing. Serialize fills the sections in
 * file order, and each segment gets plain pointers back to its section and to this shape, which
 * own it. PrepareAll then compiles the cells and settles the formulas; SetDrawPoint computes
 * points from the resulting values and afterwards reads the arrow data off those points. The steps
 * depend on each other in that order. Queries by index work on the sections kept in m_geometry.
 */
#include "CShape.h"

#include <algorithm>

#include "CArch.h"
#include "CArcSegment.h"
#include "CArrow.h"
#include "CCompiler.h"
#include "CTool.h"
#include "CellPreparation.h"
#include "LegacyFormatError.h"
#include "RecordReading.h"

using legacy_record::kByteCell;
using legacy_record::kDoubleCell;
using legacy_record::ReadCount;

// The order of the reads is the record's layout. A record of version 22 or older has no
// text-visible cell, so the cell keeps the 1 that the constructor gave it.
void CShape::Serialize(CArch* archive, int version)
{
    CPaint::Serialize(archive, version);
    ReadSections(*archive, version);
    if (version > 22)
        m_textVisible.Serialize(archive);
    m_text.Serialize(archive, version);
    legacy_record::CheckComplete(*archive, "shape record");
}

void CShape::ReadSections(CArch& a, int version)
{
    // Bytes of a section ahead of its segments: two flag cells after version 13, one plain byte
    // for the filled flag up to it, and 4 for the segment count. Version 13 gives 1 + 4 = 5.
    int const sectionBytes = (version > 13 ? 2 * kByteCell : 1) + 4;
    int const sections = ReadCount(a, sectionBytes, "geometry sections");
    for (int g = 0; g < sections; ++g) {
        auto section = std::make_unique<GEOMETRY>(this);
        if (version > 13) {
            section->visible.Serialize(&a);
            section->filled.Serialize(&a);
        } else {
            std::uint8_t filled = 0;
            a >> filled;
            legacy_record::SetUnlessDriven(section->filled, filled);
        }
        // The leading 8 bytes are the kind and class code read below, followed by two double
        // cells; versions up to 34 count 8 bytes more.
        int const segmentBytes = 8 + 2 * kDoubleCell + (version <= 34 ? 8 : 0);
        int const segments = ReadCount(a, segmentBytes, "segments");
        for (int s = 0; s < segments; ++s) {
            std::int32_t kind = 0;
            std::int32_t classCode = 0;
            a >> kind >> classCode;
            legacy_record::CheckComplete(a, "segment");
            std::unique_ptr<CParSegment> segment = CParSegment::Create(classCode, kind);
            // Without a class there is nothing to read the segment's body with, so the start of
            // the next segment could not be found and reading stops.
            if (segment == nullptr)
                throw LegacyFormatError("unknown segment class");
            segment->Serialize(&a, version);
            // IDs count the sections as the file has them, dropped ones too.
            segment->m_geometryId = g;
            segment->m_index = s;
            segment->m_shape = this;
            // The section lives on the heap, so this pointer stays valid when its unique_ptr moves
            // into m_geometry below.
            segment->m_section = section.get();
            section->segments.push_back(std::move(segment));
        }
        // A lone start point draws nothing.
        if (section->segments.size() >= 2)
            m_geometry.push_back(std::move(section));
    }
}

// The index is a position in m_geometry, not the file's number. If the second of three sections
// was dropped, index 1 gives the third, whose segments carry m_geometryId 2.
GEOMETRY* CShape::GetGeometry(int i) const
{
    if (i < 0 || i >= GetCeometryCount())
        return nullptr;
    return m_geometry[static_cast<std::size_t>(i)].get();
}

int CShape::GetGeometrySize(int i) const
{
    GEOMETRY const* section = GetGeometry(i);
    return section != nullptr ? static_cast<int>(section->segments.size()) : -1;
}

bool CShape::IsGeometryVisible(int i) const
{
    GEOMETRY const* section = GetGeometry(i);
    return section != nullptr && section->visible.GetData() != 0;
}

bool CShape::IsVisibleAnyGeometry() const
{
    return std::any_of(m_geometry.begin(), m_geometry.end(),
                       [](auto const& section) { return section->visible.GetData() != 0; });
}

// Compares formula text, not coordinates: a path that merely ends on its start point counts as
// open. The number comes from m_geometryId, so it follows the file's numbering: id 2 looks for
// "Geometry3.X1" even when the section sits at position 1.
bool CShape::IsGeometryClosed(GEOMETRY const* section) const
{
    if (section == nullptr || section->segments.empty())
        return false;
    CParSegment const& last = *section->segments.back();
    CString x;
    CString y;
    x.Format("Geometry%d.X1", last.m_geometryId + 1);
    y.Format("Geometry%d.Y1", last.m_geometryId + 1);
    return last.m_x.GetFormulaText() == x && last.m_y.GetFormulaText() == y;
}

int CShape::GetSegmentType(int section, int segment) const
{
    GEOMETRY const* geometry = GetGeometry(section);
    if (geometry == nullptr || segment < 0 || segment >= static_cast<int>(geometry->segments.size()))
        return 0;
    return geometry->segments[static_cast<std::size_t>(segment)]->m_kind;
}

// A formula in the cell wins over the caller, and the request is then dropped silently.
void CShape::SetTextVisible(bool visible)
{
    if (!m_textVisible.IsFormulaDriven())
        m_textVisible.SetData(visible ? 1 : 0);
}

CText* CShape::GetTextBoxPtr()
{
    // An empty formula does not hide the box; the length test has to stay ahead of the look at the
    // first character.
    CString const& formula = m_text.m_text.GetFormulaText();
    if (!IsTextVisible() || (formula.GetLength() > 0 && formula[0] == '='))
        return nullptr;
    return &m_text;
}

// Works in two passes, so every segment is compiled before any is refreshed; a refresh may read a
// neighbour, as a spline start copies the end point before it. Without a tool or compiler both
// passes still run and only the link switch is skipped.
void CShape::PrepareAll(CTool* tool)
{
    CPaint::PrepareAll(tool);
    CCompiler* compiler = tool != nullptr ? tool->GetCompiler() : nullptr;
    // Sections compile without removing the links their formulas make.
    if (compiler != nullptr)
        compiler->SetRemoveLink(false);
    for (int g = 0; g < GetCeometryCount(); ++g) {
        GEOMETRY& section = *m_geometry[static_cast<std::size_t>(g)];
        for (auto& segment : section.segments) {
            segment->m_shape = this;
            segment->m_section = &section;
            legacy_cells::CompilePlain(section.visible, *this);
            legacy_cells::CompilePlain(section.filled, *this);
            segment->PrepareAll();
        }
        // Only the last segment's formulas tell.
        if (!section.segments.empty())
            section.closed = IsGeometryClosed(&section);
    }
    // The closed flags were settled above, from the formula texts as they stood before this pass
    // rebuilds them.
    for (auto const& section : m_geometry)
        for (auto& segment : section->segments) {
            segment->RefreshParam();
            segment->RebuildFormula();
        }
    legacy_cells::CompilePlain(m_textVisible, *this);
    if (compiler != nullptr)
        compiler->SetRemoveLink(true);
}

// Only m_kind changes; the object stays a CArcSegment and keeps its cells. The comparisons are
// exact, so an arc with a tiny sweep remains an arc. A segment with no predecessor cannot match on
// the end point.
void CShape::PrepareTypeSegments()
{
    for (auto const& section : m_geometry)
        for (auto const& segment : section->segments) {
            if (segment->m_kind != CParSegment::kArc && segment->m_kind != CParSegment::kEllipticalArc)
                continue;
            auto& arc = static_cast<CArcSegment&>(*segment);
            CParSegment const* previous = arc.Neighbour(-1);
            bool const atPrevious = previous != nullptr && previous->m_x.GetData() == arc.m_x.GetData() &&
                                    previous->m_y.GetData() == arc.m_y.GetData();
            if (arc.m_sweep == 0.0 || arc.m_radius2 == -1.0 || atPrevious)
                arc.m_kind = CParSegment::kLine;
        }
}

// Places the text block at the shape's position plus its own offset m_myPos, mirrored and turned
// with the shape. The sum is built in a copy, so the shape's position is untouched.
void CShape::SetPos(CPos const* parent)
{
    CPaint::SetPos(parent);
    CPos p = GetPos();
    CDPoint v = m_myPos;
    // Mirroring must precede the rotation: for v = (1, 0) with flipX and a quarter turn, the other
    // order would end at the opposite point.
    if (m_transform.flipX.GetData() != 0)
        v.x = -v.x;
    if (m_transform.flipY.GetData() != 0)
        v.y = -v.y;
    if (m_transform.angle.GetData() != 0.0)
        RotateVector(v, m_transform.angle.GetData());
    p.x += v.x;
    p.y += v.y;
    p.Plus(&m_parentPos);
    m_text.m_pos = p;
}

// All points of a section must exist before SetArrows, which measures along them. Without a tool
// the arrow lengths are taken at scale 1.
void CShape::SetDrawPoint()
{
    CTool* tool = GetTool();
    double const scale = tool != nullptr ? tool->GetScaleValue() : 1.0;
    for (auto const& section : m_geometry) {
        for (auto const& segment : section->segments)
            segment->SetDrawPoint();
        SetArrows(*section, scale);
    }
}

void CShape::SetArrows(GEOMETRY& section, double scale)
{
    int const count = static_cast<int>(section.segments.size());
    // Such a section carries no arrows: the range covers all its segments and -1 marks both ends
    // as uncut. The Arrow records keep their earlier contents.
    if (section.filled.GetData() != 0 || section.visible.GetData() == 0 || count < 2) {
        section.beginSegment = 0;
        section.endSegment = count - 1;
        section.beginPoint = section.endPoint = -1;
        return;
    }
    int const begin = m_line.beginArrow;
    int const end = m_line.endArrow;
    int const size = m_line.arrowSize;
    CParSegment::ArrowCut start;
    // Segment 0 is only the start point, so the line's beginning is looked for from segment 1.
    section.segments[1]->GetBegCoor(scale * CArrow::GetLen(begin, size), start, CArrow::IsFilled(begin));
    CParSegment::ArrowCut finish;
    section.segments.back()->GetEndCoor(scale * CArrow::GetLen(end, size), finish, CArrow::IsFilled(end));
    section.beginSegment = start.segment;
    section.beginPoint = start.point;
    section.beginCut = start.cut;
    section.endSegment = finish.segment;
    section.endPoint = finish.point;
    section.endCut = finish.cut;
    auto fill = [this, size](GEOMETRY::Arrow& arrow, int type, CParSegment::ArrowCut const& answer) {
        arrow.lineWidth = m_line.lineWidth;
        arrow.type = type;
        arrow.size = size;
        arrow.owner = this;
        arrow.tip = answer.tip;
        arrow.direction = answer.angle;
    };
    fill(section.beginArrow, begin, start);
    fill(section.endArrow, end, finish);
}

// The box is written even when the answer is false, so callers must test the result before using
// it.
bool CShape::GetVisibleMinMax(CDPoint* min, CDPoint* max) const
{
    *min = m_clipMin;
    *max = m_clipMax;
    return IsVisibleAnyGeometry() || (IsTextVisible() && !GetTextStr().IsEmpty());
}

// Unlike GetVisibleMinMax, this leaves the caller's box alone when it returns false, so one box
// can be gathered over many shapes.
bool CShape::GetClipMinMaxForExport(CDPoint& min, CDPoint& max, bool& first) const
{
    if ((m_drawFlags & 0x8) != 0 || IsHidden())
        return false;
    if (!IsVisibleAnyGeometry() && (!IsTextVisible() || GetTextStr().IsEmpty()))
        return false;
    MergeClip(min, max, first);
    return true;
}

int CShape::SetDefFormulaCD()
{
    for (auto const& section : m_geometry)
        for (auto const& segment : section->segments) {
            if (segment->m_kind != CParSegment::kEllipticalArc)
                continue;
            // Keeps bits 4 to 6 of the flags, sets bit 7 and replaces the low four bits by 1: 0x3A
            // becomes 0x30 | 0x81 = 0xB1.
            for (CSheetItem_D* cell : {&segment->m_cells[2], &segment->m_cells[3]})
                cell->SetFormulaFlags(static_cast<std::uint8_t>((cell->GetFormulaFlags() & 0x70) | 0x01 | 0x80));
            segment->SetDefFormulaCD();
        }
    // Counts all kept sections, not the arcs that were changed.
    return GetCeometryCount();
}
