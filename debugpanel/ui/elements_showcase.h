#pragma once
// One of each control template, stacked in a column over a parent rectangle: what the elements
// demo and its golden image show.

#include "engine/core/scene_object.h"

namespace Zun::WID {

struct ShowcaseResult {
  int templates = 0;
  int objects = 0;  // scene objects made, the column included
};

ShowcaseResult BuildElementsShowcase(kiosa::SceneObject& parent);

}  // namespace Zun::WID
