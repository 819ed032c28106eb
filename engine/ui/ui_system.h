#pragma once
// The UI of one Player: its canvases, sorting layers, fonts and the deferred layout pass.
// Created on first use through UiSystem::get() (or Player::system<UiSystem>()); it plugs into the
// frame's Layout phase, where it brings the root canvases to the screen and rebuilds the dirty
// layouts.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/ui/font_library.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/sorting_layers.h"

namespace kiosa::ui {

class Canvas;
class LayoutGroup;
class RectTransform;

class UiSystem {
 public:
  explicit UiSystem(Player& player);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// The running player's UI, created on first use; throws when no player runs.
  static UiSystem& get();
  /// The running player's UI if it exists.
  static UiSystem* find();

  Player& player() const { return player_; }
  /// The screen size in pixels.
  Vec2 screenSize() const;
  SortingLayers& sortingLayers() { return sortingLayers_; }
  FontLibrary& fonts() { return fonts_; }
  LayoutRebuilder& layout() { return layout_; }

  /// Enabled canvases in the order they were enabled.
  const std::vector<Handle<Canvas>>& canvases() const { return canvases_; }
  /// Canvases that sort on their own (roots and overriding ones), lowest drawn first.
  void sortingCanvases(std::vector<Canvas*>& out) const;
  /// Drives a root canvas's rectangle from the screen and its scaler now.
  void refreshCanvas(Canvas& canvas);
  /// Brings every root canvas to the current screen.
  void refreshCanvases();
  /// Layout now, then every canvas up to date.
  void forceUpdateCanvases();

  /// A reusable list for walks over the sorted canvases (one walk at a time).
  std::vector<Canvas*>& scratchCanvases() { return scratchCanvases_; }

  // Plumbing for components.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  void rectChanged(RectTransform& rect);
  /// Something on `rect` offers layout different sizes now (text, sprite, layout element).
  void layoutInputChanged(RectTransform& rect);
  void addLayoutGroup(LayoutGroup& group) { layout_.addGroup(group); }
  void removeLayoutGroup(LayoutGroup& group) { layout_.removeGroup(group); }

 private:
  void layoutPhase();

  Player& player_;
  SortingLayers sortingLayers_;
  FontLibrary fonts_;
  LayoutRebuilder layout_;
  std::vector<Handle<Canvas>> canvases_;
  std::vector<Canvas*> scratchCanvases_;
  HookToken layoutHook_ = 0;
};

}  // namespace kiosa::ui
