/*
 * Keeps a 2D affine transform as a matrix that starts as the identity, turns it in place and
 * applies it to points.
 */
#include "CQKAffinity.h"

#include <cmath>

CQKAffinity::CQKAffinity() { Reset(); }

void CQKAffinity::Reset() {
  m_values.fill(0.0);
  m_values[Index(0, 0)] = 1.0;
  m_values[Index(1, 1)] = 1.0;
  m_values[Index(2, 2)] = 1.0;
}

// The turn acts on a point before the transform already held, so the translation in column 2 stays
// as it is.
void CQKAffinity::RotateByRadians(double angle) {
  double const c = std::cos(angle);
  double const s = std::sin(angle);
  // The upper-left 2x2 part times [[c, -s], [s, c]] on the right.
  for (int row = 0; row < 2; ++row) {
    double const first = m_values[Index(row, 0)];
    double const second = m_values[Index(row, 1)];
    m_values[Index(row, 0)] = first * c + second * s;
    m_values[Index(row, 1)] = second * c - first * s;
  }
}

CQKAffinity::Vector CQKAffinity::operator*(Vector const& point) const {
  return Vector(m_values[Index(0, 0)] * point.x + m_values[Index(0, 1)] * point.y + m_values[Index(0, 2)],
                m_values[Index(1, 0)] * point.x + m_values[Index(1, 1)] * point.y + m_values[Index(1, 2)]);
}
