/*
 * Passes the input area's pointer events to the joystick it is bound to and drops them while that
 * handle is empty. It also sets the alpha threshold that decides which pixels of the area's image
 * can be hit.
 */
#include "ui/joystick/joystick_input_handler.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/resources/asset.h"
#include "engine/ui/image.h"
#include "ui/joystick/joystick.h"

namespace Zun {

void JoystickInputHandler::SetIgnoreInvisibleAreaHItTest(bool value) {
  kiosa::ui::Image* image = getComponent<kiosa::ui::Image>();
  const kiosa::Sprite* sprite = image ? image->sprite().get() : nullptr;
  if (!sprite) return;
  const kiosa::ImageData* pixels = sprite->image().get();
  // This check also runs when the switch is turned off; the image then keeps its earlier
  // threshold.
  if (!pixels || pixels->rgba.empty()) {
    kiosa::Log::error("忽略透明区域点击检测需要该sprite设置为可读/写");
    return;
  }
  image->setAlphaHitTestMinimumThreshold(value ? 1.0f : 0.0f);
}

void JoystickInputHandler::onPointerDown(kiosa::ui::PointerEventData& e) {
  if (Joystick* j = joystick.get()) j->OnPointerDown(e);
}

void JoystickInputHandler::onDrag(kiosa::ui::PointerEventData& e) {
  if (Joystick* j = joystick.get()) j->OnDrag(e);
}

void JoystickInputHandler::onPointerUp(kiosa::ui::PointerEventData& e) {
  if (Joystick* j = joystick.get()) j->OnPointerUp(e);
}

}  // namespace Zun
