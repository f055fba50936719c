#pragma once
// A vector of N components. The plane geometry of the whole system is the
// two-component double form; its components are named x and y so that
// points and sizes read naturally, while the general form keeps an array.

#include <cmath>
#include <cstddef>

template <class T, unsigned N>
struct PointXDStorage {
  T v[N] = {};

  T& At(std::size_t i) { return v[i]; }
  T const& At(std::size_t i) const { return v[i]; }
};

template <class T>
struct PointXDStorage<T, 2u> {
  T x = T();
  T y = T();

  T& At(std::size_t i) { return i == 0 ? x : y; }
  T const& At(std::size_t i) const { return i == 0 ? x : y; }
};

template <class T, unsigned N>
class PointXD : public PointXDStorage<T, N> {
 public:
  static constexpr unsigned kCount = N;

  PointXD() = default;

  // Only the two-component form is built from two values.
  PointXD(T a, T b)
    requires(N == 2u)
  {
    this->x = a;
    this->y = b;
  }

  T& operator[](std::size_t i) { return this->At(i); }
  T const& operator[](std::size_t i) const { return this->At(i); }

  PointXD operator+(PointXD const& other) const {
    PointXD result;
    for (unsigned i = 0; i < N; ++i) result[i] = (*this)[i] + other[i];
    return result;
  }

  PointXD operator-(PointXD const& other) const {
    PointXD result;
    for (unsigned i = 0; i < N; ++i) result[i] = (*this)[i] - other[i];
    return result;
  }

  PointXD operator*(T factor) const {
    PointXD result;
    for (unsigned i = 0; i < N; ++i) result[i] = (*this)[i] * factor;
    return result;
  }

  PointXD operator/(T divisor) const {
    PointXD result;
    for (unsigned i = 0; i < N; ++i) result[i] = (*this)[i] / divisor;
    return result;
  }

  PointXD operator-() const {
    PointXD result;
    for (unsigned i = 0; i < N; ++i) result[i] = -(*this)[i];
    return result;
  }

  PointXD& operator+=(PointXD const& other) { return *this = *this + other; }
  PointXD& operator-=(PointXD const& other) { return *this = *this - other; }

  // Exact: geometry carries no tolerance except the point-in-rectangle test.
  bool operator==(PointXD const& other) const {
    for (unsigned i = 0; i < N; ++i) {
      if ((*this)[i] != other[i]) return false;
    }
    return true;
  }

  // Euclidean length.
  T Abs() const {
    T sum = T();
    for (unsigned i = 0; i < N; ++i) sum += (*this)[i] * (*this)[i];
    return std::sqrt(sum);
  }
};
