#pragma once
// A width and a height, kept as a two-component vector.

#include "NSGeometryTypes.h"
#include "PointXD.h"

class CQKArch;

template <class T>
class TQKSize : public PointXD<T, 2u> {
 public:
  using Vector = PointXD<T, 2u>;

  TQKSize() = default;
  TQKSize(T width, T height) : Vector(width, height) {}
  TQKSize(Vector const& v) : Vector(v) {}  // NOLINT: results of vector arithmetic are sizes
  explicit TQKSize(NSSize const& s) : Vector(T(s.width), T(s.height)) {}

  TQKSize& operator=(NSSize const& s) {
    this->x = T(s.width);
    this->y = T(s.height);
    return *this;
  }

  T& Width() { return this->x; }
  T Width() const { return this->x; }
  T& Height() { return this->y; }
  T Height() const { return this->y; }

  NSSize GetNSSize() const { return NSSize{float(this->x), float(this->y)}; }

  // Width then height; defined for double, the form the archives hold.
  void Serialize(CQKArch& ar);
};

// The archives hold the double form; its reading and writing live in the
// framework library.
template <>
void TQKSize<double>::Serialize(CQKArch& ar);
