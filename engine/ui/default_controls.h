#pragma once
// Controls made from code with the figures an engine gives its defaults, for overlays, panels
// and windows that are built without a template:
//
//   image  "Image", 100 x 100 centred on the parent, opaque white, no sprite
//   text   "Text", 160 x 30 centred on the parent, the built-in font (kDefaultFontName) at 14
//          pixels, dark grey (50, 50, 50), upper-left alignment
//   panel  "Panel", stretched over the parent (anchors 0..1, no offsets), white at 100/255 alpha
//
// Each is a new RectTransform node under `parent` (null: the top level of the active scene).

#include <string>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace kiosa::ui {

class Image;
class Text;

struct DefaultControlFigures {
  static constexpr Vec2 kImageSize{100, 100};
  static constexpr Color kImageColor{1, 1, 1, 1};
  static constexpr Vec2 kTextSize{160, 30};
  static constexpr Color kTextColor{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
  static constexpr int kTextFontSize = 14;
  static constexpr Color kPanelColor{1, 1, 1, 100 / 255.0f};
};

Image& createDefaultImage(SceneObject* parent, std::string name = "Image");
Text& createDefaultText(SceneObject* parent, std::string text = "", std::string name = "Text");
Image& createDefaultPanel(SceneObject* parent, std::string name = "Panel");

/// Stretches the node over its parent: anchors 0..1, pivot at the centre, no offsets.
void stretchOverParent(SceneObject& node);

}  // namespace kiosa::ui
