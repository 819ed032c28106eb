/*
 * Turns an image component into a draw command, a hit test and layout sizes. All three rest on the
 * same pixels-per-unit value, which converts sprite pixels to local units. Drawing and hit testing
 * also share one drawn rectangle, narrowed when the aspect is preserved, so alpha is looked up in
 * the area where the sprite appears. Changes of sprite, type or multiplier mark the layout dirty
 * because they alter the offered sizes.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace kiosa::ui {
namespace {

std::array<Vec2, 4> screenCorners(const RectTransform& rt, const Rect& r) {
  const Mat4 m = rt.worldMatrix();
  // Each corner goes through the matrix by itself, so rotation is kept. The order runs round the
  // edge from the minimum corner.
  return {m.transformPoint({r.xMin(), r.yMin(), 0}).xy(), m.transformPoint({r.xMin(), r.yMax(), 0}).xy(),
          m.transformPoint({r.xMax(), r.yMax(), 0}).xy(), m.transformPoint({r.xMax(), r.yMin(), 0}).xy()};
}

/// One axis of the nine-slice mapping from a local offset to sprite pixels.
float slicedPixel(float offset, float size, float lowUnits, float highUnits, float pixelSize, float lowPx,
                  float highPx, float ppu) {
  // Borders keep their pixel scale and only the middle stretches. Take a 30 px sprite with 10 px
  // borders, 2 px per unit, drawn 100 units wide: offset 4 gives pixel 8, offset 98 gives 26, and
  // offset 50 is half way through the middle, pixel 15.
  if (offset < lowUnits) return offset * ppu;
  if (size - offset < highUnits) return pixelSize - (size - offset) * ppu;
  const float middle = size - lowUnits - highUnits;
  const float t = middle > 0 ? (offset - lowUnits) / middle : 0;
  return lowPx + t * (pixelSize - lowPx - highPx);
}

/// The sprite's region of its texture in texture coordinates (0..1, origin top-left).
Rect spriteUv(const Sprite& sprite) {
  const ImageData* img = sprite.image().get();
  const Rect r = sprite.rect();
  // Without a usable texture size the whole texture is taken, which also avoids dividing by zero.
  if (!img || img->width <= 0 || img->height <= 0) return {0, 0, 1, 1};
  const float w = static_cast<float>(img->width), h = static_cast<float>(img->height);
  return {r.x / w, r.y / h, r.width / w, r.height / h};
}

/// Alpha (0..1) at a point of the sprite in its own pixels, measured from its bottom-left corner.
float spriteAlpha(const Sprite& sprite, const ImageData& pixels, Vec2 at) {
  const Rect r = sprite.rect();
  const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
  if (w <= 0 || h <= 0) return 1;
  // Clamping lets a point exactly on the far edge read the last column instead of the one beyond
  // it.
  const int x = std::clamp(static_cast<int>(std::floor(at.x)), 0, w - 1) + static_cast<int>(r.x);
  // Pixel rows are stored from the top while the point is measured from the bottom: in a sprite 32
  // high, a point at height 0 reads row 31 of its region.
  const int y = static_cast<int>(r.y) + (h - 1 - std::clamp(static_cast<int>(std::floor(at.y)), 0, h - 1));
  // A pixel outside the data counts as opaque, so the point still takes the hit.
  if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) return 1;
  // Four bytes per pixel with alpha last. Widening before multiplying keeps large textures from
  // overflowing int.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(pixels.width) + static_cast<size_t>(x)) * 4 + 3;
  return i < pixels.rgba.size() ? static_cast<float>(pixels.rgba[i]) / 255.0f : 1;
}

}  // namespace

void Image::setSprite(Handle<Sprite> sprite) {
  sprite_ = sprite;
  // The missing-pixels error is logged once per assigned sprite, so a new one may report again.
  reportedUnreadable_ = false;
  markLayoutDirty();
}

void Image::setType(ImageType t) {
  type_ = t;
  markLayoutDirty();
}

void Image::setPixelsPerUnitMultiplier(float m) {
  // Stays above zero because sizes are divided by the value this feeds.
  ppuMultiplier_ = std::max(m, 0.01f);
  markLayoutDirty();
}

float Image::pixelsPerUnit() const {
  const Sprite* sprite = sprite_.get();
  const float spritePpu = sprite ? sprite->pixelsPerUnit() : 100.0f;
  const Canvas* c = canvas();
  const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
  // A sprite of 200 under a canvas reference of 100 gives 2, so 64 sprite pixels cover 32 units. A
  // missing sprite or canvas counts as 100.
  return spritePpu / reference * ppuMultiplier_;
}

void Image::setNativeSize() {
  RectTransform* rt = rectTransform();
  const Sprite* sprite = sprite_.get();
  if (!sprite || !rt) return;
  const float ppu = pixelsPerUnit();
  // With both anchors at one point the rectangle does not stretch with its parent, so the size
  // delta set next is its full size.
  rt->setAnchorMax(rt->anchorMin());
  rt->setSizeDelta(sprite->rect().size() / ppu);
}

// Needs a RectTransform; draw() checks for one before calling.
Rect Image::drawRect() const {
  Rect r = rectTransform()->rect();
  const Sprite* sprite = sprite_.get();
  if (!preserveAspect_ || !sprite || type_ == ImageType::Sliced || sprite->rect().height <= 0 || r.height <= 0)
    return r;
  const float spriteAspect = sprite->rect().width / sprite->rect().height;
  const Vec2 pivot = rectTransform()->pivot();
  // The sprite is relatively wider than the rectangle, so height gives way. A 2:1 sprite in 100 by
  // 100 becomes 50 high, and a pivot of 0.5 moves it up by 25. The other branch does the same for
  // width.
  if (spriteAspect > r.width / r.height) {
    const float h = r.width / spriteAspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    const float w = r.height * spriteAspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

void Image::draw(DrawList& out, float groupAlpha) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Sprite* sprite = sprite_.get();
  DrawKind kind = DrawKind::Solid;
  // Tested before the sprite, so a filled image without a sprite is still drawn as filled.
  if (type_ == ImageType::Filled) {
    kind = DrawKind::Filled;
  } else if (sprite) {
    // A sliced image whose sprite has no border is drawn as a plain sprite.
    kind = type_ == ImageType::Sliced && sprite->border() != Vec4{} ? DrawKind::Sliced : DrawKind::Sprite;
  }
  const Rect r = drawRect();
  DrawCommand& cmd = out.add(kind);
  cmd.source = id();
  cmd.corners = screenCorners(*rt, r);
  cmd.color = drawColor(groupAlpha);
  cmd.sprite = sprite;
  cmd.uv = sprite ? spriteUv(*sprite) : Rect{0, 0, 1, 1};
  cmd.fill = fill_;
  cmd.fillCenter = fillCenter_;
  if (kind == DrawKind::Sliced) {
    const float ppu = pixelsPerUnit();
    const Vec4 b = sprite->border();
    const Vec4 units{b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu};
    // Borders wider than the rectangle shrink together.
    const float sx = units.x + units.z > r.width && units.x + units.z > 0 ? r.width / (units.x + units.z) : 1;
    // Borders of 30 and 30 in a height of 40 scale by 2/3 to 20 each and just meet.
    const float sy = units.y + units.w > r.height && units.y + units.w > 0 ? r.height / (units.y + units.w) : 1;
    auto frac = [](float part, float whole) { return whole > 0 ? part / whole : 0.0f; };
    // Fractions of the drawn rectangle here, of the sprite's pixels in uvInset: a 10 px border of
    // a 40 px sprite, drawn 5 units wide in 100, is 0.05 here and 0.25 there.
    cmd.inset = {frac(units.x * sx, r.width), frac(units.y * sy, r.height), frac(units.z * sx, r.width),
                 frac(units.w * sy, r.height)};
    const Vec2 px = sprite->rect().size();
    cmd.uvInset = {frac(b.x, px.x), frac(b.y, px.y), frac(b.z, px.x), frac(b.w, px.y)};
  }
}

Vec2 Image::spritePixelAt(const Sprite& sprite, Vec2 local) const {
  const Rect r = drawRect();
  const Vec2 px = sprite.rect().size();
  const Vec2 offset = local - Vec2{r.x, r.y};
  if (type_ != ImageType::Sliced) {
    return {r.width > 0 ? offset.x / r.width * px.x : 0, r.height > 0 ? offset.y / r.height * px.y : 0};
  }
  const float ppu = pixelsPerUnit();
  const Vec4 b = sprite.border();
  return {slicedPixel(offset.x, r.width, b.x / ppu, b.z / ppu, px.x, b.x, b.z, ppu),
          slicedPixel(offset.y, r.height, b.y / ppu, b.w / ppu, px.y, b.y, b.w, ppu)};
}

bool Image::hitsLocalPoint(Vec2 local) const {
  const Sprite* sprite = sprite_.get();
  // A threshold of zero or less turns the alpha test off, and no pixels are read.
  if (alphaThreshold_ <= 0 || !sprite) return true;
  const ImageData* pixels = sprite->image().get();
  if (!pixels || pixels->rgba.empty()) {
    if (!reportedUnreadable_) {
      reportedUnreadable_ = true;
      Log::error("Image '" + name() + "' tests hits by alpha, but sprite '" + sprite->name() +
                 "' has no pixels; the whole rectangle takes hits.");
    }
    return true;
  }
  return spriteAlpha(*sprite, *pixels, spritePixelAt(*sprite, local)) >= alphaThreshold_;
}

float Image::minWidth() const {
  const Sprite* sprite = sprite_.get();
  if (!sprite || type_ != ImageType::Sliced) return 0;
  // Just enough for both borders: 10 px each at 2 px per unit ask for 10 units.
  return (sprite->border().x + sprite->border().z) / pixelsPerUnit();
}
float Image::preferredWidth() const {
  const Sprite* sprite = sprite_.get();
  if (!sprite) return 0;
  // A sliced image can stretch its middle to any width, so it prefers no more than its borders;
  // other types ask for the sprite's full size.
  return type_ == ImageType::Sliced ? minWidth() : sprite->rect().width / pixelsPerUnit();
}
float Image::minHeight() const {
  const Sprite* sprite = sprite_.get();
  if (!sprite || type_ != ImageType::Sliced) return 0;
  return (sprite->border().y + sprite->border().w) / pixelsPerUnit();
}
float Image::preferredHeight() const {
  const Sprite* sprite = sprite_.get();
  if (!sprite) return 0;
  return type_ == ImageType::Sliced ? minHeight() : sprite->rect().height / pixelsPerUnit();
}

}  // namespace kiosa::ui
