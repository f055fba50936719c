#pragma once
// A rectangle kept as its left-top and right-bottom corners, y growing
// downwards (top is the smaller y). It is not kept normalised: right may lie
// left of left until Normalize is called, and callers rely on building
// rectangles from two arbitrary points.

#include <algorithm>

#include "NSGeometryTypes.h"
#include "TQKPoint.h"
#include "TQKSize.h"

class CQKArch;

template <class T>
class TQKRect {
 public:
  using PointType = TQKPoint<T>;
  using SizeType = TQKSize<T>;
  using Vector = PointXD<T, 2u>;

  // The only tolerance of the geometry: points this close outside the
  // bounds still count as inside, so that hit tests survive rounding.
  static constexpr double kPointTolerance = 1e-8;

  T left = T();
  T top = T();
  T right = T();
  T bottom = T();

  TQKRect() = default;
  TQKRect(T l, T t, T r, T b) : left(l), top(t), right(r), bottom(b) {}
  TQKRect(PointType const& a, PointType const& b) { SetRect(a, b); }
  TQKRect(PointType const& p, SizeType const& s) { SetRect(p, s); }
  explicit TQKRect(NSRect const& r)
      : left(T(r.origin.x)),
        top(T(r.origin.y)),
        right(T(r.origin.x) + T(r.size.width)),
        bottom(T(r.origin.y) + T(r.size.height)) {}

  void SetRect(T l, T t, T r, T b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  void SetRect(PointType const& a, PointType const& b) { SetRect(a.x, a.y, b.x, b.y); }
  void SetRect(PointType const& p, SizeType const& s) { SetRect(p.x, p.y, p.x + s.x, p.y + s.y); }

  void Initialize() { SetRect(T(), T(), T(), T()); }

  PointType LeftTop() const { return PointType(left, top); }
  PointType RightBottom() const { return PointType(right, bottom); }
  PointType TopRight() const { return PointType(right, top); }
  PointType BottomLeft() const { return PointType(left, bottom); }

  T Width() const { return right - left; }
  T Height() const { return bottom - top; }
  SizeType Size() const { return SizeType(Width(), Height()); }
  PointType Centre() const { return PointType(left + Width() * T(0.5), top + Height() * T(0.5)); }

  // A negative extent is not empty: only an exactly zero one is.
  bool IsEmpty() const { return Width() == T() || Height() == T(); }

  void Normalize() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }

  void InflateRect(T l, T t, T r, T b) {
    left -= l;
    top -= t;
    right += r;
    bottom += b;
  }
  void InflateRect(Vector const& v) { InflateRect(v.x, v.y, v.x, v.y); }

  void DeflateRect(T l, T t, T r, T b) {
    left += l;
    top += t;
    right -= r;
    bottom -= b;
  }

  void OffsetRect(T dx, T dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  void OffsetRect(Vector const& v) { OffsetRect(v.x, v.y); }

  void ExtendToPoint(T x, T y) {
    if (x > right) {
      right = x;
    } else if (x < left) {
      left = x;
    }
    if (y > bottom) {
      bottom = y;
    } else if (y < top) {
      top = y;
    }
  }
  void ExtendToPoint(Vector const& p) { ExtendToPoint(p.x, p.y); }

  // Only the other rectangle's emptiness is tested: an all-zero rectangle
  // grows to include the origin, which callers that start from
  // Initialize() rely on.
  bool UnionizeWithRect(TQKRect const& other) {
    if (other.IsEmpty()) return false;
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
    return true;
  }

  bool IntersectWithRect(TQKRect const& other) {
    if (other.IsEmpty() || !IsIntersectedWithRect(other)) return false;
    left = std::max(left, other.left);
    top = std::max(top, other.top);
    right = std::min(right, other.right);
    bottom = std::min(bottom, other.bottom);
    return true;
  }

  // Touching rectangles intersect.
  bool IsIntersectedWithRect(TQKRect const& other) const {
    return !(left > other.right || right < other.left || top > other.bottom ||
             bottom < other.top);
  }

  bool IsPointInRect(T x, T y) const {
    return x - left >= -kPointTolerance && y - top >= -kPointTolerance &&
           x - right <= kPointTolerance && y - bottom <= kPointTolerance;
  }
  bool IsPointInRect(Vector const& p) const { return IsPointInRect(p.x, p.y); }

  // Whether the segment from p1 to p2 meets the rectangle (its outline or
  // inside). Separating-axis test: the segment misses exactly when all four
  // corners lie strictly on one side of its line, or when the segment's
  // extent misses the rectangle's along x or y. The answer does not depend
  // on the segment's direction, and the line beyond the end points is never
  // considered.
  bool IsIntersectedWithLine(Vector const& p1, Vector const& p2) const {
    if (IsPointInRect(p1) || IsPointInRect(p2)) return true;
    if (p1 == p2) return false;
    if (CornersOnOneSide(p1, p2)) return false;
    T const minX = std::min(left, right);
    T const maxX = std::max(left, right);
    T const minY = std::min(top, bottom);
    T const maxY = std::max(top, bottom);
    if (std::max(p1.x, p2.x) < minX || std::min(p1.x, p2.x) > maxX) return false;
    if (std::max(p1.y, p2.y) < minY || std::min(p1.y, p2.y) > maxY) return false;
    return true;
  }

  bool operator==(TQKRect const& other) const {
    return left == other.left && top == other.top && right == other.right &&
           bottom == other.bottom;
  }

  NSRect GetNSRect() const {
    return NSRect{NSPoint{float(left), float(top)}, NSSize{float(Width()), float(Height())}};
  }

  // Left, top, right, bottom; defined for double, the form the archives hold.
  void Serialize(CQKArch& ar);

 private:
  bool CornersOnOneSide(Vector const& p1, Vector const& p2) const {
    Vector const d = p2 - p1;
    T const corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    int above = 0;
    int below = 0;
    for (auto const& c : corners) {
      T const side = d.x * (c[1] - p1.y) - d.y * (c[0] - p1.x);
      if (side > T()) ++above;
      if (side < T()) ++below;
    }
    return above == 4 || below == 4;
  }
};

// The archives hold the double form; its reading and writing live in the
// framework library.
template <>
void TQKRect<double>::Serialize(CQKArch& ar);
