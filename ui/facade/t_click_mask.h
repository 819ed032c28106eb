#pragma once
// The global click mask: full-screen canvases over everything that take every pointer event
// while the services wait for an ad or a purchase. Each mask is an overlay canvas
// "GlobalClickMask<order>" at sorting order 30888 + order with a stretched image "Mask", and
// optionally a centred text "text_content" that counts dots while the mask waits. A mask with a
// duration removes itself after that many seconds of real time.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace Zun {

class TClickMask {
 public:
  static constexpr int kSortingOrderBase = 30888;
  inline static const std::string sCanvasNodeName = "GlobalClickMask";

  static TClickMask& Instance();

  /// Opens a mask (see the header); `duration` <= 0 keeps it until it is removed. With a parent
  /// the mask moves under it without keeping its world placement, else to the top level.
  kiosa::SceneObject* DisableGlobalClick(float duration, kiosa::Color color,
                                         std::optional<std::string> content = std::nullopt, int iOrder = 0,
                                         kiosa::SceneObject* parent = nullptr);
  /// Forgets the mask and destroys it (any other object is only destroyed).
  void EnableGlobalClick(kiosa::SceneObject* go);
  void EnableGlobalClickAll();
  /// A tap on the mask runs `callBack`, then removes the mask.
  void AddClickHide(kiosa::SceneObject* go, std::function<void()> callBack = nullptr);
  /// No live mask is open (a mask destroyed by other means no longer counts).
  bool bIsGlobalClickEnable();

  /// Forgets every mask without destroying any (test fixtures).
  void Reset() { _lCanvasNode.clear(); }

 private:
  TClickMask() = default;
  static kiosa::Routine CountDown(kiosa::Handle<kiosa::SceneObject> mask, float duration);
  void prune();

  std::vector<kiosa::Handle<kiosa::SceneObject>> _lCanvasNode;
};

}  // namespace Zun
