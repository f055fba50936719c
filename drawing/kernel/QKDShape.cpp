/*
 * Converts points between a frame's coordinates and its 0 to 1 range, makes sibling segments
 * through the object manager and reduces angles to one turn.
 */
#include "QKDShape.h"

#include <cmath>

#include "CQKObjectManagerT.h"

QK_IMPLEMENT_RTTI(CQKDShape, CQKDObject)

TQKPoint<double> CQKDShape::NormalizePoint(TQKPoint<double> const& point, TQKRect<double> const& frame)
{
    // The frame needs a width and height other than zero; RecalcNewRect widens a flat extent
    // before it comes here.
    return {(point.x - frame.left) / frame.Width(), (point.y - frame.top) / frame.Height()};
}

TQKPoint<double> CQKDShape::UnNormalizePoint(TQKPoint<double> const& point, TQKRect<double> const& frame)
{
    return {point.x * frame.Width() + frame.left, point.y * frame.Height() + frame.top};
}

CQKDShape* CQKDShape::CreateSibling(ClassID const* record) const
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return nullptr;
    return dynamic_cast<CQKDShape*>(objects->CreateObjectByClassID(record));
}

double NormalizeAngle(double angle)
{
    constexpr double kTurn = 6.283185307;
    if (!std::isfinite(angle))
        return angle;
    if (angle >= 0.0 && angle <= kTurn)
        return angle;
    // fmod keeps the sign, so -1 stays -1 and becomes 5.283185307.
    double reduced = std::fmod(angle, kTurn);
    if (reduced < 0.0)
        reduced += kTurn;
    return reduced;
}
