/*
 * Supplies the arithmetic that positions, rotations, colours and transforms are built from, as
 * plain values without shared state. Quat turns angles into rotations and back, and Mat4::trs()
 * joins a rotation with a position and a scale into one matrix. Products of quaternions and of
 * matrices apply their right operand first. Rotating a vector and inverting a Quat assume unit
 * length, so call normalized() on a quaternion that may have drifted.
 */
#pragma once
// Small value types of the engine: vectors, quaternions, colours, rectangles and matrices.
// Conventions: left-handed, y up, z forward; angles in degrees at the API, rotations applied
// in the order z, x, y (as Euler angles are usually read in editors).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kiosa {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares exactly, component by component; use approximately() on components that come out of a
  // calculation.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrLength() const { return x * x + y * y; }
  // A vector no longer than 1e-6 becomes the zero vector rather than a division by almost zero, so
  // callers can test the result for zero length, as lookRotation() does.
  Vec2 normalized() const { float l = length(); return l > 1e-6f ? *this / l : Vec2{}; }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  // t is not clamped: 1.5 goes half the distance beyond b.
  static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected and lands on z = 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrLength() const { return x * x + y * y + z * z; }
  Vec3 normalized() const { float l = length(); return l > 1e-6f ? *this / l : Vec3{}; }
  static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the operands sets the sign: right cross up is forward, (1, 0, 0) x (0, 1, 0) =
  // (0, 0, 1), and swapping them gives (0, 0, -1).
  static constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
  static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
};
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vec4&) const = default;
};

/// RGBA colour with components in [0, 1].
struct Color {
  // A default Color is opaque white, which leaves another colour unchanged when multiplied with
  // it.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // Blends alpha like the other channels and does not clamp t, so a t outside [0, 1] can push
  // components out of range.
  static constexpr Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

/// Axis-aligned rectangle: position of the lower-left corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vec2 size() const { return {width, height}; }
  // The lower edges belong to the rectangle and the upper ones do not, so a point on the border
  // between two adjoining rectangles is in just one. With x = 0 and width = 10, 0 is inside and 10
  // is outside. A zero or negative size contains nothing.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

/// An angle in degrees brought into [0, 360): -90 is 270, 450 is 90.
inline float wrapDegrees(float d) {
  // fmod keeps the sign of its first operand, so -450 becomes -90 here and 270 after the next
  // line.
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360 in float, which is outside
  // the range; values this close to a full turn become 0.
  return d >= 359.9999f ? 0.0f : d;
}
inline Vec3 wrapDegrees(Vec3 d) { return {wrapDegrees(d.x), wrapDegrees(d.y), wrapDegrees(d.z)}; }

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat identity() { return {0, 0, 0, 1}; }

  // Composes rotations: (a * b) * v equals a * (b * v), so the right one acts first and the order
  // matters.
  constexpr Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y,
            w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w,
            w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Expands q * v * inverse(q) into two cross products, which is cheaper than two quaternion
  // products. The result is a pure rotation only while the quaternion has unit length.
  constexpr Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
  }
  constexpr Quat inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only

  Quat normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // A quaternion with almost no length has no direction to keep, so it becomes the identity.
    return l > 1e-9f ? Quat{x / l, y / l, z / l, w / l} : identity();
  }

  static Quat angleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.normalized();
    // A quaternion stores half the angle: 90 degrees about up gives about (0, 0.7071, 0, 0.7071).
    float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }

  /// Rotation by Euler angles in degrees, applied z first, then x, then y.
  static Quat euler(Vec3 deg) {
    return angleAxis(deg.y, Vec3::up()) * angleAxis(deg.x, Vec3::right()) * angleAxis(deg.z, Vec3::forward());
  }

  /// Euler angles in degrees in [0, 360), the inverse of euler().
  Vec3 eulerAngles() const {
    auto wrap = [](float d) { return wrapDegrees(d); };
    float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // With x at 90 or -90 degrees, y and z turn about the same axis and only their combination is
    // known. z is set to 0 and y takes all of it: euler({90, 30, 10}) reads back as about (90, 20,
    // 0). The test also keeps asin within its domain when rounding pushes sinX past 1.
    if (std::fabs(sinX) >= 0.99999f) {
      ex = std::copysign(90.0f, sinX);
      ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
      ez = 0;
    } else {
      ex = std::asin(sinX) * kRad2Deg;
      ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
      ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
    }
    return {wrap(ex), wrap(ey), wrap(ez)};
  }

  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
  static Quat slerp(Quat a, Quat b, float t);
  static float angle(Quat a, Quat b) {
    // The absolute value treats q and -q as the same rotation, so the angle is at most 180
    // degrees.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can lift the dot product of equal rotations above 1, where acos would give NaN. The
    // dot product is the cosine of half the angle, hence the factor 2.
    return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
  }
};

/// Column-major 4x4 matrix; m[col * 4 + row].
struct Mat4 {
  // Starts as the identity; trs() and orthographic() rely on this for the elements they do not
  // set.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Takes the row first although storage is by column: at(0, 3), the x translation, is m[12].
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  // The product applies o first and this matrix second, so a parent's matrix goes on the left of
  // its child's.
  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
        r.at(rr, c) = s;
      }
    return r;
  }
  // Takes w as 1 and skips the bottom row, which suits results of trs(). For a perspective matrix
  // use transform() and divide by w.
  Vec3 transformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }
  Vec4 transform(Vec4 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3) * p.w,
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3) * p.w,
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3) * p.w,
            at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3) * p.w};
  }
  // Leaves out the translation, as fits directions and offsets; scale still applies, so a unit
  // vector may not stay one.
  Vec3 transformVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
  }
  /// The sixteen elements in column-major order, for reading and writing the matrix as data.
  std::vector<float> elements() const { return {std::begin(m), std::end(m)}; }
  void setElements(const std::vector<float>& e) {
    // Checked before copying, so a list of the wrong size leaves the matrix as it was.
    if (e.size() != 16) throw std::invalid_argument("a Mat4 takes 16 numbers, got " + std::to_string(e.size()));
    std::copy(e.begin(), e.end(), m);
  }
  static Mat4 trs(Vec3 t, Quat r, Vec3 s);
  static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  static Mat4 orthographic(float halfHeight, float aspect, float nearZ, float farZ);
  Mat4 inverse() const;
};

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline bool approximately(float a, float b) {
  // The tolerance is a millionth of the larger magnitude but at least 8e-6, which takes over below
  // magnitude 8. Near 1000 values may differ by about 0.001, while near 0 a purely relative
  // tolerance would reject almost everything.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

}  // namespace kiosa
