#pragma once
// A shape: a paint whose outline is a list of geometry sections, with a
// text-visible cell and a rich text block. It owns its sections and text.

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
    int GetGeometrySize(int) const override { return static_cast<int>(m_geometry.size()); }
    void ChangeFontNumbers(CChangesList* list) override { m_text.ChangeFontNumbers(list); }
    CString GetTextStr() const override { return m_text.m_text.GetData(); }
    CText* GetTextPtr(bool) override { return &m_text; }
    CSheetItem* GetTextVisiblePtr() override { return &m_textVisible; }

    std::vector<std::unique_ptr<GEOMETRY>> m_geometry;
    CSheetItem_B m_textVisible;
    CText m_text;

private:
    void ReadSections(CArch& archive, int version);
};
