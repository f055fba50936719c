#pragma once
// One field of a vector-picture record written or read by the archive's
// mode, so that each record names its fields once, in archive order.

#include <string>
#include <vector>

#include "CQKArch.h"
#include "TQKPoint.h"

template <class Value>
void VFField(CQKArch& archive, Value& value)
{
    if (archive.IsStoring())
        archive << value;
    else
        archive >> value;
}

// A count of points, then the points. A stored count beyond the bytes left
// (or below zero) sets CountTooLarge and leaves the points empty.
template <class Count>
void VFPoints(CQKArch& archive, std::vector<TQKPoint<double>>& points, Count count)
{
    if (!archive.IsStoring()) {
        points.clear();
        if (count < 0 || !archive.CheckCountBeforeRead(static_cast<QKULong>(count), 16)) {
            archive.SetError(EQKArchError::CountTooLarge);
            return;
        }
        points.resize(static_cast<std::size_t>(count));
    }
    for (auto& point : points)
        point.Serialize(archive);
}

inline void VFScalePoint(TQKPoint<double>& point, double sx, double sy)
{
    point.x *= sx;
    point.y *= sy;
}
