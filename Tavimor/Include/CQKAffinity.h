#pragma once
// A plane affine transform as a 3x3 matrix, used to rotate points about the
// origin. The third row stays (0, 0, 1) under every operation.

#include <array>

#include "PointXD.h"

class CQKAffinity {
 public:
  using Vector = PointXD<double, 2u>;

  CQKAffinity();

  void Reset();

  // Rotation acts on a point before the transform's existing linear part;
  // the translation does not change.
  void RotateByRadians(double angle);

  Vector operator*(Vector const& point) const;

  // Element of row r and column c (both 0 to 2).
  double At(int row, int column) const { return m_values[Index(row, column)]; }

 private:
  // Stored column by column: row 0 gives x, row 1 gives y, column 2 holds
  // the translation.
  static constexpr int Index(int row, int column) { return 3 * column + row; }

  std::array<double, 9> m_values{};
};
