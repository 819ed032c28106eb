#pragma once
// Sits on a joystick's input area and hands the area's pointer down, drag and up to the
// joystick. The joystick adds it at set-up when the area has none.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"

namespace Zun {

class Joystick;

class JoystickInputHandler : public kiosa::Behaviour,
                             public kiosa::ui::IPointerDownHandler,
                             public kiosa::ui::IDragHandler,
                             public kiosa::ui::IPointerUpHandler {
 public:
  kiosa::Handle<Joystick> joystick;

  /// With `value`, only fully opaque pixels of the area's image take touches; without it every
  /// pixel does. Needs a sprite with readable pixels: an unreadable one is reported, and an image
  /// without a sprite (or no image) is left alone.
  void SetIgnoreInvisibleAreaHItTest(bool value);

  void onPointerDown(kiosa::ui::PointerEventData& e) override;
  void onDrag(kiosa::ui::PointerEventData& e) override;
  void onPointerUp(kiosa::ui::PointerEventData& e) override;
};

}  // namespace Zun
