#pragma once
// What the UI hands the renderer: per canvas that sorts on its own, lowest first, a flat list of
// draw commands in drawing order. Coordinates are screen pixels (origin bottom-left, y up).
//
//   Solid     a quad filled with `color`
//   Sprite    a quad showing `sprite` at `uv` (texture coordinates 0..1 with the origin at the
//             texture's top-left, as the texture's rows run; the quad's top-left corner shows
//             uv's top-left)
//   Sliced    a nine-slice: the quad's insets (fractions of the quad) show the sprite's borders
//             (`uvInset`, fractions of the uv rectangle) unstretched; the rest stretches
//   Filled    a sprite quad partly filled (`fill`); expandImage() gives its triangles
//   Text      one run of text in one style: `origin` is the left end of its baseline
//   PushClip  from here on draw only inside `clip` (already intersected with the enclosing clip)
//   PopClip   back to the enclosing clip
// Colours are straight (not premultiplied), with the canvas-group alpha applied. Sprite pointers
// and texts stay valid until the UI changes; the renderer uses them in the frame they were built.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"

namespace kiosa {
class Sprite;
}

namespace kiosa::ui {

enum class DrawKind : uint8_t { Solid, Sprite, Sliced, Filled, Text, PushClip, PopClip };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct FillSettings {
  FillMethod method = FillMethod::Radial360;
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner 0 bottom-left,
  /// 1 top-left, 2 top-right, 3 bottom-right. Radial180: the edge 0 bottom, 1 left, 2 top,
  /// 3 right. Radial360: where the sweep starts, 0 bottom, 1 right, 2 top, 3 left.
  int origin = 0;
  float amount = 1;
  bool clockwise = true;
};

struct DrawCommand {
  DrawKind kind = DrawKind::Solid;
  ObjectId source;                // the graphic component that made it
  std::array<Vec2, 4> corners{};  // bottom-left, top-left, top-right, bottom-right
  Color color;
  const Sprite* sprite = nullptr;
  Rect uv{0, 0, 1, 1};
  Vec4 inset;    // Sliced: left, bottom, right, top as fractions of the quad
  Vec4 uvInset;  // Sliced: the same borders as fractions of the uv rectangle
  bool fillCenter = true;
  FillSettings fill;
  // Text
  uint32_t textBegin = 0, textLength = 0;  // UTF-8 in DrawList::strings
  uint32_t fontBegin = 0, fontLength = 0;
  float fontSize = 0;  // pixels
  bool bold = false, italic = false;
  Vec2 origin;
  float penStart = 0;  // how far into its line the run begins, pixels (tab stops count from there)
  // PushClip
  Rect clip;
};

struct CanvasDraw {
  ObjectId canvas;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Handle<Component> camera;
  float planeDistance = 0;
  int sortingLayer = 0;  // rank in the sorting-layer table
  int sortingOrder = 0;
  uint32_t firstCommand = 0, commandCount = 0;
};

class DrawList {
 public:
  void clear();
  const std::vector<CanvasDraw>& canvases() const { return canvases_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  /// The commands of one canvas.
  const DrawCommand* begin(const CanvasDraw& c) const { return commands_.data() + c.firstCommand; }
  const DrawCommand* end(const CanvasDraw& c) const { return commands_.data() + c.firstCommand + c.commandCount; }
  std::string_view text(const DrawCommand& c) const { return std::string_view(strings_).substr(c.textBegin, c.textLength); }
  std::string_view font(const DrawCommand& c) const { return std::string_view(strings_).substr(c.fontBegin, c.fontLength); }

  // Building.
  void beginCanvas(const CanvasDraw& canvas);
  void endCanvas();
  DrawCommand& add(DrawKind kind);
  /// Stores a string and returns where it begins.
  uint32_t store(std::string_view s);
  std::string& stringArena() { return strings_; }

 private:
  std::vector<CanvasDraw> canvases_;
  std::vector<DrawCommand> commands_;
  std::string strings_;
};

/// A vertex of the triangles an image command expands to.
struct UiVertex {
  Vec2 position;  // screen pixels, y up
  Vec2 uv;        // texture coordinates, origin top-left
};
/// Appends the triangles (three vertices each) that draw an image command.
void expandImage(const DrawCommand& command, std::vector<UiVertex>& triangles);

}  // namespace kiosa::ui
