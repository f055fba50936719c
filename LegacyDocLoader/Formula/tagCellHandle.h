#pragma once
// Where a compiled reference finds its cell: the object that holds it, the
// row of that object (its own cells, its text block, a geometry section or
// segment, a variable, control or connection point, a character run, a
// paragraph, an action, or the document's scale) and the cell within the
// row. The cell is looked up on every evaluation, so rows that an object
// deletes and re-creates are found anew, and a row or object that is gone
// fails the formula instead of being read after it was freed.

#include <cstdint>

#include "PaintHandle.h"

class CSheetItem;

struct tagCellHandle {
    enum Row : std::uint8_t {
        kNoRow,
        kPaint,       // field: PaintField
        kText,        // field: TextField
        kSection,     // section; field: 0 visible, 1 filled
        kSegment,     // section, index; field: 0 x, 1 y, 2 to 5 a to d
        kVariable,    // index; field: 0 x, 1 y
        kControl,     // index; field: 0 x, 1 y, 2 xdyn, 3 ydyn, 4 xbehaviour, 5 ybehaviour
        kConnect,     // index; field: 0 x, 1 y
        kCharacter,   // index; field: 0 font, 1 size, 2 colour, 3 style
        kParagraph,   // index; field: 0 first, 1 left, 2 right indent, 3 alignment
        kAction,      // index; field: 0 action, 1 menu, 2 prompt, 3 checked, 4 disabled
        kScale,       // the document's scale cell, through the object's tool
    };
    enum PaintField : std::uint8_t {
        kHeight, kWidth, kBeginX, kBeginY, kEndX, kEndY, kAngle, kLocPinX, kLocPinY, kOriginX, kOriginY,
        kFlipX, kFlipY, kFillForeground, kShowText,
    };
    enum TextField : std::uint8_t {
        kTextWidth, kTextHeight, kTextAngle, kTextOriginX, kTextOriginY, kTextPinX, kTextPinY,
        kVerticalAlign, kTopMargin, kBottomMargin, kLeftMargin, kRightMargin, kBackground, kTheText,
    };

    bool IsSet() const { return row != kNoRow; }
    // The cell, or null when the object, row or cell is not there.
    CSheetItem* Resolve() const;

    PaintHandle object;
    Row row = kNoRow;
    std::uint8_t field = 0;
    std::int32_t section = 0;  // counted from 0
    std::int32_t index = 0;    // counted from 0
};
