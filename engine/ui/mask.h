#pragma once
// Masks clip what is drawn under them, and the pointer hits, to their rectangle (its screen
// bounds). RectMask2D clips by its rectangle alone. Mask belongs on an object with a graphic; the
// graphic still takes hits, and is drawn only while showMaskGraphic is on. Masks nest by
// intersection.

#include "engine/core/component.h"

namespace kiosa::ui {

class RectMask2D : public Behaviour {};

class Mask : public Behaviour {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void setShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace kiosa::ui
