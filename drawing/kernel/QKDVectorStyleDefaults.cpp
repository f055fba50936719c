/*
 * Answers the style interface from the table of default attributes. Each getter looks its values
 * up by attribute id and assembles a pen, brush or font from them; nothing is cached between
 * calls. Numbers go through two small helpers that turn a missing entry into 0.
 */
#include "QKDVectorStyleDefaults.h"

#include "GYDrawFunc.h"
#include "QKDStyleDefaults.h"

namespace {

double VectorDefaultReal(int id)
{
    SQKDStyleDefault const* entry = QKDStyleDefaults::Find(id);
    if (entry == nullptr)
        return 0.0;
    // An entry not marked real is converted from its integer, so a width stored as integer 2 comes
    // back as 2.0.
    return entry->kind == SQKDStyleDefault::kReal ? entry->real : entry->integer;
}

// The entry's kind is not consulted here, so pass only ids whose value is held as an integer.
int VectorDefaultInteger(int id)
{
    SQKDStyleDefault const* entry = QKDStyleDefaults::Find(id);
    return entry == nullptr ? 0 : entry->integer;
}

}  // namespace

CGYPen CQKDVectorStyleDefaults::getPen() const
{
    return CreatePatternGYPen(VectorDefaultInteger(kQKDAttrLinePattern), QKDStyleDefaults::Colour(kQKDAttrLineColor),
                              VectorDefaultReal(kQKDAttrLineWidth));
}

CGYBrush CQKDVectorStyleDefaults::getBrush() const
{
    return CreatePatternGYBrush(VectorDefaultInteger(kQKDAttrFillPattern),
                                QKDStyleDefaults::Colour(kQKDAttrFillForeColor),
                                QKDStyleDefaults::Colour(kQKDAttrFillBackColor), nullptr);
}

CGYFont CQKDVectorStyleDefaults::getFont() const
{
    // The face is text and bypasses the numeric helpers; without an entry the font is given a null
    // face name.
    SQKDStyleDefault const* face = QKDStyleDefaults::Find(kQKDAttrFontFace);
    return CGYFont(face != nullptr ? face->text : nullptr, VectorDefaultReal(kQKDAttrFontSize),
                   VectorDefaultInteger(kQKDAttrFontStyle), VectorDefaultInteger(kQKDAttrFontFourth));
}

CGYBrush CQKDVectorStyleDefaults::getFontColors() const
{
    return CGYBrush(CGYBrush::kSolid, QKDStyleDefaults::Colour(kQKDAttrTextColor),
                    QKDStyleDefaults::Colour(kQKDAttrTextBackColor));
}

CGYBrush CQKDVectorStyleDefaults::getShadow(double& angle, double& distance) const
{
    // Both outputs are written on every call, whatever pattern the returned brush has.
    angle = VectorDefaultReal(kQKDAttrShadowAngle);
    distance = VectorDefaultReal(kQKDAttrShadowSize);
    return CreatePatternGYBrush(VectorDefaultInteger(kQKDAttrShadowPattern),
                                QKDStyleDefaults::Colour(kQKDAttrShadowForeColor),
                                QKDStyleDefaults::Colour(kQKDAttrShadowBackColor), nullptr);
}
