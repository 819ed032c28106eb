/*
 * Holds the longer quaternion and matrix routines: building a rotation from a view direction,
 * blending two rotations, composing and inverting transforms, and the two projections. Matrices
 * follow the column-vector convention, with translation in the fourth column, and both projections
 * map the near plane to depth 0 and the far plane to depth 1. Degenerate directions and singular
 * matrices give an identity result instead of dividing by something close to zero.
 */
#include "engine/core/math.h"

namespace kiosa {

// Builds an orthonormal basis with f exactly along forward, while up only settles the roll around
// it. The basis is then turned into a quaternion.
Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.sqrLength() < 1e-12f) return identity();
  Vec3 r = Vec3::cross(up, f).normalized();
  // With up parallel to f the cross product vanishes, so the z axis stands in for up. Looking
  // straight up, f = (0, 1, 0), this gives r = (-1, 0, 0) and u = (0, 0, 1).
  if (r.sqrLength() < 1e-12f) r = Vec3::cross(Vec3::forward(), f).normalized();
  Vec3 u = Vec3::cross(f, r);
  // Rows of the rotation matrix are r, u, f as columns.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch takes a square root for one component that is well away from zero and divides by
  // s, four times that component. Half a turn about y has the diagonal -1, 1, -1 and trace -1, so
  // w is 0 and cannot be the divisor; the m11 branch gets s = 4 and q = (0, 1, 0, 0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b when the dot product is negative makes the blend
  // take the shorter arc.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // For nearly equal rotations sin(th) approaches 0 and the weights below would lose precision, so
  // a normalized linear blend is used.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float th = std::acos(d), s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Scales first, then rotates, then translates: each column of the rotation is multiplied by one
// component of s. q must be a unit quaternion. The bottom row keeps its 0, 0, 0, 1 from the
// default matrix.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x; r.at(0, 1) = 2 * (xy - wz) * s.y; r.at(0, 2) = 2 * (xz + wy) * s.z;
  r.at(1, 0) = 2 * (xy + wz) * s.x; r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y; r.at(1, 2) = 2 * (yz - wx) * s.z;
  r.at(2, 0) = 2 * (xz - wy) * s.x; r.at(2, 1) = 2 * (yz + wx) * s.y; r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  r.at(0, 3) = t.x; r.at(1, 3) = t.y; r.at(2, 3) = t.z;
  return r;
}

// The field of view is vertical; 90 degrees gives t = 1. n and f must differ, and aspect must not
// be 0.
Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
  Mat4 r;
  float t = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  // A new Mat4 is the identity, and its 1 in the bottom right corner would otherwise be added to
  // w.
  for (float& v : r.m) v = 0;
  // Left-handed view space (z forward) to clip space with depth in [0, 1].
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  r.at(2, 2) = f / (f - n);
  // With n = 1 and f = 3 the row is 1.5 * z - 1.5: z = 1 gives 0, and z = 3 gives 3, which is 1
  // after the division by w = 3.
  r.at(2, 3) = -n * f / (f - n);
  // Copies view z into w, so the later division by w shrinks distant things.
  r.at(3, 2) = 1;
  return r;
}

// Keeps w at 1 from the identity, so depth is linear and size does not depend on distance. A
// halfHeight of 5 with aspect 2 maps x from -10..10 to -1..1.
Mat4 Mat4::orthographic(float halfHeight, float aspect, float n, float f) {
  Mat4 r;
  r.at(0, 0) = 1.0f / (halfHeight * aspect);
  r.at(1, 1) = 1.0f / halfHeight;
  r.at(2, 2) = 1.0f / (f - n);
  r.at(2, 3) = -n / (f - n);
  return r;
}

// Divides the adjugate, built here from 3x3 cofactors, by the determinant. It works for any
// invertible matrix, projections included, not just for trs() results.
Mat4 Mat4::inverse() const {
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // The first column of the matrix times the first row of the adjugate, which reuses cofactors
  // already computed.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A singular matrix yields the identity, with no other signal to the caller. The limit is
  // absolute: a uniform scale of 1e-7 has determinant 1e-21 and counts as singular.
  if (std::fabs(det) < 1e-20f) return r;
  float id = 1.0f / det;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * id;
  return r;
}

}  // namespace kiosa
