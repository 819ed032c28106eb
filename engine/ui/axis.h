#pragma once
// Reading and writing one axis of a 2D vector: 0 is x (horizontal), 1 is y (vertical).

#include "engine/core/math.h"

namespace kiosa::ui {

inline float& component(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float componentOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace kiosa::ui
