// Cost of one portrait frame of the rasteriser: a 2D canvas of sprites and a 3D mesh scene.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/raster/font_registry.h"
#include "engine/raster/painter2d.h"
#include "engine/raster/primitives.h"
#include "engine/raster/renderer3d.h"

namespace {

using namespace kiosa;
using namespace kiosa::raster;

// Both benchmarks draw repeatedly into a small portrait framebuffer and build their textures,
// meshes and glyph quads before the timed loop. The canvas bench paints a panel, overlapping
// sprites and a line of text; the mesh bench draws a ground plane and a grid of three alternating
// shapes under fog. Positions, sizes and colours derive from the loop index alone, so each
// iteration draws the same picture.
constexpr int kWidth = 360, kHeight = 640;

Texture spriteTexture() {
  Texture t(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // 15.5 is the middle of the pixel range 0..31, which makes the disc symmetric.
      const float dx = x - 15.5f, dy = y - 15.5f;
      const float d = std::sqrt(dx * dx + dy * dy) / 15.5f;
      // Alpha fades outwards: toByte gets about 1.15 beside the centre, 0.2 at the middle of an
      // edge and -0.21 in a corner. Red peaks at 120 + 31 * 4 = 244 and green bottoms out at 200 -
      // 31 * 3 = 107, so neither wraps in its byte.
      t.at(x, y) = {uint8_t(120 + x * 4), uint8_t(200 - y * 3), 180, toByte(1.2f - d)};
    }
  return t;
}

void BM_Canvas200Sprites(benchmark::State& state) {
  Framebuffer fb(kWidth, kHeight);
  const Texture sprite = spriteTexture();
  const Texture panel(12, 12, Rgba8{60, 90, 140, 255});
  const auto font = FontRegistry::shared().chain(FontRegistry::kDefaultFont);
  std::vector<GlyphQuad> glyphs;
  font->layout("Score 12345 \u5F97\u5206", 24, {20, 40}, glyphs);  // atlas warmed before timing
  Painter2D p(fb);
  for (auto _ : state) {
    fb.clear(Rgba8{30, 34, 40, 255});
    p.reset();
    p.drawSliced(panel, {10, 10, 340, 60}, {0, 0, 1, 1}, {4, 4, 4, 4});
    for (int i = 0; i < 200; ++i) {
      // Scatters the sprites without leaving the frame: x is at most 311 and y at most 589, and
      // with the largest size, 48, they end at 359 and 637.
      const float x = float((i * 37) % (kWidth - 48)), y = float(80 + (i * 53) % (kHeight - 130));
      const float size = 24.0f + float(i % 5) * 6.0f;
      // Every third sprite, 67 of the 200, is translucent, so both opaque and blended tints are
      // covered.
      p.drawImage(sprite, {x, y, size, size}, {0, 0, 1, 1}, {Color{1, 1, 1, i % 3 ? 1.0f : 0.6f}});
    }
    p.drawGlyphs(glyphs, Color::white());
    benchmark::DoNotOptimize(fb.pixels().data());
  }
  state.counters["sprites"] = 200;
}
BENCHMARK(BM_Canvas200Sprites)->Unit(benchmark::kMillisecond);

void BM_MeshScene(benchmark::State& state) {
  Framebuffer fb(kWidth, kHeight);
  Renderer3D r(fb);
  RenderSettings settings;
  settings.fog = {true, Color{0.7f, 0.8f, 0.9f, 1}, 10, 60};
  // The sky takes the fog colour, so distant geometry fades into the background.
  settings.sky = settings.fog.color;
  r.setSettings(settings);
  r.setCamera(Camera::lookAt({0, 8, -14}, {0, 0, 6}));
  const Mesh ground = makePlane(80, 80, 8);
  const Mesh box = makeBox(), sphere = makeSphere(0.5f, 12, 8), capsule = makeCapsule(0.3f, 1.2f, 10, 3);
  const Mesh* meshes[3] = {&box, &sphere, &capsule};
  const int count = static_cast<int>(state.range(0));
  Material ground_material;
  ground_material.color = {0.4f, 0.6f, 0.35f, 1};
  for (auto _ : state) {
    // Reset per frame, so the triangle counter read after the loop covers one frame and not the
    // whole run.
    r.resetStats();
    r.clear();
    r.drawMesh(ground, Mat4{}, ground_material);
    for (int i = 0; i < count; ++i) {
      Material m;
      m.color = {0.3f + float(i % 7) * 0.1f, 0.5f, 0.9f - float(i % 5) * 0.1f, 1};
      m.shading = i % 2 ? Shading::Flat : Shading::Vertex;
      // Rows of 20, centred on x = 0: columns run from -15.2 to 15.2 and each row lies 1.8 further
      // away. With 300 meshes the last of the 15 rows is at z = 25.2.
      const Vec3 at{float(i % 20) * 1.6f - 15.2f, 0.5f, float(i / 20) * 1.8f};
      r.drawMesh(*meshes[i % 3], Mat4::trs(at, Quat::euler({0, float(i * 17), 0}), Vec3::one()), m);
    }
    benchmark::DoNotOptimize(fb.pixels().data());
  }
  state.counters["triangles"] = double(r.stats().trianglesSubmitted);
}
BENCHMARK(BM_MeshScene)->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
