/*
 * Answers lookups by identifier in one constant table of built-in style values. Each entry fills
 * the field its kind names and leaves the other value fields zero or null, so Colour and Variant
 * check the kind before they read a field. The table lives as long as the program, and so do the
 * pointers and spans handed out.
 */
#include "QKDStyleDefaults.h"

#include <array>

#include "FrameworkClassRecords.h"

namespace {

using Kind = SQKDStyleDefault::EKind;
constexpr QKULong kBlack = QKDStyleDefaults::kOpaqueBlack;
constexpr QKULong kWhite = QKDStyleDefaults::kOpaqueWhite;

// A new row needs a larger count: a surplus row does not compile, while too large a count leaves
// zeroed rows that look like colour entries for identifier 0.
constexpr std::array<SQKDStyleDefault, 22> kDefaults{{
    {kQKDAttrLineColor, Kind::kColour, kBlack, 0.0, 0, nullptr},
    {kQKDAttrSecondLineColor, Kind::kColour, kBlack, 0.0, 0, nullptr},
    {kQKDAttrLineWidth, Kind::kReal, 0, 1.0, 0, nullptr},
    {kQKDAttrLinePattern, Kind::kInteger, 0, 0.0, 1, nullptr},
    {kQKDAttrFillForeColor, Kind::kColour, kBlack, 0.0, 0, nullptr},
    {kQKDAttrFillBackColor, Kind::kColour, kWhite, 0.0, 0, nullptr},
    {kQKDAttrFillPattern, Kind::kInteger, 0, 0.0, 1, nullptr},
    {kQKDAttrShadowForeColor, Kind::kColour, kBlack, 0.0, 0, nullptr},
    {kQKDAttrShadowBackColor, Kind::kColour, kBlack, 0.0, 0, nullptr},
    {kQKDAttrShadowPattern, Kind::kInteger, 0, 0.0, 1, nullptr},
    {kQKDAttrShadowSize, Kind::kReal, 0, 0.0, 0, nullptr},
    // Not exactly a quarter turn: documents carry this value.
    {kQKDAttrShadowAngle, Kind::kReal, 0, 1.57, 0, nullptr},
    {kQKDAttrFontFace, Kind::kText, 0, 0.0, 0, L"Lucida Grande"},
    {kQKDAttrFontSize, Kind::kInteger, 0, 0.0, 10, nullptr},
    {kQKDAttrFontStyle, Kind::kInteger, 0, 0.0, 0, nullptr},
    {kQKDAttrFontFourth, Kind::kInteger, 0, 0.0, 3, nullptr},
    {kQKDAttrTextFlags, Kind::kInteger, 0, 0.0, 0, nullptr},
    {kQKDAttrTextColor, Kind::kColour, kBlack, 0.0, 0, nullptr},
    {kQKDAttrTextBackColor, Kind::kColour, kWhite, 0.0, 0, nullptr},
    {kQKDAttrAlignment, Kind::kInteger, 0, 0.0, 0, nullptr},
    {kQKDAttrArrowBegin, Kind::kInteger, 0, 0.0, 0, nullptr},
    {kQKDAttrArrowEnd, Kind::kInteger, 0, 0.0, 0, nullptr},
}};

}  // namespace

namespace QKDStyleDefaults {

std::span<SQKDStyleDefault const> Table()
{
    return kDefaults;
}

SQKDStyleDefault const* Find(int id)
{
    for (SQKDStyleDefault const& entry : kDefaults) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

ClassID const* RecordOf(SQKDStyleDefault const& entry)
{
    // Colours have a class of their own; reals, integers and texts share the variant class.
    return entry.kind == SQKDStyleDefault::kColour ? &class_CQKDStyleAttribColor : &class_CQKDStyleAttribVariant;
}

GY_COLOR ColourFromWord(QKULong word)
{
    GY_ARGB argb;
    // Each cast keeps the low eight bits of the shifted word: 0xFF0000C8 gives alpha 255, red 200,
    // green 0 and blue 0.
    argb.alpha = static_cast<std::uint8_t>(word >> 24);
    argb.red = static_cast<std::uint8_t>(word);
    argb.green = static_cast<std::uint8_t>(word >> 8);
    argb.blue = static_cast<std::uint8_t>(word >> 16);
    GY_COLOR colour;
    colour.SetColorARGB(argb);
    return colour;
}

GY_COLOR Colour(int id)
{
    SQKDStyleDefault const* entry = Find(id);
    // The kind must match as well: asked for the line width, whose entry is a real, this gives
    // opaque black instead of the entry's unused colour field.
    return ColourFromWord(entry != nullptr && entry->kind == SQKDStyleDefault::kColour ? entry->colour : kBlack);
}

CQKVariant Variant(int id)
{
    CQKVariant value;
    SQKDStyleDefault const* entry = Find(id);
    if (entry == nullptr)
        return value;
    switch (entry->kind) {
    case SQKDStyleDefault::kReal: value.SetValue(entry->real); break;
    case SQKDStyleDefault::kInteger: value.SetValue(entry->integer); break;
    case SQKDStyleDefault::kText: value.SetValue(entry->text); break;
    // A colour leaves the variant empty, the same answer an unknown identifier gets.
    case SQKDStyleDefault::kColour: break;
    }
    return value;
}

}  // namespace QKDStyleDefaults
