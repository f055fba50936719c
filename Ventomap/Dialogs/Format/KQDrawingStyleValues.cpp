/*
 * Reads and writes single style attributes of a drawing. The readers go through Inherited and
 * return nullopt when the attribute is missing or of another class; the setters go through Own,
 * which may add an attribute to the drawing's custom style. A null or deleted drawing is accepted
 * by both: readers return nullopt and setters do nothing, so a write that finds no attribute is
 * silent.
 */
#include "KQDrawingStyleValues.h"

#include "GY_COLOR.h"
#include "QKDDrawing.h"
#include "QKDStyle.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribRect.h"
#include "QKDStyleAttribVariant.h"

namespace kq_style_values {

namespace {

CQKDStyleAttrib* Inherited(CQKDDrawing* drawing, EQKDStyleAttribID id)
{
    if (drawing == nullptr || drawing->IsDelete())
        return nullptr;
    CQKDStyle* style = drawing->GetStyle(false);
    return style != nullptr ? style->GetAttribIn(id, false, false) : nullptr;
}

// The drawing's own attribute, made of the record's class when neither the
// drawing nor a master has one.
template <class Attrib>
Attrib* Own(CQKDDrawing* drawing, EQKDStyleAttribID id, ClassID const* record)
{
    if (drawing == nullptr || drawing->IsDelete())
        return nullptr;
    CQKDStyle* own = drawing->GetCustomStyle();
    if (own == nullptr)
        return nullptr;
    CQKDStyleAttrib* attrib = own->GetAttribIn(id, true, true);
    // The cast fails for a missing attribute as well as for one of another class, and both lead to
    // AddAttribIn with the record of the wanted class. The result is cast once more below, so an
    // add that fails ends as null and not as a wrong type.
    if (dynamic_cast<Attrib*>(attrib) == nullptr)
        attrib = own->AddAttribIn(id, record);
    return dynamic_cast<Attrib*>(attrib);
}

QKULong WordOf(GY_COLOR const& colour)
{
    GY_ARGB const argb = colour.GetConvertedARGB();
    // Each byte is widened before its shift: as an int, an alpha of 128 or more moved up 24 bits
    // would reach the sign bit. Red 0x11, green 0x22, blue 0x33 and alpha 0xFF give 0xFF332211.
    return static_cast<QKULong>(argb.red) | static_cast<QKULong>(argb.green) << 8 |
           static_cast<QKULong>(argb.blue) << 16 | static_cast<QKULong>(argb.alpha) << 24;
}

}  // namespace

std::optional<QKULong> Colour(CQKDDrawing* drawing, EQKDStyleAttribID id)
{
    if (auto* attrib = dynamic_cast<CQKDStyleAttribColor*>(Inherited(drawing, id)))
        return WordOf(attrib->Value());
    return std::nullopt;
}

std::optional<int> Integer(CQKDDrawing* drawing, EQKDStyleAttribID id)
{
    if (auto* attrib = dynamic_cast<CQKDStyleAttribVariant*>(Inherited(drawing, id)))
        return attrib->Value().AsInteger();
    return std::nullopt;
}

std::optional<double> Real(CQKDDrawing* drawing, EQKDStyleAttribID id)
{
    if (auto* attrib = dynamic_cast<CQKDStyleAttribVariant*>(Inherited(drawing, id)))
        return attrib->Value().AsDouble();
    return std::nullopt;
}

std::optional<SKQRectValue> Rect(CQKDDrawing* drawing, EQKDStyleAttribID id)
{
    if (auto* attrib = dynamic_cast<CQKDStyleAttribRect*>(Inherited(drawing, id))) {
        TQKRect<double> const& rect = attrib->Value();
        return SKQRectValue{rect.left, rect.top, rect.right, rect.bottom};
    }
    return std::nullopt;
}

void SetOwnColour(CQKDDrawing* drawing, EQKDStyleAttribID id, QKULong colour)
{
    if (auto* attrib = Own<CQKDStyleAttribColor>(drawing, id, &class_CQKDStyleAttribColor)) {
        GY_COLOR value;
        // GY_ARGB is filled in the order alpha, red, green, blue, while the word has red lowest.
        // Each cast keeps the low byte of the shifted word, so 0xFF332211 splits into 0xFF, 0x11,
        // 0x22 and 0x33.
        value.SetColorARGB(GY_ARGB{static_cast<std::uint8_t>(colour >> 24), static_cast<std::uint8_t>(colour),
                                   static_cast<std::uint8_t>(colour >> 8), static_cast<std::uint8_t>(colour >> 16)});
        attrib->SetValue(value);
    }
}

void SetOwnInteger(CQKDDrawing* drawing, EQKDStyleAttribID id, int value)
{
    if (auto* attrib = Own<CQKDStyleAttribVariant>(drawing, id, &class_CQKDStyleAttribVariant))
        attrib->SetValue(value);
}

void SetOwnReal(CQKDDrawing* drawing, EQKDStyleAttribID id, double value)
{
    if (auto* attrib = Own<CQKDStyleAttribVariant>(drawing, id, &class_CQKDStyleAttribVariant))
        attrib->SetValue(value);
}

void SetOwnRect(CQKDDrawing* drawing, EQKDStyleAttribID id, SKQRectValue const& value)
{
    if (auto* attrib = Own<CQKDStyleAttribRect>(drawing, id, &class_CQKDStyleAttribRect))
        attrib->SetValue(TQKRect<double>(value.left, value.top, value.right, value.bottom));
}

}  // namespace kq_style_values
