/*
 * Turns a compiled reference into a pointer to the cell it names, using the object as it stands at
 * that moment. Resolve takes the object from the handle and picks a helper by row kind; the helper
 * finds the row first and then the field within it. Several helpers list their cells in an array
 * whose order gives the field number its meaning, so an array and the matching field numbers in
 * the header must change together. A missing object, row or field ends in null, which the caller
 * has to check.
 */
#include "tagCellHandle.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "CDocProperties.h"
#include "CPaint.h"
#include "CShape.h"
#include "CText.h"
#include "CTool.h"

namespace {

// The vector keeps ownership, so the pointer is good only until that row is deleted. An empty
// entry in the vector also comes back as null.
template <class Record>
Record* RowAt(std::vector<std::unique_ptr<Record>> const& rows, std::int32_t index)
{
    // Negative indexes are refused first, so the cast to size_t never sees one. With 3 rows,
    // indexes 0 to 2 pass.
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
        return nullptr;
    return rows[static_cast<std::size_t>(index)].get();
}

CSheetItem* PaintCell(CPaint& paint, std::uint8_t field)
{
    TRANSFORM& t = paint.m_transform;
    // In the order of PaintField, from kHeight at 0 to kFillForeground at 13.
    CSheetItem* const cells[] = {&t.height, &t.width, &paint.m_beginX, &paint.m_beginY, &paint.m_endX,
                                 &paint.m_endY, &t.angle, &t.localPinX, &t.localPinY, &t.originX, &t.originY,
                                 &t.flipX, &t.flipY, &paint.m_fill};
    // kShowText is 14, one past the end of the array, and its cell comes from a call, so it is
    // handled before the range test.
    if (field == tagCellHandle::kShowText)
        return paint.GetTextVisiblePtr();
    return field < std::size(cells) ? cells[field] : nullptr;
}

CSheetItem* TextCell(CText* text, std::uint8_t field)
{
    if (text == nullptr)
        return nullptr;
    TEXTTRANSFORM& t = text->m_transform;
    TXTBLOCKFORMAT& b = text->m_block;
    // In the order of TextField, from kTextWidth at 0 to kTheText at 13.
    CSheetItem* const cells[] = {&t.width, &t.height, &t.angle, &t.originX, &t.originY, &t.pinX, &t.pinY,
                                 &b.verticalAlign, &b.topMargin, &b.bottomMargin, &b.leftMargin,
                                 &b.rightMargin, &b.background, &text->m_text};
    return field < std::size(cells) ? cells[field] : nullptr;
}

CSheetItem* SegmentCell(CPaint& paint, std::int32_t section, std::int32_t index, std::uint8_t field)
{
    // The geometry is reached through CShape, so a paint of another class gives null here and the
    // next two lookups pass that null on.
    auto* shape = dynamic_cast<CShape*>(&paint);
    GEOMETRY* geometry = shape != nullptr ? RowAt(shape->m_geometry, section) : nullptr;
    CParSegment* segment = geometry != nullptr ? RowAt(geometry->segments, index) : nullptr;
    if (segment == nullptr)
        return nullptr;
    if (field == 0)
        return &segment->m_x;
    if (field == 1)
        return &segment->m_y;
    // Fields 2 to 5 become control cells 0 to 3, limited to the number that the segment's class
    // and kind have. With two control cells, field 3 gives m_cells[1] and field 4 gives null.
    int const control = field - 2;
    if (control < 0 || control >= CParSegment::ControlCellCount(segment->m_class, segment->m_kind))
        return nullptr;
    return &segment->m_cells[control];
}

CSheetItem* SectionCell(CPaint& paint, std::int32_t section, std::uint8_t field)
{
    auto* shape = dynamic_cast<CShape*>(&paint);
    GEOMETRY* geometry = shape != nullptr ? RowAt(shape->m_geometry, section) : nullptr;
    if (geometry == nullptr || field > 1)
        return nullptr;
    return field == 0 ? &geometry->visible : &geometry->filled;
}

CSheetItem* ControlCell(CPaint& paint, std::int32_t index, std::uint8_t field)
{
    tagCONTROLDOT* dot = RowAt(paint.m_controlDots, index);
    if (dot == nullptr)
        return nullptr;
    CSheetItem* const cells[] = {&dot->x, &dot->y, &dot->xDynamic, &dot->yDynamic, &dot->xBehaviour, &dot->yBehaviour};
    return field < std::size(cells) ? cells[field] : nullptr;
}

CSheetItem* PairCell(CSheetItem* x, CSheetItem* y, std::uint8_t field)
{
    return field == 0 ? x : field == 1 ? y : nullptr;
}

CSheetItem* CharacterCell(CText* text, std::int32_t index, std::uint8_t field)
{
    CHARACTER* run = text != nullptr ? RowAt(text->m_runs, index) : nullptr;
    if (run == nullptr)
        return nullptr;
    CSheetItem* const cells[] = {&run->font, &run->size, &run->colour, &run->style};
    return field < std::size(cells) ? cells[field] : nullptr;
}

CSheetItem* ParagraphCell(CText* text, std::int32_t index, std::uint8_t field)
{
    PARAGRAF* paragraph = text != nullptr ? RowAt(text->m_paragraphs, index) : nullptr;
    if (paragraph == nullptr)
        return nullptr;
    // The file keeps left, right and first indent in that order.
    CSheetItem* const cells[] = {&paragraph->spacing[2], &paragraph->spacing[0], &paragraph->spacing[1],
                                 &paragraph->alignment};
    return field < std::size(cells) ? cells[field] : nullptr;
}

CSheetItem* ActionCell(CPaint& paint, std::int32_t index, std::uint8_t field)
{
    tagACTION* action = RowAt(paint.m_actions, index);
    if (action == nullptr)
        return nullptr;
    CSheetItem* const cells[] = {&action->action, &action->menu, &action->prompt, &action->checked, &action->disabled};
    return field < std::size(cells) ? cells[field] : nullptr;
}

CSheetItem* ScaleCell(CPaint& paint)
{
    // A paint without a tool, or a tool without document properties, has no scale cell to offer.
    CTool* tool = paint.GetTool();
    CDocProperties* properties = tool != nullptr ? tool->GetDocProperties() : nullptr;
    return properties != nullptr ? &properties->GetScaleSheet() : nullptr;
}

}  // namespace

