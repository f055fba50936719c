#pragma once
// A shape: a paint whose outline is a list of geometry sections, with a
// text-visible cell and a rich text block. It owns its sections and text.
// After reading, PrepareAll compiles its cells and brings its segments
// into their working state; SetDrawPoint then computes every segment's
// drawn points and each open section's arrow data.

#include <memory>
#include <vector>

#include "CPaint.h"
#include "CText.h"
#include "GEOMETRY.h"

class CShape : public CPaint {
public:
    CShape() { m_textVisible.SetData(1); }

    // The paint record, the sections, the text-visible cell and the text.
    void Serialize(CArch* archive, int version) override;
    int GetIDClass() const override { return kShape; }
    void ChangeFontNumbers(CChangesList* list) override { m_text.ChangeFontNumbers(list); }
    CString GetTextStr() const override { return m_text.m_text.GetData(); }
    CText* GetTextPtr(bool) override { return &m_text; }
    CSheetItem* GetTextVisiblePtr() override { return &m_textVisible; }

    void PrepareAll(CTool* tool) override;
    void SetDrawPoint() override;
    void SetPos(CPos const* parent) override;
    bool GetVisibleMinMax(CDPoint* min, CDPoint* max) const override;
    bool GetClipMinMaxForExport(CDPoint& min, CDPoint& max, bool& first) const override;

    // Sections, counted from 0; out of range gives null, -1, 0 or false.
    int GetCeometryCount() const { return static_cast<int>(m_geometry.size()); }
    GEOMETRY* GetGeometry(int i) const;
    // The number of segments of section i.
    int GetGeometrySize(int i) const override;
    bool IsGeometryVisible(int i) const;
    bool IsVisibleAnyGeometry() const;
    // Whether the last segment's X and Y formulas are exactly
    // "Geometry<n>.X1" and "Geometry<n>.Y1", n the section's number from 1.
    bool IsGeometryClosed(GEOMETRY const* section) const;
    int GetSegmentType(int section, int segment) const;
    // Arcs that cannot bend (sweep exactly 0, no circle, or ending where
    // the segment before ends) become straight lines.
    void PrepareTypeSegments();
    // Every elliptical arc's C and D become automatic formulas of its
    // aspect and rotation, whatever they held; the section count.
    int SetDefFormulaCD();

    bool IsTextVisible() const override { return m_textVisible.GetData() != 0; }
    CPaint* GetShapePtr(bool) override { return this; }
    void SetTextVisible(bool visible);
    // The text block when it is shown and its text is not a formula
    // beginning with "=".
    CText* GetTextBoxPtr() override;

    std::vector<std::unique_ptr<GEOMETRY>> m_geometry;
    CSheetItem_B m_textVisible;
    CText m_text;

private:
    void ReadSections(CArch& archive, int version);
    // The arrow data of one section from its drawn points.
    void SetArrows(GEOMETRY& section, double scale);
};
