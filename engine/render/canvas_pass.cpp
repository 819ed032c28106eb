/*
 * Draws one UI canvas into the framebuffer in two phases. First the calling thread converts each
 * command to pixel space, storing a rectangle or a range of triangles, cells or glyphs in vectors
 * shared by the whole canvas. Then the worker pool replays the full command list once per band,
 * each band with its own painter, and only reads the prepared data. Entry i of the prepared list
 * belongs to command i, so every command needs an entry, even one with nothing to prepare.
 */
#include "engine/render/canvas_pass.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/raster/bands.h"
#include "engine/render/font_chains.h"
#include "engine/render/texture_library.h"
#include "engine/resources/asset.h"

namespace kiosa::render {

namespace {

// traceLine indexes this by the numeric value of DrawKind, so the order and length must match that
// enum.
constexpr const char* kKindNames[] = {"solid", "sprite", "sliced", "filled", "text", "clip", "unclip"};
constexpr size_t kKindCount = std::size(kKindNames);

// Screen y grows upward and pixel y downward: at height 600, y = 100 becomes 500.
Vec2 toPixels(Vec2 screen, float height) { return {screen.x, height - screen.y}; }
// The upper edge becomes the origin after the flip: at height 600, a rectangle from y = 100 to 150
// starts at 450.
Rect toPixels(const Rect& screen, float height) { return {screen.x, height - screen.yMax(), screen.width, screen.height}; }

/// True for an upright, unmirrored rectangle: corners bottom-left, top-left, top-right, bottom-right.
bool isUprightRect(const std::array<Vec2, 4>& c) {
  // The comparisons are exact, so even a slight rotation sends the command down the expanded path.
  // The strict tests at the end also turn away mirrored and zero-sized rectangles.
  return c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y && c[3].x > c[0].x &&
         c[1].y > c[0].y;
}

// Valid only for corners that pass isUprightRect, because it reads the size from two corners and
// ignores c[2].
Rect rectOf(const std::array<Vec2, 4>& c) { return {c[0].x, c[0].y, c[3].x - c[0].x, c[1].y - c[0].y}; }

std::string traceLine(const ui::DrawList& list, const ui::CanvasDraw& canvas) {
  size_t counts[kKindCount] = {};
  for (const ui::DrawCommand* c = list.begin(canvas); c != list.end(canvas); ++c) ++counts[static_cast<size_t>(c->kind)];
  // A canvas that does not resolve to a Component is traced as "?".
  const auto* component = dynamic_cast<const Component*>(ObjectTable::resolve(canvas.canvas));
  std::string line = "canvas ";
  line.append(component ? component->name() : std::string("?"));
  line.append(canvas.renderMode == ui::RenderMode::ScreenSpaceOverlay ? " overlay:" : " camera:");
  for (size_t k = 0; k < kKindCount; ++k)
    if (counts[k]) line.append(" ").append(kKindNames[k]).append(" ").append(std::to_string(counts[k]));
  return line;
}

}  // namespace

CanvasPass::CanvasPass(raster::Framebuffer& target, TextureLibrary& textures, FontChains& fonts)
    : target_(target), textures_(textures), fonts_(fonts), pool_(&raster::WorkerPool::shared()) {}

void CanvasPass::draw(const ui::DrawList& list, const ui::CanvasDraw& canvas, RenderTrace* trace) {
  if (trace) trace->lines.push_back(traceLine(list, canvas));
  // Clearing keeps the vectors' capacity, so later canvases can reuse the memory.
  prepared_.clear();
  triangles_.clear();
  cells_.clear();
  glyphs_.clear();
  for (const ui::DrawCommand* c = list.begin(canvas); c != list.end(canvas); ++c) prepared_.push_back(prepare(list, *c));
  commandsDrawn_ += prepared_.size();
  if (prepared_.empty()) return;
  // Painters are added before the bands start, because growing the container while other threads
  // use its elements would be a data race.
  const int bands = raster::bandCount(target_.height());
  while (painters_.size() < size_t(bands)) painters_.emplace_back(target_);
  const ui::DrawCommand* commands = list.begin(canvas);
  // Capturing by reference works because run returns only when every band has finished.
  pool_->run(bands, [&](int band) {
    raster::Painter2D& painter = painters_[size_t(band)];
    // A list whose clips do not balance stays within its canvas: each band starts afresh.
    painter.reset(raster::bandRect(band, target_.width(), target_.height()));
    drawBand(painter, commands);
  });
}

// Ranges are kept as an offset and a count, not as pointers, because the shared vectors may
// reallocate while later commands append to them.
CanvasPass::Prepared CanvasPass::prepare(const ui::DrawList& list, const ui::DrawCommand& c) {
  Prepared p;
  switch (c.kind) {
    case ui::DrawKind::Solid:
    case ui::DrawKind::Sprite:
    case ui::DrawKind::Sliced:
    case ui::DrawKind::Filled:
      p.texture = textureOf(c);
      // Only Solid and Sprite may take the single-rectangle path; Sliced and Filled are expanded
      // even when upright.
      p.rectangle = (c.kind == ui::DrawKind::Solid || c.kind == ui::DrawKind::Sprite) && isUprightRect(c.corners);
      if (p.rectangle) p.destination = toPixels(rectOf(c.corners), height());
      else prepareTriangles(c, p);
      break;
    case ui::DrawKind::Text: prepareText(list, c, p); break;
    // Clips get an empty entry to keep the indices aligned; drawBand reads the clip rectangle from
    // the command itself.
    case ui::DrawKind::PushClip:
    case ui::DrawKind::PopClip: break;
  }
  return p;
}

// Replays every command in list order, so overlaps and clip nesting come out the same in each
// band. It runs on several threads at once and must change nothing but its own painter.
void CanvasPass::drawBand(raster::Painter2D& painter, const ui::DrawCommand* commands) const {
  for (size_t i = 0; i < prepared_.size(); ++i) {
    const ui::DrawCommand& c = commands[i];
    const Prepared& p = prepared_[i];
    switch (c.kind) {
      case ui::DrawKind::Solid:
      case ui::DrawKind::Sprite:
      case ui::DrawKind::Sliced:
      case ui::DrawKind::Filled:
        // Cells are tested first because p.first then indexes cells_, not triangles_.
        if (p.cells) {
          for (const raster::TexturedRect& cell : std::span(cells_).subspan(p.first, p.count))
            painter.drawImage(*p.texture, cell.destination, cell.uv, {c.color});
        } else if (!p.rectangle) painter.drawTriangles(p.texture, std::span(triangles_).subspan(p.first, p.count), {c.color});
        else if (p.texture) painter.drawImage(*p.texture, p.destination, c.uv, {c.color});
        else painter.fillRect(p.destination, c.color);
        break;
      case ui::DrawKind::Text: painter.drawGlyphs(std::span(glyphs_).subspan(p.first, p.count), c.color); break;
      case ui::DrawKind::PushClip: painter.pushScissor(toPixels(c.clip, height())); break;
      case ui::DrawKind::PopClip: painter.popScissor(); break;
    }
  }
}

// A null result means plain colour: rectangles go to fillRect and triangles are drawn without a
// texture. Looking the texture up during preparation keeps the library out of the parallel phase.
const raster::Texture* CanvasPass::textureOf(const ui::DrawCommand& c) {
  if (c.kind == ui::DrawKind::Solid || !c.sprite) return nullptr;
  return textures_.ofImage(c.sprite->image());
}

void CanvasPass::prepareTriangles(const ui::DrawCommand& c, Prepared& p) {
  expanded_.clear();
  ui::expandImage(c, expanded_);
  // Cells are tried only with a texture, since drawBand dereferences it for them. When they do not
  // fit, the same expanded vertices are stored as triangles.
  if (p.texture && prepareCells(p)) return;
  p.first = uint32_t(triangles_.size());
  for (const ui::UiVertex& v : expanded_) triangles_.push_back({toPixels(v.position, height()), v.uv});
  p.count = uint32_t(triangles_.size()) - p.first;
}

// Rewrites a command's triangles as axis-aligned textured rectangles, all or nothing: either every
// group of six vertices qualifies, or the command stays as triangles.
bool CanvasPass::prepareCells(Prepared& p) {
  // The UI gives each cell as the triangles (a, b, c) and (a, c, d) of the quad a b c d.
  if (expanded_.empty() || expanded_.size() % 6 != 0) return false;
  const size_t start = cells_.size();
  for (size_t i = 0; i < expanded_.size(); i += 6) {
    const ui::UiVertex* t = &expanded_[i];
    // The six vertices run a, b, c, a, c, d, so d is the last one and the fourth and fifth must
    // repeat a and c.
    const ui::UiVertex &a = t[0], &b = t[1], &c = t[2], &d = t[5];
    const bool quad = t[3].position == a.position && t[3].uv == a.uv && t[4].position == c.position && t[4].uv == c.uv;
    const bool upright = a.position.x == b.position.x && c.position.x == d.position.x && a.position.y == d.position.y &&
                         b.position.y == c.position.y && a.uv.x == b.uv.x && c.uv.x == d.uv.x && a.uv.y == d.uv.y &&
                         b.uv.y == c.uv.y;
    // One skewed or zero-sized cell rejects the whole command, so the cells already added for it
    // are removed before falling back.
    if (!quad || !upright || a.position.x == c.position.x || a.position.y == c.position.y) {
      cells_.resize(start);
      return false;
    }
    // Its corners on the left and the right, at the top and the bottom, in pixels (y down).
    const Vec2 pa = toPixels(a.position, height()), pc = toPixels(c.position, height());
    // a and c are opposite corners, so comparing them is enough to find the left and top edges.
    const bool aLeft = pa.x < pc.x, aTop = pa.y < pc.y;
    const float left = aLeft ? pa.x : pc.x, top = aTop ? pa.y : pc.y;
    // Texture coordinates follow their corner, so mirroring survives as a negative extent: with a
    // at x = 30, u = 0 and c at x = 10, u = 1, left is 10, uLeft is 1 and the u width is -1.
    const float uLeft = aLeft ? a.uv.x : c.uv.x, uRight = aLeft ? c.uv.x : a.uv.x;
    const float vTop = aTop ? a.uv.y : c.uv.y, vBottom = aTop ? c.uv.y : a.uv.y;
    cells_.push_back({{left, top, std::fabs(pc.x - pa.x), std::fabs(pc.y - pa.y)}, {uLeft, vTop, uRight - uLeft, vBottom - vTop}});
  }
  p.cells = true;
  p.first = uint32_t(start);
  p.count = uint32_t(cells_.size() - start);
  return true;
}

void CanvasPass::prepareText(const ui::DrawList& list, const ui::DrawCommand& c, Prepared& p) {
  p.first = uint32_t(glyphs_.size());
  const std::string_view text = list.text(c);
  if (!text.empty() && c.fontSize > 0)
    fonts_.chain(list.font(c), c.bold).layout(text, c.fontSize, toPixels(c.origin, height()), glyphs_, c.penStart);
  // The count is however much layout added to glyphs_. Empty text or a font size of zero or less
  // skips layout and leaves an empty range, for which drawBand passes no glyphs.
  p.count = uint32_t(glyphs_.size()) - p.first;
}

}  // namespace kiosa::render