// The pointer leads into the object's own data, so it should be used at once and not kept while
// rows may be rebuilt.
CSheetItem* tagCellHandle::Resolve() const
{
    CPaint* paint = object.Get();
    if (paint == nullptr)
        return nullptr;
    switch (row) {
    case kPaint: return PaintCell(*paint, field);
    case kText: return TextCell(paint->GetTextPtr(true), field);
    case kSection: return SectionCell(*paint, section, field);
    case kSegment: return SegmentCell(*paint, section, index, field);
    // Variables and connection points are both addressed by x and y alone, so they share PairCell.
    // The row is tested before the addresses of its members are taken.
    case kVariable: {
        tagVARIABLE* variable = RowAt(paint->m_variables, index);
        return variable != nullptr ? PairCell(&variable->x, &variable->y, field) : nullptr;
    }
    case kControl: return ControlCell(*paint, index, field);
    case kConnect: {
        tagConnectDot* dot = RowAt(paint->m_connectDots, index);
        return dot != nullptr ? PairCell(&dot->x, &dot->y, field) : nullptr;
    }
    case kCharacter: return CharacterCell(paint->GetTextPtr(false), index, field);
    case kParagraph: return ParagraphCell(paint->GetTextPtr(false), index, field);
    case kAction: return ActionCell(*paint, index, field);
    case kScale: return ScaleCell(*paint);
    case kNoRow: break;
    }
    return nullptr;
}
