#pragma once
// A point of the plane, y growing downwards.

#include <cmath>

#include "NSGeometryTypes.h"
#include "PointXD.h"

class CQKArch;

template <class T>
class TQKPoint : public PointXD<T, 2u> {
 public:
  using Vector = PointXD<T, 2u>;

  TQKPoint() = default;
  TQKPoint(T x, T y) : Vector(x, y) {}
  TQKPoint(Vector const& v) : Vector(v) {}  // NOLINT: results of vector arithmetic are points
  explicit TQKPoint(Vector const* v) : Vector(v ? *v : Vector()) {}
  explicit TQKPoint(NSPoint const& p) : Vector(T(p.x), T(p.y)) {}

  TQKPoint& operator=(NSPoint const& p) {
    this->x = T(p.x);
    this->y = T(p.y);
    return *this;
  }

  NSPoint GetNSPoint() const { return NSPoint{float(this->x), float(this->y)}; }

  static T Distance(TQKPoint const& a, TQKPoint const& b) {
    T const dx = a.x - b.x;
    T const dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
  }

  // x then y; defined for double, the form the archives hold.
  void Serialize(CQKArch& ar);
};

// The archives hold the double form; its reading and writing live in the
// framework library.
template <>
void TQKPoint<double>::Serialize(CQKArch& ar);
