#pragma once
// Reading a drawing's style as the palettes show it (with what it inherits
// from its masters) and writing into the drawing's own style, where an
// attribute is made when it is missing. Colours are colour words,
// 0xAABBGGRR: a style's colour keeps its alpha.

#include <optional>

#include "QKDStyleAttribID.h"
#include "QKTypes.h"

class CQKDDrawing;

struct SKQRectValue {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

namespace kq_style_values {

std::optional<QKULong> Colour(CQKDDrawing* drawing, EQKDStyleAttribID id);
std::optional<int> Integer(CQKDDrawing* drawing, EQKDStyleAttribID id);
std::optional<double> Real(CQKDDrawing* drawing, EQKDStyleAttribID id);
std::optional<SKQRectValue> Rect(CQKDDrawing* drawing, EQKDStyleAttribID id);

void SetOwnColour(CQKDDrawing* drawing, EQKDStyleAttribID id, QKULong colour);
void SetOwnInteger(CQKDDrawing* drawing, EQKDStyleAttribID id, int value);
void SetOwnReal(CQKDDrawing* drawing, EQKDStyleAttribID id, double value);
void SetOwnRect(CQKDDrawing* drawing, EQKDStyleAttribID id, SKQRectValue const& value);

// The alpha byte of a colour word, and the word with another alpha.
inline int AlphaOf(QKULong colour) { return static_cast<int>((colour >> 24) & 0xFF); }
inline QKULong WithAlpha(QKULong colour, int alpha)
{
    return (colour & 0x00FFFFFFu) | (static_cast<QKULong>(alpha & 0xFF) << 24);
}

}  // namespace kq_style_values
