/*
 * Keeps the defaults of attributes 285 to 297 in one static array and hands them out as a
 * read-only span, so callers share the data without a copy.
 */
#include "KQMapStyleAttribs.h"

#include <array>

namespace KQMapStyleDefaults {

namespace {

TQKRect<double> const kNoRect(0, 0, 0, 0);

// The kind tells which value field counts; the rectangle and colour are just filled with zeros.
SKQMapStyleDefault Int(EKQMapStyleAttrib id, int value)
{
    return {id, SKQMapStyleDefault::kInteger, value, kNoRect, 0};
}

// The entries copy kNoRect, so it has to stay defined above this table.
std::array<SKQMapStyleDefault, 13> const kMapDefaults = {{
    Int(kKQAttrTopicShape, eShapeLine),
    Int(kKQAttrBranchLineStyle, eConnectionStraight),
    Int(kKQAttrLineAnchor, 1),
    Int(kKQAttrTextAlignment, 4),
    Int(kKQAttrImagePosition, 0),
    Int(kKQAttrImageAlignment, 4),
    {kKQAttrTopicMargins, SKQMapStyleDefault::kRect, 0, TQKRect<double>(20, 20, 20, 20), 0},
    Int(kKQAttrTopicPadding, 10),
    Int(kKQAttrRelationStartShape, 12),
    Int(kKQAttrRelationEndShape, 4),
    {kKQAttrReservedColour, SKQMapStyleDefault::kColour, 0, kNoRect, 0xFF000000u},
    Int(kKQAttrReserved296, 2),
    Int(kKQAttrReserved297, 10),
}};

}  // namespace

std::span<SKQMapStyleDefault const> Table()
{
    return kMapDefaults;
}

}  // namespace KQMapStyleDefaults
