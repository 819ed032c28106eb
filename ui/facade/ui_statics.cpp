/*
 * Runs three resets one after another, reaching the click mask through its shared instance.
 */
#include "ui/facade/ui_statics.h"

#include "ui/facade/t_adapter.h"
#include "ui/facade/t_click_mask.h"
#include "ui/reflection/t_class.h"

namespace Zun {

void ResetUiStatics() {
  TClass::Reset();
  TAdapter::Reset();
  TClickMask::Instance().Reset();
}

}  // namespace Zun
