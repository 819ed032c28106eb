#pragma once
// UI pieces shared by the frame benchmarks: a 32 x 32 icon sprite and placed UI nodes.

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/resources/asset.h"
#include "engine/ui/rect_transform.h"

namespace bench {

inline std::unique_ptr<kiosa::Sprite> iconSprite() {
  auto image = std::make_shared<kiosa::ImageData>();
  image->width = image->height = 32;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      image->rgba.insert(image->rgba.end(), {uint8_t(120 + x * 4), uint8_t(200 - y * 3), 180, uint8_t(x < 2 || y < 2 ? 255 : 230)});
  kiosa::Sprite::Shape shape;
  shape.rect = {0, 0, 32, 32};
  shape.border = {6, 6, 6, 6};
  return std::make_unique<kiosa::Sprite>("icon", kiosa::Handle<kiosa::TextureAsset>{}, std::move(image), shape);
}

/// A node of size `r.size()` at `r.x, r.y` from its parent's bottom-left corner.
inline kiosa::SceneObject* uiNode(kiosa::SceneObject* parent, kiosa::Rect r) {
  kiosa::SceneObject* o = kiosa::SceneObject::create<kiosa::ui::RectTransform>("Node", parent);
  static_cast<kiosa::ui::RectTransform&>(o->transform()).setPlacement({0, 0}, {0, 0}, {0, 0}, r.size(), {r.x, r.y});
  return o;
}

}  // namespace bench
