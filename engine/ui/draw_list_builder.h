#pragma once
// Builds the draw list of every active canvas, in sorting order. Graphics wholly outside the
// clip of their masks are left out.

namespace kiosa::ui {

class DrawList;
class UiSystem;

void buildDrawList(UiSystem& ui, DrawList& out);

}  // namespace kiosa::ui
