#pragma once
// Helpers the tool pages share for their lists of rows.

#include <string>

#include "engine/core/scene_object.h"

namespace Zun {

/// Destroys every child of `parent`, last first. Each is deactivated at once, so its toggles leave
/// their group before the object goes at the end of the frame.
void DestroyRows(kiosa::SceneObject& parent);

/// The text of the row's child "text_title" ("" when it has none).
std::string RowTitle(kiosa::SceneObject& row);

}  // namespace Zun
