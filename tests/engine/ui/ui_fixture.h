#pragma once
// A player with a screen-sized overlay canvas, and helpers to build UI nodes under it.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/resources/asset.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace kiosa {
inline void PrintTo(Vec2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(Vec3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "Rect(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace kiosa

namespace kiosa::ui::test {

inline RectTransform& rectOf(SceneObject* o) { return static_cast<RectTransform&>(o->transform()); }

/// A node with the given anchors, pivot, anchored position and size delta.
inline SceneObject* node(const std::string& name, SceneObject* parent, Rect placement = {0, 0, 100, 100},
                         Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
  SceneObject* o = SceneObject::create<RectTransform>(name, parent);
  rectOf(o).setPlacement(anchorMin, anchorMax, pivot, {placement.width, placement.height}, {placement.x, placement.y});
  return o;
}

/// A sprite of `rect` (texture pixels, origin top-left) in a texture of the given size, whose
/// pixels are `rgba` (rows top to bottom; opaque white when empty, none when `withPixels` is off).
inline std::unique_ptr<Sprite> makeSprite(const std::string& name, Vec2 textureSize, Rect rect, Vec4 border = {},
                                          std::vector<uint8_t> rgba = {}, bool withPixels = true) {
  auto image = std::make_shared<ImageData>();
  image->width = static_cast<int>(textureSize.x);
  image->height = static_cast<int>(textureSize.y);
  if (withPixels)
    image->rgba = rgba.empty() ? std::vector<uint8_t>(static_cast<size_t>(image->width * image->height) * 4, 255)
                               : std::move(rgba);
  Sprite::Shape shape;
  shape.rect = rect;
  shape.border = border;
  return std::make_unique<Sprite>(name, Handle<TextureAsset>{}, std::move(image), shape);
}

/// Counts log records written while it lives.
struct LogCaptureLite {
  LogCaptureLite() {
    token = Log::addListener([this](const LogRecord& r) {
      warnings += r.type == LogType::Warning;
      errors += r.type == LogType::Error;
      exceptions += r.type == LogType::Exception;
      last = r.message;
    });
  }
  ~LogCaptureLite() { Log::removeListener(token); }
  int warnings = 0, errors = 0, exceptions = 0;
  std::string last;
  LogListenerToken token;
};

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    player.screen().width = 800;
    player.screen().height = 600;
    canvasObject = SceneObject::create<RectTransform>("Canvas");
    canvas = canvasObject->addComponent<Canvas>();
  }
  void frames(int n = 1, float dt = 1.0f / 60) { player.run(n, dt); }
  /// A node that fills the canvas with its pivot at the bottom-left, so local = screen coordinates.
  SceneObject* screenNode(const std::string& name, Rect screenRect, SceneObject* parent = nullptr) {
    return node(name, parent ? parent : canvasObject,
                {screenRect.x, screenRect.y, screenRect.width, screenRect.height}, {0, 0}, {0, 0}, {0, 0});
  }

  Player player;
  SceneObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace kiosa::ui::test
