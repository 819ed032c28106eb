#pragma once
// The services' screen widgets as the demos show them: a template by its row in the template
// table, put under the Scene group's canvas above the windows there, at a place in that canvas.

#include <string>

#include "engine/core/math.h"

namespace kiosa {
class SceneObject;
}

/// The instance's scene object, or null (after a line naming the template) when it did not show.
kiosa::SceneObject* showServiceWidget(const std::string& prefabId, kiosa::Vec2 anchor, kiosa::Vec2 offset);
