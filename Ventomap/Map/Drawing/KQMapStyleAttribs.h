#pragma once
// The application's style attributes, 285 to 297, beside the drawing
// library's 1 to 22: what a topic looks like (shape, branch lines, anchor,
// text and picture arrangement, margins, padding) and what an imported map
// said of its relations' ends. Every mind-map draw kernel adds them to its
// default style with the defaults below; a topic's own style holds one only
// where the topic overrides it.

#include <cstdint>
#include <span>

#include "QKDStyleAttribID.h"
#include "TQKRect.h"

enum EKQMapStyleAttrib : std::int32_t {
    kKQAttrTopicShape = 285,         // EShapeType
    kKQAttrBranchLineStyle = 286,    // EConnectionStyle of the lines to the subtopics
    kKQAttrLineAnchor = 287,         // 0 facing side, 1 centre, 2 spread along the side
    kKQAttrTextAlignment = 288,      // 0 left, 1 right, 4 centred
    kKQAttrImagePosition = 289,      // 0 left, 1 right, 2 above, 3 below the text
    kKQAttrImageAlignment = 290,     // across that arrangement
    kKQAttrTopicMargins = 291,       // rectangle
    kKQAttrTopicPadding = 292,       // integer, read as a double
    kKQAttrRelationStartShape = 293, // kept from imported maps, not drawn
    kKQAttrRelationEndShape = 294,   // kept from imported maps, not drawn
    kKQAttrReservedColour = 295,
    kKQAttrReserved296 = 296,
    kKQAttrReserved297 = 297,
};

inline constexpr EQKDStyleAttribID KQAttrib(EKQMapStyleAttrib id) { return static_cast<EQKDStyleAttribID>(id); }

// Topic shapes; 9 to 17 are callouts, which have no branch line.
enum EShapeType : std::int32_t {
    eShapeNone = 0,
    eShapeLine = 1,
    eShapeRectangle = 2,
    eShapeRoundedRectangle = 3,
    eShapeHexagon = 4,
    eShapeOctagon = 5,
    eShapeCircle = 6,
    eShapeOval = 7,
    eShapeImage = 8,
    eShapeFirstCallout = 9,
    eShapePictureCallout = 17,
};

inline constexpr bool IsCalloutShape(int shape) { return shape >= eShapeFirstCallout && shape <= eShapePictureCallout; }

// Branch line styles.
enum EConnectionStyle : std::int32_t {
    eConnectionNoLine = 0,
    eConnectionStraight = 1,
    eConnectionArc = 2,
    eConnectionCurve = 3,
    eConnectionElbow = 4,
    eConnectionRoundedElbow = 5,
    eConnectionShearedElbow = 6,
    eConnectionAngle = 7,
};

struct SKQMapStyleDefault {
    enum EKind { kInteger, kRect, kColour };

    EKQMapStyleAttrib id;
    EKind kind;
    int integer;
    TQKRect<double> rect;
    std::uint32_t colour;  // 0xAABBGGRR
};

namespace KQMapStyleDefaults {

// In ascending ID order, the order the kernel adds them.
std::span<SKQMapStyleDefault const> Table();

}  // namespace KQMapStyleDefaults
