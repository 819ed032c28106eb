#pragma once
// What the diagnostics read of the running UI: the open windows, the texts of the frame's draw
// list, and the screen point of an input target.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/diagnostics/input_target.h"
#include "engine/core/player.h"

namespace kiosa {
class SceneObject;
}
namespace kiosa::ui {
class Text;
}

/// The window module exists (and so windows can be shown).
bool windowModuleLive();

/// The ids of the open windows, oldest first; empty while the window module does not exist.
std::vector<std::string> openWindowNames();
/// The id of the open window drawn over the others (topmost group, newest); "" when none is open.
std::string topmostWindowName();
/// The root object of the open window of that id; null when it is not open.
kiosa::SceneObject* openWindowRoot(std::string_view name);

/// The k-th (from 1) active node of that name, "(Clone)" ignored: the open windows topmost first,
/// then the rest of the scene; null when there is none.
kiosa::SceneObject* findShownNode(std::string_view name, int index, kiosa::Player& player);
/// The first active node of that name in pre-order under `root` (itself included); null when none.
kiosa::SceneObject* findShownNodeIn(kiosa::SceneObject& root, std::string_view name);

struct DrawnText {
  const kiosa::ui::Text* text;
  std::string shown;  // the text as set, markup included
};
/// One entry per text element of the UI draw list built now, in drawing order.
std::vector<DrawnText> drawnTexts(kiosa::Player& player);

/// The screen point (pixels, origin bottom-left) a target stands for now; nullopt with `problem`
/// set when it is not there.
std::optional<kiosa::Vec2> resolveTarget(const InputTarget& target, kiosa::Player& player, std::string& problem);
