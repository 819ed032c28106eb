/*
 * Does the layout arithmetic without keeping any state. fitInside() settles the aspect ratio,
 * windowSizeFor() uses it to shrink a window that is too large, and windowToScreen() goes the
 * other way, from a point back to a framebuffer pixel, given the fitted rectangle.
 */
#include "engine/sdl/window_layout.h"

#include <cmath>

namespace kiosa {

ViewRect fitInside(int contentWidth, int contentHeight, int areaWidth, int areaHeight) {
  if (contentWidth <= 0 || contentHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
  // Compare aspect ratios in integers: content wider than the area fills the width.
  const long long wide = static_cast<long long>(contentWidth) * areaHeight;
  const long long tall = static_cast<long long>(contentHeight) * areaWidth;
  int w = areaWidth, h = areaHeight;
  // For 1280 x 720 content in a 1000 x 1000 area, wide is 1280000 and tall is 720000, so the width
  // stays 1000, the height becomes 562 (rounded down) and y becomes 219.
  if (wide > tall) h = static_cast<int>(static_cast<long long>(areaWidth) * contentHeight / contentWidth);
  else if (wide < tall) w = static_cast<int>(static_cast<long long>(areaHeight) * contentWidth / contentHeight);
  return {(areaWidth - w) / 2, (areaHeight - h) / 2, w, h};
}

ViewRect windowSizeFor(int width, int height, int areaWidth, int areaHeight, float fraction) {
  const int usableWidth = static_cast<int>(std::floor(areaWidth * fraction));
  const int usableHeight = static_cast<int>(std::floor(areaHeight * fraction));
  if (usableWidth <= 0 || usableHeight <= 0 || (width <= usableWidth && height <= usableHeight))
    return {0, 0, width, height};
  const ViewRect fitted = fitInside(width, height, usableWidth, usableHeight);
  return {0, 0, fitted.width, fitted.height};
}

Vec2 windowToScreen(Vec2 p, const ViewRect& view, int framebufferWidth, int framebufferHeight) {
  if (view.width <= 0 || view.height <= 0) return {};
  const float sx = static_cast<float>(framebufferWidth) / static_cast<float>(view.width);
  const float sy = static_cast<float>(framebufferHeight) / static_cast<float>(view.height);
  // Flooring selects the pixel and the half below moves to its centre. With a 720 x 1280 frame
  // shown at 360 x 640 from the origin, the point (10, 10) gives pixel (20, 20) and the result
  // (20.5, 1259.5).
  const float px = std::floor((p.x - static_cast<float>(view.x)) * sx);
  const float py = std::floor((p.y - static_cast<float>(view.y)) * sy);
  return {px + 0.5f, static_cast<float>(framebufferHeight) - py - 0.5f};
}

}  // namespace kiosa
