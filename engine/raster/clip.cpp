/*
 * Cuts triangles in homogeneous space, before the divide by w. Outcodes and clipping use the same
 * signed distances, so they agree on what is inside. The polygon goes through the planes in turn,
 * the output of one being the input of the next.
 */
#include "engine/raster/clip.h"

namespace kiosa::raster {

namespace {

constexpr int kPlaneCount = 7;
// Keeps w clear of zero for the perspective divide.
constexpr float kMinimumW = 1e-5f;

// Signed distance to plane `p`; inside when >= 0.
float distance(const Vec4& v, int p) {
  switch (p) {
    case 0: return v.z;                       // near
    case 1: return v.w - v.z;                 // far
    case 2: return v.x + kGuardBand * v.w;    // left
    case 3: return kGuardBand * v.w - v.x;    // right
    case 4: return v.y + kGuardBand * v.w;    // bottom
    case 5: return kGuardBand * v.w - v.y;    // top
    default: return v.w - kMinimumW;          // in front of the eye, for any projection
  }
}

}  // namespace

int clipOutcode(const Vec4& v) {
  int code = 0;
  // Bit p stands for plane p: a point at x = y = 0, w = 1 gives 1 for z = -1 and 2 for z = 2.
  for (int p = 0; p < kPlaneCount; ++p)
    if (distance(v, p) < 0) code |= 1 << p;
  return code;
}

ClipVertex lerp(const ClipVertex& a, const ClipVertex& b, float t) {
  ClipVertex r;
  r.clip = {a.clip.x + (b.clip.x - a.clip.x) * t, a.clip.y + (b.clip.y - a.clip.y) * t,
            a.clip.z + (b.clip.z - a.clip.z) * t, a.clip.w + (b.clip.w - a.clip.w) * t};
  r.color = Color::lerp(a.color, b.color, t);
  r.uv = Vec2::lerp(a.uv, b.uv, t);
  r.fog = a.fog + (b.fog - a.fog) * t;
  return r;
}

ClipPolygon clipTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
  // Two buffers swap roles after each plane, so input and output never overlap. At most 3 + 7 = 10
  // vertices arise, within the array's 16.
  ClipPolygon polygons[2];
  polygons[0].vertices[0] = a;
  polygons[0].vertices[1] = b;
  polygons[0].vertices[2] = c;
  polygons[0].count = 3;
  int current = 0;
  for (int p = 0; p < kPlaneCount; ++p) {
    const ClipPolygon& in = polygons[current];
    ClipPolygon& out = polygons[1 - current];
    out.count = 0;
    for (size_t i = 0; i < in.count; ++i) {
      const ClipVertex& s = in.vertices[i];
      const ClipVertex& e = in.vertices[(i + 1) % in.count];
      const float ds = distance(s.clip, p), de = distance(e.clip, p);
      if (ds >= 0) out.vertices[out.count++] = s;
      // The ends lie on different sides, so ds - de cannot be zero and t stays within 0 to 1: ds =
      // 3 and de = -1 cross at 0.75.
      if ((ds >= 0) != (de >= 0)) out.vertices[out.count++] = lerp(s, e, ds / (ds - de));
    }
    current = 1 - current;
    if (out.count < 3) return out;
  }
  return polygons[current];
}

}  // namespace kiosa::raster
