#pragma once
// The grid's default style: the twenty attributes the grid kernel gives it,
// in ascending ID order. The same values stand in for an attribute that a
// damaged default style lacks, so that pens, brushes and fonts always get one.

#include <span>

#include "GY_COLOR.h"

class CQKVariant;

struct SQKGridDefaultAttribute {
    enum EKind { kColor, kInt, kDouble, kText, kEmpty };

    int id;
    EKind kind;
    GY_ARGB rgb;        // kColor
    double number;      // kInt, kDouble
    wchar_t const* text;  // kText

    bool IsColor() const { return kind == kColor; }
    GY_COLOR GetColor() const;
    CQKVariant GetVariant() const;
};

// IDs 1 to 20, in order.
std::span<SQKGridDefaultAttribute const> QKGridDefaultAttributes();
// The entry of an ID, or null for an ID outside 1 to 20.
SQKGridDefaultAttribute const* QKGridDefaultAttribute(int id);
