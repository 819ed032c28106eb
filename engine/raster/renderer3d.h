#pragma once
// The 3D pass: indexed meshes through a perspective camera into the framebuffer, with depth test
// and write, back-face culling, near-plane clipping, ambient plus one directional light (per face
// or per vertex), linear fog and a sky colour for clearing. Triangles are drawn in index order and
// meshes in call order; callers sort transparent meshes (stably) before drawing them.
//
// Meshes are set up (vertices, clipping, snapping) in parallel, in runs of consecutive draws on a
// worker pool, and the triangles rasterised in bands of rows on the same pool; each band draws
// its triangles in submission order, so the pixels are the same for any number of threads.
// Outside a batch every drawMesh is finished before it returns; inside one (beginBatch() to
// endBatch()) the draws are kept and drawn together: their meshes and textures must stay alive
// and unchanged until endBatch(), and the framebuffer and the stats are complete only after it.
// Changing the camera or the settings first finishes what is pending.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/raster/camera.h"
#include "engine/raster/clip.h"
#include "engine/raster/framebuffer.h"
#include "engine/raster/mesh.h"
#include "engine/raster/texture.h"
#include "engine/raster/triangle.h"
#include "engine/raster/worker_pool.h"

namespace kiosa::raster {

struct VertexAttributes;

struct DirectionalLight {
  bool enabled = true;
  Vec3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels
  Color color = Color::white();
  float intensity = 1;
};

/// Linear fog by view depth: none before `start`, full `color` from `end`.
struct Fog {
  bool enabled = false;
  Color color{0.5f, 0.5f, 0.5f, 1};
  float start = 10;
  float end = 100;
};

struct RenderSettings {
  Color ambient{0.35f, 0.35f, 0.35f, 1};
  DirectionalLight light;
  Fog fog;
  Color sky{0.45f, 0.62f, 0.85f, 1};
};

enum class Shading { Unlit, Flat, Vertex };
enum class CullMode { Back, Front, Off };

struct Material {
  Color color = Color::white();
  const Texture* texture = nullptr;
  Filter filter = Filter::Bilinear;
  Shading shading = Shading::Vertex;
  CullMode cull = CullMode::Back;
  BlendMode blend = BlendMode::Opaque;
  bool depthTest = true;
  bool depthWrite = true;
  bool useVertexColors = true;
};

struct RenderStats {
  size_t trianglesSubmitted = 0;
  size_t trianglesCulled = 0;   // back (or front) faces
  size_t trianglesClipped = 0;  // that crossed a clip plane
  size_t pixelsWritten = 0;
  void reset() { *this = {}; }
};

/// Whether drawMesh checks the mesh first; Trusted is for meshes checked once when they were made.
enum class MeshCheck { Validate, Trusted };

class Renderer3D {
 public:
  explicit Renderer3D(Framebuffer& target);
  ~Renderer3D();

  void setSettings(const RenderSettings& settings);
  const RenderSettings& settings() const { return settings_; }
  /// Uses the framebuffer's aspect ratio.
  void setCamera(const Camera& camera);
  void setCamera(const Mat4& view, const Mat4& projection);

  /// Threads that rasterise (the caller included); the default is the shared pool.
  void setThreadCount(int threads);
  int threadCount() const { return pool_->threadCount(); }
  WorkerPool& pool() { return *pool_; }

  /// Clears colour to the sky colour and depth to 1 (after finishing what is pending).
  void clear();
  /// Draws `mesh` placed by `model`; an inconsistent mesh logs an Error and draws nothing.
  void drawMesh(const Mesh& mesh, const Mat4& model, const Material& material, MeshCheck check = MeshCheck::Validate);

  /// Keeps the triangles of the following draws until endBatch(), which draws them all.
  void beginBatch() { batching_ = true; }
  void endBatch();

  const RenderStats& stats() const { return stats_; }
  void resetStats() { stats_.reset(); }

 private:
  /// A triangle ready for the bands: snapped, with its attributes at the vertices.
  struct SetUpTriangle {
    FixedTriangle fixed;
    float invW[3], depth[3], fog[3];
    Color color[3];
    Vec2 uv[3];
    uint32_t draw;  // index into draws_
  };
  /// A vertex on screen: its pixel position, 1/w and depth.
  struct Projected {
    Vec2 screen;
    float invW, depth;
  };
  /// What the pixels of one drawMesh need besides the triangle.
  struct DrawState {
    Material material;
    Color fogColor;
  };

  /// A drawMesh waiting for its set-up.
  struct PendingMesh {
    const Mesh* mesh;
    Mat4 model;
    uint32_t draw;
  };
  /// The set-up of a run of consecutive pending meshes: its triangles in order, binned by band,
  /// and its own scratch, so runs can be set up at the same time.
  struct SetUpRun {
    std::vector<SetUpTriangle> triangles;
    std::vector<std::vector<uint32_t>> bands;  // per band of rows: indices into triangles
    std::vector<ClipVertex> vertices;
    std::vector<Vec3> worldPositions;
    std::vector<int> outcodes;
    std::vector<Projected> projected;  // of the vertices inside every clip plane
    RenderStats stats;
  };

  Color lightAt(Vec3 worldNormal) const;
  void setUpRun(SetUpRun& run, size_t firstMesh, size_t endMesh);
  void setUpMesh(SetUpRun& run, const PendingMesh& pending);
  void processVertices(SetUpRun& run, const Mesh& mesh, const Mat4& model, const Material& material);
  void drawClipped(SetUpRun& run, const ClipVertex* polygon, size_t count, uint32_t draw);
  /// Projects, rejects a certain back face, then sets up what is left.
  void setUp(SetUpRun& run, const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, uint32_t draw);
  /// The set-up of a triangle already projected and past the certain back-face test.
  void setUp(SetUpRun& run, const ClipVertex* const (&v)[3], const Projected* const (&p)[3], uint32_t draw);
  static Projected project(const Vec4& clip, float width, float height);
  /// Splits the pending meshes into runs of about equal triangle counts; returns their number.
  int splitIntoRuns();
  void flush();
  void drawBand(int band);
  size_t shade(const SetUpTriangle& t, const PixelRect& rows);
  /// Depth-tests and writes the spans. makeShaders(WeightSteps), called once, gives what makes each
  /// span's shader from its SpanWeights; a shader(k, color) returns false to leave pixel k.
  template <class MakeShaders>
  size_t fillSpans(const SetUpTriangle& t, const PixelRect& rows, MakeShaders&& makeShaders);
  size_t shadeConstant(const SetUpTriangle& t, Rgba8 color, const PixelRect& rows);
  template <bool Textured, bool Fogged>
  size_t shadeSmooth(const SetUpTriangle& t, const VertexAttributes& v, const PixelRect& rows);

  Framebuffer& target_;
  WorkerPool* pool_;
  std::unique_ptr<WorkerPool> ownPool_;
  bool batching_ = false;
  std::vector<PendingMesh> pending_;
  size_t pendingTriangles_ = 0;  // before clipping, which may split one in two
  std::vector<DrawState> draws_;
  std::vector<SetUpRun> runs_;
  std::vector<size_t> runStarts_;  // per run, its first pending mesh; one extra at the end
  int runCount_ = 0;
  std::vector<size_t> bandPixels_;
  RenderSettings settings_;
  Vec3 towardsLight_ = -settings_.light.direction.normalized();  // of settings_, for lightAt
  Mat4 view_, projection_, viewProjection_;
  RenderStats stats_;
};

}  // namespace kiosa::raster
