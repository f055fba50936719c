#pragma once
// The data of the formula language: the hash of names, the plain cell
// names, the prefixes of compound names, the section and section-cell
// names and the table of the 72 built-in functions with their argument
// counts. Every table entry carries its name's hash, computed from the
// name when the table is built.

#include <cstdint>
#include <string_view>

#include "tagCellHandle.h"

namespace formula {

// h = (h * 2) XOR c over the name's bytes as signed 8-bit values, in 32-bit
// two's complement; the tables keep |h|.
constexpr std::uint32_t NameHash(std::string_view name)
{
    std::uint32_t h = 0;
    for (char c : name)
        h = (h << 1) ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    auto const value = static_cast<std::int32_t>(h);
    return value < 0 ? 0u - h : h;
}

// What a plain cell name binds to.
struct CellName {
    enum Binding : std::uint8_t { kPaintCell, kTextCell, kTheText, kNumber, kScale, kAlwaysFails };

    std::string_view name;
    Binding binding;
    std::uint8_t field;  // the handle's field, or the number for kNumber
    std::uint32_t hash;
};

// The 34 plain names; nullptr when unknown (looked up from the last entry).
CellName const* FindCellName(std::string_view name);

// The sections of compound references, numbered in this order.
enum class Section : std::uint8_t { kGeometry, kVariables, kControls, kItem, kConnect, kChar, kPara, kActions };
// -1 for an unknown section name.
int FindSection(std::string_view name);

// The 28 names of cells within a section, in this order.
enum class SectionCell : std::uint8_t {
    kX, kY, kA, kB, kC, kD, kId, kVisible, kFilled, kXDyn, kYDyn, kXBehavior, kYBehavior, kFont, kSize, kColor,
    kStyle, kFirstInd, kLeftInd, kRightInd, kHAlign, kAction, kMenu, kPrompt, kChecked, kDisabled, kXBehaviour,
    kYBehaviour,
};
// -1 for an unknown cell name.
int FindSectionCell(std::string_view name);

// The built-in functions in the table's order.
enum Function : std::int32_t {
    kAbs, kAcos, kAnd, kAng360, kAsin, kAtan, kAtan2, kIf, kNot, kOr, kCos, kCosh, kDeg, kLn, kLg10, kMax, kMin,
    kPi, kPow, kRad, kRand, kSign, kSin, kSinh, kSqrt, kTan, kTanh, kWorldX, kWorldY, kLocalX, kLocalY, kHip,
    kFabs, kEllipseAspect, kEllipseAngle, kTextWidth, kTextHeight, kSetf, kCenterX, kCenterY, kMod, kFloor,
    kEvalText, kValToText, kValToTextMes, kTime, kDate, kTextLeft, kTextRight, kTextLength, kXor, kGravity,
    kAutorName, kCompanyName, kTitle, kFileName, kPageName, kCircleCenterX, kCircleCenterY, kHyp, kPageNumber,
    kPagesCount, kFullFileName, kScale, kCircles3rdX, kCircles3rdY, kPageWidth, kPageHeight, kMeasure, kCut,
    kRound, kAuthorName, kFunctionCount,
};

struct FunctionEntry {
    std::string_view name;
    std::int32_t arguments;
    std::uint32_t hash;
};

extern FunctionEntry const _Functions[kFunctionCount];
// The function's number, or -1 (looked up from the last entry).
int FindFunction(std::string_view name);

// What a call leaves behind it for the function to read.
enum class CallContext : std::uint8_t { kNone, kPaint, kPaintThenCell, kCellThenPaint };
CallContext ContextOf(int function);

// The unit a number's suffix names (the first unit with that suffix,
// and "f_i", "f_if", "in_f"), or -1.
int FindUnit(std::string_view suffix);

}  // namespace formula
