#pragma once
// A full-screen single-colour image under a node, behind or in front of that node's other
// children: a 1000 x 1000 rectangle centred on its parent and scaled tenfold. Dialogs put a
// dimming mask behind their content and a clear one in front of it while they fade; either
// takes every pointer hit that reaches it.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kiosa {
class SceneObject;
}

namespace Zun {

class MaskImage : public kiosa::Behaviour {
 public:
  static constexpr const char* kObjectName = "CustomMask";

  /// The image's colour.
  kiosa::Color ColorImg = kiosa::Color::black();
  /// The mask's place among its siblings: 0 or less first, otherwise that index (the last place
  /// when past the end).
  int IZOrder = -1;

  /// Black at SDKConfig.iDialogMaskOpacity / 255, first among the target's children.
  static MaskImage* Create(kiosa::SceneObject& target);
  /// A new object "CustomMask" under `target` (identity rotation) carrying the mask.
  static MaskImage* Create(kiosa::SceneObject& target, kiosa::Color color, int iZOrder);

  /// Re-applies the sibling place.
  void UpdateZOrder();

 protected:
  void start() override { Build(); }

 private:
  /// Adds the image (once), shapes the rectangle, sets the layer, colour and place.
  void Build();
};

}  // namespace Zun
