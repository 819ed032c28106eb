#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace kiosa::ui {
namespace {

std::array<Vec2, 4> screenCorners(const RectTransform& rt, const Rect& r) {
  const Mat4 m = rt.worldMatrix();
  return {m.transformPoint({r.xMin(), r.yMin(), 0}).xy(), m.transformPoint({r.xMin(), r.yMax(), 0}).xy(),
          m.transformPoint({r.xMax(), r.yMax(), 0}).xy(), m.transformPoint({r.xMax(), r.yMin(), 0}).xy()};
}

/// One axis of the nine-slice mapping from a local offset to sprite pixels.
float slicedPixel(float offset, float size, float lowUnits, float highUnits, float pixelSize, float lowPx,
                  float highPx, float ppu) {
  if (offset < lowUnits) return offset * ppu;
  if (size - offset < highUnits) return pixelSize - (size - offset) * ppu;
  const float middle = size - lowUnits - highUnits;
  const float t = middle > 0 ? (offset - lowUnits) / middle : 0;
  return lowPx + t * (pixelSize - lowPx - highPx);
}

}  // namespace

void Image::setSprite(std::shared_ptr<const Sprite> sprite) {
  sprite_ = std::move(sprite);
  reportedUnreadable_ = false;
  markLayoutDirty();
}

void Image::setType(ImageType t) {
  type_ = t;
  markLayoutDirty();
}

void Image::setPixelsPerUnitMultiplier(float m) {
  ppuMultiplier_ = std::max(m, 0.01f);
  markLayoutDirty();
}

float Image::pixelsPerUnit() const {
  const float spritePpu = sprite_ ? sprite_->pixelsPerUnit : 100.0f;
  const Canvas* c = canvas();
  const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
  return spritePpu / reference * ppuMultiplier_;
}

void Image::setNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite_ || !rt) return;
  const float ppu = pixelsPerUnit();
  rt->setAnchorMax(rt->anchorMin());
  rt->setSizeDelta(sprite_->rect.size() / ppu);
}

Rect Image::drawRect() const {
  Rect r = rectTransform()->rect();
  if (!preserveAspect_ || !sprite_ || type_ == ImageType::Sliced || sprite_->rect.height <= 0 || r.height <= 0) return r;
  const float spriteAspect = sprite_->rect.width / sprite_->rect.height;
  const Vec2 pivot = rectTransform()->pivot();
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
  DrawKind kind = DrawKind::Solid;
  if (sprite_) {
    const bool slicable = sprite_->border != Vec4{};
    kind = type_ == ImageType::Filled ? DrawKind::Filled
           : type_ == ImageType::Sliced && slicable ? DrawKind::Sliced
                                                   : DrawKind::Sprite;
  } else if (type_ == ImageType::Filled) {
    kind = DrawKind::Filled;
  }
  const Rect r = drawRect();
  DrawCommand& cmd = out.add(kind);
  cmd.source = id();
  cmd.corners = screenCorners(*rt, r);
  cmd.color = drawColor(groupAlpha);
  cmd.sprite = sprite_.get();
  cmd.uv = sprite_ ? sprite_->uv() : Rect{0, 0, 1, 1};
  cmd.fill = fill_;
  cmd.fillCenter = fillCenter_;
  if (kind == DrawKind::Sliced) {
    const float ppu = pixelsPerUnit();
    const Vec4 b = sprite_->border;
    Vec4 units{b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu};
    // Borders wider than the rectangle shrink together.
    const float sx = units.x + units.z > r.width && units.x + units.z > 0 ? r.width / (units.x + units.z) : 1;
    const float sy = units.y + units.w > r.height && units.y + units.w > 0 ? r.height / (units.y + units.w) : 1;
    auto frac = [](float part, float whole) { return whole > 0 ? part / whole : 0.0f; };
    cmd.inset = {frac(units.x * sx, r.width), frac(units.y * sy, r.height), frac(units.z * sx, r.width),
                 frac(units.w * sy, r.height)};
    const Vec2 px = sprite_->rect.size();
    cmd.uvInset = {frac(b.x, px.x), frac(b.y, px.y), frac(b.z, px.x), frac(b.w, px.y)};
  }
}

Vec2 Image::spritePixelAt(Vec2 local) const {
  const Rect r = drawRect();
  const Vec2 px = sprite_->rect.size();
  const Vec2 offset = local - Vec2{r.x, r.y};
  if (type_ != ImageType::Sliced) {
    return {r.width > 0 ? offset.x / r.width * px.x : 0, r.height > 0 ? offset.y / r.height * px.y : 0};
  }
  const float ppu = pixelsPerUnit();
  const Vec4 b = sprite_->border;
  return {slicedPixel(offset.x, r.width, b.x / ppu, b.z / ppu, px.x, b.x, b.z, ppu),
          slicedPixel(offset.y, r.height, b.y / ppu, b.w / ppu, px.y, b.y, b.w, ppu)};
}

bool Image::hitsLocalPoint(Vec2 local) const {
  if (alphaThreshold_ <= 0 || !sprite_) return true;
  if (!sprite_->readable()) {
    if (!reportedUnreadable_) {
      reportedUnreadable_ = true;
      Log::error("Image '" + name() + "' tests hits by alpha, but sprite '" + sprite_->name +
                 "' is not readable; the whole rectangle takes hits.");
    }
    return true;
  }
  return sprite_->alphaAt(spritePixelAt(local)) >= alphaThreshold_;
}

float Image::minWidth() const {
  if (!sprite_ || type_ != ImageType::Sliced) return 0;
  return (sprite_->border.x + sprite_->border.z) / pixelsPerUnit();
}
float Image::preferredWidth() const {
  if (!sprite_) return 0;
  return type_ == ImageType::Sliced ? minWidth() : sprite_->rect.width / pixelsPerUnit();
}
float Image::minHeight() const {
  if (!sprite_ || type_ != ImageType::Sliced) return 0;
  return (sprite_->border.y + sprite_->border.w) / pixelsPerUnit();
}
float Image::preferredHeight() const {
  if (!sprite_) return 0;
  return type_ == ImageType::Sliced ? minHeight() : sprite_->rect.height / pixelsPerUnit();
}

}  // namespace kiosa::ui
