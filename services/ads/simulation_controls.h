#pragma once
// The controls the simulation builds from code (image, text, panel), with the figures an engine
// gives its defaults: image "Image" 100 x 100 opaque white; text "Text" 160 x 30, the built-in
// font at 14, dark grey, upper left; panel "Panel" stretched over its parent, white at 100/255.
// One place to turn to the engine's own default controls once it has them.

#include "engine/core/scene_object.h"

namespace kiosa::ui {
class Image;
class Text;
}  // namespace kiosa::ui

namespace Zun::SimulationControls {

kiosa::ui::Image& CreateDefaultImage(kiosa::SceneObject* parent);
kiosa::ui::Text& CreateDefaultText(kiosa::SceneObject* parent);
kiosa::ui::Image& CreateDefaultPanel(kiosa::SceneObject* parent);

}  // namespace Zun::SimulationControls
