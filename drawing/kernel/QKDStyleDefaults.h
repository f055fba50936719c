#pragma once
// The values a fresh drawing kernel installs in its default style for the
// drawing library's identifiers 1 to 22, as one table. The kernel fills the
// default style from it, and styles fall back on it for an identifier that
// nothing in their chain answers.

#include <span>

#include "CQKVariant.h"
#include "GY_COLOR.h"
#include "QKDStyleAttribID.h"

class ClassID;

struct SQKDStyleDefault {
    enum EKind { kColour, kReal, kInteger, kText };

    EQKDStyleAttribID id;
    EKind kind;
    QKULong colour;  // 0xAABBGGRR: red in the low byte, alpha in the top byte
    double real;
    int integer;
    wchar_t const* text;
};

namespace QKDStyleDefaults {

inline constexpr QKULong kOpaqueBlack = 0xFF000000u;
inline constexpr QKULong kOpaqueWhite = 0xFFFFFFFFu;

std::span<SQKDStyleDefault const> Table();
// The entry of an identifier, or null.
SQKDStyleDefault const* Find(int id);
// The class record of the attribute an entry installs.
ClassID const* RecordOf(SQKDStyleDefault const& entry);
// The entry's value; opaque black and an empty variant for identifiers
// without an entry.
GY_COLOR Colour(int id);
CQKVariant Variant(int id);
// An ARGB colour from a 0xAABBGGRR word.
GY_COLOR ColourFromWord(QKULong word);

}  // namespace QKDStyleDefaults
