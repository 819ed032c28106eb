#include "engine/render/canvas_pass.h"

#include <array>
#include <string>

#include "engine/core/log.h"
#include "engine/render/font_chains.h"
#include "engine/render/texture_library.h"
#include "engine/resources/asset.h"

namespace kiosa::render {

namespace {

constexpr const char* kKindNames[] = {"solid", "sprite", "sliced", "filled", "text", "clip", "unclip"};
constexpr size_t kKindCount = std::size(kKindNames);

Vec2 toPixels(Vec2 screen, float height) { return {screen.x, height - screen.y}; }
Rect toPixels(const Rect& screen, float height) { return {screen.x, height - screen.yMax(), screen.width, screen.height}; }

/// True for an upright, unmirrored rectangle: corners bottom-left, top-left, top-right, bottom-right.
bool isUprightRect(const std::array<Vec2, 4>& c) {
  return c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y && c[3].x > c[0].x &&
         c[1].y > c[0].y;
}

Rect rectOf(const std::array<Vec2, 4>& c) { return {c[0].x, c[0].y, c[3].x - c[0].x, c[1].y - c[0].y}; }

std::string traceLine(const ui::DrawList& list, const ui::CanvasDraw& canvas) {
  size_t counts[kKindCount] = {};
  for (const ui::DrawCommand* c = list.begin(canvas); c != list.end(canvas); ++c) ++counts[static_cast<size_t>(c->kind)];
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
    : target_(target), textures_(textures), fonts_(fonts), painter_(target) {}

void CanvasPass::draw(const ui::DrawList& list, const ui::CanvasDraw& canvas, RenderTrace* trace) {
  if (trace) trace->lines.push_back(traceLine(list, canvas));
  painter_.reset();
  for (const ui::DrawCommand* c = list.begin(canvas); c != list.end(canvas); ++c) drawCommand(list, *c);
  painter_.reset();  // a list whose clips do not balance stays within its canvas
}

void CanvasPass::drawCommand(const ui::DrawList& list, const ui::DrawCommand& c) {
  ++commandsDrawn_;
  switch (c.kind) {
    case ui::DrawKind::Solid:
    case ui::DrawKind::Sprite:
    case ui::DrawKind::Sliced:
    case ui::DrawKind::Filled: return drawImage(c);
    case ui::DrawKind::Text: return drawText(list, c);
    case ui::DrawKind::PushClip: return painter_.pushScissor(toPixels(c.clip, height()));
    case ui::DrawKind::PopClip: return painter_.popScissor();
  }
}

const raster::Texture* CanvasPass::textureOf(const ui::DrawCommand& c) {
  if (c.kind == ui::DrawKind::Solid || !c.sprite) return nullptr;
  return textures_.ofImage(c.sprite->image());
}

void CanvasPass::drawImage(const ui::DrawCommand& c) {
  const raster::Texture* texture = textureOf(c);
  const bool quad = c.kind == ui::DrawKind::Solid || c.kind == ui::DrawKind::Sprite;
  if (quad && isUprightRect(c.corners)) {
    const Rect destination = toPixels(rectOf(c.corners), height());
    if (texture) painter_.drawImage(*texture, destination, c.uv, {c.color});
    else painter_.fillRect(destination, c.color);
    return;
  }
  drawTriangles(c, texture);
}

void CanvasPass::drawTriangles(const ui::DrawCommand& c, const raster::Texture* texture) {
  expanded_.clear();
  ui::expandImage(c, expanded_);
  triangles_.clear();
  for (const ui::UiVertex& v : expanded_) triangles_.push_back({toPixels(v.position, height()), v.uv});
  painter_.drawTriangles(texture, triangles_, {c.color});
}

void CanvasPass::drawText(const ui::DrawList& list, const ui::DrawCommand& c) {
  const std::string_view text = list.text(c);
  if (text.empty() || !(c.fontSize > 0)) return;
  glyphs_.clear();
  fonts_.chain(list.font(c), c.bold).layout(text, c.fontSize, toPixels(c.origin, height()), glyphs_, c.penStart);
  painter_.drawGlyphs(glyphs_, c.color);
}

}  // namespace kiosa::render
